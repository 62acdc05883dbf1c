// regctl: registers control libraries in the per-user control registry (or
// in QB63ZAL_CONTROL_REGISTRY), or takes them out with -u, by loading each
// library and calling its own DllRegisterServer / DllUnregisterServer.
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

#include "platform/controls/Control.h"
#include "platform/controls/Registry.h"

// Handles the named libraries one after another in a single mode, so one that fails is reported on
// stderr and counted while the rest still get their turn. The exit status is 0 when all succeeded,
// 1 when at least one failed and 2 when no library was named.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  // The switch counts only as the first argument; a later "-u" is taken as a library path.
  const bool unregister = !args.isEmpty() && (args.first() == "-u" || args.first() == "/u");
  if (unregister) args.removeFirst();
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: regctl [-u] <control library>...\n");
    return 2;
  }
  int failures = 0;
  for (const QString& path : args) {
    // A bare file name would send QLibrary through the system's search path; the absolute path
    // ties it to the current directory.
    QLibrary lib(QFileInfo(path).absoluteFilePath());
    if (!lib.load()) {
      std::fprintf(stderr, "regctl: %s: %s\n", qPrintable(path), qPrintable(lib.errorString()));
      ++failures;
      continue;
    }
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto fn = reinterpret_cast<controls::DllRegisterServerFn>(lib.resolve(entry));
    // A library without the entry point takes the same failure path as one whose function returns
    // an error.
    const long hr = fn ? fn() : controls::SELFREG_E_CLASS;
    if (hr != controls::S_OK) {
      // Where long has 64 bits a negative result is sign-extended; the mask keeps the low 32, so
      // -1 prints as 0xFFFFFFFF.
      std::fprintf(stderr, "regctl: %s: %s failed (0x%08lX)\n", qPrintable(path), entry,
                   (unsigned long)hr & 0xFFFFFFFFul);
      ++failures;
    } else {
      std::printf("%s: %s in %s\n", qPrintable(QFileInfo(path).fileName()), unregister ? "unregistered" : "registered",
                  qPrintable(controls::registry::filePath()));
    }
  }
  return failures ? 1 : 0;
}

/*
 * Keeps a JSON file that maps control class names to the libraries serving them, and creates
 * controls through it. Changes take a lock file, read the whole object, edit it in memory and
 * replace the file; lookups read it afresh without the lock, relying on the replacement being
 * atomic. createControl finds the class, loads its library, asks the exported DllGetClassObject
 * for a factory and has that factory build the widget.
 */
#include "platform/controls/Registry.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QLockFile>
#include <QMap>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>
#include <memory>

#include "platform/controls/Control.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

namespace controls {
namespace registry {

namespace {

// The class name is left out because it is the key this object is stored under; ThreadingModel is
// a constant that fromJson does not read back.
QJsonObject toJson(const ClassRegistration& r) {
  QJsonObject ifaces;
  for (const auto& [name, id] : r.interfaces) ifaces[name] = id;
  return QJsonObject{{"CLSID", r.clsid},
                     {"TypeLib", r.typeLib},
                     {"TypeLibVersion", r.typeLibVersion},
                     {"FileVersion", r.fileVersion},
                     {"InprocServer32", r.library},
                     {"ThreadingModel", "Apartment"},
                     {"Interfaces", ifaces}};
}

ClassRegistration fromJson(const QString& className, const QJsonObject& o) {
  ClassRegistration r;
  r.className = className;
  r.clsid = o["CLSID"].toString();
  r.typeLib = o["TypeLib"].toString();
  r.typeLibVersion = o["TypeLibVersion"].toString();
  r.fileVersion = o["FileVersion"].toString();
  r.library = o["InprocServer32"].toString();
  const QJsonObject ifaces = o["Interfaces"].toObject();
  for (auto it = ifaces.begin(); it != ifaces.end(); ++it) r.interfaces.append({it.key(), it.value().toString()});
  return r;
}

// A file that is missing or does not parse reads as an empty object, so the first add needs no
// special case.
QJsonObject readAll() {
  QFile f(filePath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).object();
}

// QSaveFile writes to a temporary file and commit() renames it into place, so a reader sees the
// old or the new content; an earlier write error makes commit() return false.
bool writeAll(const QJsonObject& classes) {
  QSaveFile f(filePath());
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(QJsonDocument(classes).toJson(QJsonDocument::Indented));
  return f.commit();
}

// Several builds or programs may register at once: one writer at a time.
struct FileLock {
  QLockFile lock;
  // lock() waits for another holder; QLockFile's destructor releases the lock at the end of the
  // caller's scope.
  explicit FileLock(const QString& path) : lock(path + ".lock") { lock.lock(); }
};

// Compares parsed values, so letter case and optional braces make no difference.
bool sameId(const QString& a, const QString& b) { return QUuid::fromString(a) == QUuid::fromString(b); }

}  // namespace

QString filePath() {
  const QString env = qEnvironmentVariable("QB63ZAL_CONTROL_REGISTRY");
  if (!env.isEmpty()) return env;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/FP/QB63ZAL/controls.json";
}

bool add(const ClassRegistration& reg) {
  // The directory must exist before the lock is taken, because the lock file is created beside the
  // registry.
  QDir().mkpath(QFileInfo(filePath()).absolutePath());
  FileLock lock(filePath());
  QJsonObject all = readAll();
  for (const QString& key : all.keys())  // one spelling per class name
    if (key.compare(reg.className, Qt::CaseInsensitive) == 0) all.remove(key);
  all[reg.className] = toJson(reg);
  return writeAll(all);
}

bool remove(const QString& className, const QString& clsid) {
  if (!QFileInfo::exists(filePath())) return true;
  FileLock lock(filePath());
  QJsonObject all = readAll();
  bool changed = false;
  for (const QString& key : all.keys()) {
    // Both must match: a class registered again under another identifier stays when the old one is
    // removed.
    if (key.compare(className, Qt::CaseInsensitive) == 0 && sameId(all[key].toObject()["CLSID"].toString(), clsid)) {
      all.remove(key);
      changed = true;
    }
  }
  return !changed || writeAll(all);
}

// The result carries the spelling stored in the file, not the one asked for.
std::optional<ClassRegistration> find(const QString& className) {
  const QJsonObject all = readAll();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it.key().compare(className, Qt::CaseInsensitive) == 0) return fromJson(it.key(), it.value().toObject());
  return std::nullopt;
}

std::optional<ClassRegistration> findByClsid(const QString& clsid) {
  const QJsonObject all = readAll();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (sameId(it.value().toObject()["CLSID"].toString(), clsid)) return fromJson(it.key(), it.value().toObject());
  return std::nullopt;
}

QString libraryPathOf(const void* address) {
  Dl_info info{};
  // An address outside every loaded object gives an empty string, which registerServer reports as
  // failure.
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

}  // namespace registry

namespace {
constexpr long kCannotCreateObject = 429;

// Libraries stay loaded for the life of the process, as a host keeps the
// servers it used: a control's metatypes and connections may outlive it.
QLibrary* loadedLibrary(const QString& path) {
  static QMap<QString, std::shared_ptr<QLibrary>> loaded;
  auto& lib = loaded[path];
  if (!lib) {
    lib = std::make_shared<QLibrary>(path);
    lib->setLoadHints(QLibrary::PreventUnloadHint);
  }
  // A library that failed to load stays in the map unloaded, so the next request tries again.
  if (!lib->isLoaded() && !lib->load()) {
    qWarning("control library %s: %s", qPrintable(path), qPrintable(lib->errorString()));
    return nullptr;
  }
  return lib.get();
}
}  // namespace

Control* createControl(const QString& className, QWidget* parent) {
  const auto reg = registry::find(className);
  if (!reg) {
    qWarning("control class %s is not registered in %s", qPrintable(className), qPrintable(registry::filePath()));
    // reg is dereferenced below, so this relies on raise not returning.
    vb::raise(kCannotCreateObject);
  }
  QLibrary* lib = loadedLibrary(reg->library);
  auto getClassObject = lib ? reinterpret_cast<DllGetClassObjectFn>(lib->resolve("DllGetClassObject")) : nullptr;
  if (!getClassObject) vb::raise(kCannotCreateObject);
  void* object = nullptr;
  const QByteArray clsid = reg->clsid.toLatin1();
  if (getClassObject(clsid.constData(), kIID_IClassFactory, &object) != S_OK || !object) vb::raise(kCannotCreateObject);
  auto* factory = static_cast<ClassFactory*>(object);
  // Must precede createInstance, so that the host's service is attached before the control's
  // constructor runs.
  factory->attachHost(&ui::service);
  return factory->createInstance(parent);
}

}  // namespace controls

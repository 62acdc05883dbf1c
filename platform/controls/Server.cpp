/*
 * Turns registry results into the status codes of a library's entry points, and hands out the
 * caller's class factory once both requested identifiers match.
 */
#include "platform/controls/Server.h"

#include <QUuid>

namespace controls::server {

namespace {
bool sameId(const char* a, const QString& b) {
  return a && QUuid::fromString(QLatin1String(a)) == QUuid::fromString(b);
}
}  // namespace

// reg is a copy because its library field is overwritten with the path found from anchor.
long registerServer(ClassRegistration reg, const void* anchor) {
  reg.library = registry::libraryPathOf(anchor);
  if (reg.library.isEmpty()) return SELFREG_E_CLASS;
  return registry::add(reg) ? S_OK : SELFREG_E_CLASS;
}

long unregisterServer(const ClassRegistration& reg) {
  return registry::remove(reg.className, reg.clsid) ? S_OK : SELFREG_E_CLASS;
}

long getClassObject(const char* clsid, const char* iid, void** object, const ClassRegistration& reg,
                    ClassFactory& factory) {
  // Past this check, *object is null on every failure.
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!sameId(clsid, reg.clsid)) return CLASS_E_CLASSNOTAVAILABLE;
  if (!sameId(iid, QString::fromLatin1(kIID_IClassFactory))) return E_NOINTERFACE;
  *object = &factory;
  return S_OK;
}

}  // namespace controls::server

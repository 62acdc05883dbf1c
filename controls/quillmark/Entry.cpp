// The library's four entry points: registration in the per-user control
// registry, the class object that creates Quillmark instances, and whether
// the library may be unloaded.
#include <QUuid>

#include "Control.h"
#include "HostUi.h"
#include "Quillmark.h"
#include "Registry.h"

namespace {

const char* const kClassName = "Quillpack.Quillmark";
const char* const kClsid = "{5C5BBACF-0760-411E-8BC7-4B5F2BA73469}";

controls::ClassRegistration registration() {
  controls::ClassRegistration r;
  r.className = kClassName;
  r.clsid = kClsid;
  r.typeLib = "{70AA2FA3-D5B1-4107-BD5F-756ED7A3B3A9}";
  r.typeLibVersion = "37.0";
  r.fileVersion = "1.02.0002";
  r.interfaces = {{"_Quillmark", "{7168AA4D-6A10-4369-944B-E1A494596055}"},
                  {"__Quillmark", "{F1E8E78D-C00A-4856-B870-6811AAA01443}"}};
  return r;
}

class Factory final : public controls::ClassFactory {
 public:
  void attachHost(ui::Service& (*hostService)()) override { controls::attachHostUi(hostService); }
  controls::Control* createInstance(QWidget* parent) override { return new Quillmark(parent); }
};

// An address inside this library, to find the library's own file.
const int anchor = 0;

bool sameId(const char* a, const char* b) {
  return a && b && QUuid::fromString(QLatin1String(a)) == QUuid::fromString(QLatin1String(b));
}

}  // namespace

extern "C" Q_DECL_EXPORT long DllRegisterServer() {
  controls::ClassRegistration r = registration();
  r.library = controls::registry::libraryPathOf(&anchor);
  if (r.library.isEmpty()) return controls::SELFREG_E_CLASS;
  return controls::registry::add(r) ? controls::S_OK : controls::SELFREG_E_CLASS;
}

extern "C" Q_DECL_EXPORT long DllUnregisterServer() {
  return controls::registry::remove(kClassName, kClsid) ? controls::S_OK : controls::SELFREG_E_CLASS;
}

extern "C" Q_DECL_EXPORT long DllGetClassObject(const char* clsid, const char* iid, void** object) {
  if (!object) return controls::E_POINTER;
  *object = nullptr;
  if (!sameId(clsid, kClsid)) return controls::CLASS_E_CLASSNOTAVAILABLE;
  if (!sameId(iid, controls::kIID_IClassFactory)) return controls::E_NOINTERFACE;
  static Factory factory;
  *object = static_cast<controls::ClassFactory*>(&factory);
  return controls::S_OK;
}

extern "C" Q_DECL_EXPORT long DllCanUnloadNow() {
  return Quillmark::liveInstances() == 0 ? controls::S_OK : controls::S_FALSE;
}

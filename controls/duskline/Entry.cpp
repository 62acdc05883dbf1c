// The library's four entry points: registration in the per-user control
// registry, the class object that creates Duskline instances, and whether
// the library may be unloaded.
#include <QUuid>

#include "Control.h"
#include "HostUi.h"
#include "Duskline.h"
#include "Registry.h"

namespace {

const char* const kClassName = "Duskpack.Duskline";
const char* const kClsid = "{095208EB-DB8D-11D6-89A9-0000E23F68EE}";

controls::ClassRegistration registration() {
  controls::ClassRegistration r;
  r.className = kClassName;
  r.clsid = kClsid;
  r.typeLib = "{AD4BC2A3-D5ED-11D6-89A6-0000E23F68EE}";
  r.typeLibVersion = "3.1";
  r.fileVersion = "2.00.0001";
  r.interfaces = {{"_Duskline", "{7248A365-8A90-4723-9827-DBC667C70433}"},
                  {"__Duskline", "{40709080-F17B-4B44-A275-343BB29322B2}"},
                  {"Duskline___v0", "{095208EA-DB8D-11D6-89A9-0000E23F68EE}"},
                  {"eAlignment", "{792EE8BD-C6A2-46C6-B072-2296B934FE45}"}};
  return r;
}

class Factory final : public controls::ClassFactory {
 public:
  void attachHost(ui::Service& (*hostService)()) override { controls::attachHostUi(hostService); }
  controls::Control* createInstance(QWidget* parent) override { return new Duskline(parent); }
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
  return Duskline::liveInstances() == 0 ? controls::S_OK : controls::S_FALSE;
}

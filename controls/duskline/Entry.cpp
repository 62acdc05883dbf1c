// The library's four entry points: registration in the per-user control
// registry, the class object that creates Duskline instances, and whether
// the library may be unloaded.
#include "controls/duskline/Duskline.h"
#include "platform/controls/Server.h"

namespace {

controls::ClassRegistration registration() {
  controls::ClassRegistration r;
  r.className = "Duskpack.Duskline";
  r.clsid = "{095208EB-DB8D-11D6-89A9-0000E23F68EE}";
  r.typeLib = "{AD4BC2A3-D5ED-11D6-89A6-0000E23F68EE}";
  r.typeLibVersion = "3.1";
  r.fileVersion = "2.00.0001";
  r.interfaces = {{"_Duskline", "{7248A365-8A90-4723-9827-DBC667C70433}"},
                  {"__Duskline", "{40709080-F17B-4B44-A275-343BB29322B2}"},
                  {"Duskline___v0", "{095208EA-DB8D-11D6-89A9-0000E23F68EE}"},
                  {"eAlignment", "{792EE8BD-C6A2-46C6-B072-2296B934FE45}"}};
  return r;
}

// An address inside this library, to find the library's own file.
const int anchor = 0;

}  // namespace

extern "C" Q_DECL_EXPORT long DllRegisterServer() { return controls::server::registerServer(registration(), &anchor); }

extern "C" Q_DECL_EXPORT long DllUnregisterServer() { return controls::server::unregisterServer(registration()); }

extern "C" Q_DECL_EXPORT long DllGetClassObject(const char* clsid, const char* iid, void** object) {
  static controls::server::Factory<Duskline> factory;
  return controls::server::getClassObject(clsid, iid, object, registration(), factory);
}

extern "C" Q_DECL_EXPORT long DllCanUnloadNow() {
  return Duskline::liveInstances() == 0 ? controls::S_OK : controls::S_FALSE;
}

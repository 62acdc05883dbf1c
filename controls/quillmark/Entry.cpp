// The library's four entry points: registration in the per-user control
// registry, the class object that creates Quillmark instances, and whether
// the library may be unloaded.
#include "controls/quillmark/Quillmark.h"
#include "platform/controls/Server.h"

namespace {

controls::ClassRegistration registration() {
  controls::ClassRegistration r;
  r.className = "Quillpack.Quillmark";
  r.clsid = "{5C5BBACF-0760-411E-8BC7-4B5F2BA73469}";
  r.typeLib = "{70AA2FA3-D5B1-4107-BD5F-756ED7A3B3A9}";
  r.typeLibVersion = "37.0";
  r.fileVersion = "1.02.0002";
  r.interfaces = {{"_Quillmark", "{7168AA4D-6A10-4369-944B-E1A494596055}"},
                  {"__Quillmark", "{F1E8E78D-C00A-4856-B870-6811AAA01443}"}};
  return r;
}

// An address inside this library, to find the library's own file.
const int anchor = 0;

}  // namespace

extern "C" Q_DECL_EXPORT long DllRegisterServer() { return controls::server::registerServer(registration(), &anchor); }

extern "C" Q_DECL_EXPORT long DllUnregisterServer() { return controls::server::unregisterServer(registration()); }

extern "C" Q_DECL_EXPORT long DllGetClassObject(const char* clsid, const char* iid, void** object) {
  static controls::server::Factory<Quillmark> factory;
  return controls::server::getClassObject(clsid, iid, object, registration(), factory);
}

extern "C" Q_DECL_EXPORT long DllCanUnloadNow() {
  return Quillmark::liveInstances() == 0 ? controls::S_OK : controls::S_FALSE;
}

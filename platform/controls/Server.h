#pragma once
// What the four entry points of a control library do, written once: each
// library's extern "C" DllRegisterServer, DllUnregisterServer,
// DllGetClassObject and DllCanUnloadNow call these with its own class.
#include "platform/controls/Control.h"
#include "platform/controls/HostUi.h"
#include "platform/controls/Registry.h"

namespace controls::server {

// Writes the class into the registry with the path of the library that holds
// anchor (any address inside the calling library).
long registerServer(ClassRegistration reg, const void* anchor);
long unregisterServer(const ClassRegistration& reg);
// Hands out factory for its own class identifier and the factory interface.
long getClassObject(const char* clsid, const char* iid, void** object, const ClassRegistration& reg,
                    ClassFactory& factory);

// The class object of a control class T (a widget taking its parent).
template <typename T>
class Factory final : public ClassFactory {
 public:
  void attachHost(ui::Service& (*hostService)()) override { attachHostUi(hostService); }
  Control* createInstance(QWidget* parent) override { return new T(parent); }
};

}  // namespace controls::server

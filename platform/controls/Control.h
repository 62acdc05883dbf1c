#pragma once
// The contract between a control library and the form that hosts it: what a
// COM host reached through IDispatch, the property bag, the client site and
// the class factory, reduced to the calls the program makes. Everything that
// crosses a library boundary is a pure virtual interface or a Qt value type,
// so that a host and a library need not share one copy of this layer.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class QWidget;
class QFont;

namespace ui {
class Service;
}

namespace controls {

class PropertyBag;

// Fixed dispatch identifier of a property, method or event.
using DispId = qint32;

// Result codes of the entry points, with the values the hosts know.
enum HResult : long {
  S_OK = 0,
  S_FALSE = 1,
  E_POINTER = long(0x80004003),
  E_NOINTERFACE = long(0x80004002),
  CLASS_E_CLASSNOTAVAILABLE = long(0x80040111),
  SELFREG_E_CLASS = long(0x80040201),
};

// The host side of a placed control: where property changes are reported (so
// that the host knows its stored properties need writing) and where the
// control reads the container's ambient properties.
class Site {
 public:
  virtual ~Site() = default;
  virtual void propertyChanged(const QString& propertyName) = 0;
  virtual QFont ambientFont() const = 0;
};

// A control event: its dispatch identifier, its name and its arguments, which
// the handler may change (they go back to the control, as by-reference
// arguments did).
using EventHandler = std::function<void(DispId id, const QString& name, QVariantList& args)>;

class Control {
 public:
  virtual ~Control() = default;
  virtual QWidget* widget() = 0;
  virtual QString className() const = 0;

  // Late-bound access by dispatch identifier; an unknown identifier raises the
  // runtime's error 438, a refused value the error of the property.
  virtual DispId idOfName(const QString& name) const = 0;  // -1 when unknown
  virtual QVariant getProperty(DispId id) = 0;
  virtual void putProperty(DispId id, const QVariant& value) = 0;
  virtual QVariant invoke(DispId id, const QVariantList& args = {}) = 0;

  virtual void setSite(Site* site) = 0;
  virtual void setEventHandler(EventHandler handler) = 0;

  // A newly placed instance, or one loaded from / saved to the host's store.
  virtual void initNew() = 0;
  virtual void load(const PropertyBag& bag) = 0;
  virtual void save(PropertyBag& bag) = 0;

  // The control's size in twips, as the host's form keeps it.
  virtual void setExtent(double widthTwips, double heightTwips) = 0;
  virtual double extentWidth() const = 0;
  virtual double extentHeight() const = 0;
};

// The class object a library hands out for one control class.
class ClassFactory {
 public:
  virtual ~ClassFactory() = default;
  // The host's user-interface service: the control's message boxes and beeps
  // go through it, whichever copy of the service layer the library carries.
  virtual void attachHost(ui::Service& (*hostService)()) = 0;
  virtual Control* createInstance(QWidget* parent) = 0;
};

// The identifier a host asks DllGetClassObject for.
inline constexpr const char* kIID_IClassFactory = "{00000001-0000-0000-C000-000000000046}";

// The entry points every control library exports (extern "C").
using DllRegisterServerFn = long (*)();
using DllUnregisterServerFn = long (*)();
using DllGetClassObjectFn = long (*)(const char* clsid, const char* iid, void** object);
using DllCanUnloadNowFn = long (*)();

}  // namespace controls

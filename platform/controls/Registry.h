#pragma once
// The per-user control registry: which library serves which control class.
// A library's DllRegisterServer writes its class name, its identifiers and its
// own path; DllUnregisterServer takes them out again; a host creates a
// control by its class name through the library found here.
//
// The file is QB63ZAL_CONTROL_REGISTRY when that variable is set, else
// <per-user configuration>/FP/QB63ZAL/controls.json.
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class QWidget;

namespace controls {

class Control;

struct ClassRegistration {
  QString className;  // "Quillpack.Quillmark"
  QString clsid;
  QString typeLib;
  QString typeLibVersion;
  QString fileVersion;
  QString library;                            // absolute path of the shared library
  QList<QPair<QString, QString>> interfaces;  // name, identifier
};

namespace registry {

QString filePath();
// Adds or replaces the class; false when the file cannot be written.
bool add(const ClassRegistration& reg);
// Removes the class when it is registered with this identifier; true when the
// file no longer names it.
bool remove(const QString& className, const QString& clsid);
std::optional<ClassRegistration> find(const QString& className);
std::optional<ClassRegistration> findByClsid(const QString& clsid);

// The path of the shared library that holds the given address.
QString libraryPathOf(const void* addressInLibrary);

}  // namespace registry

// Creates a control by its class name through the registry, as the forms of
// the program do; the widget is a child of parent and deleted with it. Raises
// the runtime's error 429 when the class is not registered or its library
// cannot serve it.
Control* createControl(const QString& className, QWidget* parent);

}  // namespace controls

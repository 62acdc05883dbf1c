#pragma once
// An X display of the benchmark's own, with a window manager: Xvfb on a
// display number it picks itself (-displayfd), 1024x768x24, no TCP, a cookie
// of its own; openbox on it, with the settings it ships (its folders are
// those of a temporary home). Both end with this object, or with the process
// that started them however it ends (a parent-death signal).
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

class SchermoProprio {
 public:
  SchermoProprio() = default;
  // Stops openbox (within two seconds, or killed), then Xvfb.
  ~SchermoProprio();
  SchermoProprio(const SchermoProprio&) = delete;
  SchermoProprio& operator=(const SchermoProprio&) = delete;

  // Starts both and waits until openbox manages the screen; on failure says
  // why on the standard error. From then on this process's own DISPLAY and
  // XAUTHORITY name that display.
  bool avvia();
  // The environment of a program shown on the display: this process's own,
  // without the user's session, its folders in the temporary home.
  QProcessEnvironment ambiente() const;

 private:
  bool attendiGestore();

  QTemporaryDir cartella_;
  QByteArray display_;
  QProcess xvfb_;
  QProcess openbox_;
};

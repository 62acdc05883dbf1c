#pragma once
// The fixture of the journey: an empty program folder laid out as an
// installation leaves it (settings file with every service at the stand-in,
// delivered database, decoding-table files with their install flag, help
// pages, print templates), a stand-in server of its own serving
// data/standin, the program wired as its entry point wires it, and helpers
// that find a window's controls by their object names.
#include <QAbstractButton>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "app/foundation/Avvio.h"
#include "app/main/Main_Comandi.h"
#include "tests/support/BaseTest.h"
#include "tests/support/StandIn.h"

class Viaggio : public BaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A control of a window by its object name; a test failure when missing.
  template <typename T = QWidget>
  static T* controllo(QWidget& finestra, const char* nome) {
    T* w = finestra.findChild<T*>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << "no control " << nome << " in " << finestra.objectName().toStdString();
    return w;
  }
  // Clicks a button of a window, as the user does.
  static void clic(QWidget& finestra, const char* nome);
  // Clicks a command of the main window.
  static void comando(const char* nome);
  // The rows of a query on the program's database, columns joined by "|".
  QStringList righe(const QString& sql, const db::Params& parametri = {});
  QVariant valore(const QString& sql, const db::Params& parametri = {});

  std::unique_ptr<StandIn> server_;

 private:
  std::unique_ptr<VariabileAmbiente> ca_;
  std::unique_ptr<VariabileAmbiente> autorita_;
  PassiAvvio passi_;
  ApritoriMain apritori_;
};

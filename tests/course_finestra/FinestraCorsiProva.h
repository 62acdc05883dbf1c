#pragma once
// The window Corsi offscreen over the shared edition fixture, with the
// reference rows its real list fillers read: two axes of the province with
// their measures and actions, one of another province, recipients of the
// fixture's action, and the sub-area's name.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/course/Corsi.h"
#include "app/course/SchedeFigli.h"
#include "tests/course/EdizioniProva.h"

class FinestraCorsiProva : public EdizioniProva {
 protected:
  void SetUp() override {
    EdizioniProva::SetUp();
    // The child tabs, as the program registers them at start.
    RegistraSchedeFigli();
    for (const char* riga : {
             "INSERT INTO Prov_Asse (Prov, CodAsse) VALUES ('001', 'E')",
             "INSERT INTO Prov_Asse (Prov, CodAsse) VALUES ('001', 'F')",
             "INSERT INTO Asse (CodAsse, DesAsse) VALUES ('F', 'ASSE F')",
             "INSERT INTO Asse (CodAsse, DesAsse) VALUES ('G', 'ASSE ALTRA PROVINCIA')",
             "INSERT INTO Prov_Asse (Prov, CodAsse) VALUES ('002', 'G')",
             "INSERT INTO Misura (CodAsse, CodMisura, DesMisura) VALUES ('F', '1', 'MISURA F')",
             "INSERT INTO Prov_Misura (Prov, CodAsse, CodMisura) VALUES ('001', 'E', '1')",
             "INSERT INTO Prov_Misura (Prov, CodAsse, CodMisura) VALUES ('001', 'F', '1')",
             "INSERT INTO Azione (CodAsse, CodMisura, CodAzione, DesAzione) VALUES ('F', '1', '3', 'AZIONE F')",
             "INSERT INTO Prov_Azione (Prov, CodAsse, CodMisura, CodAzione) VALUES ('001', 'E', '1', '2')",
             "INSERT INTO Prov_Azione (Prov, CodAsse, CodMisura, CodAzione) VALUES ('001', 'F', '1', '3')",
             "INSERT INTO Destin (CodDest, DesDest) VALUES (4, 'OCCUPATI')",
             "INSERT INTO AzioneDestin (CodAsse, CodMisura, CodAzione, CodDest) VALUES ('E', '1', '2', 4)",
             "UPDATE T_AreaSottoarea SET DENOMINAZIONE_1 = 'SOTTOAREA DUE'",
         })
      sql(QString::fromUtf8(riga));
  }

  // Shows the window and waits for its first activation to be over.
  void mostra(Corsi& f) {
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.editor().var.PrimaAttivazione && f.isActiveWindow(); }));
  }

  template <class T>
  T* w(Corsi& f, const char* nome) {
    return f.findChild<T*>(QString::fromLatin1(nome));
  }

  // Types into a box as the user does: focus in, select all, keys.
  void digita(Corsi& f, const char* nome, const QString& tasti) {
    auto* b = w<QLineEdit>(f, nome);
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    QTest::keyClicks(b, tasti);
  }
};

#pragma once
// The editions window with its tabs of companies, partners and delegation,
// over the Domanda of FinestraCorsiProva and its companies: "A 5 ALFA SRL" and
// "C 77 L'ORTO SNC" with a component in the region and one outside it,
// "D 9 ZETA SPA" with its only component outside; the reference cost
// sub-items A1 and B1 (delegable) and A2 (not).
#include <QDir>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/course/Corsi.h"
#include "tests/course_finestra/FinestraCorsiProva.h"

class SchedeProva : public FinestraCorsiProva {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A window loaded on the first edition and shown.
  std::unique_ptr<Corsi> apri();
  template <class T>
  T* c_(QWidget& w, const char* nome) {
    return w.findChild<T*>(QString::fromLatin1(nome));
  }
  std::unique_ptr<Corsi> f;
};

// Saves a picture of a window when QB_SCREENSHOTS names a folder.
void Fotografa(QWidget& w, const QString& nome);

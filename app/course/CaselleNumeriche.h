#pragma once
// The numeric boxes and total labels of the estimate and of the split (tabs
// 5 and 6 of Corsi). A total label has a change signal of its own, raised
// only when its caption really changes: the chain of totals stops at the
// first total that stays the same. The boxes react only to a real change of
// their text as well, and an amount box that rewrites itself inside its
// reaction runs its reactions once more inside the first run.
//
// Typing flags follow the focus: set when the box gets it, cleared when it
// leaves; a message box or another window taking the focus is no leaving.
#include <QLabel>
#include <QString>
#include <functional>

class Corsi;
class QLineEdit;

class EtichettaTotale : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  // Sets the caption; true (and testoCambiato) only when it differs.
  bool impostaDidascalia(const QString& testo);
 signals:
  void testoCambiato();
};

// Marks a control of Corsi whose reactions run only on a real change.
void SoloCambioReale(QWidget* controllo);
bool ESoloCambioReale(const QWidget* controllo);

// An amount box (money): typing limit, focus texts and typing flag `flag`,
// the reformat of its Change while not typing, then `reazioni`.
QLineEdit* CasellaImporto(Corsi& f, QWidget* genitore, const QString& nome, int limite, bool& flag,
                          std::function<void()> reazioni);
// A count box (whole numbers): typing limit, focus texts, then `reazioni` on
// its Change.
QLineEdit* CasellaConteggio(Corsi& f, QWidget* genitore, const QString& nome, int limite,
                            std::function<void()> reazioni);
// A box the program alone writes: disabled, right-aligned, no reactions.
QLineEdit* CasellaCalcolata(QWidget* genitore, const QString& nome);
EtichettaTotale* Totale(QWidget* genitore, const QString& nome, const QString& iniziale);

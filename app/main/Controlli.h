#pragma once
// The controls the windows of this folder are made of, each made with its
// name as objectName: labels, buttons that never react to Enter by
// themselves, picture buttons from the picture store, and a label whose click
// and hover are reported like a button's.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

QLabel* Etichetta(QWidget* padre, const QString& nome, const QString& testo = QString());
QPushButton* Pulsante(QWidget* padre, const QString& nome, const QString& testo, const QString& toolTip = QString());
// A picture of the store ("imgConferma") on a flat button with its tool tip.
QToolButton* PulsanteImmagine(QWidget* padre, const QString& nome, const QString& immagine,
                              const QString& toolTip = QString());

// A label that runs its handler when clicked and tells when the mouse enters it.
class EtichettaAttiva : public QLabel {
  Q_OBJECT
 public:
  EtichettaAttiva(QWidget* padre, const QString& nome, const QString& testo);
 signals:
  void clicked();
  void entrato();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
};

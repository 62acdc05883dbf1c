#pragma once
// The controls the windows of this folder are made of, each made with its
// name as objectName: labels, buttons that never react to Enter by
// themselves, picture buttons from the picture store, and a label whose click
// and hover are reported like a button's.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <initializer_list>

QLabel* Etichetta(QWidget* padre, const QString& nome, const QString& testo = QString());
QPushButton* Pulsante(QWidget* padre, const QString& nome, const QString& testo, const QString& toolTip = QString());
// A picture of the store ("imgConferma") on a flat button with its tool tip.
QToolButton* PulsanteImmagine(QWidget* padre, const QString& nome, const QString& immagine,
                              const QString& toolTip = QString());

class QFrame;
class QGroupBox;
class QHBoxLayout;

// The confirm and cancel picture buttons ("imgConferma", "imgAnnulla", tool
// tips "Conferma" and "Annulla") at the right of a row.
QHBoxLayout* PulsantiConfermaAnnulla(QWidget* padre, const QString& nomeConferma, const QString& nomeAnnulla,
                                     QToolButton** conferma, QToolButton** annulla);

// The frame "Domanda selezionata" of the summary and the send dialog: the
// body's group, operator and name, and the Domanda with its territorial area.
struct RiquadroDomanda {
  QGroupBox* frmOperPres = nullptr;
  QLabel* lblGrOpePres = nullptr;
  QLabel* lblOpePres = nullptr;
  QLabel* lblDenOpePres = nullptr;
  QLabel* lblProposta = nullptr;
  QLabel* lblProv = nullptr;
  QLabel* etichettaArea = nullptr;     // "Area Terr." (a Label1)
  QLabel* etichettaDomanda = nullptr;  // "Domanda" (a Label1)
};
// Filled from the current Domanda context.
RiquadroDomanda CreaRiquadroDomanda(QWidget* padre);

// A wait panel over a window's controls, outside its layout, so that showing
// or hiding it moves nothing: it shows while its first part (the panel's
// caption) is shown, centred on `padre` and in front of its controls, with
// the further parts (a progress bar, a cancel button) below the caption as
// they are shown.
QFrame* PannelloSospeso(QWidget* padre, std::initializer_list<QWidget*> parti);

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

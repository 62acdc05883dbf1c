#pragma once
// What the two windows of the plan download share: the wait panel shown while
// a call to the server runs, with its state line following the transfer and
// its bar following the answer's chunks; the rules of their calls; the
// server's error page; and the exit question.
#include <QFrame>
#include <QString>

#include "app/foundation/ChiamataServizio.h"

class QLabel;
class QProgressBar;

class PannelloAttesa : public QFrame {
  Q_OBJECT
 public:
  explicit PannelloAttesa(QWidget* parent);

  QLabel* Label1;  // the fixed text
  QLabel* LblInf2;
  QProgressBar* PrgBar;

  // A text on the state line, painted at once.
  void Stato(const QString& testo);
  // The state line of a transfer state (1 to 10); other states write nothing.
  void StatoTrasferimento(int stato);
  // Reading the answer: the first chunk sets the bar to 1, each further one
  // moves it on up to its maximum.
  void PezzoLetto();
  // The bar at its maximum once the answer is read.
  void LetturaFinita();

  // The rules of a download call: the address as read, the proxy advice, the
  // state line and the bar; `successo` sorts the answer.
  ChiamataServizio::Regole Regole(std::function<bool(const QString&)> successo);

 private:
  bool primoPezzo_ = true;
};

// True when an answer holds an HTML page ("<h" or "<H").
bool RispostaHtml(const QString& risposta);
// The server's error page: the message naming the service, then the page
// saved as ErrServer.html in the program folder and opened.
void MostraPaginaErroreScarico(const QString& risposta);
// The answer from the first occurrence of `marcatore` (in any case) to its end.
QString DalMarcatore(const QString& risposta, const QString& marcatore);

// Set when, after the installation, a decision must be downloaded before
// the work can go on. Nothing in the program sets it yet: the exit buttons
// of the download windows ask their question only while it is set.
extern bool ObbligoScaricoDetermina;
// The exit question of the download windows: true when the window may close.
bool UscitaConsentita();

/*
 * Shows the selected Domanda, takes a pause between prints and starts the run in ViewStam. It
 * works through the shared Stampa(): TipoStampa must be set before construction, the interval and
 * TipoModello are written before ViewStam is built, and StampaEseguita is raised after a
 * definitive run. The typed seconds are turned into milliseconds by IntervalloDaTesto, which falls
 * back on the current interval when the text is unusable. The emergency draft takes another path,
 * through a hook that other code installs.
 */
#include "app/print/StBozza.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/RigaDiComando.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

// Takes seconds and returns milliseconds, so "5" gives 5000. Text that cannot be used leaves
// attuale unchanged and raises no error to the caller.
int32_t IntervalloDaTesto(const QString& testo, int32_t attuale) {
  qsizetype cifre = 0;
  while (cifre < testo.size() && testo[cifre].isDigit()) ++cifre;
  // Only the leading digits are judged: an empty box, "abc" and "0,9" all come to 0 here and keep
  // attuale. A run of digits too long for 64 bits also converts to 0.
  if (testo.left(cifre).toLongLong() <= 0) return attuale;
  try {
    // Widening to 64 bits before multiplying keeps the product from overflowing, so the limit can
    // be tested afterwards. 2147483 seconds give 2147483000 and pass; 2147484 give 2147484000,
    // above the 32-bit maximum of 2147483647, and keep attuale.
    const qint64 ms = qint64(vb::CLng(QVariant(testo))) * 1000;
    if (ms > std::numeric_limits<int32_t>::max()) return attuale;
    return static_cast<int32_t>(ms);
  } catch (const VbError&) {
    return attuale;  // several commas, or seconds beyond any pause
  }
}

// Returns a reference to the one stored function, so assigning to the result installs the handler.
// Being local to the function, it is built at the first call and can be set even during static
// initialisation.
std::function<void(QWidget*, const QString&)>& StampaBozzaEmergenzaHook() {
  static std::function<void(QWidget*, const QString&)> hook;
  return hook;
}

StBozza::StBozza(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("StBozza"));
  const bool definitivo = Stampa().TipoStampa == QLatin1String("Stampa Definitivo");
  setWindowTitle(definitivo ? QStringLiteral("Stampa Originale, Copia") : QStringLiteral("Stampa Bozza"));
  setContestoAiuto(definitivo ? 9000 : 8000);

  lblTipoStampa = crea<QLabel>(QStringLiteral("lblTipoStampa"),
                               definitivo ? QStringLiteral("STAMPA DEL MODULO DI DOMANDA ORIGINALE E IN COPIA.")
                                          : QStringLiteral("STAMPA DELLA BOZZA DELLA DOMANDA."));
  QFont titolo = lblTipoStampa->font();
  titolo.setBold(true);
  titolo.setPointSize(11);
  lblTipoStampa->setFont(titolo);
  lblTipoStampa->setAlignment(Qt::AlignCenter);

  // The labels copy the values now; a later change of the Domanda would not show in an open
  // dialog.
  const ContestoDomanda& d = Contesto();
  auto* frmOperPres = crea<QGroupBox>(QStringLiteral("frmOperPres"), QStringLiteral("Domanda selezionata"));
  lblGrOpePres = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblGrOpePres"), d.GrupOpe);
  lblOpePres = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblOpePres"), QString::number(d.Operatore));
  lblDenOpePres = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblDenOpePres"), d.DenominazioneOP);
  lblProv = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblProv"), d.CodAreaTerr);
  lblProposta = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblProposta"), QString::number(d.NumDoma));
  auto* go = new QGridLayout(frmOperPres);
  go->addWidget(new QLabel(QStringLiteral("Operatore"), frmOperPres), 0, 0);
  go->addWidget(lblGrOpePres, 0, 1);
  go->addWidget(lblOpePres, 0, 2);
  go->addWidget(lblDenOpePres, 0, 3, 1, 3);
  go->addWidget(new QLabel(QStringLiteral("Area Terr."), frmOperPres), 1, 0);
  go->addWidget(lblProv, 1, 1, 1, 2);
  go->addWidget(new QLabel(QStringLiteral("Domanda"), frmOperPres), 1, 3);
  go->addWidget(lblProposta, 1, 4);
  go->setColumnStretch(5, 1);

  auto* Frame1 = crea<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral(" Intervallo di stampa"));
  // The box starts at 0 rather than at the interval held in Stampa().
  txtIntervallo = CreaControllo<QLineEdit>(Frame1, QStringLiteral("txtIntervallo"), QStringLiteral("0"));
  txtIntervallo->setMaximumWidth(60);
  // The filter works on the keys typed; IntervalloDaTesto still checks the whole text on
  // confirmation.
  FiltroTasti::installa(txtIntervallo, FiltroTasti::Tipo::Numerico);
  auto* nota = new QLabel(
      QStringLiteral(
          "E' possibile impostare un intervallo di stampa nel caso in cui lo spooler della stampante abbia "
          "una capacità ridotta di memoria e quindi potrebbe generare degli errori in fase di stampa per una "
          "mole di dati  eccessiva."),
      Frame1);
  nota->setWordWrap(true);
  auto* nota2 = new QLabel(
      QStringLiteral("Nota: per non impostare nessun intervallo di stampa lasciare 0 nell'apposito spazio."), Frame1);
  nota2->setWordWrap(true);
  auto* gi = new QGridLayout(Frame1);
  gi->addWidget(new QLabel(QStringLiteral("Intervallo di stampa:"), Frame1), 0, 0);
  gi->addWidget(txtIntervallo, 0, 1);
  gi->addWidget(new QLabel(QStringLiteral("secondi."), Frame1), 0, 2);
  gi->setColumnStretch(3, 1);
  gi->addWidget(nota, 1, 0, 1, 4);
  gi->addWidget(nota2, 2, 0, 1, 4);

  cmdSt = crea<QPushButton>(QStringLiteral("cmdSt"), QStringLiteral("Conferma"));
  cmdAnnSt = crea<QPushButton>(QStringLiteral("cmdAnnSt"), QStringLiteral("Annulla"));
  CmdImpStamp = crea<QPushButton>(QStringLiteral("CmdImpStamp"), QStringLiteral("Imposta stampante"));
  cmdAiuto = crea<QPushButton>(QStringLiteral("cmdAiuto"), QStringLiteral("?"));
  cmdPreinterBozza =
      crea<QPushButton>(QStringLiteral("cmdPreinterBozza"), QStringLiteral("Stampa bozza (di emergenza)"));
  // The first pair names its type because the list's element type is deduced from it; the plain
  // braces that follow are then converted to the same pair.
  for (const auto& [b, nome] :
       {std::pair{cmdSt, "imgConferma"}, {cmdAnnSt, "imgAnnulla"}, {CmdImpStamp, "ImgImpSt"}, {cmdAiuto, "imgHelp"}}) {
    const QPixmap p = FormImmagini().Picture(QString::fromLatin1(nome));
    // A picture that is not found leaves the button with its caption alone.
    if (!p.isNull()) b->setIcon(p);
  }
  // Only for the exact command line "DEBUG".
  cmdPreinterBozza->setVisible(RigaDiComando().RigaComando == QLatin1String("DEBUG"));

  auto* g = new QGridLayout(this);
  g->setContentsMargins(18, 14, 18, 14);
  g->addWidget(lblTipoStampa, 0, 0, 1, 4);
  g->addWidget(frmOperPres, 1, 0, 1, 4);
  g->addWidget(Frame1, 2, 0, 1, 4);
  g->addWidget(cmdSt, 3, 0);
  g->addWidget(cmdAnnSt, 3, 1);
  g->addWidget(CmdImpStamp, 3, 2);
  g->addWidget(cmdAiuto, 3, 3);
  g->addWidget(cmdPreinterBozza, 4, 0, 1, 4);
  setMinimumWidth(560);

  collega(cmdSt, &QPushButton::clicked, [this] { cmdSt_Click(); });
  collega(cmdAnnSt, &QPushButton::clicked, [this] { cmdAnnSt_Click(); });
  collega(CmdImpStamp, &QPushButton::clicked, [this] { CmdImpStamp_Click(); });
  collega(cmdAiuto, &QPushButton::clicked, [this] { cmdAiuto_Click(); });
  collega(cmdPreinterBozza, &QPushButton::clicked, [this] { cmdPreinterBozza_Click(); });
}

// Nothing here closes the dialog, so after a run the user is back at it and can print again or
// change the interval.
void StBozza::cmdSt_Click() {
  Stampa().IntervalloStampa = IntervalloDaTesto(txtIntervallo->text(), Stampa().IntervalloStampa);
  const bool definitivo = Stampa().TipoStampa == QLatin1String("Stampa Definitivo");
  // With any other TipoStampa the click stores the interval and opens nothing.
  if (Stampa().TipoStampa != QLatin1String("Stampa Bozza") && !definitivo) return;
  // Must be set before ViewStam is built, since the model type is handed over only through
  // Stampa().
  Stampa().TipoModello = definitivo ? QStringLiteral("ORIGINALE") : QStringLiteral("BOZZA");
  {
    // The inner block destroys the window before StampaEseguita is set.
    ViewStam finestra(this);
    ui::Exec(finestra);
  }
  // Whatever the run did: the window has been shown and closed.
  if (definitivo) Stampa().StampaEseguita = true;
}

void StBozza::cmdAnnSt_Click() { reject(); }

void StBozza::CmdImpStamp_Click() { ui::PrinterSetup(); }

void StBozza::cmdAiuto_Click() { MostraAiuto(ContestoAiuto()); }

// The test comes first because calling an empty std::function throws; with no handler installed
// the click does nothing.
void StBozza::cmdPreinterBozza_Click() {
  if (StampaBozzaEmergenzaHook()) StampaBozzaEmergenzaHook()(cmdPreinterBozza, Stampa().SedeInteressata);
}

#include "app/parties/TabAEcoL4.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "app/foundation/General.h"
#include "app/parties/StatoParti.h"
#include "app/parties/TabAEcoL4_Dati.h"
#include "platform/controls/Twips.h"
#include "platform/ui/Ui.h"

TabAEcoL4::TabAEcoL4(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("TabAEcoL4"));
  setWindowTitle(QStringLiteral("Elenco Attività Economiche"));
  Label1 = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("Nome Attività"));
  txtRicComu = crea<QLineEdit>(QStringLiteral("txtRicComu"));
  FiltroTasti::installa(txtRicComu, FiltroTasti::Tipo::Maiuscolo);
  cmdCerca2 = crea<QPushButton>(QStringLiteral("cmdCerca2"), QStringLiteral("Cerca"));
  GrdAEco = crea<QTableView>(QStringLiteral("GrdAEco"));
  GrigliaDiScelta(GrdAEco);
  cmdSele2 = creaPulsante(QStringLiteral("cmdSele2"), QStringLiteral("Conferma"), QStringLiteral("imgConferma"));
  cmdEsci2 = creaPulsante(QStringLiteral("cmdEsci2"), QStringLiteral("Annulla"), QStringLiteral("imgAnnulla"));
  auto* ricerca = new QHBoxLayout;
  ricerca->addWidget(Label1);
  ricerca->addWidget(txtRicComu, 1);
  ricerca->addWidget(cmdCerca2);
  auto* tutto = new QVBoxLayout(this);
  tutto->addLayout(ricerca);
  auto* titolo = new QLabel(QStringLiteral("ATTIVITA' ECONOMICHE"), this);
  titolo->setAlignment(Qt::AlignCenter);
  tutto->addWidget(titolo);
  tutto->addWidget(GrdAEco, 1);
  tutto->addLayout(RigaPulsanti({cmdSele2, cmdEsci2}));
  resize(720, 480);

  collega(cmdCerca2, &QPushButton::clicked, [this] { CercaVoce(); });
  collega(cmdSele2, &QPushButton::clicked, [this] { cmdSele2_Click(); });
  collega(cmdEsci2, &QPushButton::clicked, [this] { cmdEsci2_Click(); });
  txtRicComu->installEventFilter(this);

  EseguiProtetto([this] {
    righe_ = LeggiAtecoL4();
    modello_.setRows({QStringLiteral("COD_ATECO"), QStringLiteral("DESC_ATECO")}, righe_);
    modello_.setHeader(0, QStringLiteral("CODICE"));
    modello_.setHeader(1, QStringLiteral("DESCRIZIONE"));
    GrdAEco->setModel(&modello_);
    GrdAEco->setColumnWidth(0, controls::twips::toPixelsX(GrdAEco, 1155));
    GrdAEco->setColumnWidth(1, controls::twips::toPixelsX(GrdAEco, 8910));
    if (!righe_.empty()) {
      GrdAEco->setCurrentIndex(modello_.index(0, 0));
      GrdAEco->selectRow(0);
    }
    ui::WaitCursor(false);
  });
}

bool TabAEcoL4::eventFilter(QObject* o, QEvent* e) {
  if (o == txtRicComu && e->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(e)->key();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) EseguiProtetto([this] { CercaVoce(); });
  }
  return Finestra::eventFilter(o, e);
}

void TabAEcoL4::CercaVoce() {
  ui::WaitCursorGuard attesa;
  const int r = ::CercaVoce(righe_, txtRicComu->text());
  if (r < 0) {
    ui::MsgBox(QStringLiteral("Nessuna descrizione trovata"), ui::vbOKOnly + ui::vbExclamation,
               QStringLiteral("Ricerca Attività Economica"));
    return;
  }
  GrdAEco->setCurrentIndex(modello_.index(r, 0));
  GrdAEco->selectRow(r);
  GrdAEco->scrollTo(modello_.index(r, 0));
}

void TabAEcoL4::cmdSele2_Click() {
  const QModelIndex i = GrdAEco->currentIndex();
  const QString codice = i.isValid() ? NonNull_Str(modello_.rowAt(i.row()).value(0)) : QString();
  if (codice.isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare un'attività oppure uscire"), ui::vbOKOnly + ui::vbExclamation, QString());
    return;
  }
  Parti().CodAtecoL4Scelto = codice;
  Parti().DescAtecoL4Scelta = NonNull_Str(modello_.rowAt(i.row()).value(1));
  accept();
}

void TabAEcoL4::cmdEsci2_Click() {
  Parti().CodAtecoL4Scelto.clear();
  reject();
}

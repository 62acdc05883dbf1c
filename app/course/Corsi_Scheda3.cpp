// Tab 3 of Corsi ("Sez. 2.3"): the partner bodies of the edition, in the
// grid GrdPartner, with the switch OptPartner and the buttons that add,
// change and delete them through the dialog FrmPartner.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/course/Corsi_Delega.h"
#include "app/course/FrmPartner.h"
#include "app/course/GrigliaCorso.h"
#include "app/course/SchedeFigli.h"
#include "app/foundation/Contesto.h"
#include "app/parties/AccessoConcorrente.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
// Lays out the page and gives the grid, the switch and the buttons to a handler object owned by
// the form. Adding and changing go through one helper that runs the dialog, after which the grid
// is read again and the edition is marked as modified. An edition still being inserted must be
// stored before its first partner. The Si/No switch passes to OptPartner_Click, which receives the
// grid's refresh as a callback. The enum gives positions in the grid's SELECT, so the two must
// change together.
enum Colonna { kDenominazione = 0, kCodFiscale = 1 };

class SchedaPartner : public QObject {
 public:
  SchedaPartner(Corsi& f, GrigliaCorso* griglia) : QObject(&f), f_(f), GrdPartner(griglia) {}

  // The filter joins two sources: the edition's key from the course context, the group and
  // operator from the general one. The five values follow the order of the placeholders. The
  // fiscal code is passed as the column that identifies a row.
  void RicaricaGriglia() {
    const ChiaveEdizione k = chiave();
    GrdPartner->Aggiorna(f_.editor().connessione(),
                         QStringLiteral("SELECT Denominazione, CodFiscale, AttivitaSvolta FROM CorsiPartner "
                                        "WHERE NumDoma=? AND GrupOpe=? AND Operatore=? AND SedeInteressata=? "
                                        "AND Corso=? ORDER BY Denominazione"),
                         {qlonglong(k.NumDoma), Contesto().GrupOpe, qlonglong(Contesto().Operatore),
                          qlonglong(k.SedeInteressata), k.Corso},
                         {kCodFiscale});
  }

  // An empty code opens the dialog for a new partner. Both paths then refresh and mark the edition
  // as modified without looking at how the dialog was closed; if InserisciCorso fails, the dialog
  // is not opened.
  void CmdInsPartner_Click() {
    EditorEdizioni& ed = f_.editor();
    if (ed.var.InInserimento) {
      ui::WaitCursor(true);
      if (ed.InserisciCorso()) {
        ui::WaitCursor(false);
        ui::MsgBox(QStringLiteral("PRIME VERIFICHE OK: Corso inserito\r\nOccorre ora completare tutte le schede."),
                   ui::vbInformation, QStringLiteral("Inserimento Corso"));
        apriPartner(QString());
        RicaricaGriglia();
        ed.SetModificato();
      }
      ui::WaitCursor(false);
      return;
    }
    apriPartner(QString());
    RicaricaGriglia();
    ed.SetModificato();
  }

  // With an empty grid the click does nothing, without a message; a grid with rows but no current
  // one asks the user to select.
  void CmdModPartner_Click() {
    if (GrdPartner->Righe() == 0) return;
    const QString codice = GrdPartner->TestoCorrente(kCodFiscale);
    if (codice.isEmpty()) {
      ui::MsgBox(QStringLiteral("Selezionare una riga da modificare"), ui::vbInformation);
      return;
    }
    // Kept before the refresh as a fallback for when the answered code is not found. With row 2
    // current and two rows left, 2 < 2 is false and no row is selected here.
    const int riga = GrdPartner->RigaCorrente();
    const QString dopo = apriPartner(codice);
    RicaricaGriglia();
    // Back on the partner changed, also when its fiscal code changed.
    if (!GrdPartner->TrovaRiga({kCodFiscale}, {dopo}) && riga < GrdPartner->Righe()) GrdPartner->selectRow(riga);
    f_.editor().SetModificato();
  }

  void CmdCancPartner_Click() {
    const QString titolo = QStringLiteral("Elimina Partner");
    if (GrdPartner->Righe() == 0) {
      ui::MsgBox(QStringLiteral("Nessuna riga da eliminare!"), ui::vbCritical, titolo);
      return;
    }
    const QString nome = GrdPartner->TestoCorrente(kDenominazione);
    // An empty name is taken as no row selected.
    if (nome.isEmpty()) {
      ui::MsgBox(QStringLiteral("Selezionare la riga da eliminare"), ui::vbCritical, titolo);
      return;
    }
    // The name is cut to 30 characters and the dots follow in any case, so a name of 12 characters
    // gets them too.
    if (ui::MsgBox(QStringLiteral("Confermi cancellazione di") + QStringLiteral("\r\n") + vb::Trim(nome.left(30)) +
                       QStringLiteral("..."),
                   ui::vbInformation + ui::vbYesNo, QStringLiteral("Partner")) != ui::vbYes)
      return;
    const QString codice = GrdPartner->TestoCorrente(kCodFiscale);
    // The code was read from the grid beforehand, so the callback deletes the partner that was
    // confirmed.
    EliminaConAccessoConcorrente([&] { EliminaPartner(f_.editor().connessione(), chiave(), codice); }, false,
                                 QStringLiteral("cmdCancPartner_Click"));
    RicaricaGriglia();
    f_.editor().SetModificato();
  }

  // The refresh is handed over as an action, so the shared switch code can update this grid
  // without knowing the class.
  void OptPartner() {
    const AzioniSwitch a = AzioniDellaScheda(f_, [this] { RicaricaGriglia(); });
    OptPartner_Click(f_, f_.editor().connessione(), Contesto().DomandaStampata, a);
  }

 private:
  static ChiaveEdizione chiave() { return ChiaveDi(ContestoCorso().Corso); }

  // Shows the dialog; answers the fiscal code of the partner it left stored.
  QString apriPartner(const QString& codice) {
    FrmPartner dialogo(&f_, codice, chiave());
    dialogo.Form_Load();
    ui::Exec(dialogo);
    return dialogo.CodFiscalePartner();
  }

  // Both belong to others: the form is the parent of this object, the grid a child of the frame.
  Corsi& f_;
  GrigliaCorso* GrdPartner;
};
}  // namespace

void CreaSchedaPartner(Corsi& f) {
  QWidget* pagina = f.pagina(3);
  auto* frame = CreaControllo<QGroupBox>(pagina, QStringLiteral("FramePartner"),
                                         QStringLiteral(" DATI ANAGRAFICI RIFERITI AI SOGGETTI PARTNER"));
  auto* domanda = CreaControllo<QLabel>(frame, QStringLiteral("lblPartner"),
                                        QStringLiteral("Nella realizzazione del Corso sono previsti soggetti Partner"));
  // Index 0 is Si and 1 is No; the loop that connects the two options rebuilds the same names from
  // these numbers.
  auto* si = CreaControllo<QRadioButton>(frame, NomeElemento(QStringLiteral("OptPartner"), 0), QStringLiteral("Si"));
  auto* no = CreaControllo<QRadioButton>(frame, NomeElemento(QStringLiteral("OptPartner"), 1), QStringLiteral("No"));
  auto* griglia = new GrigliaCorso(frame, QStringLiteral("GrdPartner"),
                                   {{QStringLiteral("Denominazione"), true, 4000},
                                    {QStringLiteral("CodFiscale"), true, 2400},
                                    {QStringLiteral("AttivitaSvolta"), true, 4200}});
  auto* ins = CreaControllo<QPushButton>(frame, QStringLiteral("CmdInsPartner"), QStringLiteral("Aggiungi riga"));
  auto* mod = CreaControllo<QPushButton>(frame, QStringLiteral("CmdModPartner"), QStringLiteral("Modifica riga"));
  auto* canc = CreaControllo<QPushButton>(frame, QStringLiteral("CmdCancPartner"), QStringLiteral("Elimina riga"));

  auto* v = new QVBoxLayout(frame);
  auto* riga = new QHBoxLayout;
  riga->addWidget(domanda);
  riga->addSpacing(12);
  riga->addWidget(si);
  riga->addWidget(no);
  riga->addStretch();
  v->addLayout(riga);
  v->addWidget(griglia, 1);
  auto* pulsanti = new QHBoxLayout;
  for (QPushButton* b : {ins, mod, canc}) pulsanti->addWidget(b);
  pulsanti->addStretch();
  v->addLayout(pulsanti);
  (new QVBoxLayout(pagina))->addWidget(frame);

  auto* s = new SchedaPartner(f, griglia);
  f.registraAzione(QStringLiteral("GrdPartner"), [s] { s->RicaricaGriglia(); });
  // Like a click, only an option that becomes selected runs the handling.
  for (int i = 0; i < 2; ++i) {
    const QString nome = NomeElemento(QStringLiteral("OptPartner"), i);
    // Going from Si to No changes both options: Si drops to 0 and is ignored, No becomes 1 and
    // runs the handling once. The name is captured by copy because it ends with each pass of the
    // loop.
    f.collegaCambio(nome, [s, &f, nome] {
      if (f.valore(nome) == 1) s->OptPartner();
    });
  }
  CollegaClic(ins, [s] { s->CmdInsPartner_Click(); });
  CollegaClic(mod, [s] { s->CmdModPartner_Click(); });
  CollegaClic(canc, [s] { s->CmdCancPartner_Click(); });
}

// Tab 2 of Corsi ("Sez. 2.2"): the companies that commission the edition,
// in the grid dgAziende, with their add, change and delete.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/course/AziendeCorso_Dati.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/course/GrigliaAziende.h"
#include "app/course/GrigliaCorso.h"
#include "app/course/SchedeFigli.h"
#include "app/course/frmAC.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/RigaDiComando.h"
#include "app/parties/AccessoConcorrente.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
// Builds the page with its grid and three buttons, and ties them to a handler object that lives as
// long as the form. A click opens the dialog frmAC or asks for confirmation, the database is
// written, the grid is read again and the edition is marked as modified. The edition's key is
// taken from the course context at the moment of use. Errors on adding and changing go through the
// concurrent-access question, whose answer decides between another round and closing the form;
// deletion leaves them to a shared wrapper.
const QString kCrLf = QStringLiteral("\r\n");
// The grid's columns that hold the row's key: NumDoma, SedeInteressata,
// Corso, GrupOpeAzienda, OperatoreAzienda, Componente.
enum Colonna {
  // The values are positions in the list that colonne() builds from ColonneGrigliaAziende, so a
  // column inserted or moved there shifts them. Positions 1, 2 and 14 have no name because nothing
  // here reads them.
  kNumDoma = 0,
  kSede = 3,
  kCorso = 4,
  kGruppo = 5,
  kOperatore = 6,
  kDenCompo = 7,
  kComponente = 8,
  kCodComune = 9,
  kComune = 10,
  kSigProv = 11,
  kQuartiere = 12,
  kIndirizzo = 13,
  kDescrQuartiere = 15,
  kNumAll = 16,
  kSvantaggiati = 17,
};
// The order counts: trovaAzienda passes its values in this same sequence, so the sixth value, the
// component, is compared with column 8.
const std::vector<int> kChiave{kNumDoma, kSede, kCorso, kGruppo, kOperatore, kComponente};

// Keeps the order of ColonneGrigliaAziende, on which the Colonna positions rest. The last member
// is true for DestSvantaggiati alone; the QByteArray makes the comparison one of text.
std::vector<ColonnaCorso> colonne() {
  std::vector<ColonnaCorso> c;
  for (const ColonnaGrigliaAziende& g : ColonneGrigliaAziende())
    c.push_back(
        {QString::fromUtf8(g.titolo), g.visibile, g.twips, g.allineamento, QByteArray(g.campo) == "DestSvantaggiati"});
  return c;
}

// The form is the parent of this object and deletes it, so the pointer held by the button and
// refresh lambdas stays valid while the form exists.
class SchedaAziende : public QObject {
 public:
  SchedaAziende(Corsi& f, GrigliaCorso* griglia) : QObject(&f), f_(f), dgAziende(griglia) {}

  void AggiornaGrigliaAziende() {
    // Read again at each refresh rather than kept in a field, so the grid follows the edition that
    // is current in the context at that moment.
    const ChiaveEdizione k = chiave();
    dgAziende->Aggiorna(f_.editor().connessione(), SelectGrigliaAziende(),
                        {qlonglong(k.NumDoma), qlonglong(k.SedeInteressata), k.Corso}, kChiave);
  }

  // A company needs a stored edition to belong to. While the edition is still being inserted,
  // InserisciCorso must succeed first; if it answers false, no dialog opens and just the cursor is
  // restored.
  void cmdAziendeAgg_Click() {
    EditorEdizioni& ed = f_.editor();
    if (!ed.var.InInserimento) {
      InsNewAzienda();
      return;
    }
    ui::WaitCursor(true);
    if (ed.InserisciCorso()) {
      // The wait cursor goes off before the message, which waits for the user; the call at the end
      // serves the path where the insertion failed.
      ui::WaitCursor(false);
      ui::MsgBox(QStringLiteral("PRIME VERIFICHE OK") + kCrLf + QStringLiteral("Corso inserito") + kCrLf +
                     QStringLiteral("Compilare le altre sezioni della scheda Corso."),
                 ui::vbInformation, QStringLiteral("Inserimento Corso"));
      InsNewAzienda();
    }
    ui::WaitCursor(false);
  }

  // Each round makes a new dialog with empty data, so after a retry the user starts from a blank
  // one. The loop ends on cancel, on a successful write, or when the form is closed after an
  // error.
  void InsNewAzienda() {
    for (;;) {
      ui::WaitCursor(true);
      ui::DoEvents();
      frmAC dialogo(&f_, QStringLiteral("AGGIUNGI"), DatiCommittente{}, chiave());
      dialogo.Form_Load();
      ui::Exec(dialogo);
      ui::WaitCursor(false);
      const QString esito = dialogo.EsitoCommittente();
      if (esito == QLatin1String("ANNULLA")) return;
      if (esito != QLatin1String("CONFERMA")) fineImprevista();
      const DatiCommittente d = dialogo.Committente();
      try {
        // The order matters: the new row must be in the table before the refresh, and in the grid
        // before trovaAzienda can look for it. An error in any of these steps lands in the same
        // catch.
        AggiungiAzienda(f_.editor().connessione(), chiave(), d);
        AggiornaGrigliaAziende();
        trovaAzienda(d);
        f_.editor().SetModificato();
        return;
      } catch (const VbError& e) {
        // Retry goes round to a new dialog; any other answer closes the whole form, not just this
        // operation.
        if (accesso::ErroreAggiornamento(e, QStringLiteral("InsNewAzienda - Accesso concorrente")) == ui::vbRetry)
          continue;
        f_.chiudi();
        return;
      }
    }
  }

  // The row checks stand inside the loop because a retry starts from the grid again: the current
  // row is read anew and the dialog opens with those values, not with the ones typed before.
  void cmdAziendeModif_Click() {
    const QString titolo = QStringLiteral("Modifica Azienda committente");
    for (;;) {
      if (dgAziende->Righe() == 0) {
        ui::MsgBox(QStringLiteral("Nessuna riga da modificare!"), ui::vbCritical, titolo);
        return;
      }
      // The grid can have rows and still no current one; an empty NumDoma is taken as that case.
      if (dgAziende->TestoCorrente(kNumDoma).isEmpty()) {
        ui::MsgBox(QStringLiteral("Selezionare la riga da modificare"), ui::vbCritical, titolo);
        return;
      }
      DatiCommittente d = datiRiga();
      ui::WaitCursor(true);
      ui::DoEvents();
      frmAC dialogo(&f_, QStringLiteral("MODIFICA"), d, chiave());
      dialogo.Form_Load();
      ui::Exec(dialogo);
      ui::WaitCursor(false);
      const QString esito = dialogo.EsitoCommittente();
      if (esito == QLatin1String("ANNULLA")) return;
      if (esito != QLatin1String("CONFERMA")) fineImprevista();
      // The company and its component cannot change in the dialog: the row
      // keeps the key it was read with.
      const DatiCommittente confermato = dialogo.Committente();
      d.CodComune = confermato.CodComune;
      d.Cod_Quartiere = confermato.Cod_Quartiere;
      d.CatSvant = confermato.CatSvant;
      d.NumAll = confermato.NumAll;
      // True means there is nothing more to ask: the change was written, the missing row was dealt
      // with, or the form was closed. False leads to another round, unless the edition has been
      // closed meanwhile.
      if (scriviModifica(d)) return;
      if (f_.editor().chiusa()) return;
    }
  }

  void cmdAziendeCanc_Click() {
    const QString titolo = QStringLiteral("Elimina Azienda committente");
    if (dgAziende->Righe() == 0) {
      ui::MsgBox(QStringLiteral("Nessuna riga da eliminare!"), ui::vbCritical, titolo);
      return;
    }
    if (dgAziende->TestoCorrente(kNumDoma).isEmpty()) {
      ui::MsgBox(QStringLiteral("Selezionare la riga da eliminare"), ui::vbCritical, titolo);
      return;
    }
    // Taken before the question, so that the text the user confirms and the row that is deleted
    // come from the same values.
    const QString gruppo = dgAziende->TestoCorrente(kGruppo), operatore = dgAziende->TestoCorrente(kOperatore),
                  componente = dgAziende->TestoCorrente(kComponente);
    if (ui::MsgBox(QStringLiteral("Confermi eliminazione dell'azienda ") + gruppo + QLatin1Char(' ') + operatore +
                       QStringLiteral(" - ") + componente +
                       QStringLiteral(" dall'elenco committenti per il presente corso ?") + kCrLf +
                       QStringLiteral("(L'azienda non verrà comunque eliminata dall'elenco committenti compilato in "
                                      "Sezione 2 BIS"),
                   ui::vbInformation + ui::vbYesNo, QStringLiteral("Aziende committenti")) != ui::vbYes)
      return;
    // Here the key comes from the row's own cells, while adding and changing use the key of the
    // context. Val turns the cell text into a number: "12" gives 12, an empty text gives 0.
    const ChiaveEdizione riga{long(vb::Val(dgAziende->TestoCorrente(kNumDoma))),
                              long(vb::Val(dgAziende->TestoCorrente(kSede))), dgAziende->TestoCorrente(kCorso)};
    // A false answer from EliminaAzienda is raised as NoCurrentRow inside the callback, so the
    // wrapper meets it as an error like those the database throws.
    EliminaConAccessoConcorrente(
        [&] {
          if (!EliminaAzienda(f_.editor().connessione(), riga, gruppo, long(vb::Val(operatore)),
                              short(vb::Val(componente))))
            vb::raise(db::code::NoCurrentRow);
        },
        false, QStringLiteral("cmdAziendeCanc_Click"));
    // Runs whenever the wrapper returns, so the grid shows what is stored whether or not the row
    // was deleted here.
    AggiornaGrigliaAziende();
    f_.editor().SetModificato();
  }

 private:
  static ChiaveEdizione chiave() { return ChiaveDi(ContestoCorso().Corso); }

  // The callers go on as if the answer were CONFERMA, so this must not return: ui::End leaves the
  // program with code 1.
  [[noreturn]] static void fineImprevista() {
    ui::MsgBox(QStringLiteral("Modalità di scarico della finestra non prevista!!!"), ui::vbCritical,
               QStringLiteral("Scarico finestra dati Azienda Coinvolta"));
    ui::End(1);
  }

  void trovaAzienda(const DatiCommittente& d) {
    const ChiaveEdizione k = chiave();
    dgAziende->TrovaRiga(kChiave, {qlonglong(k.NumDoma), qlonglong(k.SedeInteressata), k.Corso, d.GrupOpeAzienda,
                                   qlonglong(d.OperatoreAzienda), int(d.Componente)});
  }

  DatiCommittente datiRiga() const {
    DatiCommittente d;
    d.GrupOpeAzienda = dgAziende->TestoCorrente(kGruppo);
    d.OperatoreAzienda = long(vb::CLng(dgAziende->ValoreCorrente(kOperatore)));
    // The company's name is looked up in Operatori by group and operator; the grid supplies the
    // other values of the row.
    d.Denominazione = f_.editor()
                          .connessione()
                          .scalar(QStringLiteral("SELECT Denominazione FROM Operatori WHERE GrupOpe=? AND Operatore=?"),
                                  {d.GrupOpeAzienda, qlonglong(d.OperatoreAzienda)})
                          .toString();
    d.Componente = short(vb::CInt(dgAziende->ValoreCorrente(kComponente)));
    d.DenCompo = dgAziende->TestoCorrente(kDenCompo);
    d.CodComune = dgAziende->TestoCorrente(kCodComune);
    d.Comune = dgAziende->TestoCorrente(kComune);
    d.SigProv = dgAziende->TestoCorrente(kSigProv);
    // Null means no district and becomes code 0 with an empty description, even if the description
    // cell holds text. A stored 5 gives code 5 and the text of its cell.
    const QVariant quartiere = dgAziende->ValoreCorrente(kQuartiere);
    d.Cod_Quartiere = quartiere.isNull() ? 0 : quint8(quartiere.toInt());
    d.Quartiere = quartiere.isNull() ? QString() : dgAziende->TestoCorrente(kDescrQuartiere);
    d.Indirizzo = dgAziende->TestoCorrente(kIndirizzo);
    // Any value other than zero counts as set, so 1 and -1 both give true; null converts to 0 and
    // gives false.
    d.CatSvant = dgAziende->ValoreCorrente(kSvantaggiati).toLongLong() != 0;
    d.NumAll = short(vb::CInt(dgAziende->ValoreCorrente(kNumAll)));
    return d;
  }

  // Writes a confirmed change; false when the user asked to start over.
  bool scriviModifica(const DatiCommittente& d) {
    db::Connection& c = f_.editor().connessione();
    // With the Debug switch on, the first failure shows the raw error text and the write is tried
    // once more. The flag makes a second failure go on to the normal handling instead of looping.
    bool debugMostrato = false;
    for (;;) {
      try {
        ModificaAzienda(c, chiave(), d);
        AggiornaGrigliaAziende();
        f_.editor().SetModificato();
        return true;
      } catch (const VbError& e) {
        if (RigaDiComando().Debug && !debugMostrato) {
          debugMostrato = true;
          ui::MsgBox(e.description, ui::vbOKOnly);
          continue;
        }
        // The cast gives null for an error that does not come from the database, which then falls
        // through to the general question. RowGone is tested first because that question offers no
        // re-insert.
        const auto* errore = dynamic_cast<const db::Error*>(&e);
        if (errore && errore->kind == db::ErrorKind::RowGone) {
          reinserisciOppureRileggi(d);
          return true;
        }
        if (accesso::ErroreAggiornamento(e, QStringLiteral("cmdAziendeModif_Click - Accesso concorrente")) ==
            ui::vbRetry)
          return false;
        // Closing answers true as well, so the caller does not open the dialog again on a form
        // that is going away.
        f_.chiudi();
        return true;
      }
    }
  }

  // The row was deleted by another station after it was read.
  void reinserisciOppureRileggi(const DatiCommittente& d) {
    // A successful re-insert returns from inside the block. A refusal and a failed re-insert both
    // reach the end, where the grid and the controls are refreshed without marking the edition as
    // modified.
    if (ui::MsgBox(accesso::DomandaReinserimento(), ui::vbYesNo + ui::vbExclamation,
                   QString::fromUtf8(accesso::kTitolo)) == ui::vbYes) {
      try {
        AggiungiAzienda(f_.editor().connessione(), chiave(), d);
        AggiornaGrigliaAziende();
        trovaAzienda(d);
        f_.editor().SetModificato();
        ui::MsgBox(QString::fromUtf8(accesso::kRecordReinserito), ui::vbInformation,
                   QString::fromUtf8(accesso::kTitolo));
        return;
      } catch (const VbError& e) {
        // Another station changed the row rather than deleting it: the
        // re-insert meets its key. The edition is shown as it is stored.
        ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCrLf + e.description, ui::vbExclamation,
                   QString::fromUtf8(accesso::kTitolo));
      }
    }
    AggiornaGrigliaAziende();
    f_.editor().AggControl();
  }

  // Neither member is owned here: the form is this object's parent, and the grid is a child of the
  // page's frame.
  Corsi& f_;
  GrigliaCorso* dgAziende;
};

}  // namespace

void CreaSchedaAziende(Corsi& f) {
  QWidget* pagina = f.pagina(2);
  auto* frame = CreaControllo<QGroupBox>(pagina, QStringLiteral("FrameAziende"),
                                         QStringLiteral(" 2.2 Aziende / Enti committenti dell'edizione del corso "));
  auto* griglia = new GrigliaCorso(frame, QStringLiteral("dgAziende"), colonne());
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(8.25);
  griglia->setFont(arial);
  griglia->horizontalHeader()->setFont(arial);
  auto* cmdAziendeAgg =
      CreaControllo<QPushButton>(frame, QStringLiteral("cmdAziendeAgg"), QStringLiteral("Aggiungi riga"));
  auto* cmdAziendeModif =
      CreaControllo<QPushButton>(frame, QStringLiteral("cmdAziendeModif"), QStringLiteral("Modifica riga"));
  auto* cmdAziendeCanc =
      CreaControllo<QPushButton>(frame, QStringLiteral("cmdAziendeCanc"), QStringLiteral("Elimina riga"));
  auto* nota = CreaControllo<QLabel>(frame, QStringLiteral("lblNota1"),
                                     QStringLiteral("(1) Componente (sede legale o unità locale) presso la quale sono "
                                                    "addetti        i lavoratori partecipanti all'attività formativa"));
  nota->setWordWrap(true);

  auto* v = new QVBoxLayout(frame);
  v->addWidget(griglia, 1);
  auto* pulsanti = new QHBoxLayout;
  for (QPushButton* b : {cmdAziendeAgg, cmdAziendeModif, cmdAziendeCanc}) pulsanti->addWidget(b);
  pulsanti->addStretch();
  v->addLayout(pulsanti);
  v->addWidget(nota);
  (new QVBoxLayout(pagina))->addWidget(frame);

  // No delete is needed, since the form is the parent. The refresh is registered under the grid's
  // own name, so it can be run through the form without knowing this class.
  auto* s = new SchedaAziende(f, griglia);
  f.registraAzione(QStringLiteral("dgAziende"), [s] { s->AggiornaGrigliaAziende(); });
  CollegaClic(cmdAziendeAgg, [s] { s->cmdAziendeAgg_Click(); });
  CollegaClic(cmdAziendeModif, [s] { s->cmdAziendeModif_Click(); });
  CollegaClic(cmdAziendeCanc, [s] { s->cmdAziendeCanc_Click(); });
}

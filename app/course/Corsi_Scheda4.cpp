// Tab 4 of Corsi ("Sez. 2.4"): the delegation of activities to third
// parties. The switch OptDelega gives the edition its own list of cost
// sub-items (GrdSottoVociSpesa), where a double click on "Selezionato" marks
// a delegable sub-item; chkSel shows the delegable ones only. The two long
// texts of the delegation live here too.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/course/Corsi_Delega.h"
#include "app/course/Delega_Dati.h"
#include "app/course/GrigliaCorso.h"
#include "app/course/SchedeFigli.h"
#include "app/foundation/Contesto.h"

namespace {
// Builds the page and connects it to a handler object owned by the form. The grid is filled from a
// query limited to the current edition, and its refresh serves four occasions: the registered
// action, the chkSel box, the switch and the end of a double click. Marking a sub-item writes to
// the database at once and then reads the rows again, so the grid shows what is stored. The enum,
// the column list and the SELECT share one order and must change together.
enum Colonna { kVoce = 6, kSottoVoce = 7, kDelega = 9, kSelezionato = 10 };

// The eleven columns follow the SELECT of RicaricaGriglia one by one. The six hidden ones come
// first, which puts Voce Spesa at 6 and Selezionato at 10; the latter alone has the last flag set.
std::vector<ColonnaCorso> colonne() {
  const auto nascosta = [](const char* t) { return ColonnaCorso{QString::fromLatin1(t), false, 900}; };
  return {nascosta("NumDoma"),
          nascosta("GrupOpe"),
          nascosta("Operatore"),
          nascosta("SedeInteressata"),
          nascosta("ProgrProgetto"),
          nascosta("Corso"),
          {QStringLiteral("Voce Spesa"), true, 1300, Qt::AlignHCenter},
          {QStringLiteral("Sotto Voce Spesa"), true, 1800, Qt::AlignHCenter},
          {QStringLiteral("Descrizione"), true, 5000},
          {QStringLiteral("Delega"), true, 900, Qt::AlignHCenter},
          {QStringLiteral("Selezionato"), true, 1400, Qt::AlignHCenter, true}};
}

// The form is the parent and deletes this object, so the lambdas connected below can keep a plain
// pointer to it.
class SchedaDelega : public QObject {
 public:
  SchedaDelega(Corsi& f, GrigliaCorso* griglia) : QObject(&f), f_(f), GrdSottoVociSpesa(griglia) {}

  void RicaricaGriglia() {
    const ChiaveEdizione k = chiave();
    const bool soloSelezionabili = f_.valore(QStringLiteral("chkSel")) == 1;
    // The optional filter adds no placeholder, so the same five values serve both forms of the
    // query. Sub-items are sorted as numbers first, which puts "9" before "10" where plain text
    // would do the opposite; the text then settles equal numbers. Item and sub-item together
    // identify a row.
    GrdSottoVociSpesa->Aggiorna(
        f_.editor().connessione(),
        QStringLiteral("SELECT NumDoma, GrupOpe, Operatore, SedeInteressata, ProgrProgetto, Corso, VoceSpesa, "
                       "SottoVoceSpesa, Descrizione, Delega, Selezionato FROM QryCorsiSottoVociSpesa "
                       "WHERE NumDoma=? AND GrupOpe=? AND Operatore=? AND SedeInteressata=? AND Corso=?") +
            (soloSelezionabili ? QStringLiteral(" AND Delega='S'") : QString()) +
            QStringLiteral(" ORDER BY VoceSpesa, CAST(SottoVoceSpesa AS INTEGER), SottoVoceSpesa"),
        {qlonglong(k.NumDoma), Contesto().GrupOpe, qlonglong(Contesto().Operatore), qlonglong(k.SedeInteressata),
         k.Corso},
        {kVoce, kSottoVoce});
  }

  // A double click on "Selezionato" of a delegable sub-item turns its mark.
  void GrdSottoVociSpesa_DblClick(const QModelIndex& cella) {
    // Double clicks on other columns are ignored, and so are those on a sub-item whose Delega is
    // not "S".
    if (!cella.isValid() || cella.column() != kSelezionato) return;
    if (GrdSottoVociSpesa->TestoCorrente(kDelega) != QLatin1String("S")) return;
    // The values come from the current row, not from the index received, so this relies on the
    // double click having made its row current.
    const QVariant attuale = GrdSottoVociSpesa->ValoreCorrente(kSelezionato);
    // Null counts as not marked: null and 0 turn into true, any other number into false.
    const bool nuovo = attuale.isNull() || attuale.toLongLong() == 0;
    // The write comes before the refresh, which would otherwise show the old mark. If it throws,
    // neither the refresh nor the modified flag is reached.
    SegnaVoceDelegata(f_.editor().connessione(), chiave(), GrdSottoVociSpesa->TestoCorrente(kVoce),
                      GrdSottoVociSpesa->TestoCorrente(kSottoVoce), nuovo);
    RicaricaGriglia();
    f_.editor().SetModificato();
  }

  // The shared switch code gets the refresh as an action, so it can reload this grid after
  // changing the edition's sub-items.
  void OptDelega() {
    const AzioniSwitch a = AzioniDellaScheda(f_, [this] { RicaricaGriglia(); });
    OptDelega_Click(f_, f_.editor().connessione(), Contesto().DomandaStampata, a);
  }

 private:
  static ChiaveEdizione chiave() { return ChiaveDi(ContestoCorso().Corso); }

  Corsi& f_;
  GrigliaCorso* GrdSottoVociSpesa;
};
}  // namespace

void CreaSchedaDelega(Corsi& f) {
  QWidget* pagina = f.pagina(4);
  auto* frame = CreaControllo<QGroupBox>(pagina, QStringLiteral("FrameDelega"),
                                         QStringLiteral(" DELEGA (Affidamento d'attività a soggetti giuridici terzi)"));
  auto* domanda = CreaControllo<QLabel>(frame, QStringLiteral("lblDelega"), QStringLiteral("E' prevista delega:"));
  // Si is index 0 and No index 1, the same numbers from which the loop at the end builds the names
  // it connects.
  auto* si = CreaControllo<QRadioButton>(frame, NomeElemento(QStringLiteral("OptDelega"), 0), QStringLiteral("Si"));
  auto* no = CreaControllo<QRadioButton>(frame, NomeElemento(QStringLiteral("OptDelega"), 1), QStringLiteral("No"));
  auto* elenco =
      CreaControllo<QLabel>(frame, QStringLiteral("lblElencoAttivita"), QStringLiteral("Elenco attività delegate"));
  auto* chkSel =
      CreaControllo<QCheckBox>(frame, QStringLiteral("chkSel"), QStringLiteral("Visualizza solo selezionabili"));
  auto* didascalia =
      CreaControllo<QLabel>(frame, QStringLiteral("lblGrdSottoVociSpesa"),
                            QStringLiteral("doppio click sulla colonna Selezionato per attivare la voce."));
  didascalia->setAlignment(Qt::AlignCenter);
  didascalia->setFrameShape(QFrame::Panel);
  auto* griglia = new GrigliaCorso(frame, QStringLiteral("GrdSottoVociSpesa"), colonne());
  auto* lblDescr = CreaControllo<QLabel>(frame, QStringLiteral("lblDelegaDescrizione"),
                                         QStringLiteral("Descrizione dettagliata dell'attività delegata"));
  auto* txtDescr = CreaControllo<QPlainTextEdit>(frame, QStringLiteral("txtDelegaDescrizione"));
  auto* cmdDescr = CreaControllo<QPushButton>(frame, QStringLiteral("cmdDelegaDescrizione"), QStringLiteral("..."));
  auto* lblMotiv =
      CreaControllo<QLabel>(frame, QStringLiteral("lblDelegaMotivazioni"), QStringLiteral("Motivazioni della delega"));
  auto* txtMotiv = CreaControllo<QPlainTextEdit>(frame, QStringLiteral("txtDelegaMotivazioni"));
  auto* cmdMotiv = CreaControllo<QPushButton>(frame, QStringLiteral("cmdDelegaMotivazioni"), QStringLiteral("..."));
  // With the texts held at 60 pixels and stretch given to row 3 of the layout, extra height goes
  // to the grid.
  for (QPlainTextEdit* t : {txtDescr, txtMotiv}) t->setFixedHeight(60);
  for (QPushButton* b : {cmdDescr, cmdMotiv}) b->setFixedWidth(28);

  auto* g = new QGridLayout(frame);
  auto* riga = new QHBoxLayout;
  riga->addWidget(domanda);
  riga->addSpacing(12);
  riga->addWidget(si);
  riga->addWidget(no);
  riga->addStretch();
  g->addLayout(riga, 0, 0, 1, 3);
  g->addWidget(elenco, 1, 0);
  g->addWidget(chkSel, 1, 1, 1, 2, Qt::AlignRight);
  g->addWidget(didascalia, 2, 0, 1, 3);
  g->addWidget(griglia, 3, 0, 1, 3);
  // The two texts side by side, each with its view button.
  auto* testi = new QGridLayout;
  testi->addWidget(lblDescr, 0, 0, 1, 2);
  testi->addWidget(txtDescr, 1, 0);
  testi->addWidget(cmdDescr, 1, 1, Qt::AlignTop);
  testi->addWidget(lblMotiv, 0, 2, 1, 2);
  testi->addWidget(txtMotiv, 1, 2);
  testi->addWidget(cmdMotiv, 1, 3, Qt::AlignTop);
  testi->setHorizontalSpacing(4);
  testi->setColumnStretch(0, 1);
  testi->setColumnStretch(2, 1);
  g->addLayout(testi, 4, 0, 1, 3);
  g->setColumnStretch(1, 1);
  g->setRowStretch(3, 1);
  g->setVerticalSpacing(3);
  (new QVBoxLayout(pagina))->addWidget(frame);

  auto* s = new SchedaDelega(f, griglia);
  f.registraAzione(QStringLiteral("GrdSottoVociSpesa"), [s] { s->RicaricaGriglia(); });
  // The box changes just what is shown, so it reloads the grid without marking the edition as
  // modified.
  f.collegaCambio(QStringLiteral("chkSel"), [s] { s->RicaricaGriglia(); });
  // Like a click, only an option that becomes selected runs the handling.
  for (int i = 0; i < 2; ++i) {
    const QString nome = NomeElemento(QStringLiteral("OptDelega"), i);
    // A switch from No to Si reports two changes. The option that was cleared reads 0 and is
    // skipped, so the handling runs once, for Si.
    f.collegaCambio(nome, [s, &f, nome] {
      if (f.valore(nome) == 1) s->OptDelega();
    });
  }
  // This signal comes straight from Qt, so the handler is wrapped in EseguiProtetto here. The grid
  // is the context object, which ends the connection when the grid is destroyed.
  QObject::connect(griglia, &QTableView::doubleClicked, griglia,
                   [s](const QModelIndex& cella) { EseguiProtetto([&] { s->GrdSottoVociSpesa_DblClick(cella); }); });
}

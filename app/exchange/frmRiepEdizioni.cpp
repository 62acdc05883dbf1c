/*
 * Shows the editions in a read-only grid and starts their export to text or workbook. The
 * constructor builds the controls and then loads the rows once into edizioni_, which feeds the
 * grid's model and tells the export buttons whether there is anything to write. The exports don't
 * take their data from the grid: they run the query again and write all its columns, hidden ones
 * included. Each hands back a string that is a file name, "annulla" or empty, and the click
 * handlers turn it into the closing message.
 */
#include "app/exchange/frmRiepEdizioni.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/foundation/Contesto.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/Inizializza.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"

namespace {
const QString kCRLF = QStringLiteral("\r\n");
// A twip is 1/1440 inch, so at 96 pixels to the inch one pixel is 15 twips.
constexpr int kTwipPerPixel = 15;
// Query columns from index 83 on stay hidden, even when their name is in the visible list.
constexpr int kColonneGriglia = 83;
}  // namespace

// Names are matched exactly, case and table prefix included, against the column names the query
// returns; one that matches nothing has no effect. The order here doesn't matter either, since the
// grid keeps the order of the query.
const std::vector<frmRiepEdizioni::ColonnaVisibile>& frmRiepEdizioni::ColonneVisibili() {
  static const std::vector<ColonnaVisibile> colonne = {
      {"NumDoma", 930},
      {"GrupOpe", 435},
      {"Operatore", 615},
      {"SedeInteressata", 585},
      {"Corso", 690},
      {"IdMacroCorso", 1245},
      {"CompoResp", 1080},
      {"TipoCompo", 915},
      {"CorsiCompo.Denominazione", 2415},
      {"Indirizzo", 1740},
      {"CodComune", 1080},
      {"NumAll", 660},
      {"CodPerc", 795},
      {"CodAzi", 660},
      {"a11_ParamA1", 1740},
      {"a11_Ore", 915},
      {"a11_ParamC1", 1245},
      {"ProgrAttivita", 1215},
      {"ProgrAccorp", 1125},
      {"QryPiani_Macrocorsi.DenCorso", 2700},
      {"CodAsse", 1140},
      {"DesAsse", 1740},
      {"CodMisura", 1140},
      {"DesMisura", 1740},
      {"CodAzione", 1140},
      {"DesAzione", 1740},
      {"CostoTotale", 1740},
      {"PresenzaMinimaOre", 1740},
      {"CodQualif", 900},
      {"Partner", 690},
      {"Delega", 675},
      {"DelegaDescrizione", 1740},
      {"DelegaMotivazioni", 1740},
      {"IdPercorso", 1515},
  };
  return colonne;
}

frmRiepEdizioni::frmRiepEdizioni(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmRiepEdizioni"));
  setWindowTitle(QStringLiteral("Riepilogo Edizioni della domanda"));
  setModal(true);

  fraEdizioni = crea<QGroupBox>(QStringLiteral("fraEdizioni"), QStringLiteral("Edizioni"));
  GrdEdizioni = CreaControllo<QTableView>(fraEdizioni, QStringLiteral("GrdEdizioni"));
  GrdEdizioni->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(192, 255, 255); }"));
  GrdEdizioni->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrdEdizioni->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The grid is the model's parent and deletes it, so modello_ is not to be deleted here.
  modello_ = new db::TableModel(GrdEdizioni);
  GrdEdizioni->setModel(modello_);
  cmdExportTXT = crea<QPushButton>(QStringLiteral("cmdExportTXT"), QStringLiteral("Esporta su TXT"));
  cmdExportXLS = crea<QPushButton>(QStringLiteral("cmdExportXLS"), QStringLiteral("Esporta su XLS"));
  cmdConferma = crea<QPushButton>(QStringLiteral("cmdConferma"), QStringLiteral("Esci"));
  cmdExportTXT->setFixedWidth(1890 / kTwipPerPixel);
  cmdExportXLS->setFixedWidth(1890 / kTwipPerPixel);

  auto* g = new QVBoxLayout(fraEdizioni);
  g->setContentsMargins(2, 2, 2, 2);
  g->addWidget(GrdEdizioni);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(cmdExportTXT);
  pulsanti->addWidget(cmdExportXLS);
  pulsanti->addStretch();
  pulsanti->addWidget(cmdConferma);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(90 / kTwipPerPixel, 135 / kTwipPerPixel, 90 / kTwipPerPixel, 90 / kTwipPerPixel);
  l->addWidget(fraEdizioni, 1);
  l->addLayout(pulsanti);
  // 11460 by 5415 twips make 764 by 361 pixels; the divisions are whole-number ones, so a size
  // that is no multiple of 15 loses its remainder.
  resize(11460 / kTwipPerPixel, 5415 / kTwipPerPixel);

  collega(cmdExportTXT, &QPushButton::clicked, [this] { cmdExportTXT_Click(); });
  collega(cmdExportXLS, &QPushButton::clicked, [this] { cmdExportXLS_Click(); });
  collega(cmdConferma, &QPushButton::clicked, [this] { close(); });
  // Has to come last, as it fills modello_ and sizes the columns of a grid that must already have
  // its model.
  Form_Load();
}

void frmRiepEdizioni::Form_Load() {
  // edizioni_ changes only when the load succeeds; a query that throws leaves it as it was.
  RiprovaOTermina(QString(), [this] { edizioni_ = CaricaEdizioni(Contesto().NumDoma); });
  modello_->setRows(edizioni_.campi, edizioni_.righe);
  // The grid shows its 83 columns, 34 of them visible, at their widths; a
  // column whose heading, the field's name, would be cut in the screen's font
  // is as wide as the heading.
  QHash<QString, int> larghezze;
  // For example NumDoma, 930 twips, gets 62 pixels, or more if its heading needs them.
  for (const ColonnaVisibile& c : ColonneVisibili()) larghezze.insert(QString::fromLatin1(c.nome), c.larghezza);
  for (int i = 0; i < edizioni_.campi.size(); ++i) {
    const auto l = larghezze.constFind(edizioni_.campi[i]);
    const bool visibile = i < kColonneGriglia && l != larghezze.constEnd();
    // Hidden columns stay in the model, so column numbers in the grid and in edizioni_.campi are
    // the same.
    GrdEdizioni->setColumnHidden(i, !visibile);
    if (visibile)
      GrdEdizioni->setColumnWidth(i, qMax(*l / kTwipPerPixel, GrdEdizioni->horizontalHeader()->sectionSizeHint(i)));
  }
  ui::WaitCursor(false);
}

// Looks at the rows loaded when the window opened, not at a fresh query, and tells the user
// itself; the callers just return on true.
bool frmRiepEdizioni::senzaDati() {
  if (!edizioni_.righe.empty()) return false;
  ui::MsgBox(QStringLiteral("Non è presente alcun dato da esportare."), ui::vbOKOnly + ui::vbInformation,
             QStringLiteral("Dati assenti"));
  return true;
}

void frmRiepEdizioni::cmdExportTXT_Click() {
  if (senzaDati()) return;
  // Any answer but Yes ends here, before a file is looked at or touched.
  if (ui::MsgBox(QStringLiteral("Confermando l'operazione i dati presenti nella tabella verranno salvati su file di "
                                "testo") +
                     kCRLF + QStringLiteral("Procedere?"),
                 ui::vbYesNo, QStringLiteral("")) != ui::vbYes)
    return;
  const QString esito = EsportaDatiPraticaTXT();
  // "annulla" is tested before the empty answer because it needs no message: the user has just
  // chosen to keep the earlier file.
  if (esito == QLatin1String("annulla")) return;
  if (esito.isEmpty()) {
    ui::MsgBox(QStringLiteral("Non è stato possibile creare il file .txt contenente i dati delle edizioni."),
               ui::vbOKOnly, QString::fromUtf8(ui::kProgramTitle));
    return;
  }
  ui::MsgBox(QStringLiteral("Nella cartella ") + kCRLF + QDir::toNativeSeparators(Installazione().AppPath) + kCRLF +
                 QStringLiteral("E' stato creato il file ") + kCRLF + esito + kCRLF +
                 QStringLiteral("contenente i dati delle edizioni della domanda selezzionata."),
             ui::vbOKOnly, QString::fromUtf8(ui::kProgramTitle));
}

void frmRiepEdizioni::cmdExportXLS_Click() {
  if (senzaDati()) return;
  if (ui::MsgBox(QStringLiteral("Confermando l'operazione i dati presenti nella tabella verranno salvati su file "
                                "XLS.") +
                     kCRLF + QStringLiteral("Procedere?"),
                 ui::vbYesNo, QStringLiteral("")) != ui::vbYes)
    return;
  const QString esito = EsportaDatiPraticaExcel();
  // An empty answer stays silent here, since the export has already shown why it failed; the text
  // export adds a message of its own in that case.
  if (esito.isEmpty() || esito == QLatin1String("annulla")) return;
  ui::MsgBox(QStringLiteral("Nella cartella ") + kCRLF + QDir::toNativeSeparators(Installazione().AppPath) + kCRLF +
                 QStringLiteral("è stato creato il file ") + kCRLF + esito,
             ui::vbOKOnly, QString::fromUtf8(ui::kProgramTitle));
}

void ApriRiepEdizioni(QWidget* parent) {
  frmRiepEdizioni f(parent);
  ui::Exec(f);
}

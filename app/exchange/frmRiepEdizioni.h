#pragma once
// "Riepilogo Edizioni della domanda": every course edition of the current
// Domanda in one grid, read afresh at each opening, with the text and
// workbook exports. Modal; it writes nothing to the database.
#include "app/exchange/frmRiepEdizioni_Dati.h"
#include "app/foundation/Finestra.h"

class QGroupBox;
class QPushButton;
class QTableView;
namespace db {
class TableModel;
}

class frmRiepEdizioni : public Finestra {
  Q_OBJECT
 public:
  explicit frmRiepEdizioni(QWidget* parent = nullptr);

  QGroupBox* fraEdizioni;  // the grid's caption bar "Edizioni"
  QTableView* GrdEdizioni;
  QPushButton* cmdExportTXT;
  QPushButton* cmdExportXLS;
  QPushButton* cmdConferma;

  void Form_Load();
  void cmdExportTXT_Click();
  void cmdExportXLS_Click();

  // The columns the grid shows, by name, with their widths in twips.
  struct ColonnaVisibile {
    const char* nome;
    int larghezza;
  };
  static const std::vector<ColonnaVisibile>& ColonneVisibili();

 private:
  bool senzaDati();
  db::TableModel* modello_;
  EdizioniDomanda edizioni_;
};

// Opens the window modally over `parent` (the Domanda summary).
void ApriRiepEdizioni(QWidget* parent);

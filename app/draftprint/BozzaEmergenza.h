#pragma once
// The emergency draft of the current Domanda, drawn straight on the printer
// without templates: the cover letter, the attachments page, one Sezione 1
// page per site, one Sezione 1 BIS page per commissioning company, and four
// pages per course edition (card, partners, delegation, cost estimate), in
// that order, numbered from 1. It only reads the database.
//
// Every drawing statement of a page is a step of its own: a failure costs that
// one item (an invalid use of Null silently, anything else with the box
// "Errore in fase di stampa") and the page goes on. A failure of the run's own
// steps shows the unexpected-error box: Retry runs the step again, Cancel
// hands the sheets drawn to the printer and ends the program.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/db/Db.h"

namespace print {
class Canvas;
}

// Positions are millimetres from the page origin; a millimetre is 56.7 twips.
inline constexpr double kTwipPerMm = 56.7;
// Check boxes go 58 twips a millimetre down.
inline constexpr double kTwipPerMmCasella = 58;

// A text's place: (origin + mm) x 56.7, rounded half to even into 16 bits;
// past 32767 twips (about 577.9 mm) the overflow error 6.
int16_t TwipTesto(double origine, double mm);
// Page header items: origin in twips plus mm x 56.7, single precision, unrounded.
float TwipIntestazione(float origineTwip, double mm);
// Lines, banner and footer: mm x 56.7, single precision, no origin.
float TwipLinea(double mm);
// Check boxes down the page: mm x 58, single precision.
float TwipCasella(double mm);

// The state of one run (the print dialog keeps it from one run to the next).
struct StatoBozza {
  int16_t NumPagina = 0;
  float OrigineX = 0;
  float OrigineY = 0;
  float OrigineXTwip = 0;
  float OrigineYTwip = 0;
  QString NumProtocollo;
  QString RigaStampa;
  long PosRiga = 0;
};

class BozzaEmergenza {
 public:
  // Draws on `tela`, which the run also installs as the program's printer for
  // StampaTesto while it lasts.
  explicit BozzaEmergenza(print::Canvas& tela);
  ~BozzaEmergenza();
  BozzaEmergenza(const BozzaEmergenza&) = delete;
  BozzaEmergenza& operator=(const BozzaEmergenza&) = delete;

  // The whole draft of Contesto().NumDoma. `sede`: the site chosen in the
  // site dialog (its code in digits), or empty for every site. The choice is
  // the caller's and stays so: the run walks the sites on values of its own.
  void StampaBozzaEmergenza(const QString& tipo, const QString& sede);

  StatoBozza& Stato() { return s_; }

  // The pages, each drawing one whole sheet from the row it is given (a
  // missing row fails every read of a field, as a record set without a
  // current row did). Public so that each page can be checked on its own.
  void StampaCopertina(const std::optional<db::Row>& domanda);
  void StampaAllegati(const std::optional<db::Row>& domanda);
  void StampaSezione1(const db::Row& sede);
  void StampaSezione1Bis(const std::optional<db::Row>& azienda);
  void StampaSchedaEdizione(const db::Row& corso);
  void StampaPartner(const db::Row& corso, const QString& codiceCorso);
  void StampaDelega(const db::Row& corso, const QString& codiceCorso);
  void StampaPreventivo(const db::Row& corso);
  void IntestazionePagina();

 private:
  // Page frame and error tail.
  template <typename F>
  void pagina(F&& corpo);
  void inizioPagina();
  void piedePagina();
  template <typename F>
  void passo(F&& f);
  template <typename F>
  void passoRun(F&& f);
  void avanzaPagina();

  // Drawing statements, each one step.
  void testo(double y, double x, int dimensione, const char* stile, const QString& t);
  template <typename F>
  void testoDi(double y, double x, int dimensione, const char* stile, F&& valore);
  void linea(double y);
  void casella(bool spuntata, double xTwip, double yTwip);

  void BloccoEdizione(const db::Row& corso);
  void StampaEdizioni(const std::vector<db::Row>& corsi, size_t& corrente);
  void TestoLungo(const QVariant& valore);

  db::Connection& conn() const;

  print::Canvas& tela_;
  StatoBozza s_;
};

// The emergency button of the draft dialog: asks for confirmation, then runs
// the draft of the current Domanda for the site choice the dialog was opened
// with. The button stays disabled while the run goes on, so a second click
// cannot start a run inside the run. On a station without a printer (or with
// SoloPdf set) the sheets go to BozzaEmergenza-<NumDoma>.pdf in the program
// folder, and a box says so.
class QWidget;
void cmdPreinterBozza_Click(QWidget* pulsante, const QString& sede);

struct OpzioniBozza {
  // Sheets to the PDF file even where a printer is installed (tests).
  bool SoloPdf = false;
};
OpzioniBozza& OpzioniBozzaEmergenza();

#pragma once
// The page document of a print run: a template written as HTML, loaded into a
// QTextDocument and filled through a selection, as a word processor is driven.
//
// Placeholders ("<NumDoma>") are found in the document's text, never in the
// HTML source, where they would look like tags. Every text the program puts in
// is marked as placed, so that a later search never finds a placeholder inside
// a value ("<Corso>" typed as a course name stays as typed).
//
// Bookmarks are the template's named anchors (<a name="TabPartner">). They
// serve only as places to go to, and are removed before the page is saved.
//
// Failures raise VbError with the numbers the page handlers act on.
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <optional>

class QTextDocument;
class QTextTable;

namespace print {

// Error numbers raised here.
namespace errore {
constexpr long FileNonTrovato = 53;           // a template that is not there
constexpr long OggettoNonImpostato = 91;      // the word processor is gone (after a cancel)
constexpr long ServerNonDisponibile = 462;    // the word processor's process has ended under the run
constexpr long NessunDocumento = 4248;        // a call that needs an open document, with none open
constexpr long TestoTroppoLungo = 5854;       // a replacement text over 255 characters
constexpr long SegnalibroInesistente = 5101;  // a bookmark the document does not have
}  // namespace errore

// The fonts the templates and pages name, and the ones that stand in for them.
QString carattereSostituto(const QString& nome);

enum class Allineamento { Sinistra = 0, Centro = 1, Destra = 2, Giustificato = 3 };

struct StileTesto {
  QString carattere = QStringLiteral("Arial");
  int dimensione = 10;
  bool grassetto = false;
  bool bordo = false;
  bool sottolineato = false;
};

// A page as saved, handed on when its document closes unchanged since: the
// document (nothing else holds it any more) and the footer and header lines
// its page file carries.
struct PaginaChiusa {
  std::shared_ptr<QTextDocument> doc;
  QString piePagina;
  QString intestazione;
};

class Documento {
 public:
  // Loads a template; a missing file raises 53. Each template file is parsed
  // once per modification; every page starts from a copy of its content.
  static std::unique_ptr<Documento> apri(const QString& percorso);
  ~Documento();

  // Replaces the first placeholder found forward from the selection, going on
  // from the start of the document when the end is reached; letter case is
  // ignored. The value goes in as plain text with the given style; line breaks
  // in it (CR LF, CR or LF) break the line. A placeholder that is not there
  // changes nothing. A value over 255 characters raises 5854 and changes nothing.
  void sostituisciSegnaposto(const QString& valore, const QString& segnaposto, const StileTesto& stile);
  // Replaces a check-box placeholder with a ticked or an empty box.
  void sostituisciCasella(const QString& segnaposto, bool spuntata);

  // Header (9) or footer (10) text of every sheet of the page; any other
  // position changes nothing.
  void scriviIntestazione(int posizione, const QString& testo, Allineamento allineamento);
  QString piePagina() const { return pie_; }
  QString intestazione() const { return testa_; }

  // Moves the selection to a bookmark (5101 when there is none of that name).
  void vaiASegnalibro(const QString& nome);
  // Types at the selection, in the font found there unless one is given.
  void scriviTesto(const QString& testo, const QString& carattere = QString(), int grassetto = -1);
  void nuovoParagrafo();
  // One table cell to the right; from the last cell of a table a new row is
  // appended and the selection goes to its first cell.
  void cellaADestra();
  // From a bookmark on the line above a table row: a new row is inserted above
  // that row and the selection goes to its first cell. With bordo false the
  // new row's cells draw no border.
  void inserisciRigaSottoSegnalibro(const QString& nome, bool bordo);

  int contaSegnalibri() const;
  void eliminaSegnalibri();
  QStringList segnalibri() const;

  // The page as saved: the footer text on the first line, the header text on
  // the second, then the document as Qt's HTML, with the marks that let
  // caricaPagina lay it out again as it is.
  void salva(const QString& percorso);
  // Called as the document closes, when it was saved and is unchanged since.
  void allaChiusura(std::function<void(PaginaChiusa)> f) { allaChiusura_ = std::move(f); }
  QString testo() const;  // plain text, for checks
  QTextDocument& documento() { return *doc_; }

 private:
  explicit Documento(std::shared_ptr<QTextDocument> doc);
  QTextCursor trova(const QString& segnaposto) const;
  QTextCursor cursoreSegnalibro(const QString& nome) const;

  std::shared_ptr<QTextDocument> doc_;
  QTextCursor sel_;
  // The format of a placeholder replaced by nothing: typing there takes it.
  std::optional<QTextCharFormat> formatoQui_;
  QString pie_;
  QString testa_;
  // What the last save wrote, to hand on at closing.
  std::optional<int> revisioneSalvata_;
  QString pieSalvato_, testaSalvata_;
  std::function<void(PaginaChiusa)> allaChiusura_;
};

// A page file written by Documento::salva, read back for the assembly.
struct PaginaSalvata {
  QString piePagina;
  QString intestazione;
  QString html;
};
PaginaSalvata leggiPagina(const QString& percorso);
// Fills `doc` from a page file's HTML so that it lays out as the page did when
// it was saved; any other HTML is read as it stands.
void caricaPagina(QTextDocument& doc, const QString& html);

}  // namespace print

#include "platform/print/Documento.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <memory>
#include <vector>

#include "platform/text/VbError.h"

namespace print {
namespace {

// Marks every character the program put in: such text is never searched again.
constexpr int kPosto = QTextFormat::UserProperty + 1;

constexpr QChar kSpuntata(0x2612);  // ☒
constexpr QChar kVuota(0x2610);     // ☐

struct Modello {
  QDateTime modificato;
  qint64 dimensione = 0;
  std::shared_ptr<QTextDocument> doc;
  // The template's content, taken once: every page starts from a copy of it.
  QTextDocumentFragment contenuto;
};

// A copy of the template, as QTextDocument::clone() makes it, from the content
// taken once instead of at every page.
std::shared_ptr<QTextDocument> copia(const Modello& m) {
  const QTextDocument& t = *m.doc;
  auto doc = std::make_shared<QTextDocument>();
  QTextCursor(doc.get()).insertFragment(m.contenuto);
  doc->rootFrame()->setFrameFormat(t.rootFrame()->frameFormat());
  for (auto info : {QTextDocument::DocumentTitle, QTextDocument::DocumentUrl, QTextDocument::CssMedia})
    doc->setMetaInformation(info, t.metaInformation(info));
  doc->setPageSize(t.pageSize());
  doc->setIndentWidth(t.indentWidth());
  doc->setDefaultTextOption(t.defaultTextOption());
  doc->setDefaultFont(t.defaultFont());
  doc->setDefaultStyleSheet(t.defaultStyleSheet());
  return doc;
}

QHash<QString, Modello>& modelli() {
  static QHash<QString, Modello> m;
  return m;
}

QString soloTesto(QString valore) {
  valore.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  valore.replace(QLatin1Char('\r'), QChar::LineSeparator);
  valore.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return valore;
}

bool posto(const QTextDocument& doc, int da, int a) {
  for (QTextBlock b = doc.findBlock(da); b.isValid() && b.position() < a; b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() < a && f.position() + f.length() > da && f.charFormat().boolProperty(kPosto)) return true;
    }
  return false;
}

// Qt's HTML does not carry everything a page's layout depends on: a
// paragraph's own font (the one an empty line, or a line ended by a line
// break, takes its height from) is not written, the only paragraph of an empty
// table cell is left out, and whether a paragraph follows a table at once or
// after an empty line is decided again when read, by whether the table's last
// cell is empty. Read back as it is, a page would lie out otherwise than it was
// drawn while the run went on (shorter rows, lines moved up). So a saved page
// carries two marks, Unicode noncharacters that no text of a page holds, each
// in the font of its paragraph, and reading a page file turns them back.
constexpr QChar kFontRiga(0xFDEF);     // opens a paragraph: its own font is the mark's
constexpr QChar kDopoCornice(0xFDEE);  // its paragraph follows the table before it at once

// True when the block just before `b` lies inside a table or frame that is
// itself inside `b`'s own frame: `b` is the line that follows that table.
bool dopoCornice(const QTextBlock& b) {
  const QTextBlock prima = b.previous();
  if (!prima.isValid()) return false;
  const QTextFrame* proprio = QTextCursor(b).currentFrame();
  for (const QTextFrame* g = QTextCursor(prima).currentFrame(); g; g = g->parentFrame())
    if (g == proprio)
      return false;
    else if (g->parentFrame() == proprio)
      return true;
  return false;
}

}  // namespace

QString carattereSostituto(const QString& nome) {
  if (nome.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  if (nome.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Serif");
  return nome;
}

Documento::Documento(std::shared_ptr<QTextDocument> doc) : doc_(std::move(doc)), sel_(doc_.get()) {}
Documento::~Documento() {
  // The selection goes first: the document may go on to another thread.
  sel_ = QTextCursor();
  if (allaChiusura_ && revisioneSalvata_ && doc_.use_count() == 1 && doc_->revision() == *revisioneSalvata_)
    allaChiusura_({std::move(doc_), pieSalvato_, testaSalvata_});
}

std::unique_ptr<Documento> Documento::apri(const QString& percorso) {
  QFileInfo fi(percorso);
  if (!fi.isFile()) throw VbError(errore::FileNonTrovato);
  Modello& m = modelli()[fi.absoluteFilePath()];
  if (!m.doc || m.modificato != fi.lastModified() || m.dimensione != fi.size()) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) throw VbError(errore::FileNonTrovato);
    auto doc = std::make_unique<QTextDocument>();
    doc->setHtml(QString::fromUtf8(f.readAll()));
    m.contenuto = QTextDocumentFragment(doc.get());
    m.doc = std::move(doc);
    m.modificato = fi.lastModified();
    m.dimensione = fi.size();
  }
  return std::unique_ptr<Documento>(new Documento(copia(m)));
}

QTextCursor Documento::trova(const QString& segnaposto) const {
  if (segnaposto.isEmpty()) return {};
  // Forward from the selection, then from the start: the way a search that
  // wraps at the end of the document meets the occurrences.
  const int inizio = sel_.selectionEnd();
  for (int giro = 0; giro < 2; ++giro) {
    int da = giro == 0 ? inizio : 0;
    for (;;) {
      QTextCursor c = doc_->find(segnaposto, da);
      if (c.isNull()) break;
      if (giro == 1 && c.selectionStart() >= inizio) break;
      if (!posto(*doc_, c.selectionStart(), c.selectionEnd())) return c;
      da = c.selectionStart() + 1;
    }
  }
  return {};
}

void Documento::sostituisciSegnaposto(const QString& valore, const QString& segnaposto, const StileTesto& stile) {
  if (valore.size() > 255) throw VbError(errore::TestoTroppoLungo, QStringLiteral("Parametro stringa troppo lungo."));
  QTextCursor c = trova(segnaposto);
  if (c.isNull()) return;
  QTextCursor primo(doc_.get());
  primo.setPosition(c.selectionStart() + 1);
  QTextCharFormat f = primo.charFormat();
  f.setFontFamilies(QStringList{carattereSostituto(stile.carattere)});
  f.setFontPointSize(stile.dimensione);
  f.setFontWeight(stile.grassetto ? QFont::Bold : QFont::Normal);
  f.setFontUnderline(stile.sottolineato);
  f.setProperty(kPosto, true);
  c.beginEditBlock();
  c.removeSelectedText();
  c.insertText(soloTesto(valore), f);
  c.endEditBlock();
  sel_ = c;
  if (valore.isEmpty()) {
    formatoQui_ = f;
  } else {
    formatoQui_.reset();
  }
}

void Documento::sostituisciCasella(const QString& segnaposto, bool spuntata) {
  QTextCursor c = trova(segnaposto);
  if (c.isNull()) return;
  QTextCursor primo(doc_.get());
  primo.setPosition(c.selectionStart() + 1);
  QTextCharFormat f = primo.charFormat();
  f.setFontFamilies(QStringList{QStringLiteral("DejaVu Sans")});
  f.setProperty(kPosto, true);
  c.removeSelectedText();
  c.insertText(QString(spuntata ? kSpuntata : kVuota), f);
  sel_ = c;
  formatoQui_.reset();
}

void Documento::scriviIntestazione(int posizione, const QString& testo, Allineamento) {
  // Every footer and header of the pages is centred: the sheets draw them so.
  if (posizione == 9) testa_ = testo;
  if (posizione == 10) pie_ = testo;
}

QTextCursor Documento::cursoreSegnalibro(const QString& nome) const {
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      for (const QString& n : fr.charFormat().anchorNames()) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0) {
          QTextCursor c(doc_.get());
          c.setPosition(fr.position());
          return c;
        }
      }
    }
  }
  throw VbError(errore::SegnalibroInesistente, QStringLiteral("Il segnalibro richiesto non esiste."));
}

void Documento::vaiASegnalibro(const QString& nome) {
  sel_ = cursoreSegnalibro(nome);
  formatoQui_.reset();
}

void Documento::scriviTesto(const QString& testo, const QString& carattere, int grassetto) {
  QTextCharFormat f = formatoQui_ ? *formatoQui_ : sel_.charFormat();
  f.setAnchor(false);
  f.setAnchorNames({});
  if (!carattere.isEmpty()) f.setFontFamilies(QStringList{carattereSostituto(carattere)});
  if (grassetto >= 0) f.setFontWeight(grassetto ? QFont::Bold : QFont::Normal);
  f.setProperty(kPosto, true);
  sel_.clearSelection();
  sel_.insertText(soloTesto(testo), f);
}

void Documento::nuovoParagrafo() {
  sel_.clearSelection();
  if (formatoQui_) sel_.setCharFormat(*formatoQui_);
  sel_.insertBlock();
}

void Documento::cellaADestra() {
  QTextTable* t = sel_.currentTable();
  if (!t) {
    sel_.movePosition(QTextCursor::NextCharacter);
    return;
  }
  QTextTableCell cella = t->cellAt(sel_);
  int riga = cella.row();
  int colonna = cella.column() + cella.columnSpan();
  if (colonna >= t->columns()) {
    colonna = 0;
    ++riga;
    if (riga >= t->rows()) t->appendRows(1);
  }
  sel_ = t->cellAt(riga, colonna).firstCursorPosition();
  formatoQui_.reset();
}

void Documento::inserisciRigaSottoSegnalibro(const QString& nome, bool bordo) {
  QTextCursor c = cursoreSegnalibro(nome);
  // The line below the bookmark's line: the first cell of the row that follows.
  c.movePosition(QTextCursor::EndOfBlock);
  c.movePosition(QTextCursor::NextBlock);
  QTextTable* t = c.currentTable();
  if (!t) throw VbError(errore::SegnalibroInesistente, QStringLiteral("Il segnalibro richiesto non esiste."));
  const int riga = t->cellAt(c).row();
  t->insertRows(riga, 1);
  if (!bordo) {
    for (int col = 0; col < t->columns(); ++col) {
      QTextTableCell cella = t->cellAt(riga, col);
      QTextTableCellFormat f = cella.format().toTableCellFormat();
      f.setBorder(0);
      cella.setFormat(f);
    }
  }
  sel_ = t->cellAt(riga, 0).firstCursorPosition();
  formatoQui_.reset();
}

QStringList Documento::segnalibri() const {
  QStringList nomi;
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) nomi << it.fragment().charFormat().anchorNames();
  return nomi;
}

int Documento::contaSegnalibri() const { return segnalibri().size(); }

void Documento::eliminaSegnalibri() {
  std::vector<std::pair<int, int>> tratti;
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (!it.fragment().charFormat().anchorNames().isEmpty())
        tratti.emplace_back(it.fragment().position(), it.fragment().length());
  for (const auto& [da, lunghezza] : tratti) {
    QTextCursor c(doc_.get());
    c.setPosition(da + 1);
    QTextCharFormat f = c.charFormat();
    f.clearProperty(QTextFormat::AnchorName);
    f.clearProperty(QTextFormat::IsAnchor);
    f.clearProperty(QTextFormat::AnchorHref);
    c.setPosition(da);
    c.setPosition(da + lunghezza, QTextCursor::KeepAnchor);
    c.setCharFormat(f);
  }
}

void Documento::salva(const QString& percorso) {
  revisioneSalvata_.reset();
  QFile f(percorso);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw VbError(75);  // path/file access error
  QString pie = pie_, testa = testa_;
  pie.replace(QLatin1Char('\n'), QLatin1Char(' '));
  testa.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // The marks go in for the writing and out again. A paragraph's own font
  // counts where it has no text or has line breaks; the empty line after a
  // table comes back by itself.
  std::vector<std::pair<QTextBlock, QString>> segnati;
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
    const bool vuota = b.length() == 1;
    const bool dopo = dopoCornice(b);
    if (dopo && !vuota)
      segnati.emplace_back(b, QString(kFontRiga) + kDopoCornice);
    else if (!dopo && (vuota || b.text().contains(QChar::LineSeparator)))
      segnati.emplace_back(b, QString(kFontRiga));
  }
  // In one edit and without undo, the marks cost a fraction of the writing.
  const bool annulla = doc_->isUndoRedoEnabled();
  doc_->setUndoRedoEnabled(false);
  QTextCursor segna(doc_.get());
  segna.beginEditBlock();
  for (const auto& [b, segni] : segnati) {
    segna.setPosition(b.position());
    segna.insertText(segni, b.charFormat());
  }
  segna.endEditBlock();
  const QString html = doc_->toHtml();
  segna.beginEditBlock();
  for (const auto& [b, segni] : segnati) {
    segna.setPosition(b.position());
    segna.setPosition(b.position() + int(segni.size()), QTextCursor::KeepAnchor);
    segna.removeSelectedText();
  }
  segna.endEditBlock();
  doc_->setUndoRedoEnabled(annulla);
  const QByteArray dati = (pie + QLatin1Char('\n') + testa + QLatin1Char('\n') + html).toUtf8();
  if (f.write(dati) != dati.size()) throw VbError(75);
  f.close();
  revisioneSalvata_ = doc_->revision();
  pieSalvato_ = pie;
  testaSalvata_ = testa;
}

QString Documento::testo() const { return doc_->toPlainText(); }

PaginaSalvata leggiPagina(const QString& percorso) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly)) throw VbError(errore::FileNonTrovato);
  const QString tutto = QString::fromUtf8(f.readAll());
  const qsizetype a = tutto.indexOf(QLatin1Char('\n'));
  const qsizetype b = a < 0 ? -1 : tutto.indexOf(QLatin1Char('\n'), a + 1);
  if (b < 0) return {QString(), QString(), tutto};
  return {tutto.left(a), tutto.mid(a + 1, b - a - 1), tutto.mid(b + 1)};
}

void caricaPagina(QTextDocument& doc, const QString& html) {
  doc.setHtml(html);
  std::vector<QTextBlock> blocchi;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.text().startsWith(kFontRiga)) blocchi.push_back(b);
  for (const QTextBlock& b : blocchi) {
    QTextCursor c(b);
    c.setPosition(b.position() + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat font = c.charFormat();
    const bool dopo = b.text().startsWith(QString(kFontRiga) + kDopoCornice);
    c.setPosition(b.position() + (dopo ? 2 : 1), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.setBlockCharFormat(font);
    // The empty line read back between the table and this paragraph goes.
    const QTextBlock vuota = b.previous();
    if (dopo && vuota.isValid() && vuota.length() == 1 && dopoCornice(vuota)) {
      const QTextBlockFormat formato = b.blockFormat();
      QTextCursor unisci(vuota);
      unisci.deleteChar();
      unisci.setBlockFormat(formato);
      unisci.setBlockCharFormat(font);
    }
  }
}

}  // namespace print

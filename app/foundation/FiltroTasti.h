#pragma once
// The key filters installed on a box: a line edit, an editable combo box or a
// multi-line box (QPlainTextEdit). Typed keys go through the filter as the
// key-press handlers did (FiltroCancelletto, FiltroMaiuscolo, FiltroNumerico
// of General.h), with the key codes of ui::keyAsciiOf; pasted text goes
// through the same rules (a refused character refuses the whole paste, with
// the filter's message once); text an input method commits is filtered
// character by character, as typed. An optional length limit stops typing and
// pasting only, never text set by code. A one-line box drops the line breaks
// of pasted text; a multi-line box keeps them, and its limit counts each line
// break as the two characters (CR LF) it is stored as.
#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

class FiltroTasti : public QObject {
 public:
  enum class Tipo { Cancelletto, Maiuscolo, Numerico };
  // Installs a filter owned by the box; returns it (nullptr when the widget
  // is none of the boxes above).
  static FiltroTasti* installa(QWidget* Casella, Tipo tipo, int lunghezzaMassima = 0);

  Tipo tipo() const { return tipo_; }
  void setLunghezzaMassima(int n) { max_ = n; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FiltroTasti(QWidget* box, Tipo tipo, int max);
  bool tastoPremuto(QKeyEvent* ke);
  void incollaFiltrato(const QString& testo);
  // The part of a text that still fits under the typing limit.
  QString cheCiSta(const QString& testo) const;
  void inserisci(const QString& testo);
  int filtra(int codice) const;
  // One typed character through the filter: its replacement, or nothing
  // when refused (the filter's message shown).
  QString carattereFiltrato(QChar c) const;
  // What differs between the two kinds of box.
  bool solaLettura() const;
  QString testo() const;
  QString selezione() const;
  QWidget* box_;
  QLineEdit* riga_ = nullptr;
  QPlainTextEdit* righe_ = nullptr;
  // The multi-line box's viewport, kept from the start: while the box is
  // being destroyed its viewport still sends events, and the box can no
  // longer be asked for it.
  QWidget* vista_ = nullptr;
  Tipo tipo_;
  int max_;
};

#pragma once
// A multi-line box whose typed, pasted and composed text goes through
// FiltroMaiuscolo ("#" refused with its message, letters as capitals) and
// stops at a length limit counted as the database stores the text, every line
// break as CR LF. Text set by code is neither filtered nor cut.
//
// The one-line boxes get the same rules from FiltroTasti; this is its
// counterpart for QPlainTextEdit, kept small so that the two can be joined.
#include <QPlainTextEdit>

class CasellaMultiriga : public QPlainTextEdit {
 public:
  explicit CasellaMultiriga(QWidget* parent = nullptr, int lunghezzaMassima = 0);
  // The text with CR LF line ends, as it is stored.
  QString testoCrLf() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

 private:
  // The text as typed would leave it, or nothing when a character is refused.
  bool filtra(const QString& grezzo, QString* out) const;
  void inserisci(const QString& testo);
  int max_;
};

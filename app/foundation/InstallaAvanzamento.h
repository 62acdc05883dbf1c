#pragma once
// The progress shown while the decoding tables and the training bodies' files
// load: the start-up window's labels lblFile (the file), lblTabe (the table) and
// lblNRec (rows saved so far), plus lblTitolo and Label4 when the window is
// shown. The labels are found by object name, so any window that has them can
// serve (the start-up window in the program, a plain widget in tests); without
// a window nothing is shown.
//
// The row count is repainted at most every 50 ms, so that a fast load does not
// spend its time painting; the final count of a file is always shown.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

class AvanzamentoCaricamento {
 public:
  explicit AvanzamentoCaricamento(QWidget* finestra = nullptr) : finestra_(finestra) {}

  QWidget* finestra() const { return finestra_; }

  // Shows the window (not modal) with its title and waiting text, repainted.
  void mostra(const QString& titolo, const QString& attesa);
  // A new file: its path, its table and the count 0, each repainted at once.
  void inizio(const QString& file, const QString& tabella);
  // Rows saved so far; repainted when 50 ms have passed since the last paint.
  void record(long n);
  // The last count of the file, always repainted.
  void fine(long n);

 private:
  void imposta(const char* nome, const QString& testo);
  QPointer<QWidget> finestra_;
  QElapsedTimer ultimoDisegno_;
};

/*
 * Writes load progress into labels found by name, painting them directly because a running load
 * may not return to the event loop; one timer, restarted at each painted count, limits how often
 * record paints.
 */
#include "app/foundation/InstallaAvanzamento.h"

#include <QLabel>

namespace {
constexpr qint64 kIntervalloDisegnoMs = 50;
}

void AvanzamentoCaricamento::imposta(const char* nome, const QString& testo) {
  if (!finestra_) return;
  auto* label = finestra_->findChild<QLabel*>(QString::fromLatin1(nome));
  if (!label) return;
  label->setText(testo);
  label->repaint();
}

void AvanzamentoCaricamento::mostra(const QString& titolo, const QString& attesa) {
  if (!finestra_) return;
  finestra_->show();
  imposta("lblTitolo", titolo);
  imposta("Label4", attesa);
  finestra_->repaint();
}

void AvanzamentoCaricamento::inizio(const QString& file, const QString& tabella) {
  imposta("lblFile", file);
  imposta("lblTabe", tabella);
  imposta("lblNRec", QStringLiteral("0"));
  ultimoDisegno_.start();
}

void AvanzamentoCaricamento::record(long n) {
  if (!finestra_) return;
  // With paints allowed 50 ms apart, calls 10, 40 and 60 ms after the last one draw only the
  // third. A timer not yet started lets the count through.
  if (ultimoDisegno_.isValid() && ultimoDisegno_.elapsed() < kIntervalloDisegnoMs) return;
  imposta("lblNRec", QString::number(n));
  ultimoDisegno_.start();
}

void AvanzamentoCaricamento::fine(long n) {
  imposta("lblNRec", QString::number(n));
  ultimoDisegno_.start();
}

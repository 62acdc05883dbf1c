#pragma once
// The page frame: the steps every page runs around its own filling, and the
// runner that applies the page's handler to each step. A step that fails is
// reported by the page's rules and the page goes on with the next step; a
// value whose step failed leaves its placeholder empty.
#include <QString>
#include <functional>
#include <optional>

#include "app/print/ViewStam_Stampa.h"

class PaginaStampa {
 public:
  // Frame start: pending events, then, unless the run is stopped by now
  // (StampaFermata), page number shown, template opened (the word processor
  // hidden before or after the open), identification placeholders.
  PaginaStampa(StampaInCorso& run, const QString& modello, PoliticaPagina politica, bool invisibilePrima = false);
  // Frame end: page number in the footer, bookmarks removed, page saved,
  // document closed, pause.
  void finisci();

  enum class Esito { Riuscito, Fallito, Lasciata };
  Esito passo(const std::function<void()>& f);
  // A value step and its replacement (font "arial", size 10).
  void valore(const QString& segnaposto, bool grassetto, const std::function<QString()>& calcolo, bool bordo = false,
              bool sottolineato = false);
  // A fixed or already computed text.
  void testo(const QString& segnaposto, const QString& t, bool grassetto, bool bordo = false,
             bool sottolineato = false);
  void casella(const QString& segnaposto, bool spuntata);

 private:
  StampaInCorso& run_;
  PoliticaPagina politica_;
  bool lasciata_ = false;
};

// Text of a field that must have a value: Null raises 94.
QString Testo(const QVariant& v);
// A field joined to the empty text: Null gives "".
QString Unito(const QVariant& v);
// The null-safe text of a field through a number pattern.
QString Formattato(const QVariant& v, const QString& formato);

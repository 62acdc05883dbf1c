/*
 * Builds the lists of instruments and topics of a course variation and handles their buttons. A
 * list is known by its kind and a zero-based index; the index plus one is the Tipo of its rows.
 * Nothing is kept between calls: the handlers find the grid by name, derive the edition's key from
 * lblCorso and use the editor's connection. Adding an instrument first has a new edition stored,
 * since the row carries that edition's key. After a successful write the list is read again with
 * leggi and the edition is marked modified.
 */
#include "app/course/Corsi_Variazioni.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/parties/AccessoConcorrente.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kTitoloStrumenti = QStringLiteral("Strumenti del Corso");
const QString kChiediDescrizione = QStringLiteral("Immetti descrizione strumento utilizzato (85 caratteri)");
const QString kChiediQuantita = QStringLiteral("Immetti quantità (4 cifre)");
// Column 7 of both kinds of list holds the description or the topic.
constexpr int kColonnaTesto = 6;

// One grid column: campo goes into the SELECT and names the model's column, titolo is the heading
// shown.
struct Colonna {
  const char* campo;
  const char* titolo;
  bool visibile;
};
// The first six columns carry the row's key and stay hidden.
const Colonna kChiave[] = {{"NumDoma", "", false}, {"SedeInteressata", "", false}, {"Corso", "", false},
                           {"Progre", "", false},  {"GrupOpe", "", false},         {"Operatore", "", false}};
const Colonna kStrumenti[] = {{"Descrizione", "Descrizione e caratteristiche", true},
                              {"Quant", "Quantità procapite", true}};
const Colonna kArgomenti[] = {{"Argomento", "Contenuto / argomento", true},
                              {"Ore_Teo", "ore di teoria", true},
                              {"Ore_Pra", "ore di pratica", true},
                              {"Ore_FAD", "ore di FAD", true},
                              {"Totale", "Totale", true}};

// Numbers of the lists read as the rest of the window writes them: decimal
// comma, no grouping.
class NumeriItaliani : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only doubles and integers go through vb::CStr; other values, text included, keep Qt's own
  // display.
  QString displayText(const QVariant& valore, const QLocale& locale) const override {
    const auto tipo = valore.typeId();
    if (tipo == QMetaType::Double || tipo == QMetaType::LongLong || tipo == QMetaType::Int) return vb::CStr(valore);
    return QStyledItemDelegate::displayText(valore, locale);
  }
};

// This order serves the SELECT, the headings and the hidden columns alike. The six key columns
// must stay first: they take indexes 0 to 5, which is why kColonnaTesto is 6.
std::vector<Colonna> colonneDi(ListaVariazioni l) {
  std::vector<Colonna> c(std::begin(kChiave), std::end(kChiave));
  if (l == ListaVariazioni::Strumenti)
    c.insert(c.end(), std::begin(kStrumenti), std::end(kStrumenti));
  else
    c.insert(c.end(), std::begin(kArgomenti), std::end(kArgomenti));
  return c;
}

QStringList campiDi(ListaVariazioni l) {
  QStringList campi;
  for (const Colonna& c : colonneDi(l)) campi << QString::fromLatin1(c.campo);
  return campi;
}

// Creation and look-up both take the grid's name from here, so a list can be found again from its
// kind and index alone.
QString nomeGriglia(ListaVariazioni l, int i) {
  return NomeElemento(l == ListaVariazioni::Strumenti ? QStringLiteral("GrdStrum") : QStringLiteral("GrdIter"), i);
}

QTableView* griglia(Corsi& f, ListaVariazioni l, int i) {
  return qobject_cast<QTableView*>(f.controllo(nomeGriglia(l, i)));
}

// Null when the list was never built; leggi relies on this, while the handlers run only from a
// list that exists.
db::TableModel* modello(Corsi& f, ListaVariazioni l, int i) {
  QTableView* g = griglia(f, l, i);
  return g ? qobject_cast<db::TableModel*>(g->model()) : nullptr;
}

// Worked out anew at each use, so it follows the edition on screen. ChiaveDi can throw a VbError,
// which leggi turns into an empty list.
ChiaveEdizione chiaveMostrata(Corsi& f) { return ChiaveDi(f.testo(QStringLiteral("lblCorso"))); }

db::Connection& conn(Corsi& f) { return f.editor().connessione(); }

void leggi(Corsi& f, ListaVariazioni l, int i) {
  db::TableModel* m = modello(f, l, i);
  if (!m) return;
  const QStringList campi = campiDi(l);
  const QString tabella =
      l == ListaVariazioni::Strumenti ? QStringLiteral("CorsiStrum") : QStringLiteral("CorsiArgSost");
  // Only the key is guarded here: a database error from setQuery below goes on to the caller
  // instead of looking like an empty list.
  ChiaveEdizione k;
  try {
    k = chiaveMostrata(f);
  } catch (const VbError&) {
    // No site chosen yet: nothing to show.
    m->setRows(campi, {});
    return;
  }
  // The list with index 0 reads Tipo 1, the one with index 1 reads Tipo 2. The rowid order
  // matters: after an insert the last row is taken to be the new one.
  m->setQuery(conn(f),
              QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabella +
                  QStringLiteral(" WHERE NumDoma=? AND SedeInteressata=? AND Corso=? AND Tipo=? ORDER BY rowid"),
              {qlonglong(k.NumDoma), qlonglong(k.SedeInteressata), k.Corso, i + 1});
}

// The row the list has current, or -1.
int rigaCorrente(Corsi& f, ListaVariazioni l, int i) {
  QTableView* g = griglia(f, l, i);
  if (!g || !g->currentIndex().isValid()) return -1;
  return g->currentIndex().row();
}

// Needs an existing grid and a valid row, since neither is checked; elimina calls it only after
// testing the row.
QString testoRiga(Corsi& f, ListaVariazioni l, int i, int riga) {
  return vb::CStr(modello(f, l, i)->rowAt(riga).value(kColonnaTesto));
}

// A row out of range is ignored, so passing rowCount() - 1 for an empty list, which is -1, does no
// harm. The text column is used because the ones before it are hidden.
void rendiCorrente(Corsi& f, ListaVariazioni l, int i, int riga) {
  QTableView* g = griglia(f, l, i);
  if (g && riga >= 0 && riga < g->model()->rowCount()) g->setCurrentIndex(g->model()->index(riga, kColonnaTesto));
}

// The description typed for an instrument; nothing when the user gave up.
std::optional<QString> chiediDescrizione(const QString& predefinito, const QString& annullato) {
  // Cancelling and confirming an empty box both end as an empty string, hence as nothing. A text
  // that is too long comes back whole even when the user agrees to cut it; the callers pass it
  // through DescrizioneStrumento before storing it.
  const auto risposta = ui::InputBox(kChiediDescrizione, kTitoloStrumenti, predefinito);
  const QString r = risposta.value_or(QString());
  if (DescrizioneTroppoLunga(r)) {
    if (ui::MsgBox(QStringLiteral("Sono stati immessi più di 85 caratteri. Troncare la descrizione? Scegliendo NO ") +
                       annullato,
                   ui::vbYesNo, kTitoloStrumenti) != ui::vbYes)
      return std::nullopt;
  } else if (r.isEmpty()) {
    return std::nullopt;
  }
  return r;
}

// Stores a new edition before its first child row; false when it fails its
// checks (they have shown their message).
bool edizioneMemorizzata(Corsi& f) {
  // An edition that is already stored passes at once, without a message.
  if (!f.editor().var.InInserimento) return true;
  ui::WaitCursor(true);
  const bool ok = f.editor().InserisciCorso();
  ui::WaitCursor(false);
  if (ok)
    ui::MsgBox(QStringLiteral("VERIFICHE OK") + kCrLf + QStringLiteral("Corso inserito"),
               ui::vbOKOnly + ui::vbInformation, QStringLiteral("Inserimento Corso"));
  return ok;
}

// The wording of one delete: errore titles the error boxes, prefisso opens the question, domanda
// titles it, and imprevisto is handed to RiprovaOTermina.
struct TitoliElimina {
  QString errore, prefisso, domanda, imprevisto;
};

void elimina(Corsi& f, ListaVariazioni l, int Index, const TitoliElimina& t) {
  const int tipo = Index + 1;
  long righe = 0;
  // Counted in the database, not in the grid, which may be older than what other stations have
  // written.
  RiprovaOTermina(t.imprevisto, [&] { righe = ContaRigheVariazioni(conn(f), l, chiaveMostrata(f), tipo); });
  if (righe == 0) {
    ui::MsgBox(QStringLiteral("Nessuna riga da eliminare!"), ui::vbCritical + ui::vbOKOnly, t.errore);
    return;
  }
  const int riga = rigaCorrente(f, l, Index);
  if (riga < 0 || vb::CStr(modello(f, l, Index)->rowAt(riga).value(0)).isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare la riga da eliminare"), ui::vbCritical + ui::vbOKOnly, t.errore);
    return;
  }
  // The whole text is kept for the delete, which finds the row by key, tipo and text. The question
  // shows only its start: of an 85-character description, the first 30 characters, trimmed, and
  // then dots.
  const QString testo = testoRiga(f, l, Index, riga);
  if (ui::MsgBox(t.prefisso + kCrLf + vb::Trim(testo.left(30)) + QStringLiteral("..."), ui::vbYesNo + ui::vbInformation,
                 t.domanda) != ui::vbYes)
    return;
  int eliminate = 0;
  RiprovaOTermina(t.imprevisto, [&] { eliminate = EliminaVariazione(conn(f), l, chiaveMostrata(f), tipo, testo); });
  // Another station deleted it meanwhile: nothing left to delete.
  if (eliminate == 0)
    ui::MsgBox(accesso::TestoGiaCancellato(), ui::vbExclamation + ui::vbOKOnly, QString::fromUtf8(accesso::kTitolo));
  // Reached also when nothing was deleted, so a row already removed elsewhere disappears from the
  // grid.
  leggi(f, l, Index);
  f.editor().SetModificato();
}
}  // namespace

QGroupBox* CreaListaVariazioni(Corsi& f, QWidget* genitore, ListaVariazioni lista, int indice, const QString& titolo) {
  const bool strumenti = lista == ListaVariazioni::Strumenti;
  auto* fr = CreaControllo<QGroupBox>(genitore, QString(), titolo);
  auto* g = CreaControllo<QTableView>(fr, nomeGriglia(lista, indice));
  // setModel does not take ownership; the grid as parent is what destroys the model with it. The
  // same holds for the delegate below.
  auto* m = new db::TableModel(g);
  g->setModel(m);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->setDefaultSectionSize(20);
  g->verticalHeader()->hide();
  g->setItemDelegate(new NumeriItaliani(g));
  const std::vector<Colonna> colonne = colonneDi(lista);
  // Gives the model its columns before any row is read. The loop below needs them, because a
  // resize mode can only be set on a header section that exists.
  m->setRows(campiDi(lista), {});
  // The description or topic takes the room the numbers leave; each number
  // column is as wide as its heading.
  for (int i = 0; i < int(colonne.size()); ++i) {
    m->setHeader(i, QString::fromUtf8(colonne[size_t(i)].titolo));
    if (!colonne[size_t(i)].visibile)
      g->setColumnHidden(i, true);
    else
      g->horizontalHeader()->setSectionResizeMode(
          i, i == kColonnaTesto ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  }

  auto* pulsanti = new QHBoxLayout;
  const QString base = strumenti ? QStringLiteral("Stru") : QStringLiteral("Iter");
  auto pulsante = [&](const char* azione, const char* testo) {
    auto* b = CreaControllo<QPushButton>(
        fr, NomeElemento(QStringLiteral("cmd") + QString::fromLatin1(azione) + base, indice), QString::fromUtf8(testo));
    pulsanti->addWidget(b);
    return b;
  };
  auto* ins = pulsante("Ins", "Aggiungi riga");
  auto* mod = pulsante("Mod", "Modifica riga");
  auto* canc = pulsante("Canc", "Elimina riga");
  pulsanti->addStretch();
  auto* v = new QVBoxLayout(fr);
  v->addWidget(g, 1);
  v->addLayout(pulsanti);

  // Qt does not support exceptions leaving a slot, so each handler runs inside EseguiProtetto. The
  // handler is captured by value because the connection outlives this function.
  auto protetto = [](std::function<void()> gestore) { return [gestore] { EseguiProtetto(gestore); }; };
  if (strumenti) {
    QObject::connect(ins, &QPushButton::clicked, fr, protetto([&f, indice] { cmdInsStru_Click(f, indice); }));
    QObject::connect(mod, &QPushButton::clicked, fr, protetto([&f, indice] { cmdModStru_Click(f, indice); }));
    QObject::connect(canc, &QPushButton::clicked, fr, protetto([&f, indice] { cmdCancStru_Click(f, indice); }));
  } else {
    QObject::connect(ins, &QPushButton::clicked, fr, protetto([&f, indice] { cmdInsIter_Click(f, indice); }));
    // Changing a topic has no action.
    QObject::connect(canc, &QPushButton::clicked, fr, protetto([&f, indice] { cmdCancIter_Click(f, indice); }));
  }
  return fr;
}

// Asks for both indexes of both kinds; leggi returns at once where no grid was built.
void AggiornaListeVariazioni(Corsi& f) {
  for (int i = 0; i < 2; ++i) {
    leggi(f, ListaVariazioni::Strumenti, i);
    leggi(f, ListaVariazioni::Argomenti, i);
  }
}

void cmdInsStru_Click(Corsi& f, int Index) {
  if (edizioneMemorizzata(f)) InsNewStrum(f, Index + 1);
}

// Tipo counts from 1 here, so the grid's index is Tipo - 1. Giving up at either prompt stores
// nothing. After an error, Retry starts again from an empty description, and any other answer
// closes the window.
void InsNewStrum(Corsi& f, int Tipo) {
  for (;;) {
    const auto descrizione = chiediDescrizione(QString(), QStringLiteral("l'attuale inserimento verrà annullato"));
    if (!descrizione) return;
    const auto quantita = ui::InputBox(kChiediQuantita, kTitoloStrumenti, QString());
    if (!quantita || quantita->isEmpty()) return;
    try {
      // The key and both conversions are evaluated inside the try, so a VbError from them leads to
      // the same retry question as one from the insert.
      AggiungiStrumento(conn(f), chiaveMostrata(f), Tipo, DescrizioneStrumento(*descrizione),
                        QuantitaStrumento(*quantita));
    } catch (const VbError& e) {
      if (accesso::ErroreAggiornamento(e, QStringLiteral("InsNewStrum - Accesso concorrente")) == ui::vbRetry) continue;
      f.chiudi();
      return;
    }
    leggi(f, ListaVariazioni::Strumenti, Tipo - 1);
    rendiCorrente(f, ListaVariazioni::Strumenti, Tipo - 1,
                  modello(f, ListaVariazioni::Strumenti, Tipo - 1)->rowCount() - 1);
    f.editor().SetModificato();
    return;
  }
}

// The old description, prima, tells ModificaStrumento which row to change. Retry repeats
// everything from the count on, and the prompts are filled again from the grid, not with what was
// typed before.
void cmdModStru_Click(Corsi& f, int Index) {
  const int tipo = Index + 1;
  const QString titolo = QStringLiteral("Modifica Strumento");
  for (;;) {
    if (ContaRigheVariazioni(conn(f), ListaVariazioni::Strumenti, chiaveMostrata(f), tipo) == 0) {
      ui::MsgBox(QStringLiteral("Nessuna riga da modificare!"), ui::vbCritical + ui::vbOKOnly, titolo);
      return;
    }
    const int riga = rigaCorrente(f, ListaVariazioni::Strumenti, Index);
    if (riga < 0) {
      ui::MsgBox(QStringLiteral("Selezionare la riga da modificare"), ui::vbCritical + ui::vbOKOnly, titolo);
      return;
    }
    const db::Row r = modello(f, ListaVariazioni::Strumenti, Index)->rowAt(riga);
    const QString prima = vb::CStr(r.value(kColonnaTesto));
    const auto descrizione = chiediDescrizione(prima, QStringLiteral("l'attuale modifica verrà annullata"));
    if (!descrizione) return;
    // A null quantity is offered as an empty box. Confirming it empty abandons the change, so such
    // a row needs a number before even its description can be altered.
    const auto quantita =
        ui::InputBox(kChiediQuantita, kTitoloStrumenti,
                     r.isNull(QStringLiteral("Quant")) ? QString() : vb::CStr(r.value(QStringLiteral("Quant"))));
    if (!quantita || quantita->isEmpty()) return;
    const QString nuova = DescrizioneStrumento(*descrizione);
    const double q = QuantitaStrumento(*quantita);
    try {
      ModificaStrumento(conn(f), chiaveMostrata(f), tipo, prima, nuova, q);
    } catch (const VbError& e) {
      // RowGone means the row to change is no longer there. Retrying could not help, so the user
      // may instead have the typed values added as a new row.
      const auto* errDb = dynamic_cast<const db::Error*>(&e);
      if (errDb && errDb->kind == db::ErrorKind::RowGone) {
        if (ui::MsgBox(accesso::DomandaReinserimento(), ui::vbYesNo + ui::vbExclamation,
                       QString::fromUtf8(accesso::kTitolo)) == ui::vbYes) {
          try {
            AggiungiStrumento(conn(f), chiaveMostrata(f), tipo, nuova, q);
          } catch (const VbError& e2) {
            // Reported, then the edition shows what is stored.
            ui::MsgBox(accesso::TestoErroreAggiornamento(e2.number, e2.description), ui::vbExclamation + ui::vbOKOnly,
                       QStringLiteral("cmdModStru_Click - Accesso concorrente"));
            leggi(f, ListaVariazioni::Strumenti, Index);
            f.editor().AggControl();
            return;
          }
          leggi(f, ListaVariazioni::Strumenti, Index);
          // The row added again is expected at the end of the list, not at its old place.
          rendiCorrente(f, ListaVariazioni::Strumenti, Index,
                        modello(f, ListaVariazioni::Strumenti, Index)->rowCount() - 1);
          f.editor().SetModificato();
          ui::MsgBox(QString::fromUtf8(accesso::kStrumentoReinserito), ui::vbOKOnly,
                     QString::fromUtf8(accesso::kTitolo));
        } else {
          // Reinsertion declined: the typed values are dropped, and both list and edition are
          // shown afresh.
          leggi(f, ListaVariazioni::Strumenti, Index);
          f.editor().AggControl();
        }
        return;
      }
      if (accesso::ErroreAggiornamento(e, QStringLiteral("cmdModStru_Click - Accesso concorrente")) == ui::vbRetry)
        continue;
      f.chiudi();
      return;
    }
    leggi(f, ListaVariazioni::Strumenti, Index);
    // A changed row keeps its place as long as its rowid does, so the same number is selected,
    // unlike after an insert.
    rendiCorrente(f, ListaVariazioni::Strumenti, Index, riga);
    f.editor().SetModificato();
    return;
  }
}

void cmdCancStru_Click(Corsi& f, int Index) {
  elimina(f, ListaVariazioni::Strumenti, Index,
          {QStringLiteral("Elimina Strumento"), QStringLiteral("Confermi cancellazione di"),
           QStringLiteral("Strumenti dei corsi"), QStringLiteral("cmdCancStru_Click")});
}

// The result can be ignored, since nothing follows the storing here. The index is unnamed because
// both topic lists act alike.
void cmdInsIter_Click(Corsi& f, int) {
  // Topics are not added from here: a new edition is only stored.
  edizioneMemorizzata(f);
}

void cmdCancIter_Click(Corsi& f, int Index) {
  elimina(f, ListaVariazioni::Argomenti, Index,
          {QStringLiteral("Elimina Iter"), QStringLiteral("Confermi cancellazione di "),
           QStringLiteral("Iter dei corsi"), QStringLiteral("cmdCancIter_Click")});
}

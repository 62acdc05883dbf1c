/*
 * Decides whether the current Domanda may go on to print or sending, and tells the user why not.
 * ControllaDomanda counts the editions to size the wait display, reads everything the rules need
 * into one DatiControllo, and hands it to VerificaDomanda, which touches neither database nor
 * screen. Reports travel as texts, and an empty text means that the rules hold. The site rules are
 * a table of passes, so their order there decides which fault is reported first.
 */
#include "app/main/ControllaDomanda.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/ModEmail.h"
#include "platform/db/Db.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A value joined into a message: a Null joins as nothing.
QString testo(const QVariant& v) { return v.isNull() ? QString() : vb::CStr(v); }

// The line that names a site in most reports. Null parts leave their separators in place: group A,
// operator 12, component 3 and no name give "- A 12 - 3 - " and a line break.
QString RigaSede(const SedeControllo& s) {
  return QStringLiteral("- ") + testo(s.GrupOpe) + QLatin1Char(' ') + testo(s.Operatore) + QStringLiteral(" - ") +
         testo(s.Componente) + QStringLiteral(" - ") + testo(s.Denominazione) + kCrLf;
}

// Shared by the length pass and the digits pass; only one of them can end up in a report, since
// the first pass with lines ends the search.
const QString kIntestazioneCap = QStringLiteral(
    "Nella Sezione 1 - 'Sedi Operative Interessate', per le sedi qui elencate, il CAP se specificato deve essere di "
    "5 cifre. Correggere la situazione, e ritentare la stampa: ");

// One pass over the sites: its heading (empty for none) and the rule that
// lists a site, with the line written for it.
struct Passo {
  QString intestazione;
  std::function<QString(const SedeControllo&)> riga;  // empty: the site passes
};

std::vector<Passo> PassiSedi() {
  // Turns a yes/no rule into a Passo function: a site that breaks the rule yields its RigaSede
  // line, another yields nothing. The rules capture nothing, so they convert to plain function
  // pointers, which the returned lambda copies.
  auto seVale = [](bool (*regola)(const SedeControllo&)) {
    return [regola](const SedeControllo& s) { return regola(s) ? RigaSede(s) : QString(); };
  };
  // The order is the order of reporting. A CAP "1234" is caught by the first pass; "12A45" has 5
  // characters and is caught by the second. An empty CAP passes all three CAP rules, because
  // CampoVuoto is tested before the value is converted.
  return {
      {kIntestazioneCap,
       seVale([](const SedeControllo& s) { return !CampoVuoto(s.Cap) && vb::CStr(s.Cap).size() != 5; })},
      {kIntestazioneCap, seVale([](const SedeControllo& s) { return !CampoVuoto(s.Cap) && !vb::IsNumeric(s.Cap); })},
      {QStringLiteral("Nella Sezione 1 - 'Sedi Operative Interessate', per le sedi qui elencate, se il CAP è "
                      "specificato deve esserlo anche il COMUNE di ubicazione della sede. Correggere la situazione, e "
                      "ritentare la stampa: "),
       seVale([](const SedeControllo& s) { return !CampoVuoto(s.Cap) && CampoVuoto(s.CodComune); })},
      {QString(),
       [](const SedeControllo& s) {
         // The e-mail is optional, so an empty one passes. Each line carries its own error from
         // VerificaEmail, which is why this pass has no common heading.
         if (CampoVuoto(s.Email)) return QString();
         const QString errore = VerificaEmail(vb::CStr(s.Email));
         if (errore.isEmpty()) return QString();
         return QStringLiteral("- Sede Int. ") + testo(s.GrupOpe) + QLatin1Char(' ') + testo(s.Operatore) +
                QStringLiteral(" - ") + testo(s.Componente) + QStringLiteral(": ") + errore + kCrLf;
       }},
      {QStringLiteral("Nella Sezione 1 - 'Sedi Operative Interessate', per le sedi elencate di seguito, deve essere "
                      "indicata la PERSONA DI RIFERIMENTO. Correggere la situazione, e ritentare la stampa: "),
       seVale([](const SedeControllo& s) { return CampoVuoto(s.Riferimento); })},
      {QStringLiteral("Nella Sezione 1 - 'Sedi Operative Interessate', per le sedi elencate di seguito, deve essere "
                      "indicato il NUMERO DI TELEFONO. Correggere la situazione, e ritentare la stampa: "),
       seVale([](const SedeControllo& s) { return CampoVuoto(s.Tel); })},
      // A flag that holds False is given: only a missing flag is listed.
      {QStringLiteral("Nella Scheda Sede Operativa Interessata, Sez. 1.2 ACCREDITAMENTO, per le sedi elencate di "
                      "seguito deve essere spuntata la casella relativa alla MACROTIPOLOGIA 'C'. Correggere la "
                      "situazione, e ritentare la stampa: "),
       seVale([](const SedeControllo& s) { return CampoVuoto(s.Sez22_Acc_A); })},
  };
}

const QString kMessaggioFase = QStringLiteral(
    "Nella Scheda Riepilogo dati domanda deve essere indicata la FASE. Correggere la situazione, e ritentare la "
    "stampa.");
const QString kMessaggioSenzaEdizioni = QStringLiteral(
    "ATTENZIONE: Non sono state inserite edizioni nella domanda. Deve essere stata inserita almeno un'edizione "
    "corsuale (Sez.2). Correggere la situazione per poter effettuare la stampa.");
const QString kIntestazioneCommittenti = QStringLiteral(
    "ATTENZIONE: per le seguenti edizioni corsuali non risultano esserci aziende committenti in Sez. 2.2. La "
    "situazione puo' essere stata causata dalla cancellazione di una o più aziende dall'elenco aziende interessate "
    "(Sez.1 BIS). Correggere la situazione per poter effettuare la stampa.");

// The list already holds only the editions at fault, so no rule is applied here; an empty list
// gives an empty report.
QString ControllaCommittenti(const std::vector<EdizioneSenzaCommittenti>& edizioni) {
  QString righe;
  for (const EdizioneSenzaCommittenti& e : edizioni)
    righe += QStringLiteral("   -  ") + testo(e.NumDoma) + QStringLiteral(" - ") + testo(e.Corso) +
             QStringLiteral(" - ") + testo(e.DenCorso) + kCrLf;
  return righe.isEmpty() ? QString() : kIntestazioneCommittenti + kCrLf + kCrLf + righe;
}

}  // namespace

// Only a text can be empty besides Null: a number 0 or a False counts as given, and so does a text
// made of blanks.
bool CampoVuoto(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return true;
  return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

// Rules are the outer loop and sites the inner one, so a report gathers the sites that break the
// same rule. If one site lacks Tel and another lacks Riferimento, only the second is listed, as
// that pass comes earlier; the first shows up at the next check.
QString ControllaSedi(const std::vector<SedeControllo>& sedi) {
  for (const Passo& passo : PassiSedi()) {
    QString righe;
    for (const SedeControllo& s : sedi) righe += passo.riga(s);
    if (righe.isEmpty()) continue;
    return passo.intestazione.isEmpty() ? righe : passo.intestazione + kCrLf + kCrLf + righe;
  }
  return QString();
}

QString VerificaDomanda(const DatiControllo& dati) {
  if (dati.Fase.isNull() || !dati.Fase.isValid()) return kMessaggioFase;
  if (QString sedi = ControllaSedi(dati.Sedi); !sedi.isEmpty()) return sedi;
  // This must come before the company check: with no editions SenzaCommittenti is empty too, and
  // the Domanda would pass.
  if (dati.NumeroEdizioni <= 0) return kMessaggioSenzaEdizioni;
  return ControllaCommittenti(dati.SenzaCommittenti);
}

long ContaEdizioni(db::Connection& c, long numDoma) {
  return long(
      c.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = ?"), {qlonglong(numDoma)}).toLongLong());
}

DatiControllo LeggiDatiControllo(db::Connection& c, long numDoma) {
  DatiControllo d;
  const db::Params chiave{qlonglong(numDoma)};
  std::optional<db::Row> domanda = c.queryOne(QStringLiteral("SELECT Fase FROM Domande WHERE NumDoma = ?"), chiave);
  // Raising here also keeps the next line from reading an empty optional.
  if (!domanda) vb::raise(db::code::NoCurrentRow);
  d.Fase = domanda->value(0);
  // The quoted name is a single column of the query whose name contains a dot; without the quotes
  // it would be read as table and column.
  for (const db::Row& r : c.query(QStringLiteral("SELECT GrupOpe, Operatore, Componente, \"CorsiCompo.Denominazione\", "
                                                 "Cap, CodComune, Email, Riferimento, Tel, Sez22_Acc_A "
                                                 "FROM QryUnioneSediInt WHERE NumDoma = ? ORDER BY Componente"),
                                  chiave)) {
    // Values are matched by position: the SELECT list, these indexes and the fields of
    // SedeControllo must change together.
    d.Sedi.push_back({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), r.value(6), r.value(7),
                      r.value(8), r.value(9)});
  }
  d.NumeroEdizioni = ContaEdizioni(c, numDoma);
  // Every edition's companies are looked up by the unique key of
  // CorsiPropAziende, so a large Domanda costs one pass over its editions.
  for (const db::Row& r :
       c.query(QStringLiteral("SELECT cp.NumDoma, cp.Corso, cp.DenCorso FROM CorsiProp cp WHERE cp.NumDoma = ? "
                              "AND NOT EXISTS (SELECT 1 FROM CorsiPropAziende a WHERE a.NumDoma = cp.NumDoma "
                              "AND a.SedeInteressata = cp.SedeInteressata AND a.Corso = cp.Corso) "
                              "ORDER BY cp.SedeInteressata, cp.Corso"),
               chiave))
    d.SenzaCommittenti.push_back({r.value(0), r.value(1), r.value(2)});
  return d;
}

// One object for the whole program, made at the first call. Its functions may be unset, so callers
// test each before calling it: an empty std::function throws when called.
AttesaControllo& AttesaDelControllo() {
  static AttesaControllo a;
  return a;
}

bool ControllaDomanda() {
  const ContestoDomanda& ctx = Contesto();
  // A Domanda already printed final is accepted without reading the database or showing the wait
  // display.
  if (ctx.DomandaStampata) return true;
  // Copied, so that the check stays on the same Domanda even if events handled by DoEvents change
  // the context.
  const long numDoma = ctx.NumDoma;
  AttesaControllo& attesa = AttesaDelControllo();
  auto avanza = [&] {
    if (attesa.Avanza) attesa.Avanza();
  };

  long edizioni = 0;
  RiprovaOTermina(QString(), [&] { edizioni = ContaEdizioni(DE().ConnessioneAperta(), numDoma); });
  // The maximum is 5 per edition plus 2: 3 editions give 17. Without editions it is 100.
  if (attesa.Mostra) attesa.Mostra(edizioni > 0 ? 5 * int(edizioni) + 2 : 100);
  ui::WaitCursor(true);
  // Lets the display be painted before the read below keeps the thread busy.
  ui::DoEvents();

  DatiControllo dati;
  // The lambda assigns a freshly built DatiControllo, so running it again would not double the
  // rows.
  RiprovaOTermina(QString(), [&] { dati = LeggiDatiControllo(DE().ConnessioneAperta(), numDoma); });
  avanza();  // the phase
  avanza();  // the count of editions
  // Uses the count read together with the data, not the earlier one that sized the display.
  for (long i = 0; i < dati.NumeroEdizioni; ++i) avanza();
  const QString rapporto = VerificaDomanda(dati);

  // No box waits while the wait panel is up: it is hidden first.
  if (attesa.Nascondi) attesa.Nascondi();
  ui::WaitCursor(false);
  ui::DoEvents();
  if (rapporto.isEmpty()) return true;
  ui::MsgBox(rapporto, ui::vbOKOnly + ui::vbCritical, QStringLiteral("Stampa non disponibile"));
  return false;
}

/*
 * Holds the parts of a registration that need no window: the request body, the check of the
 * answer, the database reads and insert, and the message texts. A number accepted by
 * NumeroRegistrazione is meant to reach InserisciDomanda as NumDoma, which then adds the
 * progressive number and the legal seat itself. The functions share no state; the connection is
 * passed in by the caller.
 */
#include "app/main/FrmnReg_Dati.h"

#include "app/foundation/Inizializza.h"
#include "platform/db/Db.h"
#include "platform/text/VbError.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

// An e-mail "a+b&c" is sent as "a%2Bb%26c". Encoding "%" as well keeps a typed "%26" literal: it
// travels as "%2526" and does not decode to "&". Other characters of the e-mail pass unchanged,
// and the group is not encoded at all, so it must not contain separators.
QString CorpoNREG(const QString& gruppo, long operatore, const QString& email) {
  QString codificata;
  for (const QChar ch : email) {
    switch (ch.unicode()) {
      case '%':
        codificata += QStringLiteral("%25");
        break;
      case '&':
        codificata += QStringLiteral("%26");
        break;
      case '+':
        codificata += QStringLiteral("%2B");
        break;
      case '=':
        codificata += QStringLiteral("%3D");
        break;
      default:
        codificata += ch;
    }
  }
  return QStringLiteral("gruppo=") + gruppo + QStringLiteral("&codice=") + QString::number(operatore) +
         QStringLiteral("&compo=&applicativo=QB63ZAL&email=") + codificata;
}

// Turns " 123\r\n" into 123, while "12a", "-5", "0" and an empty answer give no number. The answer
// is narrowed step by step, so that the conversion at the end cannot fail or overflow.
std::optional<long> NumeroRegistrazione(const QString& risposta) {
  // The search is case-sensitive and covers the whole answer, so digits next to the word do not
  // count.
  if (risposta.contains(QLatin1String("ERRORE"))) return std::nullopt;
  qsizetype a = 0, b = risposta.size();
  // Only these three characters are trimmed; a tab, for example, stays in and is refused by the
  // digit test.
  auto contorno = [](QChar ch) { return ch == u' ' || ch == u'\r' || ch == u'\n'; };
  while (a < b && contorno(risposta[a])) ++a;
  while (b > a && contorno(risposta[b - 1])) --b;
  const QStringView cifre = QStringView(risposta).mid(a, b - a);
  // Ten characters always fit in 64 bits, so the range can be checked after converting. Leading
  // zeros count towards the length: eleven characters are refused even if their value is small.
  if (cifre.isEmpty() || cifre.size() > 10) return std::nullopt;
  // The comparison admits only the digits 0 to 9; QChar::isDigit() would also accept those of
  // other scripts.
  for (const QChar ch : cifre)
    if (ch < u'0' || ch > u'9') return std::nullopt;
  const qlonglong n = cifre.toLongLong();
  // 2147483647 is the largest value of a 32-bit long, so the cast below keeps the number intact:
  // 2147483648 is refused here and not wrapped to a negative one.
  if (n < 1 || n > 2147483647LL) return std::nullopt;
  return long(n);
}

QString IndirizzoCertificato(const QString& indirizzoNREG) {
  return ServerDaIndirizzo(indirizzoNREG) + QStringLiteral("/fpl/procedure-sw/certificato.html");
}

bool HaSedeLegale(db::Connection& c, const QString& gruppo, long operatore) {
  return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ? "
                                 "AND TipoCompo = 'SL'"),
                  {gruppo, qlonglong(operatore)})
             .toLongLong() > 0;
}

long ProssimaDomanda(db::Connection& c, const QString& gruppo, long operatore) {
  const QVariant massimo =
      c.scalar(QStringLiteral("SELECT MAX(Domanda) FROM Domande WHERE GrupOpe = ? AND Operatore = ?"),
               {gruppo, qlonglong(operatore)});
  // MAX over no rows is Null, which starts the body at 1. Gaps are not filled: with 1, 2 and 5
  // present the next is 6.
  return massimo.isNull() ? 1 : long(massimo.toLongLong()) + 1;
}

// Reads the legal seat, works out the progressive number and inserts the row, all inside the
// transaction opened first. An error on the way leaves before commit().
void InserisciDomanda(db::Connection& c, const NuovaDomanda& d) {
  db::Transaction t(c);
  const db::Params corpo{d.GrupOpe, qlonglong(d.Operatore)};
  // A body may have several 'SL' rows; the order puts the one with the lowest Componente first.
  std::optional<db::Row> sede =
      c.queryOne(QStringLiteral("SELECT Componente, TipoCompo, Denominazione, CodComune, Cap, Indirizzo, Tel, Fax, "
                                "Cod_Quartiere, StatoEstero, CittaEstero, EMail, Riferimento FROM CorsiCompo "
                                "WHERE GrupOpe = ? AND Operatore = ? AND TipoCompo = 'SL' ORDER BY Componente"),
                 corpo);
  if (!sede) vb::raise(3021);
  // Values are bound by position: these nine match the first nine columns of the INSERT.
  // ProssimaDomanda runs within the same transaction as the insert that uses its number.
  db::Params valori{qlonglong(d.NumDoma),
                    d.GrupOpe,
                    qlonglong(d.Operatore),
                    QStringLiteral("888"),  // the code under which Periodi holds the call's own periods
                    qlonglong(ProssimaDomanda(c, d.GrupOpe, d.Operatore)),
                    qlonglong(d.IdPiano),
                    d.Fase,
                    d.Sottofase,
                    d.CodAreaTerr};
  // Appends the thirteen seat fields in SELECT order, which must stay the order of the INSERT's
  // last thirteen columns, from Componente to Riferimento; Denominazione lands in DenominazioneSL.
  // The fifteen columns in between are the literals: seven empty texts and eight zeros.
  for (const QVariant& v : sede->values()) valori.push_back(v);
  c.execute(QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, IdPiano, Fase, "
                           "Sottofase, CodAreaTerr, A_DomPrece, A_GGPrece, A_MMPrece, A_AAAAPrece, A_DomPROV, "
                           "A_Direttiva, A_AnnoDirettiva, Allega_1, Allega_2, Allega_3, Allega_4, Allega_5, "
                           "Allega_6, DomandaStampata, DomandaTrasmessa, Componente, TipoCompo, DenominazioneSL, "
                           "CodComune, Cap, Indirizzo, Tel, Fax, Cod_Quartiere, StatoEstero, CittaEstero, EMail, "
                           "Riferimento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', '', '', '', '', 0, 0, 0, 0, "
                           "0, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            valori);
  t.commit();
}

// The text ends with a question, so it needs a box with a choice; the registration shows it with
// OK and Cancel, where OK means retry.
QString MessaggioConnessioneFallita(const QString& server, const QString& servizio) {
  return QStringLiteral("Si è verificato un errore in fase di connessione con il server ") + server +
         QStringLiteral(" (servizio: ") + servizio +
         QStringLiteral("), è probabile che si tratti di un errore temporaneo, Riprovare?");
}

// Tells the user that the program is about to close, so the caller has to end it after showing
// this.
QString MessaggioCertificato(const QString& server, const QString& indirizzoCertificato) {
  return QStringLiteral(
             "L'errore che si è verificato potrebbe essere causato dalla mancanza di autorizzazione per accedere al "
             "server ") +
         server + QStringLiteral(". Per avere l'autorizzazione è necessario: ") + kCrLf +
         QStringLiteral("  - avere installato Microsoft Internet Explorer 4.01 o superiore ") + kCrLf +
         QStringLiteral("  - avere installato il certificato di autorizzazione per l'accesso al server ") + server +
         QStringLiteral(".") + kCrLf +
         QStringLiteral(
             "Se è necessario reinstallare il certificato di autorizzazione, riscaricarlo da Internet "
             "dall'indirizzo: ") +
         kCrLf + kCrLf + indirizzoCertificato + kCrLf + kCrLf +
         QStringLiteral("Per ulteriori chiarimenti, contattare il servizio di assistenza K.V.R.") +
         QStringLiteral("Impossibile continuare con l'esecuzione dell'applicativo, il programma verrà terminato.");
}

// Promises more information after OK; the caller must then show the server's answer.
QString MessaggioErroreServer(const QString& server, const QString& servizio) {
  return QStringLiteral("Si è verificato un errore sul server ") + server + QStringLiteral(" (servizio: ") + servizio +
         QStringLiteral(
             "), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni sull'errore. Contattare il "
             "servizio assistenza KVR riportando questo messaggio e le informazioni visualizzate");
}

QString MessaggioNumeroNonValido(const QString& server, const QString& servizio) {
  return QStringLiteral(
             "Numero registrazione Nuova Proposta non valido, o impossibile da recuperare. Si è verificato un errore "
             "sul server ") +
         server +
         QStringLiteral(" in fase di acquisizione del numero di registrazione per la nuova proposta (servizio:") +
         servizio + QStringLiteral("). Contattare il servizio di assistenza KVR riportando questo messaggio");
}

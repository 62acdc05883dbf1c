/*
 * Supplies the request window with its data, without touching any control. The system texts, the
 * database archive and the identification taken from Contesto come together in an ordered list of
 * fields. That list is then written out twice: unencoded for keeping, and percent-encoded for the
 * address.
 */
#include "app/exchange/Browser_Dati.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QUrl>

#include "app/exchange/frmBackup_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/IndirizziAutorita.h"
#include "app/foundation/Inizializza.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
const QString kCRLF = QStringLiteral("\r\n");
const QString kRientro = QStringLiteral("     ");

// Two steps are needed because # does not expand its argument: through QB_STR a version macro
// defined as 2 gives "2", while QB_STR2 alone would give the macro's name.
#define QB_STR2(x) #x
#define QB_STR(x) QB_STR2(x)
}  // namespace

QString DescrizioneSistemaOperativo() {
  return kRientro + QSysInfo::kernelType().toUpper() + QLatin1Char(' ') + QSysInfo::prettyProductName() +
         QStringLiteral("   ") + kCRLF + kRientro + QStringLiteral("Versione: ") + QSysInfo::kernelVersion();
}

QString DescrizioneBrowser() { return kRientro + QStringLiteral("Browser predefinito del sistema"); }

// If the system file cannot be opened the text stays empty, and each figure comes out as 0MB.
QString StatoMemoria(const QString& meminfo) {
  QString testo = meminfo;
  if (testo.isEmpty()) {
    QFile f(QStringLiteral("/proc/meminfo"));
    if (f.open(QIODevice::ReadOnly)) testo = QString::fromLatin1(f.readAll());
  }
  auto kb = [&](const char* chiave) -> double {
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
      // The colon is part of the match, so a key that merely begins with the same letters is not
      // taken. From "MemTotal:  16384000 kB" the number is 16384000, shown as 16000MB; a missing
      // key counts as 0.
      if (!riga.startsWith(QLatin1String(chiave) + QLatin1Char(':'))) continue;
      return riga.section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toDouble();
    }
    return 0;
  };
  auto mb = [](double kilobyte) { return QString::number(vb::CLng(kilobyte / 1024.0)) + QStringLiteral("MB"); };
  const double limite = kb("CommitLimit");
  // Linux can commit more memory than CommitLimit, so the difference is held at 0 instead of being
  // shown as negative.
  return kRientro + QStringLiteral("Total RAM = ") + mb(kb("MemTotal")) + kCRLF + kRientro +
         QStringLiteral("Available RAM = ") + mb(kb("MemAvailable")) + kCRLF + kRientro +
         QStringLiteral("Total Virtual Memory = ") + mb(limite) + kCRLF + kRientro +
         QStringLiteral("Available Virtual Memory = ") + mb(qMax(0.0, limite - kb("Committed_AS")));
}

// Shortens the caller's own string as well as returning it.
QString TroncaAlNul(QString& testo) {
  const qsizetype nul = testo.indexOf(QChar(0));
  if (nul >= 0) testo.truncate(nul);
  return testo;
}

// With group A, operator 123 and Domanda 45, on 5 March 2018 the name is
// QB63ZAL_05-03-2018_A123-0045.zip.
QString PercorsoZipAssistenza() {
  const ContestoDomanda& d = Contesto();
  return QDir(Installazione().AppPath)
      .filePath(QStringLiteral("QB63ZAL_") + vb::Format(QVariant(ui::Now().date()), QStringLiteral("dd-mm-yyyy")) +
                QLatin1Char('_') + d.GrupOpe + QString::number(d.Operatore) + QLatin1Char('-') +
                RiempiZeri(qlonglong(d.Domanda), 4) + QStringLiteral(".zip"));
}

bool CreaZipBaseDati(const QString& percorso, const QString& database) {
  // The name repeats within a day for the same operator and Domanda, so an earlier archive is
  // removed before the new one is written.
  QFile::remove(percorso);
  return ArchiviaCopiaBaseDati(percorso, database);
}

std::vector<CampoRichiesta> CampiRichiestaAssistenza(const QString& sistemaOperativo, const QString& browser,
                                                     const QString& memoria, const QString& percorsoZip) {
  const ContestoDomanda& d = Contesto();
  const QString email = LeggiImpostazioneUtente(QStringLiteral("E-Mail"));
  // Fields without a value stay in the list and go out as "cp=" and the like. A user without a
  // stored e-mail address sends the placeholder text instead.
  return {
      {QStringLiteral("fr"), email.isEmpty() ? QStringLiteral("Indirizzo e-mail...") : email},
      {QStringLiteral("su"), QStringLiteral("QB63ZAL (ver. " QB_STR(QB_VERSION_MAJOR) "." QB_STR(
                                 QB_VERSION_MINOR) "." QB_STR(QB_VERSION_PATCH) ")")},
      {QStringLiteral("g"), d.GrupOpe},
      {QStringLiteral("c"), QString::number(d.Operatore)},
      {QStringLiteral("d"), d.DenominazioneOP},
      {QStringLiteral("cp"), QString()},
      {QStringLiteral("so"), sistemaOperativo},
      {QStringLiteral("h"), QString::fromLatin1(kEmailAssistenza)},
      {QStringLiteral("ie"), browser},
      {QStringLiteral("mem"), memoria},
      {QStringLiteral("tel"), QString()},
      {QStringLiteral("rif"), QString()},
      {QStringLiteral("prb"), QString()},
      {QStringLiteral("ap"), QStringLiteral("QB63ZAL")},
      {QStringLiteral("file"), percorsoZip},
  };
}

QString ComponiQueryAssistenza(const std::vector<CampoRichiesta>& campi) {
  QStringList pezzi;
  for (const CampoRichiesta& c : campi) pezzi << c.chiave + QLatin1Char('=') + c.valore;
  return pezzi.join(QLatin1Char('&'));
}

QString IndirizzoPaginaAssistenza(const std::vector<CampoRichiesta>& campi) {
  QStringList pezzi;
  for (const CampoRichiesta& c : campi)
    pezzi << c.chiave + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(c.valore));
  return IndirizzoAutorita(SitoAutorita::ServerSicuro,
                           QStringLiteral("/cgi-bin/fp/upload/form_allegato_bin_upload.cgi"))
             .toString() +
         QLatin1Char('?') + pezzi.join(QLatin1Char('&'));
}

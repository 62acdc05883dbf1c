#pragma once
// The help-desk request without the window: the description of the
// workstation, the archive of the database for the help desk, the request's
// query and the address of the request page.
#include <QString>
#include <vector>

// Two lines (CR LF between them), each led by five blanks: the system's
// name, then its version.
QString DescrizioneSistemaOperativo();
// One line, led by five blanks: the page opens in the system's web browser.
QString DescrizioneBrowser();
// Four lines (CR LF between them): total and available memory, total and
// available commit space, each in MB rounded half to even. `meminfo` is the
// text of /proc/meminfo (read from the system when empty).
QString StatoMemoria(const QString& meminfo = QString());

// The text up to, not including, its first NUL; the whole text without one.
QString TroncaAlNul(QString& testo);

// The archive's path in the program folder:
// QB63ZAL_<dd-mm-yyyy>_<GrupOpe><Operatore>-<Domanda in four digits>.zip
QString PercorsoZipAssistenza();
// Writes that archive with a consistent copy of the database; false when it
// could not be written. A database that cannot be read raises its error.
bool CreaZipBaseDati(const QString& percorso, const QString& database);

// The request's fields, in their order, with their values as they stand.
struct CampoRichiesta {
  QString chiave;
  QString valore;
};
std::vector<CampoRichiesta> CampiRichiestaAssistenza(const QString& sistemaOperativo, const QString& browser,
                                                     const QString& memoria, const QString& percorsoZip);
// The query as the request keeps it: "key=value" pieces joined by "&", the
// values unchanged.
QString ComponiQueryAssistenza(const std::vector<CampoRichiesta>& campi);
// The request page's address with the query, each value percent-encoded, so
// that a name with "&" or a line break cannot add or break a field.
QString IndirizzoPaginaAssistenza(const std::vector<CampoRichiesta>& campi);

// The help desk's e-mail address, sent with every request.
inline constexpr const char* kEmailAssistenza = "assistenza@kvrborvalle.it";

#pragma once
// The authority's addresses that the program holds fixed instead of reading
// them from the settings file: its secure server (the upload of the
// transmission file, the help-desk page) and its public web site (the page
// with the server certificate and its installation notes).
//
// The environment variable QB63ZAL_AUTORITA points them elsewhere: the local
// stand-in server of the tests and of the trial run (./run sets it). It holds
// base addresses separated by blanks; the "https" one takes the place of the
// secure server, the "http" one that of the public site, each with its host
// and port; the path stays the program's own:
//
//   QB63ZAL_AUTORITA="https://127.0.0.1:18443 http://127.0.0.1:18080"
//
// A site the variable does not name keeps its real address; an entry that is
// not an http or https address with a host is ignored. This is the only way to
// change these addresses: the program offers no setting for them.
#include <QString>
#include <QUrl>

enum class SitoAutorita { ServerSicuro, SitoPubblico };

// The real addresses (scheme and host) of the two sites.
inline constexpr const char* kServerSicuroAutorita = "https://sicuro.kvrborvalle.it";
inline constexpr const char* kSitoPubblicoAutorita = "http://www.regione.borvalle.it";

// The site's base address (scheme, host, port when given) after the override.
QUrl BaseAutorita(SitoAutorita sito);
// The address of a page of the site: its base with the path (which begins with "/").
QUrl IndirizzoAutorita(SitoAutorita sito, const QString& percorso);

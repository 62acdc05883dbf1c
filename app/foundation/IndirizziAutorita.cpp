/*
 * Builds page addresses from a fixed base that an environment variable can replace; the variable
 * is read again at each call.
 */
#include "app/foundation/IndirizziAutorita.h"

#include <QtGlobal>

QUrl BaseAutorita(SitoAutorita sito) {
  const QString schema = sito == SitoAutorita::ServerSicuro ? QStringLiteral("https") : QStringLiteral("http");
  const QString sostituti = qEnvironmentVariable("QB63ZAL_AUTORITA");
  // The first entry with the wanted scheme wins; later ones are not looked at.
  for (const QString& voce : sostituti.split(u' ', Qt::SkipEmptyParts)) {
    const QUrl u(voce, QUrl::StrictMode);
    if (u.isValid() && u.scheme() == schema && !u.host().isEmpty()) {
      QUrl base;
      base.setScheme(schema);
      base.setHost(u.host());
      // port() is -1 when the entry names none, which leaves the base without a port.
      base.setPort(u.port());
      return base;
    }
  }
  return QUrl(QString::fromLatin1(sito == SitoAutorita::ServerSicuro ? kServerSicuroAutorita : kSitoPubblicoAutorita));
}

QUrl IndirizzoAutorita(SitoAutorita sito, const QString& percorso) {
  QUrl u = BaseAutorita(sito);
  u.setPath(percorso);
  return u;
}

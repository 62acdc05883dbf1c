/*
 * Keeps the state of controls by name in sets and maps, where a control without an entry counts as
 * enabled and visible, and holds the set of names that `abilita` refuses to enable.
 */
#include "app/course/VistaEdizione.h"

#include "platform/text/VbError.h"

QString NomeElemento(const QString& nome, int indice) {
  return nome + QLatin1Char('(') + QString::number(indice) + QLatin1Char(')');
}

void VistaTabella::impostaTesto(const QString& nome, const QString& t) {
  const auto lista = voci.constFind(nome);
  if (lista != voci.cend() && !lista->contains(t)) vb::raise(380);
  testi[nome] = t;
}

void VistaEdizione::blocca(const QSet<QString>& nomi) {
  bloccati_ = nomi;
  // Calls abilitaControllo directly. Names held before but absent from the new set stay disabled
  // until somebody enables them.
  for (const QString& nome : nomi) abilitaControllo(nome, false);
}

void VistaTabella::abilitaControllo(const QString& nome, bool acceso) {
  if (acceso)
    disabilitati.remove(nome);
  else
    disabilitati.insert(nome);
}

void VistaTabella::fuoco(const QString& nome) {
  if (!abilitato(nome) || !visibile(nome)) vb::raise(5);
  fuochi << nome;
}

void VistaTabella::mostra(const QString& nome, bool vis) {
  if (vis)
    nascosti.remove(nome);
  else
    nascosti.insert(nome);
}

void VistaTabella::nessunaVoce(const QString& nome, bool unaVoceVuota) {
  if (unaVoceVuota) voci[nome] = QStringList{QString()};
  testi[nome] = QString();
}

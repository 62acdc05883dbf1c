/*
 * Checks an address by plain character searches against an ordered list of rules and yields the
 * message of the first one broken; an empty message means accepted. The two checks that show a box
 * go through regolaViolata, which puts the empty-address rule in front, while the silent one
 * enters at primaRegolaViolata. Of the three, only the text-box check writes the shared verdict.
 */
#include "app/foundation/ModEmail.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "app/foundation/General.h"
#include "platform/ui/Ui.h"

StatoModEmail& ModEmail() {
  static StatoModEmail s;
  return s;
}

namespace {

const char* const kTitoloEmail = "Indirizzo e-mail";

// The rules after the one about the empty address, in their order; the first
// broken one decides.
QString primaRegolaViolata(const QString& a) {
  if (a.contains(QLatin1Char(','))) return QStringLiteral("L'indirizzo e-mail non può contenere virgole.");
  if (a.contains(QLatin1Char(' ')))
    return QStringLiteral("L'indirizzo e-mail non può contenere spazi all'inizio, alla fine o internamente.");
  if (a.contains(QLatin1Char('/'))) return QStringLiteral("L'indirizzo e-mail non può contenere il carattere '/'.");
  if (a.contains(QStringLiteral("..")))
    return QStringLiteral("L'indirizzo e-mail non può contenere punti consecutivi.");
  const qsizetype at = a.indexOf(QLatin1Char('@'));  // 0-based
  if (at < 0) return QStringLiteral("L'indirizzo e-mail deve contenere il carattere '@'.");
  // The first point after the "@". Its position is not capped: an address
  // longer than 255 characters is judged by the same rules as any other.
  const qsizetype dot = a.indexOf(QLatin1Char('.'), at + 1);
  // Points before the '@' do not count: "a.b@it" gives dot -1, and "a@.it" gives at 1 and dot 2,
  // so both stop here.
  if (dot < 0 || dot == at + 1)
    return QStringLiteral(
        "L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella forma '@.'");
  if (dot == a.size() - 1)
    return QStringLiteral("Dopo l'ultimo '.' deve essere specificato il provider (es. 'it', 'com', ecc.)");
  if (at == 0 || a.startsWith(QLatin1Char('.')))
    return QStringLiteral(
        "L'indirizzo e-mail deve iniziare con il proprio user-name (es. 'mario.rossi', 'mrossi', ecc.)");
  // Being last, this rule yields to the earlier ones: "a@@b" is told about the point, not about
  // the repeated '@'.
  if (a.indexOf(QLatin1Char('@'), at + 1) >= 0)
    return QStringLiteral("L'indirizzo e-mail non può contenere più di 1 carattere '@'.");
  return {};
}

QString regolaViolata(const QString& a) {
  if (a.isEmpty()) return QStringLiteral("E' indispensabile indicare un indirizzo e-mail.");
  return primaRegolaViolata(a);
}

}  // namespace

bool ControllaEmail(const QString& Indirizzo, QString& Titolo) {
  // The caller's title is filled in even when the address passes.
  if (Titolo.isEmpty()) Titolo = QString::fromLatin1(kTitoloEmail);
  const QString msg = regolaViolata(Indirizzo);
  if (msg.isEmpty()) return true;
  ui::MsgBox(msg, ui::vbInformation + ui::vbOKOnly, Titolo);
  return false;
}

void ControllaEmailCasella(QWidget* Casella) {
  // Cleared first, so the verdict is already false while the box is open and stays false on a
  // refusal.
  ModEmail().EmailValida = false;
  const QString msg = regolaViolata(TestoCasella(Casella));
  if (!msg.isEmpty()) {
    ui::MsgBox(msg, ui::vbInformation + ui::vbOKOnly, QString::fromLatin1(kTitoloEmail));
    Casella->setFocus();
    return;
  }
  ModEmail().EmailValida = true;
}

// An empty address meets no rule of its own here and gets the message about the missing '@'.
QString VerificaEmail(const QString& Indirizzo) { return primaRegolaViolata(Indirizzo); }

/*
 * Handles the clicks on the two yes/no switches, where button 0 of each pair is "Si" and button 1
 * is "No". A "Si" makes sure the delegation has its cost sub-items, or turns the partner buttons
 * on. A "No" goes through chiediEdElimina, which may delete the child rows or put "Si" back, and
 * the inputs are locked only when it answers true. The window is reached through the view and the
 * callbacks of AzioniSwitch alone.
 */
#include "app/course/Corsi_Delega.h"

#include "app/course/Delega_Dati.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

// A failed delete is told, and the program goes on.
bool elimina(db::Connection& c, const char* tabella, const ChiaveEdizione& k) {
  try {
    EliminaRigheFiglie(c, s(tabella), k);
    return true;
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + QStringLiteral(" - ") + e.description,
               ui::vbCritical);
    return false;
  }
}

// With rows in `tabella`, asks before deleting them: false when the answer
// brings "Si" back (its handling runs again), true to go on locking.
bool chiediEdElimina(VistaEdizione& v, db::Connection& c, const char* tabella, const char* domanda, const char* opzione,
                     const AzioniSwitch& a) {
  if (!EsistonoRecord(c, s(tabella), a.chiave())) return true;
  if (ui::MsgBox(s(domanda), ui::vbCritical | ui::vbYesNo) != ui::vbYes) {
    // Setting button 0 runs the "Si" handling inside this call, so the caller must leave on false:
    // going on would lock the inputs that run has just unlocked.
    v.impostaValore(NomeElemento(s(opzione), 0), 1);
    return false;
  }
  elimina(c, tabella, a.chiave());
  a.ricaricaGriglia();
  return true;
}
}  // namespace

void OptDelega_Click(VistaEdizione& v, db::Connection& c, bool domandaStampata, const AzioniSwitch& a) {
  const QString descr = s("txtDelegaDescrizione"), motiv = s("txtDelegaMotivazioni");
  if (v.valore(NomeElemento(s("OptDelega"), 0)) == 1) {
    if (domandaStampata) return;
    // Child rows are stored under the edition's key, so a new edition has to be inserted first.
    // The key is asked for again afterwards, when the code exists.
    if (a.edizioneNuova()) {
      ui::WaitCursor(true);
      if (a.inserisciCorso()) {
        ui::WaitCursor(false);
        ui::MsgBox(s("PRIME VERIFICHE OK: Corso inserito\r\nOccorre ora compilare tutte le schede."), ui::vbInformation,
                   s("Inserimento Corso"));
        // Storing the edition reloads it, and showing its "Si" may already
        // have given it the list: a second copy could only fail.
        if (!EsistonoRecord(c, s("CorsiSottoVociSpesa"), a.chiave())) CopiaVociSpesa(c, a.chiave());
        a.ricaricaGriglia();
        a.setModificato();
      }
      ui::WaitCursor(false);
    } else {
      // Rows already there are kept: after a refused "No" this branch runs again with the old list
      // in place and must not copy over it.
      if (!EsistonoRecord(c, s("CorsiSottoVociSpesa"), a.chiave())) CopiaVociSpesa(c, a.chiave());
      a.ricaricaGriglia();
      a.setModificato();
    }
    v.abilita(descr, true);
    v.abilita(motiv, true);
    return;
  }
  if (!chiediEdElimina(v, c, "CorsiSottoVociSpesa",
                       "Sono presenti delle sotto voci di spesa legate al corso corrente, procedendo verranno "
                       "cancellate, continuare?",
                       "OptDelega", a))
    return;
  v.abilita(descr, false);
  v.impostaTesto(descr, QString());
  v.abilita(motiv, false);
  v.impostaTesto(motiv, QString());
}

void OptPartner_Click(VistaEdizione& v, db::Connection& c, bool domandaStampata, const AzioniSwitch& a) {
  const char* bottoni[] = {"CmdInsPartner", "CmdModPartner", "CmdCancPartner"};
  if (v.valore(NomeElemento(s("OptPartner"), 0)) == 1) {
    if (!domandaStampata)
      for (const char* b : bottoni) v.abilita(s(b), true);
    return;
  }
  // Both buttons can be 0, as NuovaEdizione leaves them. Without this test an unanswered switch
  // would count as "No" and offer to delete partners.
  if (v.valore(NomeElemento(s("OptPartner"), 1)) != 1) return;
  if (!chiediEdElimina(v, c, "CorsiPartner",
                       "Sono presenti dei partner per il corso corrente, procedendo verranno cancellati, continuare?",
                       "OptPartner", a))
    return;
  for (const char* b : bottoni) v.abilita(s(b), false);
}

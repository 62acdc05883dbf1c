/*
 * Checks an edition against an ordered list of rules and shows the user the first one that fails.
 * CatenaVerifica holds the rules as steps that read the window's controls and the facts about
 * child rows; a step answers nullopt to pass or a RegolaFallita to stop. The order matters,
 * because two steps only load values, the class of the companies and the cost limits, that later
 * steps compare with. VerifCorso runs the chain under RiprovaOTermina and hands a failure to
 * mostra, which turns it into a message, a focus move and a tab.
 */
#include "app/course/VerifCorso.h"

#include <cmath>
#include <cstdint>

#include "app/course/ContestoCorsi.h"
#include "app/foundation/ErroreImprevisto.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kImporto = QStringLiteral("##,##0.00");

// Amounts are compared in cents, hours in hundredths: a duration's 20% must
// not miss its bound by a binary fraction.
int64_t centesimi(double x) { return std::llround(vb::Round(x, 2) * 100.0); }
// A text that cannot be converted throws here, and the chain then stays on the step that asked.
int64_t centesimi(const QString& testo) { return centesimi(vb::CDbl(testo)); }

// Title and flags keep their defaults; the few rules that differ set them on the result.
RegolaFallita fallita(int regola, const QString& testo, int scheda, const QString& fuoco = {}) {
  RegolaFallita r;
  r.regola = regola;
  r.testo = testo;
  r.scheda = scheda;
  r.fuoco = fuoco;
  return r;
}

// A half rounded to the even neighbour, over a ratio of whole numbers.
int64_t arrotondaRapporto(int64_t num, int64_t den) {
  // Needs num not negative and den positive, since the remainder takes the sign of num. 25000 over
  // 10000 gives q 2 and r 5000, an exact half with q even, so 2 stays; 35000 over 10000 gives q 3,
  // odd, and goes up to 4.
  int64_t q = num / den, r = num % den;
  if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
  return q;
}
}  // namespace

// The steps capture this and use v_ and f_ through it. The view and the sources must therefore
// outlive the chain, and the chain must not be copied or moved: the copied steps would still work
// on the first object.
CatenaVerifica::CatenaVerifica(VistaEdizione& v, FontiVerifica& f, bool inInserimento)
    : v_(v), f_(f), nuova_(inInserimento) {
  using R = std::optional<RegolaFallita>;
  // Makes a step for a required field. One control name serves both for the text to read and for
  // the focus target, and only an empty text fails. The raw pointers may be kept because the
  // callers pass string literals.
  auto obbligatorio = [this](int regola, const char* nome, const char* testo, int scheda) {
    return [this, regola, nome, testo, scheda]() -> R {
      if (!v_.testo(QString::fromLatin1(nome)).isEmpty()) return std::nullopt;
      RegolaFallita r = fallita(regola, QString::fromUtf8(testo), scheda, QString::fromLatin1(nome));
      r.fuocoSeDisponibile = true;
      return r;
    };
  };
  auto t = [this](const char* nome) { return v_.testo(QString::fromLatin1(nome)); };

  passi_ = {
      [obbligatorio]() -> R {
        if (!SedeOccasionale(ContestoCorso().SedeInteressata)) return std::nullopt;
        // The final parentheses run the check just made, so this step answers its result and not
        // another step. obbligatorio is captured by copy, as the constructor's local is gone when
        // the chain runs.
        return obbligatorio(1, "cmbCompoResp", "Inserire il COMPONENTE RESPONSABILE", 0)();
      },
      obbligatorio(2, "txtDenCorso", "Inserire la DENOMINAZIONE del corso", 0),
      obbligatorio(3, "cmbAsse", "Inserire l'ASSE-MISURA", 0),
      obbligatorio(4, "cmbMisura", "Inserire la LINEA DI INTERVENTO", 0),
      obbligatorio(5, "cmbAzione", "Inserire l'AZIONE", 0),
      obbligatorio(6, "cmbCert", "Inserire la CERTIFICAZIONE", 1),
      [t]() -> R {
        // The students are read by their leading number, so "12,5" is 12.
        const double allievi = vb::Round(vb::Val(t("txtNumAll")));
        QString testo;
        // After rounding, 1 to 14 pass: 14.4 counts as 14, while 0.4 counts as 0 and gets the
        // first message.
        if (allievi <= 0)
          testo = QStringLiteral("Inserire gli ALLIEVI PREVISTI");
        else if (allievi > 14)
          testo = QStringLiteral("Gli ALLIEVI PREVISTI possono essere al massimo 14");
        else
          return std::nullopt;
        RegolaFallita r = fallita(7, testo, 1, QStringLiteral("txtNumAll"));
        r.soloSeAbilitato = true;
        return r;
      },
      // A new edition is stored after the first checks; the rest waits for
      // its child rows, which need its key.
      [this]() -> R {
        // prosegui() adds one after this step passes, so passo_ goes from the last index to
        // passi_.size() and the loop ends. The edition then passes without rules 8 to 32 being
        // run.
        if (nuova_) passo_ = passi_.size() - 1;
        return std::nullopt;
      },
      [this]() -> R {
        // Either of the two options will do; index 0 is the one that makes rule 9 ask for partner
        // rows.
        if (v_.valore(NomeElemento(QStringLiteral("OptPartner"), 0)) != 0 ||
            v_.valore(NomeElemento(QStringLiteral("OptPartner"), 1)) != 0)
          return std::nullopt;
        return fallita(8, QStringLiteral("Indicare se la realizzazione del corso prevede soggetti partner (Sez. 3.3)"),
                       3, NomeElemento(QStringLiteral("OptPartner"), 0));
      },
      [this]() -> R {
        // The partner rows are asked for only when option 0 is chosen, which spares the read
        // otherwise.
        if (v_.valore(NomeElemento(QStringLiteral("OptPartner"), 0)) == 0 || f_.esistonoPartner()) return std::nullopt;
        return fallita(9, QStringLiteral("Indicare almeno un soggetto partner nella apposita tabella (Sez. 2.3)"), 3);
      },
      [this]() -> R {
        if (v_.valore(NomeElemento(QStringLiteral("OptDelega"), 0)) == 0 || f_.esistonoVociSelezionate())
          return std::nullopt;
        return fallita(10, QStringLiteral("Indicare almeno un' attività da delegare nella apposita tabella (Sez. 3.4)"),
                       4, QStringLiteral("GrdSottoVociSpesa"));
      },
      [this, obbligatorio]() -> R {
        // Rules 11 and 12 repeat rule 10's condition: without delegation their fields may stay
        // empty.
        if (v_.valore(NomeElemento(QStringLiteral("OptDelega"), 0)) == 0) return std::nullopt;
        return obbligatorio(11, "txtDelegaDescrizione", "Inserire la DESCRIZIONE DELLA DELEGA", 4)();
      },
      [this, obbligatorio]() -> R {
        if (v_.valore(NomeElemento(QStringLiteral("OptDelega"), 0)) == 0) return std::nullopt;
        return obbligatorio(12, "txtDelegaMotivazioni", "Inserire le MOTIVAZIONI DELLA DELEGA", 4)();
      },
      [this]() -> R {
        // Rules 13, 14 and 15 call aziende() afresh instead of sharing a kept result, so a step
        // that runs again after an error works on current rows.
        if (f_.aziende().righe > 0) return std::nullopt;
        return fallita(13, QStringLiteral("Indicare almeno una azienda committente nella apposita tabella (Sez. 2.2)"),
                       2, QStringLiteral("cmdAziendeAgg"));
      },
      [this]() -> R {
        // Kept for rules 27 and 28, which apply to class 1 and class 2; another value skips both.
        // As a step of its own, a failed read is repeated without running the earlier rules again.
        classe_ = f_.tipoCommittenti();
        return std::nullopt;
      },
      [this]() -> R {
        if (!f_.aziende().gruppoA) return std::nullopt;
        RegolaFallita r =
            fallita(14,
                    QStringLiteral("Non possono esserci committenti di gruppo operatore A.") + kCrLf +
                        QStringLiteral(
                            "Nel caso in cui fossero incluse in Sez.2 solo aziende con gruppo operatore A, è possibile "
                            "annullare l'inserimento del presente corso ") +
                        QStringLiteral("e correggere la situazione.") + kCrLf + kCrLf +
                        QStringLiteral(
                            "Per annullare il presente inserimento scegliere SI, per rimanere nella scheda di gestione "
                            "corsi e completare il presente inserimento scegliere NO."),
                    2, QStringLiteral("cmdAziendeCanc"));
        // Makes mostra ask a Yes/No question. On No the edition stays, and focus and tab move as
        // for other rules.
        r.domandaGruppoA = true;
        return r;
      },
      [this, t]() -> R {
        const long somma = f_.aziende().allievi;
        if (somma == vb::CInt(t("txtNumAll"))) return std::nullopt;
        return fallita(15,
                       QStringLiteral("La somma degli allievi partecipanti, indicati sulle aziende committenti del "
                                      "corso, deve coincidere con il numero di allievi previsti (") +
                           t("txtNumAll") + QStringLiteral(")"),
                       2, QStringLiteral("cmdAziendeModif"));
      },
      [t]() -> R {
        // The total is rounded to cents first, so 0.004 counts as 0 and fails.
        if (centesimi(t("lblTot")) > 0) return std::nullopt;
        return fallita(16, QStringLiteral("Occorre indicare il preventivo di spesa del corso."), 5);
      },
      [this]() -> R {
        // Must come before rules 17 to 20, which compare with par_. The lookup may also preset
        // cost boxes, so those rules read their boxes only afterwards. A limit it does not set
        // stays at its "no limit" default.
        par_ = f_.parametri();
        return std::nullopt;
      },
      [this, t]() -> R {
        // An amount equal to the limit passes: a limit of 10.50 is 1050 cents, and 1051 is the
        // first to fail.
        if (centesimi(t("txt11A1")) <= centesimi(par_.A1)) return std::nullopt;
        return fallita(17,
                       QStringLiteral("Il parametro FORMAZIONE FRONTALE 'A1' delle spese") + kCrLf +
                           QStringLiteral("non deve superare E. ") + vb::Format(par_.A1, kImporto),
                       5);
      },
      [this, t]() -> R {
        // The check writes to the window here: an empty box becomes "0" before it is converted,
        // and keeps that value even if a later rule fails.
        if (t("txt12A2").isEmpty()) v_.impostaTesto(QStringLiteral("txt12A2"), QStringLiteral("0"));
        if (centesimi(t("txt12A2")) <= centesimi(par_.A2)) return std::nullopt;
        return fallita(18,
                       QStringLiteral("Il parametro FORMAZIONE FRONTALE 'A2' delle spese") + kCrLf +
                           QStringLiteral("non deve superare E. ") + vb::Format(par_.A2, kImporto),
                       5, QStringLiteral("txt12A2"));
      },
      [this, t]() -> R {
        // C1 and C2 are compared as whole numbers, not in cents like A1 and A2.
        if (vb::CLng(t("txt11C1")) <= par_.C1) return std::nullopt;
        return fallita(19,
                       QStringLiteral("Il parametro FORMAZIONE FRONTALE 'C1' delle spese") + kCrLf +
                           QStringLiteral("non deve superare ") + vb::Str(par_.C1),
                       5, QStringLiteral("txt11C1"));
      },
      [this, t]() -> R {
        if (t("txt12C2").isEmpty()) v_.impostaTesto(QStringLiteral("txt12C2"), QStringLiteral("0"));
        if (vb::CLng(t("txt12C2")) <= par_.C2) return std::nullopt;
        return fallita(20,
                       QStringLiteral("Il parametro FORMAZIONE FRONTALE 'C2' delle spese") + kCrLf +
                           QStringLiteral("non deve superare ") + vb::Str(par_.C2),
                       5, QStringLiteral("txt12C2"));
      },
      [t]() -> R {
        const int32_t c1 = vb::CLng(t("txt11C1"));
        // A C1 of 0 passes whatever the number of students; any other value must equal it exactly.
        if (c1 == 0 || c1 == vb::CInt(t("txtNumAll"))) return std::nullopt;
        return fallita(21,
                       QStringLiteral("Il parametro C1 della  FORMAZIONE FRONTALE (") + QString::number(c1) +
                           QStringLiteral(")") + kCrLf +
                           QStringLiteral("deve corrispondere al numero di allievi previsti  (") + t("txtNumAll") +
                           QStringLiteral(")"),
                       5);
      },
      [t]() -> R {
        const int64_t ore = centesimi(t("txt11Ore"));
        // No classroom hours at all is accepted; the 20% and the minimum of 6 hold only once some
        // are given.
        if (ore == 0) return std::nullopt;
        const int64_t durata = centesimi(t("txtDurataOre"));
        // Both sides are multiplied out to avoid a division. For 40 hours, 4000 * 20 = 80000 needs
        // at least 800 hundredths, so 8 hours pass and 7.99 do not. For 20 hours the 20% is only
        // 4, and the minimum of 600 decides.
        if (durata * 20 <= ore * 100 && ore >= 600) return std::nullopt;
        return fallita(22,
                       QStringLiteral("Le ore di formazione frontale devono costituire almeno il 20% della durata "
                                      "totale del corso e non possono essere meno di 6."),
                       5, QStringLiteral("txt11Ore"));
      },
      [t]() -> R {
        // Comes before rule 24, which converts this text to a number; 0 has to be typed to say
        // there are no such hours.
        if (!t("txtDurataAnnOreFAD").isEmpty()) return std::nullopt;
        RegolaFallita r =
            fallita(23, QStringLiteral("Indicare la ORE REALIZZATE IN FAD"), 1, QStringLiteral("txtDurataAnnOreFAD"));
        // Differs from the default title only in its capital D.
        r.titolo = QStringLiteral("Verifica Dati");
        return r;
      },
      [t]() -> R {
        const int fad = vb::CInt(t("txtDurataAnnOreFAD"));
        if (fad <= 0) return std::nullopt;
        // Hundredths times 80 over 10000 gives whole hours: 22 hours are 2200 * 80 / 10000 = 17.6,
        // rounded to 18, so 9 to 18 pass. With 10 hours the limit is 8, and no positive value can
        // pass.
        const int64_t limite = arrotondaRapporto(centesimi(t("txtDurataOre")) * 80, 10000);
        if (fad <= limite && fad > 8) return std::nullopt;
        return fallita(24,
                       QStringLiteral("Le ore FAD, se presenti, non possono superare l'80% (") +
                           QString::number(limite) +
                           QStringLiteral(") della durata totale del corso e devono essere superiori a 8."),
                       1, QStringLiteral("txtDurataAnnOreFAD"));
      },
      [t]() -> R {
        if (vb::CInt(t("txt11Ore")) <= vb::CInt(t("txtDurataOre"))) return std::nullopt;
        return fallita(25, QStringLiteral("Il parametro ore non puo' superare la durata totale del corso."), 5);
      },
      [this, t]() -> R {
        // Only the value 1 asks for an amount; with another value the amount is not even
        // converted.
        if (v_.valore(QStringLiteral("chkRetribuzioneAllievi")) != 1 || centesimi(t("txt4B2")) != 0)
          return std::nullopt;
        return fallita(26, QStringLiteral("Specificare l'importo del reddito allievi."), 5, QStringLiteral("txt4B2"));
      },
      [this, t]() -> R {
        // Uses the class read before rule 14. The amount is tested in txt74, but the focus goes to
        // the percentage box txt74P.
        if (classe_ != 1 || centesimi(t("txt74")) <= 0) return std::nullopt;
        return fallita(27,
                       QStringLiteral("Attenzione: nel caso di formazione diretta la voce 'Funzionamento' deve essere "
                                      "uguale a 0."),
                       6, QStringLiteral("txt74P"));
      },
      [this, t]() -> R {
        if (classe_ != 2) return std::nullopt;
        const int64_t totale = centesimi(t("lblTot"));
        // The limit itself passes: a total of 1000.00 is 100000 cents, times 20 makes 2000000, so
        // up to 20000 cents, 200.00, are accepted.
        if (centesimi(t("txt74")) * 100 <= totale * 20) return std::nullopt;
        // One factor of 100 is the percentage and the other turns cents into units: 100000 * 20 /
        // 10000 = 200.00.
        const double venti = double(totale) * 20.0 / 10000.0;
        return fallita(28,
                       QStringLiteral("Attenzione: nel caso di formazione indiretta la voce 'Funzionamento' non deve "
                                      "superare il 20% (") +
                           // The amount as every other amount of the chain, with its
                           // two decimals, followed by the currency's mark.
                           vb::Format(venti, kImporto) + QStringLiteral(" E.") +
                           QStringLiteral(") del totale di spesa del corso."),
                       6, QStringLiteral("txt74P"));
      },
      [t]() -> R {
        if (vb::CInt(t("lblTotDettaglioP")) == 100) return std::nullopt;
        return fallita(29, QStringLiteral("Il totale del dettaglio delle spese deve dare 100% "), 6,
                       QStringLiteral("txt70P"));
      },
      [t]() -> R {
        // The four items are added in whole cents, which keeps the sum exact; it is divided by 100
        // only for the message.
        const int64_t somma =
            centesimi(t("txt70")) + centesimi(t("txt71")) + centesimi(t("txt72")) + centesimi(t("txt73"));
        if (centesimi(t("txt4B2")) + centesimi(t("txt74")) <= somma) return std::nullopt;
        RegolaFallita r = fallita(30,
                                  QStringLiteral("L'importo del REDDITO ALLIEVI (f) non puo' superare la somma delle "
                                                 "macrovoci di spesa a - b - c - d  (E.") +
                                      vb::Format(double(somma) / 100.0, kImporto) + QStringLiteral(")"),
                                  6, QStringLiteral("txt4B2"));
        return r;
      },
      [t]() -> R {
        const int somma = int(vb::CInt(t("txt71P"))) + int(vb::CInt(t("txtB2P")));
        // The sum is made in int so that it can be tested against the 16-bit range: 32767 + 1
        // gives 32768 and raises error 6, overflow, instead of being compared with 50.
        if (somma > 32767 || somma < -32768) vb::raise(6);
        if (somma >= 50) return std::nullopt;
        return fallita(31,
                       QStringLiteral("La percentuale complessiva delle spese di realizzazione e della (eventuale) "
                                      "retribuzione allievi è inferiore al 50%."),
                       6, QStringLiteral("txt71P"));
      },
      [t]() -> R {
        // Works together with rule 21, which wants C1 to be 0 or the number of students: with 12
        // planned students a C1 of 12 stops here, and only 0 passes both.
        if (vb::CLng(t("txt11C1")) <= 10) return std::nullopt;
        return fallita(32,
                       QStringLiteral("Il parametro FORMAZIONE FRONTALE 'C1' delle spese") + kCrLf +
                           QStringLiteral("non deve superare il valore 10"),
                       5);
      },
      // End of the chain: every rule passed.
      []() -> R { return std::nullopt; },
  };
}

// passo_ moves on only after a pass. A failed rule stays the current step too, so a further call
// checks it again and does not skip it; once the end is reached, further calls answer nullopt at
// once.
std::optional<RegolaFallita> CatenaVerifica::prosegui() {
  while (passo_ < passi_.size()) {
    // The stop of a new edition moves passo_ onto the last step itself.
    std::optional<RegolaFallita> esito = passi_[passo_]();
    if (esito) return esito;
    ++passo_;
  }
  return std::nullopt;
}

// Runs without RiprovaOTermina, so an error thrown by a step reaches the caller.
std::optional<RegolaFallita> PrimaRegolaFallita(VistaEdizione& v, FontiVerifica& f, bool inInserimento) {
  CatenaVerifica catena(v, f, inInserimento);
  return catena.prosegui();
}

namespace {
// A focus move onto a control that cannot take it (disabled or hidden) raises
// error 5. Its path: the macro-course's presets come back when the rate A1
// reads 0, and the move is tried once more; failing again, it is skipped, so
// that the rule's tab still shows.
void spostaFuoco(VistaEdizione& v, const QString& nome, const AzioniVerifica& azioni) {
  for (int tentativo = 0; tentativo < 2; ++tentativo) {
    try {
      v.fuoco(nome);
      return;
    } catch (const VbError& e) {
      // Any other error, or a second refusal, gives up the move silently, and mostra goes on to
      // the tab.
      if (e.number != 5 || tentativo > 0) return;
      bool a1Zero = false;
      // A rate that cannot be read as a number counts as not zero: the presets are left alone and
      // the move is still tried again.
      try {
        a1Zero = vb::CDbl(v.testo(QStringLiteral("txt11A1"))) == 0;
      } catch (const VbError&) {
      }
      // The action may be empty, as in the default AzioniVerifica, and calling an empty
      // std::function would throw.
      if (a1Zero && azioni.ripristinaDatiMacrocorso) azioni.ripristinaDatiMacrocorso();
    }
  }
}

void mostra(VistaEdizione& v, const RegolaFallita& r, const AzioniVerifica& azioni) {
  // Ends the wait cursor before a box that waits for the user.
  ui::WaitCursor(false);
  if (r.domandaGruppoA) {
    if (ui::MsgBox(r.testo, ui::vbYesNo + ui::vbExclamation, r.titolo) == ui::vbYes) {
      if (azioni.eliminaEChiudi) azioni.eliminaEChiudi();
      // Returns before the focus and tab moves, because the action asked for closes the window.
      return;
    }
  } else {
    ui::MsgBox(r.testo, ui::vbOKOnly + ui::vbCritical, r.titolo);
  }
  if (!r.fuoco.isEmpty()) {
    // Three strengths of focus move: required fields need the control enabled and visible, rule 7
    // only enabled, and the others try at once and rely on spostaFuoco to absorb a refusal.
    if (r.fuocoSeDisponibile) {
      if (v.abilitato(r.fuoco) && v.visibile(r.fuoco)) spostaFuoco(v, r.fuoco, azioni);
    } else if (r.soloSeAbilitato) {
      if (v.abilitato(r.fuoco)) spostaFuoco(v, r.fuoco, azioni);
    } else {
      spostaFuoco(v, r.fuoco, azioni);
    }
  }
  v.scheda(r.scheda);
}
}  // namespace

bool VerifCorso(VistaEdizione& v, FontiVerifica& f, bool inInserimento, const AzioniVerifica& azioni) {
  // Created outside the retried lambda, so that the position, the class and the cost limits
  // survive a retry; inside it, each retry would start from the first rule.
  CatenaVerifica catena(v, f, inInserimento);
  std::optional<RegolaFallita> esito;
  RiprovaOTermina(QStringLiteral("VerifCorso"), [&] { esito = catena.prosegui(); });
  if (!esito) return true;
  // Shown after RiprovaOTermina has returned, so that a retry repeats the checks but not the
  // message.
  mostra(v, *esito, azioni);
  return false;
}

// Deleting the edition shown: its row and its child rows, then the next
// edition of the set, else the previous one, else the empty window.
#include "app/course/ContestoCorsi.h"
#include "app/course/EditorEdizioni.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/parties/AccessoConcorrente.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

void EditorEdizioni::cmdElimina_Click() {
  if (ui::MsgBox(QStringLiteral("Confermi cancellazione edizione?"), ui::vbYesNo + ui::vbInformation,
                 QStringLiteral("Corsi proposti")) != ui::vbYes)
    return;
  ChiaveEdizione chiave;
  QString vicino;
  bool cera = true;
  RiprovaOTermina(QStringLiteral("cmdElimina_Click"), [&] {
    const db::Row& riga = insieme.corrente();
    chiave = ChiaveEdizione{long(vb::CLng(riga.value(QStringLiteral("NumDoma")))),
                            long(vb::CLng(riga.value(QStringLiteral("SedeInteressata")))),
                            riga.value(QStringLiteral("Corso")).toString()};
    const int p = insieme.posizione();
    vicino = p + 1 < insieme.conta() ? insieme.codice(p + 1) : (p > 0 ? insieme.codice(p - 1) : QString());
  });
  RiprovaOTermina(QStringLiteral("cmdElimina_Click"), [&] { cera = EliminaEdizione(connessione(), chiave); });
  if (!cera)
    ui::MsgBox(accesso::TestoGiaCancellato(true), ui::vbOKOnly + ui::vbExclamation,
               QString::fromUtf8(accesso::kTitolo));
  RiprovaOTermina(QStringLiteral("cmdElimina_Click"), [&] {
    insieme.rileggi(connessione());
    // The neighbour may have gone meanwhile too: then the set's first edition.
    if (!vicino.isEmpty() && !insieme.vaiA(vicino)) insieme.primo();
    if (insieme.vuoto()) {
      statoVuoto();
    } else {
      AggControl();
      PosizionaCorso();
    }
  });
  if (var.NessunaEdizione &&
      ui::MsgBox(
          QStringLiteral(" Nessuna edizione ") + QStringLiteral("\r\n") + QStringLiteral(" Vuoi inserirne una ? "),
          ui::vbYesNo + ui::vbInformation, QStringLiteral("Edizioni del corso")) == ui::vbYes)
    cmdInserisci_Click();
}

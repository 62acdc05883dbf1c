// Tab 0 of Corsi ("Sez. 2.1"): the responsible component of an occasional
// site, the axis, measure and action, and the edition's name.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/course/Corsi.h"
#include "app/course/ListaSoloLettura.h"

namespace {
QLabel* etichetta(QWidget* genitore, const char* testo) {
  return CreaControllo<QLabel>(genitore, QString(), QString::fromUtf8(testo));
}
}  // namespace

void CreaSchedaSez21(Corsi& f, QWidget* pagina) {
  auto* frmCompoResp = CreaControllo<QGroupBox>(
      pagina, QStringLiteral("frmCompoResp"),
      QStringLiteral(" Progressivo Anagrafico del componente responsabile (se il corso è svolto da una Sede "
                     "Occasionale) "));
  auto* cmbCompoResp = CreaControllo<QComboBox>(frmCompoResp, QStringLiteral("cmbCompoResp"));
  (new QVBoxLayout(frmCompoResp))->addWidget(cmbCompoResp);

  auto* Frame5 = CreaControllo<QGroupBox>(pagina, QStringLiteral("Frame5"),
                                          QStringLiteral(" Asse-Obiettivo specifico - Attività - Azione"));
  auto* g5 = new QGridLayout(Frame5);
  g5->setVerticalSpacing(2);
  // Each list across the frame: an action's description takes a line.
  const std::pair<const char*, const char*> campi5[] = {
      {"cmbAsse", "Asse - Obiettivo specifico"}, {"cmbMisura", "Linea di intervento"}, {"cmbAzione", "Azione"}};
  int riga = 0;
  for (const auto& [nome, testo] : campi5) {
    g5->addWidget(etichetta(Frame5, testo), riga, 0);
    g5->addWidget(CreaControllo<ListaSoloLettura>(Frame5, QString::fromLatin1(nome)), riga++, 1);
  }
  g5->setColumnStretch(1, 1);

  auto* Frame1 = CreaControllo<QGroupBox>(pagina, QStringLiteral("Frame1"), QStringLiteral(" Denominazione "));
  auto* g1 = new QGridLayout(Frame1);
  g1->setVerticalSpacing(2);
  auto* txtDenCorso = CreaControllo<QLineEdit>(Frame1, QStringLiteral("txtDenCorso"));
  auto* chkDenCorso = CreaControllo<QCheckBox>(Frame1, QStringLiteral("chkDenCorso"),
                                               QStringLiteral("Intervento formativo soggetto a particolari vincoli"));
  auto* txtSottCorso = CreaControllo<QLineEdit>(Frame1, QStringLiteral("txtSottCorso"));
  g1->addWidget(etichetta(Frame1, "Denominazione"), 0, 0);
  g1->addWidget(txtDenCorso, 0, 1);
  g1->addWidget(etichetta(Frame1, "Sottotitolo"), 1, 0);
  g1->addWidget(txtSottCorso, 1, 1);
  g1->addWidget(chkDenCorso, 2, 1);
  g1->setColumnStretch(1, 1);
  // The period is filled at load and read by nothing: hidden with its caption.
  ListaNascosta(Frame1, "cmbPeriodo", "Sottofase - Periodo")->setEnabled(false);

  auto* v = new QVBoxLayout(pagina);
  v->addWidget(frmCompoResp);
  v->addWidget(Frame5);
  v->addWidget(Frame1);
  v->addStretch();

  // The header follows the name as it is typed or loaded.
  f.collegaCambio(QStringLiteral("txtDenCorso"), [&f] {
    f.impostaTesto(QStringLiteral("lblDenCorso"), f.testo(QStringLiteral("txtDenCorso")));
    f.editor().SetModificato();
  });
  f.collegaCambio(QStringLiteral("txtSottCorso"), [&f] { f.editor().SetModificato(); });
}

/*
 * Lets the user choose a site and a macro-course, then opens the editions window on that choice.
 * ApriSelComp builds the dialog, fills it with Form_Load and only then runs it. cmdConfer_Click
 * writes the choice into the shared ContestoCorso, has CompilaEdizioni complete the template
 * there, and calls ApriFinestraCorsi. Control returns to this dialog, still open, when that window
 * closes.
 */
#include "app/course/SelComp.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/course/ApriCorsi.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/course/SelComp_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/Immagini.h"
#include "platform/db/Db.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

SelComp::SelComp(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("SelComp"));
  setWindowTitle(QStringLiteral("Selezione Componente"));
  setModal(true);
  lblDescri =
      crea<QLabel>(QStringLiteral("lblDescri"), QStringLiteral("Selezionare la sede di svolgimento delle Edizioni"));
  Label1 = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("Selezionare il corso di riferimento"));
  for (QLabel* l : {lblDescri, Label1}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  Label2 = crea<QLabel>(QStringLiteral("Label2"),
                        QStringLiteral("IDAttività - Prog. Attività - Prog. Accorpamento - Denominazione Corso"));
  cmbCompo = crea<QComboBox>(QStringLiteral("cmbCompo"));
  cmbMacro = crea<QComboBox>(QStringLiteral("cmbMacro"));
  cmdConfer = crea<QPushButton>(QStringLiteral("cmdConfer"));
  cmdConfer->setToolTip(QStringLiteral("Conferma"));
  cmdAnnul = crea<QPushButton>(QStringLiteral("cmdAnnul"));
  cmdAnnul->setToolTip(QStringLiteral("Annulla"));
  for (QPushButton* b : {cmdConfer, cmdAnnul}) {
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(48, 44);
  }

  auto* v = new QVBoxLayout(this);
  v->addWidget(lblDescri);
  v->addWidget(cmbCompo);
  v->addSpacing(12);
  v->addWidget(Label1);
  v->addWidget(Label2);
  v->addWidget(cmbMacro);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdConfer);
  pulsanti->addWidget(cmdAnnul);
  pulsanti->addStretch();
  v->addLayout(pulsanti);
  setFixedSize(640, 230);

  collega(cmdConfer, &QPushButton::clicked, [this] { cmdConfer_Click(); });
  collega(cmdAnnul, &QPushButton::clicked, [this] { cmdAnnul_Click(); });
}

void SelComp::Form_Load() {
  cmdConfer->setIcon(QIcon(FormImmagini().Picture(QStringLiteral("imgConferma"))));
  cmdAnnul->setIcon(QIcon(FormImmagini().Picture(QStringLiteral("imgAnnulla"))));
  // A connection that cannot be used is attached again once, then reported.
  auto passo = [](const std::function<void()>& f) {
    // The flag belongs to one step, so every step may reconnect once. A second closed connection,
    // or any other error, returns false and is left to RiprovaOTermina.
    bool ricollegato = false;
    RiprovaOTermina(QString(), f, [&](const VbError& e) {
      if (e.number != db::code::ConnectionClosed || ricollegato) return false;
      ricollegato = true;
      RicollegaComandiDE();
      f();
      return true;
    });
  };
  passo([this] {
    QSignalBlocker b(cmbCompo);
    cmbCompo->clear();
    cmbCompo->addItems(VociSedi());
    // A combo box filled from empty selects its first item by itself. Index -1 removes that
    // choice, and currentText is then empty, which cmdConfer_Click refuses.
    cmbCompo->setCurrentIndex(-1);
  });
  passo([this] {
    QSignalBlocker b(cmbMacro);
    cmbMacro->clear();
    cmbMacro->addItems(VociMacrocorsi());
  });
  bool presente = true;
  passo([&] { presente = PianoPresente(); });
  if (!presente) {
    ui::MsgBox(QStringLiteral("Non è stata trovata l'attività principale della domanda.") + QStringLiteral("\r\n") +
                   QStringLiteral("Impossibile continuare. Si consiglia di scaricare nuovamente i corsi."),
               ui::vbCritical + ui::vbOKOnly, QStringLiteral("Selezione attività"));
    // Without the plan row the confirmation is out of reach, but the dialog still opens and can be
    // left with Annulla.
    cmdConfer->setVisible(false);
  }
  // Item 0 is the empty one from VociMacrocorsi, so a macro-course has to be picked explicitly.
  cmbMacro->setCurrentIndex(0);
}

void SelComp::cmdConfer_Click() {
  // Both choices are checked before the shared context is touched, so a refused confirmation
  // leaves the earlier site and macro-course in place.
  if (vb::Trim(cmbCompo->currentText()).isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare la sede interessata di svolgimento dell'edizione."),
               ui::vbCritical + ui::vbOKOnly, QStringLiteral("Selezione Sede"));
    return;
  }
  if (vb::Trim(cmbMacro->currentText()).isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare il macrocorso di riferimento."), ui::vbCritical + ui::vbOKOnly,
               QStringLiteral("Selezione componente"));
    return;
  }
  ContestoCorsi& cc = ContestoCorso();
  cc.SedeInteressata = CodiceVoce(cmbCompo->currentText());
  // SedeInteressata must be set first, as its code ends the condition: Domanda 12 and site 3 give
  // "NumDoma=12 AND SedeInteressata=3".
  cc.FiltroSede = QStringLiteral("NumDoma=") + QString::number(Contesto().NumDoma) +
                  QStringLiteral(" AND SedeInteressata=") + cc.SedeInteressata;
  cc.MacroCorso = vb::CLng(CodiceVoce(cmbMacro->currentText()));
  // On false CompilaEdizioni has already shown its message, so the dialog just stays open for
  // another choice.
  if (!CompilaEdizioni(cc.MacroCorso)) return;
  ui::WaitCursor(true);
  ApriFinestraCorsi(this);
}

void ApriSelComp(QWidget* genitore) {
  SelComp dialogo(genitore);
  dialogo.Form_Load();
  ui::Exec(dialogo);
}

void ApriFinestraCorsi(QWidget* genitore) {
  Corsi finestra(genitore);
  // The window is built anew for each call and destroyed on return. When its Form_Load fails it is
  // never shown.
  if (!finestra.Form_Load()) return;
  ui::Exec(finestra);
}

// Tab 1 of Corsi ("Sez. 2.1"): what the intervention supports and its
// purpose, the course type, the certification, area and sub-area, students
// and durations; the lists that are filled but not shown.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/course/Corsi.h"
#include "app/course/ListaSoloLettura.h"
#include "platform/text/VbRuntime.h"

namespace {
QLabel* etichetta(QWidget* genitore, const char* testo) {
  return CreaControllo<QLabel>(genitore, QString(), QString::fromUtf8(testo));
}

// A frame of boxes, each after its caption, two to a row.
QGroupBox* riquadro(QWidget* pagina, const char* nome, const char* titolo,
                    std::initializer_list<std::pair<const char*, const char*>> campi) {
  auto* r = CreaControllo<QGroupBox>(pagina, QString::fromLatin1(nome), QString::fromUtf8(titolo));
  auto* g = new QGridLayout(r);
  int i = 0;
  for (const auto& [controllo, testo] : campi) {
    const int riga = i / 2, colonna = (i % 2) * 2;
    g->addWidget(etichetta(r, testo), riga, colonna);
    g->addWidget(CreaControllo<QLineEdit>(r, QString::fromLatin1(controllo)), riga, colonna + 1);
    ++i;
  }
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  return r;
}
}  // namespace

void CreaSchedaSez21Bis(Corsi& f, QWidget* pagina) {
  auto* Frame18 = CreaControllo<QGroupBox>(pagina, QStringLiteral("Frame18"),
                                           QStringLiteral("L'intervento è finalizzato a sostenere:"));
  auto* g18 = new QGridLayout(Frame18);
  g18->addWidget(CreaControllo<QCheckBox>(Frame18, QStringLiteral("chkInnovazioneAmbientale"),
                                          QStringLiteral("Innovazione ambientale")),
                 0, 0);
  g18->addWidget(
      CreaControllo<QCheckBox>(Frame18, QStringLiteral("chkSicurezzaLavoro"), QStringLiteral("Sicurezza sul lavoro")),
      0, 1);
  // A purpose's description runs to two lines.
  auto* cmbFinalita = CreaControllo<ListaSoloLettura>(Frame18, QStringLiteral("cmbFinalita"));
  cmbFinalita->setRighe(2);
  g18->addWidget(cmbFinalita, 1, 0, 1, 2);

  // Every edition is a structured course: the frame names the type.
  auto* Frame8 = CreaControllo<QGroupBox>(pagina, QStringLiteral("Frame8"), QStringLiteral("Tipo Percorso"));
  (new QVBoxLayout(Frame8))->addWidget(etichetta(Frame8, "S (Corso strutturato)"));
  // The course-type list stands in its own frame of tab 2, which nobody sees.
  auto* Frame9 = CreaControllo<QGroupBox>(f.pagina(2), QStringLiteral("Frame9"), QStringLiteral(" Tipo Percorso "));
  Frame9->hide();
  ListaNascosta(Frame9, "cmbPerc");

  auto* Frame10 = CreaControllo<QGroupBox>(pagina, QStringLiteral("Frame10"), QStringLiteral(" Certificazione"));
  (new QVBoxLayout(Frame10))->addWidget(CreaControllo<ListaSoloLettura>(Frame10, QStringLiteral("cmbCert")));

  auto* Frame7 = CreaControllo<QGroupBox>(pagina, QStringLiteral("Frame7"),
                                          QStringLiteral("Area - Sottoarea di riferimento del corso"));
  auto* g7 = new QGridLayout(Frame7);
  g7->addWidget(etichetta(Frame7, "Area"), 0, 0);
  g7->addWidget(CreaControllo<ListaSoloLettura>(Frame7, QStringLiteral("cmbArea")), 0, 1);
  g7->addWidget(etichetta(Frame7, "Sottoarea"), 1, 0);
  g7->addWidget(CreaControllo<ListaSoloLettura>(Frame7, QStringLiteral("cmbSottoArea")), 1, 1);
  g7->setColumnStretch(1, 1);
  // Sector, compartment and schooling are not shown.
  ListaNascosta(Frame7, "cmbSetto")->setEnabled(false);
  ListaNascosta(Frame7, "cmbCompa")->setEnabled(false);
  ListaNascosta(Frame7, "cmbScol", "Scolarità");

  auto* Frame4 = riquadro(pagina, "Frame4", "Numero allievi, Durata dell'edizione",
                          {{"txtNumAll", "Allievi previsti"},
                           {"txtDurataOre", "Durata (ore)"},
                           {"txtDurataAnnOreFAD", "di cui ore realizzate in FAD"},
                           {"txtPresenzaMinimaOre", "Presenza minima (ore)"}});

  // The prevailing recipients and the timetable are not shown either.
  auto* Frame3 =
      CreaControllo<QGroupBox>(pagina, QStringLiteral("Frame3"), QStringLiteral(" Destinatari (prevalenti) "));
  Frame3->hide();
  ListaNascosta(Frame3, "cmbDest");
  ListaNascosta(Frame3, "cmbOra");

  auto* g = new QGridLayout(pagina);
  g->setVerticalSpacing(2);
  g->addWidget(Frame18, 0, 0, 1, 2);
  g->addWidget(Frame8, 1, 0);
  g->addWidget(Frame10, 1, 1);
  g->addWidget(Frame7, 2, 0, 1, 2);
  g->addWidget(Frame4, 3, 0, 1, 2);
  g->setColumnStretch(1, 1);
  g->setRowStretch(4, 1);
  // Four frames in the tab's height: tight margins, so that no list is
  // squeezed below its own height.
  g->setContentsMargins(6, 4, 6, 4);
  for (QGroupBox* r : {Frame18, Frame8, Frame10, Frame7, Frame4}) {
    r->layout()->setContentsMargins(6, 2, 6, 4);
    r->layout()->setSpacing(2);
  }

  // The students are also the expected value C1 of the estimate's first line.
  f.collegaCambio(QStringLiteral("txtNumAll"), [&f] {
    f.editor().SetModificato();
    f.impostaTesto(QStringLiteral("txt11C1"), f.testo(QStringLiteral("txtNumAll")));
  });
  // Hours show their thousands grouped; a text that is no number stays.
  f.collegaCambio(QStringLiteral("txtDurataOre"), [&f] {
    const QString t = f.testo(QStringLiteral("txtDurataOre"));
    const QString formattato = vb::Format(t, QStringLiteral("#,###,##0"));
    if (formattato != t) f.impostaTesto(QStringLiteral("txtDurataOre"), formattato);
    f.editor().SetModificato();
  });
}

// Tab 1 of Corsi ("Sez. 2.1"): what the intervention supports, the course
// type, the certification, area and sub-area, students and durations, and
// the prevailing recipients.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/course/Corsi.h"
#include "platform/text/VbRuntime.h"

namespace {
QLabel* etichetta(QWidget* genitore, const char* testo) {
  return CreaControllo<QLabel>(genitore, QString(), QString::fromUtf8(testo));
}

QGroupBox* riquadro(QWidget* pagina, const char* nome, const char* titolo,
                    std::initializer_list<std::pair<const char*, const char*>> campi, bool combo) {
  auto* r = CreaControllo<QGroupBox>(pagina, QString::fromLatin1(nome), QString::fromUtf8(titolo));
  auto* g = new QGridLayout(r);
  int riga = 0;
  for (const auto& [controllo, testo] : campi) {
    g->addWidget(etichetta(r, testo), riga, 0);
    QWidget* w = combo ? static_cast<QWidget*>(CreaControllo<QComboBox>(r, QString::fromLatin1(controllo)))
                       : static_cast<QWidget*>(CreaControllo<QLineEdit>(r, QString::fromLatin1(controllo)));
    g->addWidget(w, riga++, 1);
  }
  g->setColumnStretch(1, 1);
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
      1, 0);

  auto* Frame8 = riquadro(pagina, "Frame8", "Tipo Percorso", {{"cmbPerc", "Tipo percorso"}}, true);
  auto* Frame10 = riquadro(pagina, "Frame10", " Certificazione", {{"cmbCert", "Certificazione"}}, true);
  auto* Frame7 = riquadro(pagina, "Frame7", "Area - Sottoarea di riferimento del corso",
                          {{"cmbArea", "Area"}, {"cmbSottoArea", "Sottoarea"}, {"cmbFinalita", "Finalità"}}, true);
  auto* Frame4 = riquadro(pagina, "Frame4", "Numero allievi, Durata dell'edizione",
                          {{"txtNumAll", "Allievi previsti"},
                           {"txtDurataOre", "Durata (ore)"},
                           {"txtDurataAnnOreFAD", "di cui ore realizzate in FAD"},
                           {"txtPresenzaMinimaOre", "Presenza minima (ore)"}},
                          false);
  auto* Frame3 = riquadro(pagina, "Frame3", " Destinatari (prevalenti) ",
                          {{"cmbDest", "Destinatari"}, {"cmbScol", "Scolarità"}, {"cmbOra", "Orario"}}, true);

  auto* g = new QGridLayout(pagina);
  g->setVerticalSpacing(2);
  g->addWidget(Frame18, 0, 0);
  g->addWidget(Frame8, 0, 1);
  g->addWidget(Frame10, 0, 2);
  g->addWidget(Frame7, 1, 0, 1, 3);
  g->addWidget(Frame4, 2, 0, 1, 2);
  g->addWidget(Frame3, 2, 2);
  g->setRowStretch(3, 1);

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

// The whole road of one Domanda, walked through the program's own windows as
// an office walks it: from an empty program folder to the upload that the
// stand-in server accepts, then the exports, a backup and its restore. Every
// window is reached from the main window's commands and worked by its
// buttons; every box the program shows is expected here, in order.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "app/course/Corsi.h"
#include "app/course/EditorEdizioni.h"
#include "app/course/FrmPartner.h"
#include "app/course/GrigliaCorso.h"
#include "app/draftprint/BozzaEmergenza.h"
#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/RigaDiComando.h"
#include "app/main/Main.h"
#include "app/main/frmRiepDomanda.h"
#include "app/parties/frmAziendeInteressate.h"
#include "platform/zip/Zip.h"
#include "tests/journey/Viaggio.h"
#include "tests/support/Foto.h"
#include "tests/support/Pdf.h"

namespace {

const QString kEmail = QStringLiteral("segreteria@cfp-vellaro.example.it");

class ViaggioTest : public Viaggio {
 protected:
  // The first item of a list that is not empty, chosen as the user does.
  static void scegliPrimo(QWidget& finestra, const char* nome) {
    auto* lista = controllo<QComboBox>(finestra, nome);
    ASSERT_NE(lista, nullptr);
    for (int i = 0; i < lista->count(); ++i) {
      if (lista->itemText(i).trimmed().isEmpty()) continue;
      lista->setCurrentIndex(i);
      emit lista->activated(i);
      return;
    }
    ADD_FAILURE() << nome << " has no item";
  }

  // First start: the installation settings, the decoding tables, the
  // training body's registry data from the server, the main window.
  void primoAvvio() {
    ui->onDialog(QStringLiteral("Frm_Impostazioni"), [](QDialog& d) {
      controllo<QRadioButton>(d, "opt_Locale")->setChecked(true);
      clic(d, "cmdSfoglia");
      clic(d, "Cmd_Ok");
    });
    ui->queueOpenFile(cartella.file(QStringLiteral("QB63ZAL.mdb")));
    ui->onDialog(QStringLiteral("frmServerClient"), [](QDialog& d) {
      controllo<QRadioButton>(d, "optServer")->setChecked(true);
      clic(d, "cmdOK");
    });
    ui->onDialog(QStringLiteral("frmInstOper"), [](QDialog& d) {
      controllo<QLineEdit>(d, "TxtGrup")->setText(QStringLiteral("A"));
      controllo<QLineEdit>(d, "TxtOper")->setText(QStringLiteral("12"));
      clic(d, "CmdIns");
      clic(d, "cmdConferma");
    });
    ui->onDialog(QStringLiteral("frmConferma"), [](QDialog& d) {
      controllo<QLineEdit>(d, "txtEMail")->setText(kEmail);
      clic(d, "cmdConferma");
    });
    AvviaProgramma();
    ASSERT_TRUE(QTest::qWaitFor([] { return MainCaricata() && FormMain().isVisible(); }));
    EXPECT_EQ(righe(QStringLiteral("SELECT GrupOpe, Operatore FROM CorsiOper")), QStringList{"A|12"});
    EXPECT_GT(valore(QStringLiteral("SELECT COUNT(*) FROM Comuni")).toInt(), 0);
    EXPECT_EQ(Contesto().NumDoma, 0);
  }

  // The funded plans of the body: identity login, list of decisions, one
  // decision's data loaded.
  void scaricoPiani() {
    ui->onDialog(QStringLiteral("FrmScaricoDB"), [](QDialog& d) { clic(d, "cmdConferma"); })
        .onDialog(QStringLiteral("ListaDetermine"),
                  [](QDialog& d) {
                    auto* det = controllo<QComboBox>(d, "CmbDetermine");
                    ASSERT_EQ(det->count(), 3);
                    det->setCurrentIndex(2);
                    clic(d, "CmdScar");
                  })
        .expectBox(QStringLiteral("Corsalia"), ui::vbOK, QStringLiteral("Base Dati acquisita correttamente."));
    comando("cmdScaricoDetermine");
    EXPECT_EQ(righe(QStringLiteral("SELECT IdAttivita, TipoAttivita FROM Piani_Macrocorsi ORDER BY 1")),
              QStringList({"907001|P", "907101|M", "907102|M"}));
  }

  // A new Domanda under the downloaded plan: plan, sub-phase, registration
  // number from the server; it becomes current.
  void nuovaDomanda() {
    ui->onDialog(QStringLiteral("Seldoma"), [](QDialog& d) {
      clic(d, "cmdInserisci");
      if (d.isVisible()) clic(d, "cmdConfer");
    });
    ui->onDialog(QStringLiteral("SelPiano"), [](QDialog& d) {
      auto* piani = controllo<QListWidget>(d, "lstPiani");
      ASSERT_GT(piani->count(), 0);
      piani->setCurrentRow(piani->count() - 1);
      clic(d, "cmdSele2");
    });
    ui->onDialog(QStringLiteral("frmSottofase"), [](QDialog& d) {
      auto* fasi = controllo<QComboBox>(d, "cmbFase");
      ASSERT_GT(fasi->count(), 1);
      fasi->setCurrentIndex(1);
      clic(d, "cmdSele2");
    });
    ui->onDialog(QStringLiteral("FrmnReg"), [](QDialog& d) { clic(d, "CmdnReg"); });
    // The contact address, offered as the installation stored it.
    ui->onDialog(QStringLiteral("frmMailAggInst"), [](QDialog& d) {
      EXPECT_EQ(controllo<QLineEdit>(d, "txtEMail")->text(), kEmail);
      clic(d, "imgConferma");
    });
    ui->expectBox(QStringLiteral("Corsalia"), ui::vbOK,
                  QStringLiteral("Domanda inserita correttamente e selezionata."));
    comando("cmdSelDoma");
    ASSERT_NE(Contesto().NumDoma, 0);
    numDoma_ = Contesto().NumDoma;
    EXPECT_EQ(righe(QStringLiteral("SELECT GrupOpe, Operatore FROM Domande WHERE NumDoma = ?"), {qlonglong(numDoma_)}),
              QStringList{"A|12"});
    // The main window's strip shows it once the main window is active again.
    EXPECT_TRUE(QTest::qWaitFor([this] { return FormMain().LblNumDoma->text() == QString::number(numDoma_); }));
  }

  // The body's sites from the legal seat on, each with its contact person
  // and address stored (the checks before printing ask them of every site).
  void sedi() {
    ui->onDialog(QStringLiteral("Componen"), [](QDialog& d) {
      EXPECT_EQ(controllo<QLabel>(d, "lblComponente")->text(), QStringLiteral("1"));
      auto* avanti = controllo<QPushButton>(d, "cmdNext");
      for (int n = 0;; ++n) {
        SCOPED_TRACE(controllo<QLabel>(d, "lblComponente")->text().toStdString());
        controllo<QLineEdit>(d, "txtRiferimento")->setText(QStringLiteral("RIFERIMENTO %1").arg(n + 1));
        controllo<QLineEdit>(d, "txtPostaElettronica")
            ->setText(QStringLiteral("sede%1@cfp-vellaro.example.it").arg(n + 1));
        if (controllo<QLineEdit>(d, "txtTel")->text().isEmpty())
          controllo<QLineEdit>(d, "txtTel")->setText(QStringLiteral("0301/55500%1").arg(n));
        clic(d, "cmdSalva");
        if (!avanti->isEnabled()) break;
        avanti->click();
      }
      clic(d, "cmdEsci");
    });
    comando("cmdCompo");
    EXPECT_EQ(righe(QStringLiteral("SELECT Componente, Riferimento FROM CorsiCompo WHERE GrupOpe = 'A' AND "
                                   "Operatore = 12 AND Componente IN (1, 2) ORDER BY Componente")),
              QStringList({"1|RIFERIMENTO 1", "2|RIFERIMENTO 2"}));
  }

  // The companies of the registry downloaded through the update command,
  // then one of them chosen as interested company of the Domanda.
  void aziende() {
    ui->expectBox(QStringLiteral("Trasmissione dati"), ui::vbOK, QStringLiteral("Attivazione collegamento"))
        .expectBox(QStringLiteral("Aggiornamento Base Dati"), ui::vbYes, QStringLiteral("Continuare ?"));
    ui->onDialog(QStringLiteral("frmFlagAgg"), [](QDialog& d) {
      controllo<QRadioButton>(d, "optAziende")->setChecked(true);
      clic(d, "cmdOK");
    });
    ui->onDialog(QStringLiteral("FrmScaricoAziende"), [](QDialog& d) {
      for (const char* codice : {"2001", "2002"}) {
        controllo<QLineEdit>(d, "TxtGrup")->setText(QStringLiteral("B"));
        controllo<QLineEdit>(d, "TxtOper")->setText(QLatin1String(codice));
        clic(d, "CmdIns");
      }
      clic(d, "CmdOk");
    });
    ui->expectBox(QStringLiteral("Aggiornamento"), ui::vbOK,
                  QStringLiteral("Aggiornamento 'Aziende Committenti' effettuato con successo."));
    comando("cmdAggInst");
    EXPECT_EQ(righe(QStringLiteral("SELECT Operatore FROM Operatori WHERE GrupOpe = 'B' AND Operatore IN (2001, 2002) "
                                   "ORDER BY Operatore")),
              QStringList({"2001", "2002"}));

    ui->expectBox(QStringLiteral("Aziende interessate"), ui::vbYes, QStringLiteral("Nessuna azienda committente."));
    ui->onDialog(QStringLiteral("frmAziendeInteressate"), [this](QDialog& d) {
      auto& f = static_cast<frmAziendeInteressate&>(d);
      ui->onDialog(QStringLiteral("TabAEcoL4"), [](QDialog& t) {
        controllo<QLineEdit>(t, "txtRicComu")->setText(QStringLiteral("INGEGNERIA"));
        clic(t, "cmdCerca2");
        clic(t, "cmdSele2");
      });
      EXPECT_TRUE(QTest::qWaitFor([&] { return !f.lblCodAnagOper->text().isEmpty(); }));
      EXPECT_EQ(f.lblCodAnagOper->text(), QStringLiteral("B2001"));
      clic(d, "cmdAtecoL4");
      f.optMicro->setChecked(true);
      frmAziendeInteressate::SetTesto(f.txNumAddetti, QStringLiteral("3"));
      f.cmbTipoSoggetto->setCurrentIndex(2);
      f.txtFineEsercizio->setText(QStringLiteral("31/12"));
      f.cmbFormaGiuridica->setCurrentIndex(1);
      ui->expectBox(QStringLiteral("Salvataggio dati"), ui::vbOK,
                    QStringLiteral("Salvataggio effettuato con successo."));
      f.Pulsante(QStringLiteral("Salva"))->trigger();
      f.Pulsante(QStringLiteral("Esci"))->trigger();
    });
    // The first activation of a Domanda without companies opens the picker.
    ui->onDialog(QStringLiteral("frmElencoAziende"), [](QDialog& d) {
      // Group B in code order: the first row is B 2001.
      controllo<QRadioButton>(d, "optB")->setChecked(true);
      clic(d, "cmdConferma");
    });
    comando("cmdAzInt");
    EXPECT_EQ(righe(QStringLiteral("SELECT GrupOpeAzienda, OperatoreAzienda, DimAzienda, NumAddetti FROM "
                                   "CorsiOperAziende WHERE NumDoma = ?"),
                    {qlonglong(numDoma_)}),
              QStringList{"B|2001|Y|3"});
  }

  // One course edition at the second site under the plan's macro-course:
  // classification and trainees on tabs 0 and 1, stored by the first check
  // when its commissioning company is added on tab 2; then a partner (tab 3),
  // a delegation (tab 4) and the split of the estimate (tab 6), the whole card
  // checked and stored at the exit.
  void edizioni() {
    ui->onDialog(QStringLiteral("SelComp"), [this](QDialog& d) {
      auto* sede = controllo<QComboBox>(d, "cmbCompo");
      auto* macro = controllo<QComboBox>(d, "cmbMacro");
      ASSERT_GT(sede->count(), 2);
      ASSERT_GT(macro->count(), 1);
      sede->setCurrentIndex(2);
      macro->setCurrentIndex(1);
      ui->expectBox(QStringLiteral("Edizioni del corso"), ui::vbYes, QStringLiteral(" Nessuna edizione "));
      ui->onDialog(QStringLiteral("Corsi"), [this](QDialog& w) {
        auto& f = static_cast<Corsi&>(w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.editor().var.InInserimento; }));
        // A new edition takes its rate from its course's funded spend; the
        // trial's courses carry the rate a saved edition shows, so the
        // estimate reads the same before and after the save.
        EXPECT_EQ(f.testo(QStringLiteral("txt11A1")), QStringLiteral("13,30"));
        // The classification cascades: each list is filled by the choice above it.
        for (const char* lista : {"cmbAsse", "cmbMisura", "cmbAzione", "cmbCert"}) scegliPrimo(w, lista);
        f.impostaTesto(QStringLiteral("txtNumAll"), QStringLiteral("3"));
        ui->expectBox(QStringLiteral("Inserimento Corso"), ui::vbOK, QStringLiteral("PRIME VERIFICHE OK"));
        ui->onDialog(QStringLiteral("frmAC"), [](QDialog& a) {
          auto* azienda = controllo<QComboBox>(a, "cmbAzienda");
          const int i = azienda->findText(QStringLiteral("B 2001"), Qt::MatchStartsWith);
          ASSERT_GE(i, 0);
          azienda->setCurrentIndex(i);
          emit azienda->activated(i);
          auto* componente = controllo<QComboBox>(a, "cmbComponente");
          ASSERT_GT(componente->count(), 1);
          componente->setCurrentIndex(1);
          emit componente->activated(1);
          controllo<QLineEdit>(a, "txtNumAll")->setText(QStringLiteral("3"));
          clic(a, "cmdConfTesto");
        });
        clic(w, "cmdAziendeAgg");
        // A partner on tab 3, once the edition says it has partners.
        f.SSTab1->setCurrentIndex(3);
        controllo<QRadioButton>(w, "OptPartner(0)")->click();
        ui->onDialog(QStringLiteral("FrmPartner"), [](QDialog& d) {
          auto& p = static_cast<FrmPartner&>(d);
          p.impostaTesto(p.txtDenominazione, QStringLiteral("CONSORZIO FORMAZIONE DI VALLE"));
          p.impostaTesto(p.txtCodFiscale, QStringLiteral("01234560012"));
          p.txtAttivitaSvolta->setPlainText(QStringLiteral("DOCENZA"));
          clic(d, "cmdSalva");
        });
        clic(w, "CmdInsPartner");
        // A delegated activity on tab 4: the edition's list of cost
        // sub-items comes with the Si, a double click marks the first that
        // may be delegated, and the two texts say what and why.
        f.SSTab1->setCurrentIndex(4);
        controllo<QRadioButton>(w, "OptDelega(0)")->click();
        auto* voci = controllo<GrigliaCorso>(w, "GrdSottoVociSpesa");
        ASSERT_GT(voci->Righe(), 0);
        bool segnata = false;
        for (int riga = 0; riga < voci->Righe() && !segnata; ++riga) {
          const QPoint punto = voci->visualRect(voci->model()->index(riga, 10)).center();
          QTest::mouseClick(voci->viewport(), Qt::LeftButton, {}, punto);
          QTest::mouseDClick(voci->viewport(), Qt::LeftButton, {}, punto);
          segnata = voci->TestoCorrente(10) == QLatin1String("SI");
        }
        ASSERT_TRUE(segnata);
        controllo<QPlainTextEdit>(w, "txtDelegaDescrizione")->setPlainText(QStringLiteral("ANALISI DEI FABBISOGNI"));
        controllo<QPlainTextEdit>(w, "txtDelegaMotivazioni")->setPlainText(QStringLiteral("COMPETENZE SPECIFICHE"));
        // The cost estimate comes from the macro-course's parameters; its
        // split by item is typed on tab 6, after the edition's first store.
        // The exit asks to save what is not stored yet, and Yes stores it.
        f.SSTab1->setCurrentIndex(5);
        SalvaFoto(w, QStringLiteral("Corsi-Preventivo-NuovaEdizione"));
        f.SSTab1->setCurrentIndex(6);
        for (auto [voce, percento] : {std::pair{"txt70P", "10"}, {"txt71P", "70"}, {"txt72P", "10"}, {"txt73P", "10"}})
          f.impostaTesto(QLatin1String(voce), QLatin1String(percento));
        EXPECT_EQ(f.testo(QStringLiteral("lblTotDettaglioP")), QStringLiteral("100"));
        ui->expectBox(QStringLiteral("Edizioni del corso"), ui::vbYes, QStringLiteral("Salvare le modifiche ?"));
        clic(w, "cmdEsci");
      });
      clic(d, "cmdConfer");
      if (d.isVisible()) clic(d, "cmdAnnul");
    });
    comando("cmdCorsi");
    EXPECT_EQ(righe(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = ?"), {qlonglong(numDoma_)}),
              QStringList{"1"});
    EXPECT_EQ(righe(QStringLiteral("SELECT GrupOpeAzienda, OperatoreAzienda, NumAll FROM CorsiPropAziende "
                                   "WHERE NumDoma = ?"),
                    {qlonglong(numDoma_)}),
              QStringList{"B|2001|3"});
    EXPECT_EQ(righe(QStringLiteral("SELECT Denominazione FROM CorsiPartner WHERE NumDoma = ?"), {qlonglong(numDoma_)}),
              QStringList{"CONSORZIO FORMAZIONE DI VALLE"});
    EXPECT_EQ(righe(QStringLiteral("SELECT Param70P, Param71P, Param72P, Param73P, Param74P FROM CorsiProp "
                                   "WHERE NumDoma = ?"),
                    {qlonglong(numDoma_)}),
              QStringList{"10|70|10|10|0"});

    // Opened again and left as it is, the stored edition asks nothing.
    ui->onDialog(QStringLiteral("SelComp"), [this](QDialog& d) {
      controllo<QComboBox>(d, "cmbCompo")->setCurrentIndex(2);
      controllo<QComboBox>(d, "cmbMacro")->setCurrentIndex(1);
      ui->onDialog(QStringLiteral("Corsi"), [](QDialog& w) {
        auto& f = static_cast<Corsi&>(w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.editor().var.PrimaAttivazione; }));
        ASSERT_FALSE(f.editor().var.NessunaEdizione);
        clic(w, "cmdEsci");
      });
      clic(d, "cmdConfer");
      if (d.isVisible()) clic(d, "cmdAnnul");
    });
    comando("cmdCorsi");
  }

  // The summary with the attachment checklist.
  void allegati() {
    ui->onDialog(QStringLiteral("frmRiepDomanda"), [](QDialog& d) {
      auto& r = static_cast<frmRiepDomanda&>(d);
      r.chk[0]->setChecked(true);
      r.chk[1]->setChecked(true);
      clic(d, "cmdConferma");
    });
    comando("cmdAllega");
    EXPECT_EQ(righe(QStringLiteral("SELECT Allega_1, Allega_2 FROM Domande WHERE NumDoma = ?"), {qlonglong(numDoma_)}),
              QStringList{"-1|-1"});
  }

  // The PDF of the Domanda the last print left in the program folder.
  QString pdfDomanda() const {
    const QStringList trovati =
        QDir(cartella.path()).entryList({QStringLiteral("QB63ZAL-*Domanda%1.pdf").arg(numDoma_)}, QDir::Files);
    return trovati.size() == 1 ? cartella.file(trovati.front()) : QString();
  }

  // The draft: the checks before printing pass, both print dialogs, the PDF.
  void bozza() {
    ui->onDialog(QStringLiteral("SelBozza"), [](QDialog&) {});
    ui->onDialog(QStringLiteral("StBozza"), [](QDialog& d) {
      EXPECT_EQ(controllo<QLabel>(d, "lblTipoStampa")->text(), QStringLiteral("STAMPA DELLA BOZZA DELLA DOMANDA."));
      clic(d, "cmdSt");
      clic(d, "cmdAnnSt");
    });
    ui->onDialog(QStringLiteral("ViewStam"), [](QDialog&) {});
    ui->expectBox(QStringLiteral("Compilazione File di stampa"));
    comando("cmdStBozza");
    controllaPdf(QStringLiteral("BOZZA"));
  }

  // The emergency draft, offered by the print dialog under the "DEBUG"
  // switch, drawn on the printer (here its PDF file).
  void bozzaEmergenza() {
    LeggiRigaComando(QStringLiteral("DEBUG"));
    OpzioniBozzaEmergenza().SoloPdf = true;
    const QString pdf = cartella.file(QStringLiteral("BozzaEmergenza-%1.pdf").arg(numDoma_));
    ui->onDialog(QStringLiteral("SelBozza"), [](QDialog&) {});
    ui->onDialog(QStringLiteral("StBozza"), [this, pdf](QDialog& d) {
      ui->expectBox(QStringLiteral("Stampa Bozza"), ui::vbYes, QStringLiteral("Confermare?"))
          .expectBox(QStringLiteral("Stampa Bozza"), ui::vbOK, QStringLiteral("E' stato creato il file "));
      clic(d, "cmdPreinterBozza");
      clic(d, "cmdAnnSt");
    });
    comando("cmdStBozza");
    LeggiRigaComando(QString());
    OpzioniBozzaEmergenza().SoloPdf = false;
    ASSERT_TRUE(QFile::exists(pdf));
    const QStringList pagine = testoPagine(pdf);
    ASSERT_FALSE(pagine.isEmpty());
    // The same sheets as the template draft, in the same order.
    const QStringList attese = {
        QStringLiteral("Alla "),
        QStringLiteral("ALLEGA la seguente documentazione"),
        QStringLiteral("SEZIONE 1 – SCHEDA DI IDENTIFICAZIONE DELLA SEDE OPERATIVA"),
        QStringLiteral("SEZIONE 1 – SCHEDA DI IDENTIFICAZIONE DELLA SEDE OPERATIVA"),
        QStringLiteral("SEZIONE 1 – SCHEDA DI IDENTIFICAZIONE DELLA SEDE OPERATIVA"),
        QStringLiteral("SEZIONE 1 – SCHEDA DI IDENTIFICAZIONE DELLA SEDE OPERATIVA"),
        QStringLiteral("SEZIONE 1 BIS - SCHEDA DI IDENTIFICAZIONE DEL COMMITTENTE"),
        QStringLiteral("SEZIONE 2 - CARATTERISTICHE DELL’EDIZIONE DEL CORSO"),
        QStringLiteral("SEZIONE 2 - CARATTERISTICHE DELL’EDIZIONE DEL CORSO"),
        QStringLiteral("SEZIONE 2 - CARATTERISTICHE DELL’EDIZIONE DEL CORSO"),
        QStringLiteral("SEZIONE 2 - CARATTERISTICHE DELL’EDIZIONE DEL CORSO"),
    };
    ASSERT_EQ(pagine.size(), attese.size());
    for (int i = 0; i < pagine.size(); ++i) {
      SCOPED_TRACE(i);
      const QString testo = pagine[i].simplified();
      EXPECT_TRUE(testo.startsWith(QStringLiteral("Numero domanda %1 ").arg(numDoma_))) << testo.left(80).toStdString();
      EXPECT_TRUE(testo.contains(attese[i])) << testo.left(200).toStdString();
    }
  }

  // The pages in their order: cover, attachments, one page per site of the
  // body, one per commissioning company, four for the edition; each with the
  // Domanda's number and the print's mark in its heading.
  void controllaPdf(const QString& marchio) {
    const QString pdf = pdfDomanda();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(infoPdf(pdf).value(QStringLiteral("Pages")), QStringLiteral("11"));
    const QStringList pagine = testoPagine(pdf);
    const QStringList attese = {
        QStringLiteral("Alla REGIONE BORVALLE"),
        QStringLiteral("DOCUMENTAZIONE ALLEGATA"),
        QStringLiteral("SEZIONE 1 – SCHEDA DI IDENTIFICAZIONE DELLA SEDE OPERATIVA"),
        QStringLiteral("SEZIONE 1 – SCHEDA DI IDENTIFICAZIONE DELLA SEDE OPERATIVA"),
        QStringLiteral("SEZIONE 1 – SCHEDA DI IDENTIFICAZIONE DELLA SEDE OPERATIVA"),
        QStringLiteral("SEZIONE 1 – SCHEDA DI IDENTIFICAZIONE DELLA SEDE OPERATIVA"),
        QStringLiteral("SEZIONE 1 BIS - SCHEDA DI IDENTIFICAZIONE DEL COMMITTENTE"),
        QStringLiteral("SEZIONE 2 - CARATTERISTICHE DELL’EDIZIONE DEL CORSO"),
        QStringLiteral("DATI ANAGRAFICI RIFERITI AI SOGGETTI PARTNER"),
        QStringLiteral("DELEGA A TERZI DI PARTE DELL’ATTIVITÀ"),
        QStringLiteral("PREVENTIVO DI SPESA DELL’EDIZIONE DEL CORSO"),
    };
    ASSERT_EQ(pagine.size(), attese.size());
    const QString intestazione = QStringLiteral("Domanda n. %1 del ").arg(numDoma_);
    for (int i = 0; i < pagine.size(); ++i) {
      SCOPED_TRACE(i);
      const QString testo = pagine[i].simplified();
      EXPECT_TRUE(testo.startsWith(intestazione)) << testo.left(80).toStdString();
      EXPECT_TRUE(testo.left(80).contains(marchio)) << testo.left(80).toStdString();
      EXPECT_TRUE(testo.contains(attese[i])) << testo.left(200).toStdString();
    }
    EXPECT_TRUE(pagine[8].contains(QStringLiteral("CONSORZIO FORMAZIONE DI VALLE")));
    EXPECT_TRUE(pagine[9].contains(QStringLiteral("ANALISI DEI FABBISOGNI")));
    // The sites in their order, the legal seat first.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pagine[2 + i].contains(QStringLiteral("RIFERIMENTO %1").arg(i + 1))) << i;
  }

  // The final print from the sending window, which locks the Domanda; the
  // saved copy of the transmission file after the version check; the upload.
  void invio() {
    ui->onDialog(QStringLiteral("Invia"), [](QDialog& d) { clic(d, "cmdConf"); });
    ui->onDialog(QStringLiteral("Trasmis"), [this](QDialog& t) {
      ui->onDialog(QStringLiteral("SelBozza"), [](QDialog&) {});
      ui->onDialog(QStringLiteral("StBozza"), [](QDialog& d) {
        clic(d, "cmdSt");
        clic(d, "cmdAnnSt");
      });
      ui->onDialog(QStringLiteral("ViewStam"), [](QDialog&) {});
      ui->expectBox(QStringLiteral("Compilazione File di stampa"));
      clic(t, "cmdStampa");
      EXPECT_TRUE(Contesto().DomandaStampata);
      controllaPdf(QStringLiteral("ORIGINALE"));

      ui->expectBox(QStringLiteral("Controllo Versione"), ui::vbYes, QStringLiteral("Procedere?"))
          .expectBox(QStringLiteral("Controllo Versione"), ui::vbOK, QStringLiteral("abilitata alla trasmissione"));
      ui->onDialog(QStringLiteral("frmMailAggInst"), [](QDialog& d) { clic(d, "imgConferma"); });
      ui->expectBox(QStringLiteral("Copia dei dati effettuata."));
      clic(t, "cmdSalva");

      ui->expectBox(QStringLiteral("Trasmissione dati"), ui::vbOK, QStringLiteral("Attivazione collegamento"));
      ui->onDialog(QStringLiteral("frmInet"), [this](QDialog& f) {
        ui->expectBox(QStringLiteral("TRASMISSIONE TERMINATA"), ui::vbOK,
                      QStringLiteral("Trasmissione completata con successo"));
        // The sender's address comes into the box as it gets the focus.
        auto* mittente = controllo<QLineEdit>(f, "txFrom");
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        controllo<QPushButton>(f, "Cmd_Esci")->setFocus(Qt::TabFocusReason);
        mittente->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(mittente->text(), kEmail);
        clic(f, "Cmd_Send");
      });
      clic(t, "cmdSend");
      if (t.isVisible()) clic(t, "cmdEsci");
    });
    comando("cmdInvia1");
    EXPECT_EQ(righe(QStringLiteral("SELECT DomandaStampata, DomandaTrasmessa FROM Domande WHERE NumDoma = ?"),
                    {qlonglong(numDoma_)}),
              QStringList{"-1|-1"});
    // The file went once the server confirmed; its saved copy stays.
    const QString nome = QStringLiteral("QB63ZAL_%1.A12").arg(numDoma_);
    EXPECT_FALSE(cartella.exists(nome));
    ASSERT_TRUE(cartella.exists(QStringLiteral("TrasmissioniQB63ZAL/") + nome));
    controllaFileTrasmissione(cartella.read(QStringLiteral("TrasmissioniQB63ZAL/") + nome));
    EXPECT_TRUE(server_->ultima(QStringLiteral("allegati_fp_upload")).contains(QStringLiteral("CORPO ") + nome))
        << server_->ultima(QStringLiteral("allegati_fp_upload")).left(300).toStdString();
  }

  // The transmission file's records: CR LF lines, the letters in their order
  // (header, Domanda, one site record per site, the company, the edition and
  // its company, partner, delegation and delegated item), the Domanda's number
  // in each, and the closing line.
  void controllaFileTrasmissione(const QByteArray& file) {
    ASSERT_TRUE(file.endsWith("#Z#,#EOF#\r\n"));
    QList<QByteArray> righe = file.split('\n');
    righe.removeLast();  // after the last line end
    QString lettere;
    for (const QByteArray& riga : righe) {
      ASSERT_TRUE(riga.endsWith('\r')) << riga.toStdString();
      lettere += QLatin1Char(riga.at(1));
    }
    EXPECT_EQ(lettere, QStringLiteral("ZACCCCDEFGHIZ"));
    const QByteArray numero = "#" + QByteArray::number(qlonglong(numDoma_)) + "#";
    for (qsizetype i = 0; i + 1 < righe.size(); ++i) EXPECT_TRUE(righe[i].contains(numero)) << i;
    EXPECT_TRUE(righe[1].contains("#" + kEmail.toLatin1() + "#"));
    EXPECT_TRUE(righe[2].contains("#RIFERIMENTO 1#"));
    EXPECT_TRUE(righe[9].contains("#01234560012#")) << righe[9].toStdString();
    EXPECT_TRUE(file.contains("#ANALISI DEI FABBISOGNI#"));
    // The split typed after the edition's first store: before the file's
    // date, the amount and training share of items a) to e), at 10, 70, 10,
    // 10 and 0 per cent of the edition's total.
    const QList<QByteArray> e = righe[7].chopped(1).split(',');
    ASSERT_GT(e.size(), 11);
    auto importo = [&](int i) { return e[e.size() - 11 + i].mid(1).chopped(1).toDouble(); };
    EXPECT_GT(importo(0), 0.0) << righe[7].toStdString();
    EXPECT_NEAR(importo(2), 7 * importo(0), 0.011);
    EXPECT_NEAR(importo(4), importo(0), 0.011);
    EXPECT_NEAR(importo(6), importo(0), 0.011);
    EXPECT_EQ(importo(8), 0.0);
  }

  // The editions summary from the Domanda's summary, as text and workbook.
  void esportazioni() {
    ui->expectBox(QStringLiteral("Riepilogo dati della Proposta"), ui::vbOK,
                  QStringLiteral("Domanda già stampata in definitivo"));
    ui->onDialog(QStringLiteral("frmRiepDomanda"), [this](QDialog& r) {
      ui->onDialog(QStringLiteral("frmRiepEdizioni"), [this](QDialog& e) {
        for (const char* pulsante : {"cmdExportTXT", "cmdExportXLS"}) {
          ui->expectBox(QString(), ui::vbYes, QStringLiteral("Procedere?"))
              .expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbOK, QStringLiteral("stato creato il file"));
          clic(e, pulsante);
        }
        clic(e, "cmdConferma");
      });
      clic(r, "cmdRiepilogoCorsi");
      clic(r, "cmdConferma");
    });
    comando("cmdAllega");
    const QString txt = QStringLiteral("Export_888_dom%1.TXT").arg(numDoma_);
    ASSERT_TRUE(cartella.exists(txt));
    const QList<QByteArray> righeTxt = cartella.read(txt).split('\n');
    ASSERT_GE(righeTxt.size(), 2);
    EXPECT_TRUE(righeTxt[0].startsWith("NumDoma\t"));
    EXPECT_TRUE(righeTxt[1].startsWith(QByteArray::number(qlonglong(numDoma_)) + "\t"));
    const QString xls = cartella.file(QStringLiteral("Export_888_dom%1.xls").arg(numDoma_));
    const auto voci = ziparchive::Elenco(xls);
    ASSERT_TRUE(voci.has_value()) << "an Office Open XML workbook";
    EXPECT_TRUE(std::any_of(voci->begin(), voci->end(),
                            [](const auto& v) { return v.nome == QLatin1String("xl/worksheets/sheet1.xml"); }));
  }

  // A backup to a zip archive, a row lost, the restore from the same archive.
  void salvataggioERipristino() {
    const QString archivio = cartella.file(QStringLiteral("salvataggio.zip"));
    comando("cmdBackup");
    QWidget* f = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmBackup") && w->isVisible()) f = w;
      return f != nullptr;
    }));
    ui->queueSaveFile(archivio);
    clic(*f, "cmdSfogliaBak");
    ui->expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbOK, QStringLiteral("Backup eseguito con successo."));
    clic(*f, "cmdConfermaBak");
    ASSERT_TRUE(QFile::exists(archivio));

    // While the window is open the database is closed: a row lost meanwhile
    // (another copy of the file, a mistake) is what the restore brings back.
    {
      auto base = db::Connection::open(cartella.file(QStringLiteral("QB63ZAL.mdb")),
                                       QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive);
      base->execute(QStringLiteral("DELETE FROM CorsiPropAziende"));
    }
    controllo<QTabWidget>(*f, "SSTab1")->setCurrentIndex(1);
    EXPECT_EQ(controllo<QLineEdit>(*f, "txtFileZip")->text(), archivio);
    controllo<QRadioButton>(*f, "optSost")->setChecked(true);
    ui->expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbOK, QStringLiteral("Recupero eseguito con successo"));
    clic(*f, "cmdConfermaZip");
    f->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return BaseDatiAperta(); }));
    EXPECT_EQ(righe(QStringLiteral("SELECT GrupOpeAzienda, OperatoreAzienda, NumAll FROM CorsiPropAziende "
                                   "WHERE NumDoma = ?"),
                    {qlonglong(numDoma_)}),
              QStringList{"B|2001|3"});
    EXPECT_EQ(righe(QStringLiteral("SELECT DomandaStampata, DomandaTrasmessa FROM Domande WHERE NumDoma = ?"),
                    {qlonglong(numDoma_)}),
              QStringList{"-1|-1"});
    EXPECT_EQ(righe(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = ?"), {qlonglong(numDoma_)}),
              QStringList{"1"});
  }

  long numDoma_ = 0;
};

TEST_F(ViaggioTest, DallaCartellaVuotaAllInvioAccettatoEPoiEsportazioniESalvataggio) {
  ASSERT_NO_FATAL_FAILURE(primoAvvio());
  ASSERT_NO_FATAL_FAILURE(scaricoPiani());
  ASSERT_NO_FATAL_FAILURE(nuovaDomanda());
  ASSERT_NO_FATAL_FAILURE(sedi());
  ASSERT_NO_FATAL_FAILURE(aziende());
  ASSERT_NO_FATAL_FAILURE(edizioni());
  ASSERT_NO_FATAL_FAILURE(allegati());
  ASSERT_NO_FATAL_FAILURE(bozza());
  ASSERT_NO_FATAL_FAILURE(bozzaEmergenza());
  ASSERT_NO_FATAL_FAILURE(invio());
  ASSERT_NO_FATAL_FAILURE(esportazioni());
  ASSERT_NO_FATAL_FAILURE(salvataggioERipristino());
}

}  // namespace

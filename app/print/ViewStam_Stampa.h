#pragma once
// One print run of the print window ViewStam, without the window: the run
// procedures, the page frame every page runs in, and the pages. The window
// (ViewStam.h) only shows what the run tells it through FinestraStampa.
//
// Data come from the saved queries of the Domanda through bound SQL; a page
// gets its row from the run, as the run's recordsets stood on it.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/print/clsCreaPDF.h"
#include "platform/db/Db.h"

class FinestraStampa {
 public:
  virtual ~FinestraStampa() = default;
  // lblPag: the number of the page being compiled, repainted at once.
  virtual void MostraPagina(const QString& testo) = 0;
  // The PDF is being made: lblPagina hidden, lblPag says so, aligned as asked.
  virtual void MostraCreazionePDF(bool centrato) = 0;
  virtual void Chiudi() = 0;
};

// How a page's handler reacts to a failing step.
struct PoliticaPagina {
  enum class ParolaPersa { Interrompi, Esci, Messaggio };
  ParolaPersa su91 = ParolaPersa::Messaggio;  // 91 and 462: the word processor is gone
  bool nullInSilenzio = false;                // 94 passed over without a message
  bool ricollega3709 = false;                 // 3709: re-attach the commands and run the step again
  bool riprovaInDebug = false;                // under "DEBUG": a trace box, then the step once more
};

// How a stopped run ends: thrown by the page frame as soon as the run is
// stopped (at the start of the page that finds the stop flag set, or by a
// page that sets it), it leaves every run procedure at once and is caught by
// the activation alone: no further step, no PDF, nothing shown.
struct StampaFermata {};

class StampaInCorso {
 public:
  explicit StampaInCorso(FinestraStampa* finestra = nullptr);
  ~StampaInCorso();

  // Load: the date and version of the run; the title line Label4.
  void Form_Load();
  QString TestoLabel4() const;
  // The whole run: protocol, word processor, the print type's pages, PDF.
  void Form_Activate();
  // Cancel: drops the word processor, closes the window and stops the run at
  // its next step: no further page, no box for the pages it cut short, no PDF.
  void cmAnnStamp_Click();

  // Pending window events, let run once at the start of every page (where a
  // cancel acts). Tests replace it to press cancel at a chosen page.
  std::function<void()> CediEventi;

  short ContaPagine = 0;
  // The run's stop flag: set by "Annulla", and by the cover and attachments
  // pages when the word processor is gone. A stopped run goes no further
  // (StampaFermata).
  bool StampaInterrotta = false;
  QString DataStampa;
  QString VersioneStampa;
  QString ProtocolloPiano;
  clsCreaPDF& GeneratorePDF();

  void StampaDomanda(const QString& TipoModello);
  void StampaCorsiSede(const QString& TipoModello, const std::vector<db::Row>& edizioni);
  void StampaCorso(const QString& TipoModello);
  void StampaProvaVUOTA();

  // The pages; each saves page file ContaPagine.
  void StampaCopertina(const std::optional<db::Row>& domanda);
  void StampaCopertinaProva();
  void StampaAllegaTotali(const std::optional<db::Row>& domanda);
  void StampaSezione1Sede(const db::Row& sede);
  void StampaSchedaImpresa(const std::optional<db::Row>& azienda);
  void StampaSchedaCorso(const db::Row& edizione);
  void StampaPartner(const db::Row& edizione, const QString& Corso);
  void StampaDelega(const db::Row& edizione, const QString& Corso);
  void StampaPreventivo(const db::Row& edizione, const QString& Corso);

  void CompilaIntestazione(const QString& TipoStampa);

  FinestraStampa* finestra() const { return finestra_; }

 private:
  // The four pages of one edition.
  void StampaEdizione(const db::Row& edizione, const QString& Corso);
  void CreaPDF(const QString& nomeFile, bool centrato, const QString& titolo);
  // The run is over: the window closes, and the screen shows it gone, before
  // the box that ends the run.
  void ChiudiFinestra();
  FinestraStampa* finestra_;
  std::unique_ptr<clsCreaPDF> generatore_;
};

// The file names of the print types, in the program folder.
QString NomePdfDomanda();
QString NomePdfCorso(const QString& Corso);
QString NomePdfProva();

// A field value as text for the print: Null gives "", a text itself, a
// number its digits with "." and a leading blank when not negative.
QString CampoTesto(const QVariant& valore);

// The two addressees' postal addresses on the cover letters.
extern const char* const kIndirizzoRegione;
extern const char* const kIndirizzoCittaMetropolitana;

#pragma once
// The window Corsi, "Sezione 2 - Caratteristiche dell'edizione del corso":
// the frame of the course-edition editor. It holds the header Frame2, the
// tab control SSTab1 (tabs 0 to 10) and the twelve toolbar buttons, builds
// tabs 0 and 1 (Corsi_Scheda0.cpp, Corsi_Scheda1.cpp) and forwards every
// event to the logic of EditorEdizioni, for which it is the view of its
// controls and the window.
//
// Extending the window (the tabs of the estimate and of the child lists):
// a file of its own registers, once at start, a function that receives each
// new window (RegistraEstensioneCorsi). That function
//  - fills `pagina(i)` (tabs 2 to 10) with its frames and controls, each
//    with its objectName: load, store and validation find them by name
//    through CampiEdizione, so it writes no load or store code;
//  - adds reactions: `collegaCambio(name, fn)` runs fn whenever the
//    control's text, value or selection changes, by the user or by code
//    (also when code sets the value it already has);
//  - registers the load's named steps with `registraAzione` ("GrdPartner",
//    "GrdSottoVociSpesa", "dgAziende", "CalcolaCorrispettivo",
//    "ArrotondaPercFormaz", "CaricaParametriSpesa", the list fillers
//    "IniAsse" ... "IniCmbFinalita", "txtMotivCorso.Largo"/".Stretto");
//  - sets `editor().caricaParametriSpesa` and `editor().calcolaCorrispettivo`,
//    and calls `editor().SetModificato()` / `editor().InserisciCorso()` from
//    its handlers as the child lists require.
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/course/EditorEdizioni.h"
#include "app/course/VistaEdizione.h"
#include "app/foundation/Finestra.h"

class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class Corsi : public Finestra, public VistaEdizione, public FinestraCorsi {
  Q_OBJECT
 public:
  explicit Corsi(QWidget* parent = nullptr);
  ~Corsi() override;

  EditorEdizioni& editor() { return *editor_; }
  QWidget* pagina(int indice) const;
  void registraAzione(const QString& nome, std::function<void()> azione);
  void collegaCambio(const QString& nome, std::function<void()> reazione);
  // The control of that objectName (nullptr when the window has none).
  QWidget* controllo(const QString& nome) const;

  // The window's load; false when the user gave up in its error box.
  bool Form_Load();
  void SSTab1_Click(int scheda);

  // VistaEdizione over the widgets.
  QString testo(const QString& nome) const override;
  void impostaTesto(const QString& nome, const QString& testo) override;
  int valore(const QString& nome) const override;
  void impostaValore(const QString& nome, int valore) override;
  bool abilitato(const QString& nome) const override;
  bool visibile(const QString& nome) const override;
  void mostra(const QString& nome, bool vis) override;
  void nessunaVoce(const QString& nome, bool unaVoceVuota) override;
  void fuoco(const QString& nome) override;
  void scheda(int indice) override;
  void azione(const QString& nome) override;

  // FinestraCorsi.
  void chiudi() override;
  void mostraElenco() override;
  void ridisegna() override;

  QGroupBox* Frame2;
  QTabWidget* SSTab1;
  QPushButton *cmdFirst, *cmdPrevious, *cmdNext, *cmdLast, *cmdVai, *cmdAiuto, *cmdInserisci, *cmdDuplica, *cmdStampa,
      *cmdElimina, *cmdSalva, *cmdEsci;

 protected:
  void Form_Activate() override;
  // No close box, and Esc does nothing: the only way out is cmdEsci.
  bool RichiestaChiusura() override { return false; }
  void abilitaControllo(const QString& nome, bool acceso) override;

 private:
  void creaIntestazione();
  void creaBarra();
  void reagisci(const QString& nome);
  void collegaSegnali(QWidget* w);

  std::unique_ptr<EditorEdizioni> editor_;
  QHash<QString, std::function<void()>> azioni_;
  QHash<QString, std::vector<std::function<void()>>> reazioni_;
  std::vector<QWidget*> pagine_;
  mutable QHash<QString, QPointer<QWidget>> trovati_;
  int reazioniInCorso_ = 0;
};

// The builders of tabs 0 and 1 (their own files).
void CreaSchedaSez21(Corsi& f, QWidget* pagina);
void CreaSchedaSez21Bis(Corsi& f, QWidget* pagina);
// The estimate (tab 5) and its split (tab 6), each in its own file.
void CreaSchedaPreventivo(Corsi& f, QWidget* pagina);
void CreaSchedaRipartizione(Corsi& f, QWidget* pagina);
// The fillers of the classification lists and their cascade (Corsi_Liste.cpp).
void InstallaListeCorsi(Corsi& f);
// Tabs 7 to 10, the programme change (Corsi_Scheda7.cpp .. Corsi_Scheda10.cpp).
void CreaSchedaMotivazione(Corsi& f, QWidget* pagina);
void CreaSchedaArgomenti(Corsi& f, QWidget* pagina);
void CreaSchedaStrumentiAggiuntivi(Corsi& f, QWidget* pagina);
void CreaSchedaLocali(Corsi& f, QWidget* pagina);
// The long texts' boxes and view buttons, found by name once every tab is
// built (Corsi_TestiLunghi.cpp); the duplication button (Corsi_Duplica.cpp).
void InstallaTestiLunghi(Corsi& f);
void cmdDuplica_Click(Corsi& f);
// Hands a box's text to the window Testo and, in "READWRITE", takes it back.
void MostraTesto(Corsi& f, const QString& box, const QString& titolo, short righe);

using EstensioneCorsi = std::function<void(Corsi&)>;
// Registers a builder that every new window Corsi runs after tabs 0 and 1.
void RegistraEstensioneCorsi(EstensioneCorsi estensione);

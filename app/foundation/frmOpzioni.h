#pragma once
// The options window: the installation settings of the settings file (type and
// database path; a change ends the program, to take effect at the next start)
// and the per-user settings (contact e-mail, mail server for the help desk,
// hover effects of the main window's labels).
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/foundation/Finestra.h"
#include "app/foundation/clsFileINI.h"

// Host names of the maker's two mail servers.
inline constexpr const char* kServerPostaConsigliato = "smtp.kvrborvalle.it";
inline constexpr const char* kServerPostaInterno = "smtp-int.kvrborvalle.it";

class frmOpzioni : public Finestra {
  Q_OBJECT
 public:
  explicit frmOpzioni(QWidget* parent = nullptr);

  QGroupBox* Frame1;
  QCheckBox* ckSottolinea;
  QCheckBox* ckAumenta;
  QCheckBox* ckCambia;
  QGroupBox* fRete;
  QLabel* Label2;
  QLineEdit* txtEMail;
  QLabel* Label3;
  QRadioButton* optServKVR;
  QRadioButton* optServKVRINT;
  QRadioButton* optMioServ;
  QLineEdit* txtMioServ;
  QGroupBox* fInstallazione;
  QRadioButton* optLocale;
  QRadioButton* optMultiutenza;
  QLabel* Label1;
  QLineEdit* txtDatabase;
  QPushButton* cmdSfoglia;
  QLabel* lblUltimoAgg;
  QPushButton* cmdSalva;
  QPushButton* cmdAnnulla;

  bool OpzioniModificate = false;
  bool InstallazioneModificata = false;

  // The save: installation keys, e-mail, mail server, hover options, then
  // either the restart message and the end of the program, or the window closes.
  void SalvaOpzioni();

 protected:
  bool RichiestaChiusura() override;

 private:
  void Form_Load();
  void cmdAnnulla_Click();
  // The question of "Annulla" after a change: true lets the window close
  // unsaved; Yes saves, and the save closes the window when it completes.
  bool UscitaConsentita();
  void cmdSfoglia_Click();
  clsFileINI ini_;
};

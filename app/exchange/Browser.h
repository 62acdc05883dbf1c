#pragma once
// "Richiesta Assistenza": describes the workstation, packs the database into
// an archive in the program folder and opens the help desk's request page,
// its fields filled in, in the system's web browser. One shared window,
// shown without waiting.
#include "app/foundation/Finestra.h"

class QLabel;
class QPushButton;
class QTextBrowser;

class Browser : public Finestra {
  Q_OBJECT
 public:
  explicit Browser(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;
  QPushButton* Command2;
  QPushButton* Command1;
  QWidget* Shape1;
  QTextBrowser* WebBrowser1;

  QString SistemaOperativo;
  QString VersioneBrowser;
  // The archive and the query of the last request.
  QString PercorsoZipAssistenza;
  QString QueryAssistenza;

  void Form_Load();
  void Command2_Click();

 protected:
  void resizeEvent(QResizeEvent* e) override;
};

// Shows the shared window, loading it when it is not (the main window's
// help-desk button, after its notice).
void ApriBrowser(QWidget* parent);

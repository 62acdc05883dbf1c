#pragma once
// Help, log viewer and text-file reading shared by the windows.
//
// The help file named by [Help] FILEHELP is an HTML index page; each topic is a
// page beside it named after its context number ("15000.htm"). The help viewer
// is a window of the program that opens on a topic and returns at once.
#include <QString>
#include <QWidget>

class QTextBrowser;

class VisualizzatoreAiuto : public QWidget {
  Q_OBJECT
 public:
  explicit VisualizzatoreAiuto(QWidget* parent = nullptr);
  // Shows the topic's page, or the index when the topic has no page.
  void apri(const QString& fileHelp, int argomento);
  int argomento() const { return argomento_; }
  QString pagina() const { return pagina_; }
  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
  int argomento_ = 0;
  QString pagina_;
};

// The page that shows a topic of a help file: "<folder of the file>/<topic>.htm"
// when it exists, the help file itself otherwise.
QString PaginaAiuto(const QString& fileHelp, int argomento);

// Opens the viewer on the topic of the given help file and returns at once.
void ApriAiuto(const QString& fileHelp, int argomento);
// The viewer, when it has been opened (nullptr otherwise).
VisualizzatoreAiuto* AiutoAperto();
void ChiudiAiuto();

// Opens the program's help file (the installation's FileHelp) at the topic, or shows
// "File di Aiuto non presente".
void MostraAiuto(int argomento);

// Shows a text file in the program's viewer and returns when it is closed; a
// failure is told with the advice to open the file later by hand.
void VisLog(const QString& percorso);

// The file name, a line feed, then every line of the program folder's file,
// each followed by a line feed. A missing file throws the runtime's error 53.
QString LeggiFileTesto(const QString& nomeFile);

#include "app/foundation/Aiuto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Schermo.h"
#include "platform/text/Cp1252.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

namespace {
// Guarded: a viewer that belongs to a modal window may go with it.
QPointer<VisualizzatoreAiuto> g_aiuto;
}  // namespace

VisualizzatoreAiuto::VisualizzatoreAiuto(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("VisualizzatoreAiuto"));
  setWindowTitle(QStringLiteral("Aiuto"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("browser"));
  // Links between the help pages stay inside the viewer; others go to the system.
  browser_->setOpenExternalLinks(false);
  browser_->setOpenLinks(true);
  l->addWidget(browser_);
  resize(640, 520);
}

void VisualizzatoreAiuto::apri(const QString& fileHelp, int argomento) {
  argomento_ = argomento;
  pagina_ = PaginaAiuto(fileHelp, argomento);
  browser_->setSearchPaths({QFileInfo(fileHelp).absolutePath()});
  browser_->setSource(QUrl::fromLocalFile(QFileInfo(pagina_).absoluteFilePath()));
}

QString PaginaAiuto(const QString& fileHelp, int argomento) {
  QFileInfo f(fileHelp);
  QString argomentoPagina = f.absoluteDir().filePath(QString::number(argomento) + QStringLiteral(".htm"));
  return QFileInfo(argomentoPagina).isFile() ? argomentoPagina : fileHelp;
}

namespace {

// A modal window blocks every window but its own: the viewer opened from one
// becomes a window of it, so that it shows on top and can be scrolled and
// closed, and goes back to standing alone when that window closes.
class LegameModale : public QObject {
 public:
  LegameModale(QWidget* modale, VisualizzatoreAiuto* aiuto) : QObject(aiuto), aiuto_(aiuto) {
    modale->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* osservato, QEvent* e) override {
    if (e->type() == QEvent::Hide && aiuto_->parentWidget() == osservato) {
      osservato->removeEventFilter(this);
      const bool visibile = aiuto_->isVisible();
      const QPoint dove = aiuto_->pos();
      aiuto_->setParent(nullptr, Qt::Window);
      aiuto_->move(dove);
      // Standing alone again, it is shown as it was, without the keyboard:
      // that goes back to the window the modal one was opened from.
      aiuto_->setAttribute(Qt::WA_ShowWithoutActivating);
      if (visibile) aiuto_->show();
      aiuto_->setAttribute(Qt::WA_ShowWithoutActivating, false);
      deleteLater();
    }
    return false;
  }

 private:
  VisualizzatoreAiuto* aiuto_;
};

// Beside the window that asked, where the screen has room for it, so that
// both can be read; over it otherwise.
void AccantoA(QWidget& aiuto, const QWidget& finestra) {
  const QScreen* schermo = finestra.screen();
  if (!schermo) return;
  const QRect libero = schermo->availableGeometry();
  const QRect accanto = finestra.frameGeometry();
  const int larghezza = aiuto.frameGeometry().width();
  if (accanto.right() + 1 + larghezza <= libero.right() + 1)
    aiuto.move(accanto.right() + 1, accanto.top());
  else if (accanto.left() - larghezza >= libero.left())
    aiuto.move(accanto.left() - larghezza, accanto.top());
}

}  // namespace

void ApriAiuto(const QString& fileHelp, int argomento) {
  if (!g_aiuto) g_aiuto = new VisualizzatoreAiuto;
  QWidget* modale = QApplication::activeModalWidget();
  const bool sopraModale = modale && modale != g_aiuto && g_aiuto->parentWidget() != modale;
  if (sopraModale) {
    g_aiuto->hide();
    g_aiuto->setParent(modale, Qt::Window);
    new LegameModale(modale, g_aiuto);
  }
  g_aiuto->apri(fileHelp, argomento);
  g_aiuto->show();
  if (sopraModale) AccantoA(*g_aiuto, *modale);
  AdattaAlloSchermo(*g_aiuto);
  g_aiuto->raise();
  g_aiuto->activateWindow();
}

VisualizzatoreAiuto* AiutoAperto() { return g_aiuto; }

void ChiudiAiuto() {
  delete g_aiuto.data();
  g_aiuto = nullptr;
}

void MostraAiuto(int argomento) {
  const QString& fileHelp = Installazione().FileHelp;
  if (!fileHelp.isEmpty() && QFileInfo(fileHelp).isFile())
    ApriAiuto(fileHelp, argomento);
  else
    ui::MsgBox(QStringLiteral("File di Aiuto non presente"), ui::vbInformation, QStringLiteral("Aiuto"));
}

void VisLog(const QString& percorso) {
  const QString crlf = QStringLiteral("\r\n");
  long numero = 0;
  QString descrizione;
  try {
    if (!QFileInfo(percorso).isFile()) vb::raise(53);
    ui::ShowTextFile(percorso, QFileInfo(percorso).fileName());
    return;
  } catch (const VbError& e) {
    numero = e.number;
    descrizione = e.description;
  }
  ui::MsgBox(QStringLiteral("VisLog - ") + QString::number(numero) + QStringLiteral(" - ") + descrizione + crlf +
                 QStringLiteral("Impossibile visualizzare il file di log.") + crlf + crlf +
                 QStringLiteral("Sarà possibile visualizzarlo in un secondo tempo ") +
                 QStringLiteral("entrando in Gestione Risorse, cliccando con il tasto destro del mouse ") +
                 QStringLiteral("sul file ") + percorso +
                 QStringLiteral(", selezionando Apri con... e NotePad dall'elenco ") +
                 QStringLiteral("che comparirà a video."),
             ui::vbCritical, QStringLiteral("QB63ZAL"));
}

QString LeggiFileTesto(const QString& nomeFile) {
  QString risultato = nomeFile + QLatin1Char('\n');
  QFile f(QDir(Installazione().AppPath).filePath(nomeFile));
  if (!f.open(QIODevice::ReadOnly)) vb::raise(53);
  const QString testo = cp1252::decode(f.readAll());
  // A line ends at a carriage return, a line feed or both (CR LF); an end at
  // the very end of the file starts no further line.
  QString riga;
  for (qsizetype i = 0; i < testo.size(); ++i) {
    const QChar c = testo.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      risultato += riga + QLatin1Char('\n');
      riga.clear();
      if (c == QLatin1Char('\r') && i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('\n')) ++i;
    } else {
      riga += c;
    }
  }
  if (!riga.isEmpty()) risultato += riga + QLatin1Char('\n');
  return risultato;
}

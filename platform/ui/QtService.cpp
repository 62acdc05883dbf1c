#include "platform/ui/QtService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdlib>

#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"
#include "platform/ui/TextToCopy.h"

namespace ui {
namespace {

// The window a box or a dialog of the service belongs to: the one the user
// works in, or, while the user works in another application (the box at the
// end of a long piece of work), the modal window the user left, which the
// box then stays above and comes up over when the user is back.
QWidget* ownerWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  return QApplication::activeModalWidget();
}

struct ButtonSpec {
  QMessageBox::StandardButton button;
  int answer;
};

QList<ButtonSpec> buttonsOf(int buttons) {
  switch (buttons) {
    case vbOKCancel:
      return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
      return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
      return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
      return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
      return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    case vbCancelTryAgainContinue:
      // Qt has no Continue button: Ignore stands in for it with its own text.
      return {{QMessageBox::Cancel, vbCancel}, {QMessageBox::Retry, vbTryAgain}, {QMessageBox::Ignore, vbContinue}};
    default:
      return {{QMessageBox::Ok, vbOK}};
  }
}

QMessageBox::Icon iconOf(int icon) {
  switch (icon) {
    case vbCritical:
      return QMessageBox::Critical;
    case vbQuestion:
      return QMessageBox::Question;
    case vbExclamation:
      return QMessageBox::Warning;
    case vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// Swallows Esc and the close box of a box that has neither Cancel nor a
// single button.
class EscapeBlocker : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
    return QObject::eventFilter(watched, event);
  }
};

// The text to copy of a box, in a read-only box of its own under the box's
// text, above its buttons; it takes the focus from the default button, which
// Enter still presses. False when the box is not laid out as expected.
bool addTextToCopy(QMessageBox& box, const QString& text) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* buttons = box.findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"));
  const int labelAt = grid && label ? grid->indexOf(label) : -1;
  const int buttonsAt = grid && buttons ? grid->indexOf(buttons) : -1;
  if (labelAt < 0 || buttonsAt < 0) return false;
  int row, column, rows, columns, buttonsRow, buttonsColumn, buttonsRows, buttonsColumns;
  grid->getItemPosition(labelAt, &row, &column, &rows, &columns);
  grid->getItemPosition(buttonsAt, &buttonsRow, &buttonsColumn, &buttonsRows, &buttonsColumns);
  auto* field = new QLineEdit(&box);
  field->setObjectName(QStringLiteral("textToCopy"));
  // Wide enough for an address to show whole, within reason.
  const int width = field->fontMetrics().horizontalAdvance(text) + 4 * field->fontMetrics().averageCharWidth();
  field->setMinimumWidth(qMin(width, 640));
  grid->removeWidget(buttons);
  grid->addWidget(field, buttonsRow, column, 1, columns);
  grid->addWidget(buttons, buttonsRow + 1, buttonsColumn, buttonsRows, buttonsColumns);
  ShowToCopy(*field, text);
  return true;
}

}  // namespace

namespace {

// Texts of the standard dialogs that Qt's own Italian catalogue lacks (the
// kinds the file chooser shows for folders and drives).
class MissingTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    if (qstrcmp(source, "Folder") == 0) return QStringLiteral("Cartella");
    if (qstrcmp(source, "Drive") == 0) return QStringLiteral("Unità");
    if (qstrcmp(source, "File") == 0) return QStringLiteral("File");
    if (qstrcmp(source, "%1 File") == 0) return QStringLiteral("File %1");
    return {};
  }
};

// The sizes and dates of the file chooser, which its model writes by the
// machine's locale, written by the program's own.
class ItalianFileDetails : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (files && role == Qt::DisplayRole && (index.column() == 1 || index.column() == 3)) {
      const QModelIndex source = mapToSource(index);
      if (index.column() == 3) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
      if (!files->isDir(source)) return QLocale().formattedDataSize(files->size(source));
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// The file chooser, Qt's own in every environment (a native one would speak
// the machine's language), large enough that its columns show whole.
QString chooseFile(QFileDialog::AcceptMode mode, const QString& title, const QString& filter, const QString& start) {
  QFileDialog dlg(ownerWindow(), title, start, filter);
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(mode);
  dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dlg.setViewMode(QFileDialog::Detail);
  dlg.setProxyModel(new ItalianFileDetails(&dlg));
  if (auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = view->header();
    for (int c = 1; c < header->count(); ++c) header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  }
  dlg.resize(860, 520);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().constFirst();
}

}  // namespace

bool installItalianTexts() {
  static QTranslator* translator = nullptr;
  if (translator) return true;
  // Dates, numbers and the names the standard dialogs show follow Italian
  // rules too, not the machine's.
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  QCoreApplication::installTranslator(new MissingTexts(QCoreApplication::instance()));
  auto* t = new QTranslator(QCoreApplication::instance());
  if (!t->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  translator = t;
  return true;
}

int QtService::messageBox(const MessageBoxCall& call) {
  QMessageBox box(iconOf(call.icon()), call.title, call.text, QMessageBox::NoButton, ownerWindow());
  const auto specs = buttonsOf(call.buttons());
  QMessageBox::StandardButtons all;
  for (const auto& s : specs) all |= s.button;
  box.setStandardButtons(all);
  if (call.buttons() == vbCancelTryAgainContinue) {
    box.button(QMessageBox::Retry)->setText(QStringLiteral("Riprova"));
    box.button(QMessageBox::Ignore)->setText(QStringLiteral("Continua"));
  }
  const int def = qBound(0, call.defaultButton() - 1, int(specs.size()) - 1);
  box.setDefaultButton(specs[def].button);
  if (!call.toCopy.isEmpty() && !addTextToCopy(box, call.toCopy))
    box.setText(call.text + QStringLiteral("\n\n") + call.toCopy);
  // The close box answers Cancel where there is one, else the only button.
  const bool hasCancel = std::any_of(specs.begin(), specs.end(), [](auto& s) { return s.answer == vbCancel; });
  box.setEscapeButton(hasCancel ? QMessageBox::Cancel : (specs.size() == 1 ? specs[0].button : QMessageBox::NoButton));
  // Without one, Qt would pick "No" or "Interrompi" for Esc and the close
  // box by itself; the question must be answered with one of its buttons.
  EscapeBlocker blocker;
  if (!hasCancel && specs.size() > 1) box.installEventFilter(&blocker);
  const bool restore = waitCursor_;
  if (restore) QApplication::restoreOverrideCursor();
  box.exec();
  if (restore) QApplication::setOverrideCursor(Qt::WaitCursor);
  auto* clicked = box.clickedButton();
  for (const auto& s : specs)
    if (clicked == box.button(s.button)) return s.answer;
  return hasCancel ? vbCancel : specs[def].answer;
}

void QtService::endProgram(int code) {
  releaseAtEnd();
  std::exit(code);
}

void QtService::setWaitCursor(bool on) {
  if (on == waitCursor_) return;
  waitCursor_ = on;
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void QtService::beep() { QApplication::beep(); }

bool QtService::openUrl(const QString& urlOrPath) {
  QUrl url(urlOrPath);
  if (url.scheme().size() <= 1) url = QUrl::fromLocalFile(QFileInfo(urlOrPath).absoluteFilePath());
  return QDesktopServices::openUrl(url);
}

void QtService::showTextFile(const QString& path, const QString& title) {
  QStringList lines;
  textfile::readAllLines(path, lines);
  QDialog dlg(ownerWindow());
  dlg.setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
  auto* edit = new QPlainTextEdit(&dlg);
  edit->setReadOnly(true);
  edit->setPlainText(lines.join('\n'));
  auto* close = new QPushButton(QStringLiteral("Chiudi"), &dlg);
  QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dlg);
  layout->addWidget(edit);
  layout->addWidget(close, 0, Qt::AlignRight);
  dlg.resize(720, 480);
  dlg.exec();
}

std::optional<QString> QtService::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  bool ok = false;
  QString s = QInputDialog::getText(ownerWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
  if (!ok) return std::nullopt;
  return s;
}

QString QtService::chooseOpenFile(const QString& title, const QString& filter, const QString& initialFolder) {
  return chooseFile(QFileDialog::AcceptOpen, title, filter, initialFolder);
}

QString QtService::chooseSaveFile(const QString& title, const QString& filter, const QString& initialPath) {
  return chooseFile(QFileDialog::AcceptSave, title, filter, initialPath);
}

QDateTime QtService::now() { return QDateTime::currentDateTime(); }

void QtService::processEvents() { QApplication::processEvents(); }

int QtService::execDialog(QDialog& dialog) { return dialog.exec(); }

void QtService::printerSetup() {
  // A cancelled setup changes nothing; a confirmed one stays with the printer.
  QPageSetupDialog dialogo(&Printer());
  dialogo.exec();
}

}  // namespace ui

#pragma once
// One constituent text box of a control, single-line (QLineEdit) or
// multi-line (QPlainTextEdit):
// - every typed character first goes out as KeyPress with its Windows-1252
//   code (Backspace 8, Enter 13, Ctrl+letter 1 to 26); the box then takes the
//   code the handler left (0 drops the key; a changed code inserts its
//   character). Text an input method composes goes through KeyPress too.
//   Keys with no character (arrows, Delete, Shift+Insert) and the context
//   menu's paste reach the box unfiltered; drops and the middle
//   button's paste of the X11 selection are refused;
// - Changed fires only when the text really changes, so that two boxes that
//   copy their text into each other stop after one round;
// - the text reads with CR LF line ends in both kinds of box;
// - the length limit is only kept here for the key filter: text set by code or
//   pasted is never cut.
#include <QObject>
#include <QString>

#include "platform/ui/KeyAscii.h"

class QInputMethodEvent;
class QKeyEvent;
class QWidget;
class QLineEdit;
class QPlainTextEdit;

namespace controls {

class TextBox : public QObject {
  Q_OBJECT
 public:
  TextBox(QLineEdit* box, QObject* parent);
  TextBox(QPlainTextEdit* box, QObject* parent);

  QWidget* widget() const { return widget_; }
  bool isMultiLine() const { return multi_ != nullptr; }

  QString text() const;
  void setText(const QString& text);

  bool enabled() const;
  void setEnabled(bool on);
  bool locked() const;
  void setLocked(bool on);
  // 0: no limit. A negative value raises the runtime's "invalid property value".
  int maxLength() const { return maxLength_; }
  void setMaxLength(int n);
  // An OLE colour (0x00BBGGRR or a system colour); an invalid one raises 380.
  quint32 backColor() const { return backColor_; }
  void setBackColor(quint32 ole);
  // 0 left, 1 right, 2 centre; anything else raises 380.
  int alignment() const { return alignment_; }
  void setAlignment(int a);
  // Position of the caret (start of the selection) in the CR LF text.
  int selStart() const;
  void setSelStart(int pos);
  // Shown or hidden among its siblings, whether or not the window is shown.
  bool shown() const;
  void setShown(bool on);

 signals:
  void changed();
  void clicked();
  void keyDown(short& keyCode, short& shift);
  void keyPress(short& keyAscii);
  void mouseMove(short& button, short& shift, float& x, float& y);
  // The box lost the input focus to another control of its window (not to a
  // message box, a menu or another window).
  void lostFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void init();
  QString widgetText() const;
  void onWidgetTextChanged();
  bool handleKey(QKeyEvent* e);
  bool handleInputMethod(QInputMethodEvent* e);
  void insertCharacter(const QString& ch);

  QWidget* widget_ = nullptr;
  QLineEdit* single_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  QString lastText_;
  int maxLength_ = 0;
  quint32 backColor_ = 0x80000005;
  int alignment_ = 0;
};

// The character codes a key press gives (empty for keys that type nothing).
using ui::keyAsciiOf;
// The virtual-key code and the shift state (1 Shift, 2 Ctrl, 4 Alt) of a key.
int keyCodeOf(const QKeyEvent& e);
int shiftStateOf(Qt::KeyboardModifiers m);

}  // namespace controls

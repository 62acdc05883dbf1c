#include "platform/ui/TextToCopy.h"

#include <QLineEdit>
#include <QTextEdit>

namespace ui {

void ShowToCopy(QTextEdit& box, const QString& text) {
  box.setReadOnly(true);
  box.setPlainText(text);
  // Read-only, a text box selects with the mouse only.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.selectAll();
  box.setFocus();
}

void ShowToCopy(QLineEdit& box, const QString& text) {
  box.setReadOnly(true);
  box.setText(text);
  box.selectAll();
  box.setFocus();
}

}  // namespace ui

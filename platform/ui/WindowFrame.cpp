#include "platform/ui/WindowFrame.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdint>

#include "platform/ui/X11.h"

namespace ui {
namespace {

// The Motif hints: which of their fields count, the functions offered, the
// decorations drawn (then two fields this program leaves at 0). The title is
// asked for with the border: a manager that reads a border alone as "no title
// bar" would otherwise show the caption nowhere and leave the window movable
// only by its own key and pointer combinations.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;

void tellTheManager(QWidget& window) {
  xcb_connection_t* c = x11::Connection();
  if (!c || !window.windowHandle()) return;
  const xcb_atom_t atom = x11::Atom(c, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return;
  const std::uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, kFunctionMove,
                                  kDecorationBorder | kDecorationTitle, 0, 0};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom, atom, 32, 5, hints);
  xcb_flush(c);
}

// Qt writes the window's hints when it makes its system window, for functions
// only (which some managers take no button away for): they are written over
// at each showing, after the system window exists and before it is mapped,
// which is when a manager reads them.
class WithoutControlBox : public QObject {
 public:
  explicit WithoutControlBox(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) tellTheManager(*static_cast<QWidget*>(o));
    return false;
  }
};

}  // namespace

void FrameWithoutControlBox(QWidget& window) {
  window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  for (QObject* child : window.children())
    if (dynamic_cast<WithoutControlBox*>(child)) return;
  new WithoutControlBox(window);
}

}  // namespace ui

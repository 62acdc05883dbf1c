#pragma once
// Which window of the program holds the keyboard when one of its windows
// closes, or when the window manager activates a window that takes no input.
// The window manager decides the activation; these only ask it.
#include <functional>

class QEvent;
class QWidget;

namespace ui {

// From now on, whenever a window of the program closes while the program
// holds the keyboard (the window closing, a window opened over it, or no
// window at all had it), the window the user goes back to asks for the
// activation: the topmost modal window still shown, otherwise the window the
// closed one was opened from. The window manager gives it back by itself as a
// rule, but a window that closes before the manager has answered the close
// of a message box over it leaves it giving the activation to a window that
// is gone, and then to none: the keys typed next would reach no window. The
// request follows the close, so the manager meets it after both, whatever
// the order of its answers. Once per application; later calls do nothing.
void ReturnActivationOnClose();

// For the changeEvent of a window that stays disabled while the user works
// in another: a disabled window takes no click, yet the window manager
// activates it when the user clicks it, and the keys typed next would reach
// no window. When `e` tells that `window` became active while disabled,
// `giveBack` runs from the event loop, once the manager is done, if the
// window is still active and disabled then; it activates the window the user
// works in.
void GiveBackActivation(QWidget& window, QEvent* e, std::function<void()> giveBack);

}  // namespace ui

#pragma once
// A key-filtering text box created by its class name through the control
// registry, loaded from the layout the window keeps for it. The windows read
// and write only its Text.
#include <QString>

class QWidget;
namespace controls {
class Control;
}

struct LayoutQuillmark {
  int TipoInserimento = 0;
  int MaxLength = 0;
  int Alignment = 0;
  bool Locked = false;
};

// Raises the runtime's error 429 when the class is not registered.
controls::Control* CreaQuillmark(QWidget* parent, const QString& nome, const LayoutQuillmark& layout);
QString TestoQuillmark(controls::Control* c);
void SetTestoQuillmark(controls::Control* c, const QString& testo);

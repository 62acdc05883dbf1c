#pragma once
// The word processor of a print run: it opens one template at a time as the
// active document, and closes it without saving. A run owns one; a cancel
// drops it, and every later call through a dropped one raises 91.
#include <QString>
#include <memory>

#include "platform/print/Documento.h"

namespace print {

class Word {
 public:
  // Opens a template as the active document (53 when it is missing).
  void Open(const QString& percorso);
  // The active document; 4248 when none is open.
  Documento& ActiveDocument();
  bool HaDocumento() const { return attivo_ != nullptr; }
  // Closes the active document without saving; with none open, nothing.
  void Close() { attivo_.reset(); }
  bool Visible = false;

 private:
  std::unique_ptr<Documento> attivo_;
};

// The run's word processor, or 91 when it has been dropped.
Word& richiedi(Word* w);

}  // namespace print

#pragma once
// The word processor of a print run: it opens one template at a time as the
// active document, and closes it without saving. A run owns one; a cancel
// drops it, and every later call through a dropped one raises 91. A word
// processor whose process has ended (killed, crashed) raises 462 at every
// later call.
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
  // Its process has ended: the document open with it is gone too.
  void Termina() {
    attivo_.reset();
    terminato_ = true;
  }
  bool Terminato() const { return terminato_; }

 private:
  friend Word& richiedi(Word* w);
  std::unique_ptr<Documento> attivo_;
  bool terminato_ = false;
};

// The run's word processor, or 91 when it has been dropped, 462 when its
// process has ended.
Word& richiedi(Word* w);

}  // namespace print

/*
 * Creates the key-filtering box through the control registry, loads its layout from a property
 * bag, and reads or writes its text by dispatch id.
 */
#include "app/parties/CasellaQuillmark.h"

#include <QWidget>

#include "platform/controls/Control.h"
#include "platform/controls/PropertyBag.h"
#include "platform/controls/Registry.h"

namespace {
constexpr controls::DispId kText = 0x6803000B;
}

controls::Control* CreaQuillmark(QWidget* parent, const QString& nome, const LayoutQuillmark& layout) {
  controls::Control* c = controls::createControl(QStringLiteral("Quillpack.Quillmark"), parent);
  controls::PropertyBag bag;
  bag.set(QStringLiteral("Font"), parent->font());
  bag.set(QStringLiteral("TipoInserimento"), layout.TipoInserimento);
  // A MaxLength of 0 or less means that no limit was asked for, so the property is left out of the
  // bag.
  if (layout.MaxLength > 0) bag.set(QStringLiteral("MaxLength"), layout.MaxLength);
  bag.set(QStringLiteral("Alignment"), layout.Alignment);
  bag.set(QStringLiteral("Locked"), layout.Locked);
  c->load(bag);
  c->widget()->setObjectName(nome);
  return c;
}

QString TestoQuillmark(controls::Control* c) { return c->getProperty(kText).toString(); }

void SetTestoQuillmark(controls::Control* c, const QString& testo) { c->putProperty(kText, testo); }

/*
 * Keeps a single-line and a multi-line box stacked in the same place, with one shown at a time,
 * and presents them to the host as one control. Setters write to both boxes and then announce the
 * property, so a getter can read just one of them. Typing in either box is copied to the other
 * before the host hears of it. Fonts take a separate path: a shared font object holds the value
 * and applyFont pushes it to both boxes. Loading bypasses the setters and fills each box straight
 * from the property bag.
 */
#include "controls/duskline/Duskline.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/controls/OleColor.h"
#include "platform/controls/PropertyBag.h"
#include "platform/controls/Shape.h"
#include "platform/controls/StdFont.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/VbValue.h"
#include "platform/text/VbError.h"

using namespace controls;

namespace {
// Raised by the constructor and lowered by the destructor; the library's unload check answers yes
// only at zero.
int g_live = 0;

// The host gives the control its size when it places or loads it; until then
// it has the size of a one-line box.
constexpr double kDesignWidth = 2400, kDesignHeight = 390;
// Serves as the starting back colour and as the default in both readBox and save, which must stay
// the same.
constexpr quint32 kWhite = 0xFFFFFF;
// Visual Basic's "Object required" error, raised when a value given as a font is not one.
constexpr long kObjectRequired = 424;
}  // namespace

// Creates the shadow before the boxes, because Qt stacks later children above earlier ones. The
// event wiring and the member table come last, as they use the boxes and the font object.
Duskline::Duskline(QWidget* parent) : ControlBase(QStringLiteral("Duskline"), kDesignWidth, kDesignHeight, parent) {
  ++g_live;
  setObjectName(QStringLiteral("Duskline"));
  shape_ = new Shape(olecolor::fromRgb(128, 128, 128), this);
  shape_->setObjectName(QStringLiteral("ShpOmbra"));
  // The shadow has the size of the boxes, 2320 by 310 twips, but lies 80 further right and down.
  // The boxes cover the rest of it, so an 80-twip strip shows at the right and bottom.
  place(shape_, QRectF(80, 80, kDesignWidth - 80, kDesignHeight - 80));

  txtEdit_ = new QLineEdit(this);
  txtEdit_->setObjectName(QStringLiteral("txt"));
  txtMEdit_ = new QPlainTextEdit(this);
  txtMEdit_->setObjectName(QStringLiteral("TxtM"));
  // The control starts single-line. The hidden state of this box is what get_Multiline reports, so
  // there is no separate flag to keep in step.
  txtMEdit_->hide();
  setFocusProxy(txtEdit_);
  place(txtEdit_, QRectF(0, 0, kDesignWidth - 80, kDesignHeight - 80));
  place(txtMEdit_, QRectF(0, 0, kDesignWidth - 80, kDesignHeight - 80));

  box_ = new TextBox(txtEdit_, this);
  boxM_ = new TextBox(txtMEdit_, this);
  box_->setBackColor(kWhite);
  boxM_->setBackColor(kWhite);

  boxFont_ = new StdFont(this);
  // Copied before the connection is made, so this first value cannot set off applyFont.
  boxFont_->assignQuietly(txtEdit_->font());
  connect(boxFont_, &StdFont::FontChanged, this, &Duskline::applyFont);

  // Both boxes get the same handlers, each knowing its partner. The lambdas capture named copies
  // (box = box) because capturing a structured binding directly is not allowed before C++20.
  for (auto [box, other] : {std::pair{box_, boxM_}, std::pair{boxM_, box_}}) {
    // The partner is updated before the event goes out. get_Text reads the single-line box, so a
    // host asking for Text inside Change would otherwise see the old text after typing in the
    // multi-line one.
    connect(box, &TextBox::changed, this, [this, box = box, other = other] {
      other->setText(box->text());
      QVariantList none;
      RaiseEvent(DISPID_Change, QStringLiteral("Change"), none);
      emit Change();
    });
    connect(box, &TextBox::clicked, this, [this] {
      QVariantList none;
      RaiseEvent(DISPID_Click, QStringLiteral("Click"), none);
      emit Click();
    });
    // The host may change the key: the late-bound handler works on the list, whose values are read
    // back into the references, and slots of the signal then receive those same references.
    connect(box, &TextBox::keyDown, this, [this](short& keyCode, short& shift) {
      QVariantList a{int(keyCode), int(shift)};
      RaiseEvent(DISPID_KeyDown, QStringLiteral("KeyDown"), a);
      keyCode = short(a.value(0).toInt());
      shift = short(a.value(1).toInt());
      emit KeyDown(keyCode, shift);
    });
    // The host sees the key first, and the length limit is then tested on the code the host left.
    // Codes below 32, such as Backspace, are not held back by the limit, and a limit of 0 means
    // none.
    connect(box, &TextBox::keyPress, this, [this, box = box](short& keyAscii) {
      QVariantList a{int(keyAscii)};
      RaiseEvent(DISPID_KeyPress, QStringLiteral("KeyPress"), a);
      keyAscii = short(a.value(0).toInt());
      emit KeyPress(keyAscii);
      // The box's own length limit: a character that would make the text
      // longer than the limit is not taken.
      if (keyAscii >= 32 && box->maxLength() > 0) {
        // A typed character replaces the selection, so selected characters do not count. With a
        // limit of 5 and "ABCDE" in the box, a key is dropped when nothing is selected (5 >= 5)
        // but taken when two characters are (3 < 5).
        const int selected =
            box == box_ ? int(txtEdit_->selectedText().size()) : int(txtMEdit_->textCursor().selectedText().size());
        if (box->text().size() - selected >= box->maxLength()) keyAscii = 0;
      }
    });
    connect(box, &TextBox::mouseMove, this, [this](short& button, short& shift, float& x, float& y) {
      QVariantList a{int(button), int(shift), x, y};
      RaiseEvent(DISPID_MouseMove, QStringLiteral("MouseMove"), a);
      emit MouseMove(button, shift, x, y);
    });
  }

  // Late-bound access goes through this table. Each setter converts the host's variant and calls
  // the same put_ method that C++ callers use, so both routes have the same effects. The empty
  // last slot is the place for a callable method.
  addMember({DISPID_Multiline,
             "Multiline",
             [this] { return QVariant(get_Multiline()); },
             [this](const QVariant& v) { put_Multiline(vbvalue::toBool(v)); },
             {}});
  addMember({DISPID_Enabled,
             "Enabled",
             [this] { return QVariant(get_Enabled()); },
             [this](const QVariant& v) { put_Enabled(vbvalue::toBool(v)); },
             {}});
  addMember({DISPID_Text,
             "Text",
             [this] { return QVariant(get_Text()); },
             [this](const QVariant& v) { put_Text(vbvalue::toString(v)); },
             {}});
  addMember({DISPID_Locked,
             "Locked",
             [this] { return QVariant(get_Locked()); },
             [this](const QVariant& v) { put_Locked(vbvalue::toBool(v)); },
             {}});
  addMember({DISPID_MaxLength,
             "MaxLength",
             [this] { return QVariant(int(get_MaxLength())); },
             [this](const QVariant& v) { put_MaxLength(vbvalue::toInt16(v)); },
             {}});
  addMember({DISPID_FontBold,
             "FontBold",
             [this] { return QVariant(get_FontBold()); },
             [this](const QVariant& v) { put_FontBold(vbvalue::toBool(v)); },
             {}});
  // Hands out the font object itself, not a copy. A host that changes one of its attributes
  // reaches the boxes through FontChanged.
  addMember({DISPID_Font,
             "Font",
             [this] { return QVariant::fromValue<QObject*>(boxFont_); },
             [this](const QVariant& v) { putref_Font(v); },
             {}});
  addMember({DISPID_BackColor,
             "BackColor",
             [this] { return QVariant(get_BackColor()); },
             [this](const QVariant& v) { put_BackColor(vbvalue::toColour(v)); },
             {}});
  addMember({DISPID_Alignment,
             "Alignment",
             [this] { return QVariant(int(get_Alignment())); },
             [this](const QVariant& v) { put_Alignment(vbvalue::toInt16(v)); },
             {}});
}

Duskline::~Duskline() { --g_live; }
int Duskline::liveInstances() { return g_live; }

bool Duskline::get_Multiline() const { return boxM_->shown(); }
// Swaps which box is shown. No text is moved, since both boxes already hold it, but the focus
// proxy must follow or focus given to the control would go to the hidden box.
void Duskline::put_Multiline(bool v) {
  boxM_->setShown(v);
  box_->setShown(!v);
  setFocusProxy(v ? static_cast<QWidget*>(txtMEdit_) : static_cast<QWidget*>(txtEdit_));
  PropertyChanged(QStringLiteral("Multiline"));
}

bool Duskline::get_Enabled() const { return box_->enabled(); }
void Duskline::put_Enabled(bool v) {
  box_->setEnabled(v);
  boxM_->setEnabled(v);
  PropertyChanged(QStringLiteral("Enabled"));
}

QString Duskline::get_Text() const { return box_->text(); }
void Duskline::put_Text(const QString& v) {
  boxM_->setText(v);
  box_->setText(v);
  PropertyChanged(QStringLiteral("Text"));
}

bool Duskline::get_Locked() const { return box_->locked(); }
void Duskline::put_Locked(bool v) {
  box_->setLocked(v);
  boxM_->setLocked(v);
  PropertyChanged(QStringLiteral("Locked"));
}

qint16 Duskline::get_MaxLength() const { return qint16(box_->maxLength()); }
void Duskline::put_MaxLength(qint16 v) {
  box_->setMaxLength(v);
  boxM_->setMaxLength(v);
  PropertyChanged(QStringLiteral("MaxLength"));
}

bool Duskline::get_FontBold() const { return txtEdit_->font().bold(); }
// Changes only the font object; the boxes follow through FontChanged and applyFont. The getter
// reads the result from the single-line box.
void Duskline::put_FontBold(bool v) {
  boxFont_->setBold(v);
  PropertyChanged(QStringLiteral("FontBold"));
}

// The check comes before any change, so a rejected value leaves the old font in place. The new
// font is taken over quietly and then applied by the direct call to applyFont.
void Duskline::putref_Font(const QVariant& font) {
  const auto f = fontOf(font);
  if (!f) vb::raise(kObjectRequired);
  boxFont_->assignQuietly(*f);
  applyFont();
  PropertyChanged(QStringLiteral("Font"));
}

void Duskline::applyFont() {
  const QFont f = boxFont_->toQFont();
  txtMEdit_->setFont(f);
  txtEdit_->setFont(f);
}

qint32 Duskline::get_BackColor() const { return qint32(box_->backColor()); }
void Duskline::put_BackColor(quint32 v) {
  box_->setBackColor(v);
  boxM_->setBackColor(v);
  PropertyChanged(QStringLiteral("BackColor"));
}

qint16 Duskline::get_Alignment() const { return qint16(boxM_->alignment()); }
void Duskline::put_Alignment(qint16 v) {
  box_->setAlignment(v);
  boxM_->setAlignment(v);
  PropertyChanged(QStringLiteral("Alignment"));
}

// Holds the control to at least 240 by 390 twips. A pass that has to correct a size returns at
// once without laying out: at 100 by 200 the width is set first and the height is not looked at in
// that pass.
void Duskline::resizeControl() {
  if (extentWidth() < 240) {
    setWidthTwips(240);
    return;
  }
  if (extentHeight() < 390) {
    setHeightTwips(390);
    return;
  }
  const float w = float(extentWidth()) - 80.0f, h = float(extentHeight()) - 80.0f;
  // Only the sizes change: the boxes stay at (0, 0) and the shadow at (80, 80).
  place(txtEdit_, QRectF(twipsGeometry(txtEdit_).topLeft(), QSizeF(w, h)));
  // Both boxes always get the same rectangle, so switching Multiline needs no new layout.
  place(txtMEdit_, QRectF(twipsGeometry(txtMEdit_).topLeft(), QSizeF(w, h)));
  place(shape_, QRectF(twipsGeometry(shape_).topLeft(), QSizeF(w, h)));
}

void Duskline::initNew() {
  // The control has no initialisation of its own: a new instance keeps the
  // state its constituents were created in.
}

// Puts the stored properties on one box; load calls it once for each. The defaults stand in for
// entries missing from the bag and must match those in save.
void Duskline::readBox(TextBox& box, const PropertyBag& bag) {
  const bool multi = vbvalue::toBool(bag.ReadProperty("Multiline", false));
  // The two calls take opposite values from the same entry, which leaves exactly one box shown.
  box.setShown(&box == boxM_ ? multi : !multi);
  box.setEnabled(vbvalue::toBool(bag.ReadProperty("Enabled", true)));
  QFont f = box.widget()->font();
  f.setBold(vbvalue::toBool(bag.ReadProperty("FontBold", false)));
  box.widget()->setFont(f);
  // The Font entry is applied after FontBold and replaces the whole font, so its weight is the one
  // that stays. Without an entry the host's ambient font is used.
  const auto stored = fontOf(bag.ReadProperty("Font", ambientFont()));
  if (!stored) vb::raise(kObjectRequired);
  box.widget()->setFont(*stored);
  box.setText(vbvalue::toString(bag.ReadProperty("Text", QString(""))));
  box.setLocked(vbvalue::toBool(bag.ReadProperty("Locked", false)));
  box.setBackColor(vbvalue::toColour(bag.ReadProperty("BackColor", qint32(kWhite))));
  box.setAlignment(vbvalue::toInt16(bag.ReadProperty("Alignment", 0)));
  box.setMaxLength(vbvalue::toInt32(bag.ReadProperty("MaxLength", 0)));
}

// The setters are not used, so no PropertyChanged is sent for loaded values, and the focus proxy
// that put_Multiline would have moved has to be set here.
void Duskline::load(const PropertyBag& bag) {
  readBox(*box_, bag);
  readBox(*boxM_, bag);
  setFocusProxy(boxM_->shown() ? static_cast<QWidget*>(txtMEdit_) : static_cast<QWidget*>(txtEdit_));
  // The shared font object takes the font the boxes now have.
  boxFont_->assignQuietly(txtEdit_->font());
}

// Writes the state as the boxes hold it, each entry with the default that readBox assumes. The
// font's default is the ambient font, so it depends on the host and not on a fixed value.
void Duskline::save(PropertyBag& bag) {
  bag.WriteProperty("Enabled", box_->enabled(), true);
  bag.WriteProperty("FontBold", txtEdit_->font().bold(), false);
  bag.WriteProperty("Font", txtEdit_->font(), ambientFont());
  bag.WriteProperty("Text", box_->text(), QString(""));
  bag.WriteProperty("MaxLength", box_->maxLength(), 0);
  bag.WriteProperty("Locked", box_->locked(), false);
  bag.WriteProperty("BackColor", qint32(box_->backColor()), qint32(kWhite));
  bag.WriteProperty("Multiline", boxM_->shown(), false);
  bag.WriteProperty("Alignment", boxM_->alignment(), 0);
}

/*
 * Presents two stacked text boxes, single-line and multi-line, as one control with a shadow,
 * filtering keys as they are typed and checking the text when focus leaves. Each key passes the
 * length limit and then the filter chosen by tipoInserimento_; each change is copied to the other
 * box before the host is told. Properties are written to both boxes and, as a rule, read from
 * Text1. The font object is the source for fonts and reaches the boxes through its change signal.
 * New instances and loading go through the same setters as the host, so they have the same side
 * effects.
 */
#include "controls/quillmark/Quillmark.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "controls/quillmark/Module1.h"
#include "platform/controls/OleColor.h"
#include "platform/controls/PropertyBag.h"
#include "platform/controls/Shape.h"
#include "platform/controls/StdFont.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbValue.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

using namespace controls;

namespace {
// Counts constructed controls that are not yet destroyed; the library may be unloaded only when it
// is back at zero.
int g_live = 0;

constexpr double kDesignWidth = 2370, kDesignHeight = 450;
// The Visual Basic error numbers for "Overflow" and "Object required".
constexpr long kOverflow = 6;
constexpr long kObjectRequired = 424;

// Shown by put_TipoInserimento for a value above 4. The list must agree with the cases in
// boxKeyPress.
const QString kRangeMessage = QStringLiteral(
    "Si possono immetere solo i Valori:\r\n"
    " 0 - Nessuna formattazione\r\n"
    " 1 - Maiuscolo\r\n"
    " 2 - Solo testo\r\n"
    " 3 - Codice Fiscale/Partita IVA\r\n"
    " 4 - Solo numeri");
const QString kFormatMessage =
    QStringLiteral("Il formato del codice fiscale specificato o la partita IVA\r\nsono errati!");

// Plain ASCII ranges on purpose of the check: QChar's own tests would also accept accented
// capitals and the digits of other scripts.
bool isCapital(QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; }
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
}  // namespace

Quillmark::Quillmark(QWidget* parent) : ControlBase(QStringLiteral("Quillmark"), kDesignWidth, kDesignHeight, parent) {
  ++g_live;
  setObjectName(QStringLiteral("Quillmark"));
  // A host's layout never gives the control less than the size its resize
  // rule keeps: a smaller slot would leave the control, grown back to that
  // size, lying over the next row of the form.
  setMinimumSize(twips::toPixelsX(this, 590), twips::toPixelsY(this, 390));
  // The shadow first, so that it lies beneath the boxes.
  shape1_ = new Shape(olecolor::fromRgb(96, 96, 96), this);
  shape1_->setObjectName(QStringLiteral("Shape1"));
  // Only a starting rectangle; resizeControl moves the shadow to (70, 70) and gives it the
  // control's size while it is shown.
  place(shape1_, QRectF(60, 30, 1785, 420));

  text1Edit_ = new QLineEdit(this);
  text1Edit_->setObjectName(QStringLiteral("Text1"));
  text1MEdit_ = new QPlainTextEdit(this);
  text1MEdit_->setObjectName(QStringLiteral("Text1M"));
  // Hidden from the start, which makes the control single-line: get_MultiLinea reads this state
  // instead of a flag.
  text1MEdit_->hide();
  setTabOrder(text1Edit_, text1MEdit_);
  setFocusProxy(text1Edit_);
  // Both boxes share one rectangle and leave 70 twips free at the right and bottom, where the
  // shadow shows.
  for (QWidget* box : {static_cast<QWidget*>(text1Edit_), static_cast<QWidget*>(text1MEdit_)})
    place(box, QRectF(0, 0, kDesignWidth - 70, kDesignHeight - 70));

  Text1 = new TextBox(text1Edit_, this);
  Text1M = new TextBox(text1MEdit_, this);
  Text1->setBackColor(olecolor::vbWindowBackground);
  Text1M->setBackColor(olecolor::vbWindowBackground);

  // Either box can be the one in use, so both get the same handlers. The key code is passed on by
  // reference, which is how boxKeyPress changes or drops the key.
  for (auto [box, other] : {std::pair{Text1, Text1M}, std::pair{Text1M, Text1}}) {
    connect(box, &TextBox::keyPress, this, [this, box = box](short& k) { boxKeyPress(*box, k); });
    connect(box, &TextBox::changed, this, [this, box = box, other = other] { boxChanged(*box, *other); });
    connect(box, &TextBox::lostFocus, this, [this, box = box] { boxLostFocus(*box); });
    connect(box, &TextBox::clicked, this, &Quillmark::raiseClick);
  }

  mFont = new StdFont(this);
  // The control takes the font object's initial font here, before the signal is connected; later
  // changes arrive through mFont_FontChanged.
  setFont(mFont->toQFont());
  connect(mFont, &StdFont::FontChanged, this, &Quillmark::mFont_FontChanged);

  // The table for late-bound hosts: an identifier, a name, a getter, a setter and a call. Setters
  // convert the variant and use the public put_ methods, so range checks and notifications apply
  // here too.
  addMember({DISPID_Text,
             "Text",
             [this] { return QVariant(get_Text()); },
             [this](const QVariant& v) { put_Text(vbvalue::toString(v)); },
             {}});
  addMember({DISPID_Enabled,
             "Enabled",
             [this] { return QVariant(get_Enabled()); },
             [this](const QVariant& v) { put_Enabled(vbvalue::toBool(v)); },
             {}});
  addMember({DISPID_BackColor,
             "BackColor",
             [this] { return QVariant(get_BackColor()); },
             [this](const QVariant& v) { put_BackColor(vbvalue::toColour(v)); },
             {}});
  addMember({DISPID_Font,
             "Font",
             [this] { return QVariant::fromValue<QObject*>(mFont); },
             [this](const QVariant& v) { putref_Font(v); },
             {}});
  addMember({DISPID_Shadow,
             "Shadow",
             [this] { return QVariant(get_Shadow()); },
             [this](const QVariant& v) { put_Shadow(vbvalue::toBool(v)); },
             {}});
  // A method, not a property: getter and setter are empty, and the call returns an empty variant.
  addMember({DISPID_ShowAboutBox, "ShowAboutBox", {}, {}, [this](const QVariantList&) {
               ShowAboutBox();
               return QVariant();
             }});
  addMember({DISPID_TipoInserimento,
             "TipoInserimento",
             [this] { return QVariant(int(get_TipoInserimento())); },
             [this](const QVariant& v) { put_TipoInserimento(vbvalue::toInt16(v)); },
             {}});
  addMember({DISPID_MaxLength,
             "MaxLength",
             [this] { return QVariant(int(get_MaxLength())); },
             [this](const QVariant& v) { put_MaxLength(vbvalue::toInt16(v)); },
             {}});
  // Converted to 32 bits, wider than the boxes take, so that put_Alignment does the range check
  // itself.
  addMember({DISPID_Alignment,
             "Alignment",
             [this] { return QVariant(get_Alignment()); },
             [this](const QVariant& v) { put_Alignment(vbvalue::toInt32(v)); },
             {}});
  addMember({DISPID_ShadowBackColor,
             "ShadowBackColor",
             [this] { return QVariant(get_ShadowBackColor()); },
             [this](const QVariant& v) { put_ShadowBackColor(vbvalue::toColour(v)); },
             {}});
  addMember({DISPID_Locked,
             "Locked",
             [this] { return QVariant(get_Locked()); },
             [this](const QVariant& v) { put_Locked(vbvalue::toBool(v)); },
             {}});
  addMember({DISPID_MultiLinea,
             "MultiLinea",
             [this] { return QVariant(get_MultiLinea()); },
             [this](const QVariant& v) { put_MultiLinea(vbvalue::toBool(v)); },
             {}});
  addMember({DISPID_SelStart,
             "SelStart",
             [this] { return QVariant(get_SelStart()); },
             [this](const QVariant& v) { put_SelStart(vbvalue::toInt32(v)); },
             {}});
}

Quillmark::~Quillmark() {
  // A focused box that goes away with the control loses the focus while it is
  // destroyed: no focus-loss step (nor its message box) may run on a control
  // that is half gone.
  Text1->disconnect(this);
  Text1M->disconnect(this);
  --g_live;
}

int Quillmark::liveInstances() { return g_live; }

// --- properties -------------------------------------------------------------

QString Quillmark::get_Text() const { return Text1->text(); }
// Writes both boxes, so a later switch of MultiLinea shows the same text; the getter relies on
// that and reads only Text1.
void Quillmark::put_Text(const QString& v) {
  Text1->setText(v);
  Text1M->setText(v);
  PropertyChanged(QStringLiteral("Text"));
}

bool Quillmark::get_Enabled() const { return Text1->enabled(); }
void Quillmark::put_Enabled(bool v) {
  Text1->setEnabled(v);
  Text1M->setEnabled(v);
  PropertyChanged(QStringLiteral("Enabled"));
}

qint32 Quillmark::get_BackColor() const { return qint32(Text1->backColor()); }
void Quillmark::put_BackColor(quint32 v) {
  Text1->setBackColor(v);
  Text1M->setBackColor(v);
  PropertyChanged(QStringLiteral("BackColor"));
}

// A value that is not a font raises the error before anything changes. A font sized in pixels
// reports a point size of -1; in that case the present size is kept while name, bold and italic
// are still taken over.
void Quillmark::putref_Font(const QVariant& font) {
  const auto f = fontOf(font);
  if (!f) vb::raise(kObjectRequired);
  // Attribute by attribute: each one reaches the
  // boxes through the font's change notification.
  const double size = f->pointSizeF() > 0 ? f->pointSizeF() : mFont->Size();
  mFont->setBold(f->bold());
  mFont->setItalic(f->italic());
  mFont->setName(f->family());
  mFont->setSize(size);
  PropertyChanged(QStringLiteral("Font"));
}

// Uses isHidden and not isVisible: a child of a window that is not yet on screen is not visible,
// although nobody has hidden it, and the shadow would then be reported and saved as off.
bool Quillmark::get_Shadow() const { return !shape1_->isHidden(); }
void Quillmark::put_Shadow(bool v) {
  // Only shown or hidden: the rectangle stays where the last resize left it.
  shape1_->setVisible(v);
  PropertyChanged(QStringLiteral("Shadow"));
}

void Quillmark::ShowAboutBox() {
  // The library has no about window; nothing is shown.
}

// A value above 4 brings up the message and is stored as 0, so 7 ends as no formatting. Since load
// uses this setter, a stored value out of range shows the message as well.
void Quillmark::put_TipoInserimento(qint16 v) {
  if (v > 4) {
    ui::MsgBox(kRangeMessage, ui::vbOKOnly, QStringLiteral("Quillmark"));
    v = 0;
  }
  tipoInserimento_ = v;
  PropertyChanged(QStringLiteral("TipoInserimento"));
}

qint16 Quillmark::get_MaxLength() const { return qint16(Text1->maxLength()); }
void Quillmark::put_MaxLength(qint16 v) {
  Text1->setMaxLength(v);
  Text1M->setMaxLength(v);
  PropertyChanged(QStringLiteral("MaxLength"));
}

qint32 Quillmark::get_Alignment() const { return Text1->alignment(); }
void Quillmark::put_Alignment(qint32 v) {
  // The boxes take a 16-bit value: a wider one overflows before either changes.
  if (v < -32768 || v > 32767) vb::raise(kOverflow);
  Text1->setAlignment(v);
  Text1M->setAlignment(v);
  PropertyChanged(QStringLiteral("Alignment"));
}

qint32 Quillmark::get_ShadowBackColor() const { return qint32(shape1_->fillColor()); }
void Quillmark::put_ShadowBackColor(quint32 v) {
  shape1_->setFillColor(v);
  PropertyChanged(QStringLiteral("ShadowBackColor"));
}

bool Quillmark::get_Locked() const { return Text1->locked(); }
void Quillmark::put_Locked(bool v) {
  Text1->setLocked(v);
  Text1M->setLocked(v);
  PropertyChanged(QStringLiteral("Locked"));
}

bool Quillmark::get_MultiLinea() const { return Text1M->shown(); }
// Swaps the shown box and moves the focus proxy with it, so that focus given to the control lands
// in the box the user can see.
void Quillmark::put_MultiLinea(bool v) {
  Text1M->setShown(v);
  Text1->setShown(!v);
  setFocusProxy(v ? static_cast<QWidget*>(text1MEdit_) : static_cast<QWidget*>(text1Edit_));
  PropertyChanged(QStringLiteral("MultiLinea"));
}

qint32 Quillmark::get_SelStart() const { return Text1->selStart(); }
// The caret is set in both boxes, while the getter reports that of Text1.
void Quillmark::put_SelStart(qint32 v) {
  Text1M->setSelStart(v);
  Text1->setSelStart(v);
  PropertyChanged(QStringLiteral("SelStart"));
}

// --- behaviour --------------------------------------------------------------

void Quillmark::boxKeyPress(TextBox& box, short& KeyAscii) {
  // The limit is applied before the filter; 0 means no limit, and Backspace is let through so a
  // full box can still be shortened. A key dropped here still goes through the filter as 0, and
  // with type 4 that 0 makes FiltraSoloNumeri beep.
  if (box.maxLength() != 0 && box.text().size() >= box.maxLength() && KeyAscii != 8) KeyAscii = 0;
  switch (tipoInserimento_) {
    // Type 3 shares the upper-casing of type 1 because VerificaCodFisc accepts only capitals: a
    // typed "a" arrives as "A". Nothing else is filtered while typing; the form is checked when
    // focus leaves.
    case 1:
    case 3:
      KeyAscii = Module1::FiltraMaiuscolo(KeyAscii);
      break;
    case 2:
      KeyAscii = Module1::FiltraSoloTesto(KeyAscii);
      break;
    case 4:
      KeyAscii = Module1::FiltraSoloNumeri(KeyAscii);
      break;
    // Type 0, and any other value without a case, leaves the key as the length test left it.
    default:
      break;
  }
}

// The other box is brought up to date before the event, so a host that reads Text while handling
// Change gets the new text whichever box was typed in.
void Quillmark::boxChanged(TextBox& box, TextBox& other) {
  other.setText(box.text());
  QVariantList none;
  RaiseEvent(DISPID_Change, QStringLiteral("Change"), none);
  emit Change();
}

void Quillmark::raiseClick() {
  QVariantList none;
  RaiseEvent(DISPID_Click, QStringLiteral("Click"), none);
  emit Click();
}

// The replacement comes first, so the check judges the text that stays in the box. An empty box is
// accepted for type 3, so the field can be left blank. The check reads Text1 whichever box lost
// the focus, which depends on the two holding the same text.
void Quillmark::boxLostFocus(TextBox& box) {
  // "A#1" becomes "ASHARP1", for every type of input. The text grows by four characters for each
  // "#".
  box.setText(Module1::Sostituisci(box.text(), QStringLiteral("#"), QStringLiteral("SHARP")));
  if (tipoInserimento_ == 3 && !box.text().isEmpty() && !VerificaCodFisc()) {
    ui::MsgBox(kFormatMessage, ui::vbOKOnly + ui::vbCritical, QStringLiteral("Verifica dati"));
    // Back into the box once the focus change that is running has finished.
    QPointer<QWidget> w = box.widget();
    // Setting the focus directly would interfere with the change still under way, so it waits for
    // the next pass of the event loop. The timer is bound to this control and dies with it; the
    // guarded pointer covers a box that has gone by then.
    QTimer::singleShot(0, this, [w] {
      if (w) w->setFocus(Qt::OtherFocusReason);
    });
  }
}

bool Quillmark::VerificaCodFisc() const { return VerificaCodFisc(Text1->text()); }

// Tests only the form, not any check character. Eleven characters must all be digits; sixteen must
// follow the letter pattern below; any other length fails, the empty text included.
bool Quillmark::VerificaCodFisc(const QString& t) {
  if (t.size() == 11) {
    for (QChar c : t)
      if (!isDigit(c)) return false;
    return true;
  }
  if (t.size() != 16) return false;
  for (int i = 0; i < 16; ++i) {
    // Counted from 1. Positions 1 to 6, 9, 12 and 16 take only a capital, the rest a capital or a
    // digit. "AAAAAA00A00A000A" passes; with a digit at position 9 it fails.
    const int pos = i + 1;
    const QChar c = t[i];
    const bool capitalOnly = pos <= 6 || pos == 9 || pos == 12 || pos == 16;
    if (capitalOnly ? !isCapital(c) : !(isCapital(c) || isDigit(c))) return false;
  }
  return true;
}

// Only name, bold, italic and size are carried over; withAttributes starts from each box's current
// font. It runs on each change signal, so a font assigned through putref_Font arrives here step by
// step.
void Quillmark::mFont_FontChanged() {
  for (TextBox* box : {Text1, Text1M}) {
    box->widget()->setFont(
        withAttributes(box->widget()->font(), mFont->Name(), mFont->Bold(), mFont->Italic(), mFont->Size()));
  }
  // The control's own font follows too, so that it does not differ from its boxes.
  setFont(withAttributes(font(), mFont->Name(), mFont->Bold(), mFont->Italic(), mFont->Size()));
  update();
}

// Brings the control up to at least 590 by 390 twips, then lays out in the same pass. The sizes
// are read after the corrections: a request for 500 by 300 gives boxes of 520 by 320.
void Quillmark::resizeControl() {
  if (extentHeight() < 390) setHeightTwips(390);
  if (extentWidth() < 590) setWidthTwips(590);
  const float w = float(extentWidth()), h = float(extentHeight());
  place(text1Edit_, QRectF(0, 0, w - 70.0f, h - 70.0f));
  place(text1MEdit_, QRectF(0, 0, w - 70.0f, h - 70.0f));
  // The shadow has the control's full size but starts at (70, 70), so its far edges run past the
  // control and are cut off there. While hidden it is not moved and keeps its last rectangle.
  if (get_Shadow()) place(shape1_, QRectF(70, 70, w, h));
}

// --- new instance, load, save -----------------------------------------------

void Quillmark::initNew() {
  // Only the height and the text are given new values. The calls after them mostly put back what
  // the control already holds, and their effect is that each setter sends its PropertyChanged.
  setHeightTwips(390);
  put_Text(QStringLiteral("Quillmark"));
  put_Enabled(Text1->enabled());
  // The font object takes its family name from the box, so that the two agree from the start.
  mFont->setName(text1Edit_->font().family());
  put_Shadow(!shape1_->isHidden());
  put_BackColor(Text1->backColor());
  put_Enabled(Text1->enabled());
  put_TipoInserimento(tipoInserimento_);
  put_MaxLength(qint16(Text1->maxLength()));
  put_Alignment(Text1->alignment());
  put_ShadowBackColor(shape1_->fillColor());
  put_Locked(Text1->locked());
  put_MultiLinea(Text1M->shown());
  put_SelStart(Text1->selStart());
}

void Quillmark::load(const PropertyBag& bag) {
  // For most entries the default is the control's present state, so a missing entry leaves the
  // property as it is; TipoInserimento falls back to 0.
  put_MultiLinea(vbvalue::toBool(bag.ReadProperty("MultiLinea", Text1M->shown())));
  put_Text(vbvalue::toString(bag.ReadProperty("Text", Text1->text())));
  put_Enabled(vbvalue::toBool(bag.ReadProperty("Enabled", Text1->enabled())));
  // Font is read without a default. If the value is not a font, error 424 ends the load here, with
  // MultiLinea, Text and Enabled already applied and the rest not.
  putref_Font(bag.ReadProperty("Font"));
  put_Shadow(vbvalue::toBool(bag.ReadProperty("Shadow", !shape1_->isHidden())));
  put_BackColor(vbvalue::toColour(bag.ReadProperty("BackColor", qint32(Text1->backColor()))));
  put_TipoInserimento(vbvalue::toInt16(bag.ReadProperty("TipoInserimento", 0)));
  put_MaxLength(vbvalue::toInt16(bag.ReadProperty("MaxLength", Text1->maxLength())));
  put_Alignment(vbvalue::toInt32(bag.ReadProperty("Alignment", Text1->alignment())));
  put_ShadowBackColor(vbvalue::toColour(bag.ReadProperty("ShadowBackColor", qint32(shape1_->fillColor()))));
  put_Locked(vbvalue::toBool(bag.ReadProperty("Locked", Text1->locked())));
  // Must stay after put_Text: a caret position has meaning only for the text already in the box,
  // and setting text moves the caret.
  put_SelStart(vbvalue::toInt32(bag.ReadProperty("SelStart", Text1->selStart())));
}

// Where a default is given, it must equal what load assumes for a missing entry. For Shadow,
// Enabled and Locked that is the state of a freshly built control, so changing a starting value in
// the constructor means changing it here too.
void Quillmark::save(PropertyBag& bag) {
  bag.WriteProperty("MultiLinea", Text1M->shown());
  bag.WriteProperty("Text", Text1->text());
  bag.WriteProperty("Shadow", !shape1_->isHidden(), true);
  bag.WriteProperty("Enabled", Text1->enabled(), true);
  // Taken from the font object and not from a box, so what is stored is what the Font property
  // shows the host.
  bag.WriteProperty("Font", mFont->toQFont());
  bag.WriteProperty("BackColor", qint32(Text1->backColor()));
  bag.WriteProperty("TipoInserimento", int(tipoInserimento_), 0);
  bag.WriteProperty("MaxLength", Text1->maxLength());
  bag.WriteProperty("Alignment", Text1->alignment());
  bag.WriteProperty("Locked", Text1->locked(), false);
  bag.WriteProperty("ShadowBackColor", qint32(shape1_->fillColor()));
  bag.WriteProperty("SelStart", Text1->selStart());
}

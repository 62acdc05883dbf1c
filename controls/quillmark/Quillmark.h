#pragma once
// Quillmark (class Quillpack.Quillmark): a text box that filters the keys
// typed into it by its input kind, refuses keys past its length limit, turns
// every "#" into "SHARP" when it loses the focus, checks fiscal codes and VAT
// numbers on leaving, and shows a grey shadow along its right and bottom
// edges. Two boxes (single-line Text1, multi-line Text1M) always hold the
// same text and settings; the getters read Text1.
//
// Properties are get_<Name>/put_<Name> (putref_Font for the font object); a
// host reaches them late-bound by their fixed dispatch identifiers.
#include <QVariant>

#include "platform/controls/ControlBase.h"

class QLineEdit;
class QPlainTextEdit;

namespace controls {
class StdFont;
class TextBox;
class Shape;
}  // namespace controls

class Quillmark : public controls::ControlBase {
  Q_OBJECT
 public:
  // Dispatch identifiers of the interface, in its order.
  enum DispIds : controls::DispId {
    DISPID_Text = 0x6803000B,
    DISPID_Enabled = 0x6803000A,
    DISPID_BackColor = 0x68030009,
    DISPID_Font = 0x68030008,
    DISPID_Shadow = 0x68030007,
    DISPID_ShowAboutBox = -552,
    DISPID_TipoInserimento = 0x68030006,
    DISPID_MaxLength = 0x68030005,
    DISPID_Alignment = 0x68030004,
    DISPID_ShadowBackColor = 0x68030003,
    DISPID_Locked = 0x68030002,
    DISPID_MultiLinea = 0x68030001,
    DISPID_SelStart = 0x68030000,
    DISPID_Click = 1,
    DISPID_Change = 2,
  };

  explicit Quillmark(QWidget* parent = nullptr);
  ~Quillmark() override;
  // Instances alive in this library (DllCanUnloadNow).
  static int liveInstances();

  QString get_Text() const;
  void put_Text(const QString& v);
  bool get_Enabled() const;
  void put_Enabled(bool v);
  qint32 get_BackColor() const;
  void put_BackColor(quint32 v);
  controls::StdFont* get_Font() const { return mFont; }
  // A font object (of any copy of the font class) or a QFont value; anything
  // else raises error 424 (object required).
  void putref_Font(const QVariant& font);
  bool get_Shadow() const;
  void put_Shadow(bool v);
  void ShowAboutBox();
  qint16 get_TipoInserimento() const { return tipoInserimento_; }
  void put_TipoInserimento(qint16 v);
  qint16 get_MaxLength() const;
  void put_MaxLength(qint16 v);
  qint32 get_Alignment() const;
  void put_Alignment(qint32 v);
  qint32 get_ShadowBackColor() const;
  void put_ShadowBackColor(quint32 v);
  bool get_Locked() const;
  void put_Locked(bool v);
  bool get_MultiLinea() const;
  void put_MultiLinea(bool v);
  qint32 get_SelStart() const;
  void put_SelStart(qint32 v);

  // The format check of the fiscal-code input kind, on Text1's text.
  bool VerificaCodFisc() const;
  static bool VerificaCodFisc(const QString& text);

  // Control
  void initNew() override;
  void load(const controls::PropertyBag& bag) override;
  void save(controls::PropertyBag& bag) override;

  QLineEdit* text1() const { return text1Edit_; }
  QPlainTextEdit* text1M() const { return text1MEdit_; }
  controls::Shape* shape1() const { return shape1_; }

 signals:
  void Click();
  void Change();

 protected:
  void resizeControl() override;

 private:
  void boxKeyPress(controls::TextBox& box, short& KeyAscii);
  void boxChanged(controls::TextBox& box, controls::TextBox& other);
  void boxLostFocus(controls::TextBox& box);
  void mFont_FontChanged();
  void raiseClick();

  QLineEdit* text1Edit_;
  QPlainTextEdit* text1MEdit_;
  controls::Shape* shape1_;
  controls::TextBox* Text1;
  controls::TextBox* Text1M;
  controls::StdFont* mFont;
  qint16 tipoInserimento_ = 0;
};

#pragma once
// Duskline (class Duskpack.Duskline): a text box with a grey drop shadow along
// its right and bottom edges, single-line or multi-line, which passes its
// box's events on to the host. It keeps no state of its own: every property
// lives in the two boxes txt and TxtM, which always agree.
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

class Duskline : public controls::ControlBase {
  Q_OBJECT
 public:
  enum DispIds : controls::DispId {
    DISPID_Multiline = 0x68030007,
    DISPID_Enabled = 0x68030006,
    DISPID_Text = 0x68030005,
    DISPID_Locked = 0x68030004,
    DISPID_MaxLength = 0x68030003,
    DISPID_FontBold = 0x68030002,
    DISPID_Font = 0x68030001,
    DISPID_BackColor = 0x68030000,
    DISPID_Alignment = 0x68030008,
    DISPID_Change = 1,
    DISPID_Click = 2,
    DISPID_KeyDown = 3,
    DISPID_KeyPress = 4,
    DISPID_MouseMove = 5,
  };
  // eAlignment
  enum eAlignment { LeftJustify = 0, RightJustify = 1, Center = 2 };

  explicit Duskline(QWidget* parent = nullptr);
  ~Duskline() override;
  static int liveInstances();

  bool get_Multiline() const;
  void put_Multiline(bool v);
  bool get_Enabled() const;
  void put_Enabled(bool v);
  QString get_Text() const;
  void put_Text(const QString& v);
  bool get_Locked() const;
  void put_Locked(bool v);
  qint16 get_MaxLength() const;
  void put_MaxLength(qint16 v);
  bool get_FontBold() const;
  void put_FontBold(bool v);
  controls::StdFont* get_Font() const { return boxFont_; }
  // A font object or a QFont value; anything else raises error 424.
  void putref_Font(const QVariant& font);
  qint32 get_BackColor() const;
  void put_BackColor(quint32 v);
  qint16 get_Alignment() const;
  void put_Alignment(qint16 v);

  void initNew() override;
  void load(const controls::PropertyBag& bag) override;
  void save(controls::PropertyBag& bag) override;

  QLineEdit* txt() const { return txtEdit_; }
  QPlainTextEdit* TxtM() const { return txtMEdit_; }
  controls::Shape* ShpOmbra() const { return shape_; }

 signals:
  void Change();
  void Click();
  void KeyDown(short& KeyCode, short& Shift);
  void KeyPress(short& KeyAscii);
  void MouseMove(short& Button, short& Shift, float& X, float& Y);

 protected:
  void resizeControl() override;

 private:
  void readBox(controls::TextBox& box, const controls::PropertyBag& bag);
  void applyFont();

  QLineEdit* txtEdit_;
  QPlainTextEdit* txtMEdit_;
  controls::Shape* shape_;
  controls::TextBox* box_;   // txt
  controls::TextBox* boxM_;  // TxtM
  // The font object both boxes share.
  controls::StdFont* boxFont_;
};

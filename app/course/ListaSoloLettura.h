#pragma once
// A list of Corsi that only shows what the macro-course or the stored edition
// gives it (axis, measure, action, certification, area, sub-area, purpose):
// disabled from its creation and never enabled, on a grey background. Its
// width does not follow its longest item, so a long description never
// pushes the window's frames out of the fixed window; a list given more than
// one line wraps its text at blanks over those lines, so that a purpose of
// two lines' length reads whole.
#include <QComboBox>

class ListaSoloLettura : public QComboBox {
  Q_OBJECT
 public:
  explicit ListaSoloLettura(QWidget* genitore = nullptr);
  // The lines over which the chosen text is shown (1 by default).
  void setRighe(int righe);
  int righe() const { return righe_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QSize piuAlta(QSize s) const;
  int righe_ = 1;
};

// A list of Corsi that no user sees: filled or read by the window's steps
// only. Made hidden on `genitore`, outside its layout, with its caption
// (hidden too) when it has one.
QComboBox* ListaNascosta(QWidget* genitore, const char* nome, const char* didascalia = nullptr);

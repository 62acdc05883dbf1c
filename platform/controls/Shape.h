#pragma once
// The rectangle shape of a control's surface: an opaque fill of one OLE
// colour, no border line.
#include <QWidget>

namespace controls {

class Shape : public QWidget {
  Q_OBJECT
 public:
  explicit Shape(quint32 fillColour, QWidget* parent);
  quint32 fillColor() const { return fill_; }
  // An invalid colour raises the runtime's "invalid property value".
  void setFillColor(quint32 ole);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  quint32 fill_;
};

}  // namespace controls

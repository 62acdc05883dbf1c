#pragma once
// The surface every control of the two libraries is built on: the control's
// size in twips with its constituents placed in twips, the dispatch table of
// its properties, the host's site (change notification, ambient font) and the
// host's event handler.
#include <QHash>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/controls/Control.h"

namespace controls {

class ControlBase : public QWidget, public Control {
  Q_OBJECT
 public:
  ControlBase(const QString& className, double designWidth, double designHeight, QWidget* parent);

  QWidget* widget() override { return this; }
  QString className() const override { return className_; }

  DispId idOfName(const QString& name) const override;
  QVariant getProperty(DispId id) override;
  void putProperty(DispId id, const QVariant& value) override;
  QVariant invoke(DispId id, const QVariantList& args = {}) override;
  // Property names in the order of the interface.
  QStringList propertyNames() const;

  void setSite(Site* site) override { site_ = site; }
  void setEventHandler(EventHandler handler) override { events_ = std::move(handler); }

  // A size change by the host: one run of the control's resize rule.
  void setExtent(double widthTwips, double heightTwips) override;
  double extentWidth() const override { return width_; }
  double extentHeight() const override { return height_; }

  // Where a constituent lies, in twips from the control's top-left corner.
  QRectF twipsGeometry(const QWidget* constituent) const { return placed_.value(constituent); }

 protected:
  // The control's resize rule, run on every change of its size.
  virtual void resizeControl() = 0;
  // The control's own size changes, each one running the resize rule again.
  void setWidthTwips(double w);
  void setHeightTwips(double h);
  void place(QWidget* constituent, const QRectF& twipsRect);

  // Tells the host that a property changed and its stored properties need writing.
  void PropertyChanged(const QString& name);
  // Raises an event to the host; the host may change the arguments.
  void RaiseEvent(DispId id, const QString& name, QVariantList& args);
  QFont ambientFont() const;

  struct Member {
    DispId id;
    QString name;
    std::function<QVariant()> get;
    std::function<void(const QVariant&)> put;
    std::function<QVariant(const QVariantList&)> call;
  };
  void addMember(Member m) { members_.push_back(std::move(m)); }

  void resizeEvent(QResizeEvent* e) override;

 private:
  const Member* member(DispId id) const;
  void applyPixelSize();

  QString className_;
  float width_, height_;  // sizes are single-precision, and so is their arithmetic
  bool applying_ = false;
  Site* site_ = nullptr;
  EventHandler events_;
  std::vector<Member> members_;
  QHash<const QWidget*, QRectF> placed_;
};

}  // namespace controls

#pragma once
// The standard font object: name, size, bold, italic and the rest, each
// change reported through FontChanged with the attribute's name. Controls
// hand it out by reference; another layer's copy reads it through its Qt
// properties, so the object works across library boundaries.
#include <QFont>
#include <QObject>
#include <QVariant>
#include <optional>

namespace controls {

class StdFont : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(double Size READ Size WRITE setSize)
  Q_PROPERTY(bool Bold READ Bold WRITE setBold)
  Q_PROPERTY(bool Italic READ Italic WRITE setItalic)
  Q_PROPERTY(bool Underline READ Underline WRITE setUnderline)
  Q_PROPERTY(bool Strikethrough READ Strikethrough WRITE setStrikethrough)
  Q_PROPERTY(int Weight READ Weight WRITE setWeight)
  Q_PROPERTY(int Charset READ Charset WRITE setCharset)

 public:
  explicit StdFont(QObject* parent = nullptr);

  QString Name() const { return name_; }
  double Size() const { return size_; }
  bool Bold() const { return weight_ >= 550; }
  bool Italic() const { return italic_; }
  bool Underline() const { return underline_; }
  bool Strikethrough() const { return strike_; }
  int Weight() const { return weight_; }
  int Charset() const { return charset_; }

  void setName(const QString& v);
  void setSize(double v);
  void setBold(bool v);
  void setItalic(bool v);
  void setUnderline(bool v);
  void setStrikethrough(bool v);
  void setWeight(int v);
  void setCharset(int v);

  QFont toQFont() const;
  // Takes every attribute of f at once, without change notifications.
  void assignQuietly(const QFont& f);

 signals:
  void FontChanged(const QString& PropertyName);

 private:
  QString name_ = QStringLiteral("MS Sans Serif");
  double size_ = 8.25;
  int weight_ = 400;
  bool italic_ = false, underline_ = false, strike_ = false;
  int charset_ = 0;
};

// The attributes of a font given as a value (QFont) or as a font object of
// any copy of this layer (QObject* with the properties above); nullopt when
// the value is neither (the caller raises "object required").
std::optional<QFont> fontOf(const QVariant& v);

// A QFont with the four attributes controls pass to their boxes.
QFont withAttributes(QFont base, const QString& name, bool bold, bool italic, double size);

}  // namespace controls

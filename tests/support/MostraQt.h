#pragma once
// Qt's values as text beside a failing assertion and in the list of cases.
// gtest has no printer for them: it shows a QString as the bytes of each of its
// UTF-16 characters ("{ 2-byte object <5A-00>, ... }"), a QVariant or a QDate
// as its own bytes. Every source that builds on tests/support sees this
// header first: the tests' precompiled header holds it
// (cmake/PrecompiledHeaders.cmake), and a build without precompiled headers
// forces it in front of each such source (tests/support/CMakeLists.txt). So
// each assertion finds these printers by the argument's type wherever it is
// written, and every source of one executable prints alike.
#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <cstdio>
#include <ostream>
#include <string_view>

namespace mostra_qt {

// Between double quotes, as gtest shows a std::string: quotes, backslashes
// and control characters escaped (a CR of a Windows line shows as \r), the
// rest as it stands, so that UTF-8 text reads as text and other bytes as \xNN.
inline void Virgolettato(std::string_view s, bool utf8, std::ostream* os) {
  *os << '"';
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        *os << "\\\"";
        break;
      case '\\':
        *os << "\\\\";
        break;
      case '\n':
        *os << "\\n";
        break;
      case '\r':
        *os << "\\r";
        break;
      case '\t':
        *os << "\\t";
        break;
      default:
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && !utf8)) {
          char esc[5];
          std::snprintf(esc, sizeof esc, "\\x%02X", u);
          *os << esc;
        } else {
          *os << c;
        }
    }
  }
  *os << '"';
}

}  // namespace mostra_qt

inline void PrintTo(const QString& s, std::ostream* os) {
  if (s.isNull()) {
    *os << "QString()";
    return;
  }
  const QByteArray u = s.toUtf8();
  mostra_qt::Virgolettato(std::string_view(u.constData(), size_t(u.size())), true, os);
}

inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < l.size(); ++i) {
    *os << (i ? ", " : " ");
    PrintTo(l.at(i), os);
  }
  *os << (l.isEmpty() ? "}" : " }");
}

// Bytes, as the Windows-1252 files hold them: what is not ASCII shows as \xNN.
inline void PrintTo(const QByteArray& b, std::ostream* os) {
  mostra_qt::Virgolettato(std::string_view(b.constData(), size_t(b.size())), false, os);
}

inline void PrintTo(QChar c, std::ostream* os) {
  *os << "QChar(";
  PrintTo(QString(c), os);
  *os << ')';
}

inline void PrintTo(const QDate& d, std::ostream* os) {
  *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("QDate()"));
}

inline void PrintTo(const QTime& t, std::ostream* os) {
  *os << (t.isValid() ? t.toString(Qt::ISODateWithMs).toStdString() : std::string("QTime()"));
}

inline void PrintTo(const QDateTime& t, std::ostream* os) {
  *os << (t.isValid() ? t.toString(Qt::ISODateWithMs).toStdString() : std::string("QDateTime()"));
}

// Its type and its value: a Null field (QVariant()) and an empty text
// (QVariant(QString, "")) differ at sight.
inline void PrintTo(const QVariant& v, std::ostream* os) {
  if (!v.isValid()) {
    *os << "QVariant()";
    return;
  }
  *os << "QVariant(" << v.typeName() << ", ";
  switch (v.typeId()) {
    case QMetaType::QString:
      PrintTo(v.toString(), os);
      break;
    case QMetaType::QByteArray:
      PrintTo(v.toByteArray(), os);
      break;
    case QMetaType::QStringList:
      PrintTo(v.toStringList(), os);
      break;
    default:
      if (v.canConvert<QString>())
        PrintTo(v.toString(), os);
      else
        *os << "...";
  }
  *os << ')';
}

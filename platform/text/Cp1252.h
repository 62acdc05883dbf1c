#pragma once
// Windows-1252, the single-byte code page of every text file and service
// answer the program exchanges. All 256 bytes decode; the five bytes the code
// page leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) map to the C1 control with
// the same value, as the Windows converter does, so decode/encode round-trips.
#include <QByteArray>
#include <QString>
#include <string_view>

namespace cp1252 {

QString decode(std::string_view bytes);
inline QString decode(const QByteArray& bytes) {
  return decode(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// Characters outside the code page become one '?' each.
QByteArray encode(const QString& text);

// The character of one byte, and the byte of one character ('?' when none).
QChar toChar(unsigned char byte);
unsigned char toByte(QChar ch);

}  // namespace cp1252

#pragma once
// Conversions of the runtime as they behave under Italian regional
// settings, whatever the locale of this machine: "," before the decimals and
// "." between groups of thousands for every conversion that reads or writes
// text by the regional settings, "." always for Val and Str.
//
// Three readings of a text must stay apart, because they give different
// results for the same text:
//   Val("12,5")  = 12      (leading value, "." as decimal point)
//   CDbl("12,5") = 12.5    (regional reading; a non-number raises error 13)
//   CInt("12,5") = 12      (regional reading rounded half to even)
//
// Failures raise VbError with the runtime's number: 13 "Tipo non
// corrispondente" for a text that is not a number or a date, 6 "Overflow"
// for a value outside the target type, 94 "Uso non valido di Null" for Null.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <cstdint>
#include <type_traits>

namespace vb {

// Leading value of a text: blanks, tabs and line feeds are skipped anywhere
// (" 1 2" is 12), the number ends at the first character that cannot continue
// it ("12abc" is 12, "12,5" is 12), "." is the decimal point, an exponent E or
// D is read, "&H" and "&O" introduce hexadecimal and octal whole numbers. An
// empty or non-numeric text is 0.
double Val(const QString& text);

// Whole numbers, rounded half to even (2.5 -> 2, 3.5 -> 4). Text is read by the
// regional settings as CDbl does. Out of range: error 6. Null: error 94.
int16_t CInt(double value);
int16_t CInt(const QVariant& value);
int32_t CLng(double value);
int32_t CLng(const QVariant& value);

// A number from a value: a number stays itself; a text is read by the regional
// settings ("1.234,56" is 1234.56; blanks around it and a sign in front or
// behind are allowed); a Boolean is -1 or 0; a date is its serial number.
// Empty or non-numeric text: error 13. Null: error 94.
double CDbl(const QString& text);
double CDbl(const QVariant& value);
inline double CDbl(const char* text) { return CDbl(QString::fromUtf8(text)); }

// The plain conversion of a value to text under the regional settings:
// at most 15 significant digits, decimal comma, no grouping, no trailing
// zeros (99.99 -> "99,99", 100.00000000000001 -> "100"); Booleans give
// "Vero"/"Falso"; dates "dd/mm/yyyy" (with " hh:mm:ss" when a time is set).
// Null: error 94.
QString CStr(const QVariant& value);
QString CStr(double value);
// Whole numbers and Booleans keep their own text (CStr(true) is "Vero", not
// the "1" a conversion to double would give).
template <typename T>
requires std::is_integral_v<T> QString CStr(T value) {
  if constexpr (std::is_same_v<T, bool>)
    return value ? QStringLiteral("Vero") : QStringLiteral("Falso");
  else
    return QString::number(value);
}

// Str: the number with "." as decimal point and a leading blank when it is not
// negative (Str(12) = " 12", Str(-1.5) = "-1.5", Str(0.5) = " .5").
QString Str(double value);

// Format under the regional settings. Number patterns: "0" and "#" digit
// placeholders, "." the decimal point, "," between placeholders groups the
// thousands (written "."), literal text kept, "\x" and "..." quoted literals,
// "%" multiplies by 100; up to three ";"-separated sections (positive;
// negative;zero). Date patterns: d dd m mm yyyy yy h hh n nn s ss (an "mm"
// after "h"/"hh" or before "ss" is the minutes), "/" written "/", ":" kept,
// "." kept. A text that reads as a number (regionally) is formatted as that
// number, a text that reads as a date as that date; any other text comes back
// unchanged. An empty pattern gives CStr. Null gives "".
QString Format(const QVariant& value, const QString& pattern = QString());

// Rounds to the given decimals, a half to the even neighbour (Round(2.5) = 2).
double Round(double value, int decimals = 0);
// Int: the largest whole number not above; Fix: the whole part.
double Int(double value);
double Fix(double value);

// Blanks only (U+0020): tabs and other white space stay.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// Case of every letter of Windows-1252, accented ones too (à -> À, œ -> Œ,
// š -> Š, ÿ -> Ÿ); "ß" and "µ" have no upper case there and stay.
QString UCase(const QString& text);
QString LCase(const QString& text);

// True when CDbl would succeed: a number, a Boolean, or a text that reads as a
// number by the regional settings ("1.234,5", " -3 ", "&H1F", "1E3").
// Null, empty text and dates are not numeric.
bool IsNumeric(const QVariant& value);

// Dates. CDate reads "dd/mm/yyyy" (also d/m/yy, "-" or "." as separators, an
// optional time "hh:mm:ss" or "hh.mm.ss") and ISO "yyyy-mm-dd"; a QDate or
// QDateTime stays itself. Not a date: error 13. Null: error 94.
QDateTime CDate(const QVariant& value);
bool IsDate(const QVariant& value);
// Two-digit years as the runtime windowed them: 00-29 -> 2000s, 30-99 -> 1900s.
int expandYear(int twoDigitYear);

// The two date texts of the program's files and screens.
inline QString toDmy(const QDate& d) { return Format(QVariant(d), QStringLiteral("dd/mm/yyyy")); }
inline QString toYmd(const QDate& d) { return Format(QVariant(d), QStringLiteral("yyyymmdd")); }
// "yyyymmdd" back to a date; an invalid QDate when the text is not one.
QDate fromYmd(const QString& text);
// "dd/mm/yyyy" (strict: two digits, two digits, four digits) back to a date.
QDate fromDmy(const QString& text);

}  // namespace vb

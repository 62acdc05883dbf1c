/*
 * Converts between numbers, dates, texts and QVariant values by fixed Italian conventions, and
 * formats and rounds them. Text goes in through parseRegional or Val, which reduce it to plain
 * ASCII for parseAscii; numbers go out through significant, which gives fifteen decimal digits
 * that plainNumber, or fixedDigits and renderNumber, lay out as text. Dates travel as DateParts
 * and meet numbers through a serial day count. Failures leave as VbError by way of raise. There is
 * no changing shared state, so the public functions can be called in any order.
 */
#include "platform/text/VbRuntime.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/text/Cp1252.h"
#include "platform/text/VbError.h"

namespace vb {
namespace {

// The numbers passed to raise; their texts come from the table in VbError.cpp.
constexpr long kOverflow = 6;
constexpr long kTypeMismatch = 13;
constexpr long kInvalidNull = 94;

const QChar kDecimal = u',';    // regional decimal separator
const QChar kThousands = u'.';  // regional thousands separator

// Treats a variant without a type and a typed null alike. Callers differ in what they make of it:
// CDbl, CStr and CDate raise error 94, Format gives an empty text and IsNumeric answers false.
bool isNullish(const QVariant& v) { return !v.isValid() || v.isNull(); }

// ---------------------------------------------------------------------------
// Decimal digits of a double, locale-independent (the C library's printf and
// strtod follow LC_NUMERIC, which QCoreApplication sets from the machine).

// The value read from plain ASCII text with "." as decimal point.
double parseAscii(const std::string& s) {
  // from_chars leaves this value alone when it finds no number, so such text gives 0. It also
  // refuses a leading "+", which is why the callers drop that sign first.
  double out = 0;
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow is 0; overflow is the runtime's error 6.
    if (s.find_first_of("123456789") == std::string::npos) return 0;
    // The same result code stands for too large and too small, so the sign of the exponent
    // decides: "1e-400" gives 0 and "1e400" raises error 6. The search for "-" starts at the
    // exponent, otherwise the minus in front of "-1e400" would make it look like an underflow.
    const auto ePos = s.find_first_of("eE");
    if (ePos != std::string::npos && s.find('-', ePos) != std::string::npos) return 0;
    raise(kOverflow);
  }
  return out;
}

// Fifteen significant digits and the power of ten of the first one:
// value = d.dddddddddddddd x 10^exp. Zero gives "0" and 0.
struct Significant {
  std::string digits;
  int exp = 0;
};

// Expects a finite value that is not negative, since a minus sign would be copied in among the
// digits. For 1234.5 the text is "1.23450000000000e+03", which gives the digits 123450000000000
// and the exponent 3. Rounding to fifteen digits also hides binary noise: 0.1 + 0.2 gives a 3
// followed by zeros.
Significant significant(double absValue) {
  if (absValue == 0) return {"0", 0};
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific, 14);
  std::string s(buf, r.ptr);
  const auto ePos = s.find('e');
  Significant out;
  for (size_t i = 0; i < ePos; ++i)
    if (s[i] != '.') out.digits += s[i];
  out.exp = std::stoi(s.substr(ePos + 1));
  return out;
}

// Adds one to the last digit of a digit string, carrying to the left.
void incrementDigits(std::string& d) {
  // Nines turn to 0 until a smaller digit takes the carry: 199 becomes 200. If none does, the
  // string grows by one, so 999 becomes 1000 and an empty string becomes "1"; fixedDigits relies
  // on both.
  for (size_t i = d.size(); i-- > 0;) {
    if (d[i] < '9') {
      ++d[i];
      return;
    }
    d[i] = '0';
  }
  d.insert(d.begin(), '1');
}

// Decides only an exact half. Format rounds it away from zero, Round to the even neighbour.
enum class Halves { AwayFromZero, ToEven };

// Whole and fraction digits of |value| to `decimals` places, rounded on the
// decimal digits the runtime showed (15 significant), so 1.005 is 1.01 with
// halves away from zero, as Format writes amounts. The whole part has no
// leading zeros ("" for zero).
void fixedDigits(double absValue, int decimals, Halves halves, std::string& whole, std::string& frac) {
  const Significant sig = significant(absValue);
  std::string d = sig.digits;
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  // The number of digits before the decimal point, zero or less when the value is below 1. With
  // 1234.5 it is 4 and splits 12345 into 1234 and 5; with 0.005 it is -2, so two zeros go before
  // the 5; with 1200 the digits are 12 and two zeros are added back.
  const int point = sig.digits == "0" ? 0 : sig.exp + 1;
  if (point <= 0) {
    whole.clear();
    frac = std::string(size_t(-point), '0') + (sig.digits == "0" ? std::string() : d);
  } else if (point >= int(d.size())) {
    whole = d + std::string(size_t(point - int(d.size())), '0');
    frac.clear();
  } else {
    whole = d.substr(0, size_t(point));
    frac = d.substr(size_t(point));
  }
  if (int(frac.size()) > decimals) {
    // Only the first dropped digit and whether anything but zeros follows it matter. For 1.005 to
    // two places the dropped digit is 5 with nothing after it, an exact half, so the chosen rule
    // decides; 1.0051 goes up under either rule.
    const char next = frac[size_t(decimals)];
    const bool restZero = frac.find_first_not_of('0', size_t(decimals) + 1) == std::string::npos;
    frac.resize(size_t(decimals));
    bool up = next > '5' || (next == '5' && !restZero);
    if (next == '5' && restZero) {
      if (halves == Halves::AwayFromZero) {
        up = true;
      } else {
        // The last digit kept is in the fraction, or in the whole part when no decimals are kept,
        // or an implied 0 when both are empty. So with ToEven 2.5 gives 2, 3.5 gives 4 and 0.5
        // gives 0.
        const char last = !frac.empty() ? frac.back() : (!whole.empty() ? whole.back() : '0');
        up = (last - '0') % 2 == 1;
      }
    }
    if (up) {
      // Both parts are joined so that a carry can cross the point, then cut again by the length of
      // the fraction. 9.999 to two places is 999, becomes 1000 and splits into 10 and 00. A new
      // leading digit thus goes to the whole part and the fraction keeps its length.
      std::string all = whole + frac;
      incrementDigits(all);
      whole = all.substr(0, all.size() - frac.size());
      frac = all.substr(all.size() - frac.size());
    }
  } else {
    frac.resize(size_t(decimals), '0');
  }
  const auto nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? std::string() : whole.substr(nz);
}

// The runtime's plain text of a double: 15 significant digits, no trailing
// zeros, exponent form from 1E+15 up and below 1E-04.
QString plainNumber(double value, QChar decimal, bool leadingZero) {
  // CStr and Str share this function; infinities and NaN have no digits to show and raise error 6.
  if (!std::isfinite(value)) raise(kOverflow);
  const bool negative = value < 0;
  const Significant sig = significant(std::fabs(value));
  std::string d = sig.digits;
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  QString out = negative ? QStringLiteral("-") : QString();
  // Zero leaves here without a sign, and keeps its 0 even when leadingZero is false.
  if (sig.digits == "0") return QStringLiteral("0");
  // The exponent has at least two digits: 1.5 x 10^20 is "1,5E+20" in CStr and 0.00001 is "1E-05",
  // while 0.0001 is still written out as "0,0001".
  if (sig.exp >= 15 || sig.exp < -4) {
    out += QLatin1Char(d[0]);
    if (d.size() > 1) out += decimal + QString::fromLatin1(d.substr(1));
    const int e = std::abs(sig.exp);
    out += u'E';
    out += sig.exp < 0 ? u'-' : u'+';
    out += QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0'));
    return out;
  }
  if (sig.exp < 0) {
    if (leadingZero) out += u'0';
    // The exponent -1 means no zero after the separator, -2 means one, and so on: 0.05 has the
    // digit 5 and the exponent -2, which gives "0,05", or ".05" for Str.
    out += decimal + QString(-sig.exp - 1, u'0') + QString::fromLatin1(d);
    return out;
  }
  const size_t point = size_t(sig.exp) + 1;
  if (d.size() <= point) return out + QString::fromLatin1(d) + QString(qsizetype(point - d.size()), u'0');
  return out + QString::fromLatin1(d.substr(0, point)) + decimal + QString::fromLatin1(d.substr(point));
}

// ---------------------------------------------------------------------------
// Reading numbers.

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// "&H1F" / "&O17": the digits after the prefix as the runtime's literal: a
// value that fits 16 bits is a signed 16-bit number, else a signed 32-bit one.
// `end` receives the index after the last digit read.
bool readRadix(const QString& s, qsizetype start, double& out, qsizetype& end) {
  if (start + 1 >= s.size() || s[start] != u'&') return false;
  const QChar kind = s[start + 1].toUpper();
  const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
  if (base == 0) return false;
  quint64 v = 0;
  qsizetype i = start + 2;
  for (; i < s.size(); ++i) {
    const int d = s[i].unicode() < 128 ? QChar(s[i]).digitValue() : -1;
    const char16_t u = QChar(s[i]).toUpper().unicode();
    const int digit = d >= 0 ? d : (u >= u'A' && u <= u'F' ? int(u - u'A') + 10 : -1);
    if (digit < 0 || digit >= base) break;
    v = v * quint64(base) + quint64(digit);
    // Tested after each digit, so the value is below 2^32 before the next multiplication and the
    // 64-bit variable can't wrap.
    if (v > 0xFFFFFFFFull) raise(kOverflow);
  }
  // Set before the test for an empty literal. Reading stops at the first character that is no
  // digit of the base, and the caller judges the rest: parseRegional demands that nothing follows,
  // while Val ignores it, so "&O18" is 1 there.
  end = i;
  if (i == start + 2) return false;
  // The top bit of the chosen width becomes the sign: &HFFFF is -1 and &H8000 is -32768, but
  // &H10000 needs more than 16 bits and is 65536.
  out = v <= 0xFFFF ? double(int16_t(uint16_t(v))) : double(int32_t(uint32_t(v)));
  return true;
}

// Overflow is not one of the results. It is raised from parseAscii or readRadix, so a caller that
// must not throw has to catch it, as IsNumeric does.
enum class Parse { Ok, NotNumber };

// A text read by the regional settings: blanks around it, one sign in front or
// behind (or enclosing parentheses), "." between digits of the whole part,
// one "," before the decimals, an exponent, or a "&H"/"&O" literal.
Parse parseRegional(const QString& text, double& out) {
  qsizetype b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  QString s = text.mid(b, e - b);
  if (s.isEmpty()) return Parse::NotNumber;

  bool negative = false;
  // Parentheses stand for a minus, so "(12)" is -12. The three branches exclude each other and
  // take one sign at most; what they leave over, as in "(-5)" or "-5-", fails as a digit further
  // down.
  if (s.startsWith(u'(') && s.endsWith(u')') && s.size() > 2) {
    negative = true;
    s = s.mid(1, s.size() - 2);
  } else if (s.front() == u'-' || s.front() == u'+') {
    negative = s.front() == u'-';
    s = s.mid(1);
  } else if (s.back() == u'-' || s.back() == u'+') {
    negative = s.back() == u'-';
    s.chop(1);
  }
  // Blanks may also stand between the sign and the digits, so "- 5" is -5, and a sign on its own
  // ends as NotNumber.
  qsizetype i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  qsizetype last = s.size();
  while (last > i && isBlank(s[last - 1])) --last;
  s = s.mid(i, last - i);
  if (s.isEmpty()) return Parse::NotNumber;

  if (s.startsWith(u'&')) {
    qsizetype end = 0;
    double v = 0;
    if (!readRadix(s, 0, v, end) || end != s.size()) return Parse::NotNumber;
    out = negative ? -v : v;
    return Parse::Ok;
  }

  std::string ascii;
  qsizetype p = 0;
  int mantissaDigits = 0;
  for (; p < s.size(); ++p) {
    const QChar c = s[p];
    if (c.isDigit() && c.unicode() < 128) {
      ascii += char(c.unicode());
      // Points are skipped anywhere after the first digit, without checking for groups of three:
      // "1.234,5" is 1234.5, and "1.5" is 15. After the comma a point is not accepted.
      ++mantissaDigits;
    } else if (c == kThousands && mantissaDigits > 0) {
      continue;
    } else {
      break;
    }
  }
  if (p < s.size() && s[p] == kDecimal) {
    ascii += '.';
    for (++p; p < s.size() && s[p].isDigit() && s[p].unicode() < 128; ++p) {
      ascii += char(s[p].unicode());
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return Parse::NotNumber;
  if (p < s.size()) {
    const QChar c = s[p].toUpper();
    // "D" marks an exponent just as "E" does, and becomes the "e" that parseAscii understands. Any
    // other character here makes the whole text no number, whereas Val would keep the digits
    // already read.
    if (c != u'E' && c != u'D') return Parse::NotNumber;
    ascii += 'e';
    ++p;
    if (p < s.size() && (s[p] == u'+' || s[p] == u'-')) ascii += char(s[p++].unicode());
    int expDigits = 0;
    for (; p < s.size() && s[p].isDigit() && s[p].unicode() < 128; ++p, ++expDigits) ascii += char(s[p].unicode());
    if (expDigits == 0 || p != s.size()) return Parse::NotNumber;
  }
  const double v = parseAscii(ascii);
  out = negative ? -v : v;
  return Parse::Ok;
}

// Day 0 of the serial numbers. A time without a date is put on this day, and plainDate uses that
// to show the time alone.
const QDate kEpoch(1899, 12, 30);

// A date's serial number: whole days from 30/12/1899, and the time as a
// fraction that always counts away from zero, so that before that day the
// fraction is subtracted (29/12/1899 12:00 is -1.5, not -0.5).
double serialOf(const QDate& d, const QTime& t = QTime(0, 0)) {
  const double days = double(kEpoch.daysTo(d));
  // Milliseconds in a day are the divisor, so 12:00 is 0.5. An invalid time counts as midnight.
  const double fraction = t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0.0;
  return days < 0 ? days - fraction : days + fraction;
}

void fromSerial(double v, QDate& d, QTime& t) {
  // Cutting toward zero mirrors serialOf: -1.5 gives day -1, which is 29/12/1899, and the distance
  // 0.5 gives 12:00.
  const double days = std::trunc(v);
  d = kEpoch.addDays(qint64(days));
  const qint64 secs = qint64(std::llround(std::fabs(v - days) * 86400.0));
  t = QTime(0, 0).addSecs(int(secs % 86400));
  // The time is rounded to whole seconds and may reach a full day: 1.999999 gives 86400 seconds,
  // which is 00:00 of the next day. Before day 0 the step goes backwards, because there the
  // fraction grows toward earlier days.
  if (secs >= 86400) d = d.addDays(v < 0 ? -1 : 1);
}

// The one way from a variant to a number, used by CInt, CLng, CDbl and Format. Null raises error
// 94 and a type that doesn't convert raises 13. True is -1, texts are read by the regional rules,
// and dates and times become serial numbers.
double toNumber(const QVariant& v) {
  if (isNullish(v)) raise(kInvalidNull);
  switch (v.typeId()) {
    case QMetaType::Bool:
      return v.toBool() ? -1.0 : 0.0;
    case QMetaType::QString:
      return CDbl(v.toString());
    case QMetaType::QByteArray:
      return CDbl(cp1252::decode(v.toByteArray()));
    case QMetaType::QChar:
      return CDbl(QString(v.toChar()));
    case QMetaType::QDate:
      return serialOf(v.toDate());
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      return serialOf(dt.date(), dt.time());
    }
    case QMetaType::QTime:
      return serialOf(kEpoch, v.toTime());
    default:
      break;
  }
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) raise(kTypeMismatch);
  return d;
}

double roundHalfEven(double x) {
  if (!std::isfinite(x)) raise(kOverflow);
  double f = std::floor(x);
  const double frac = x - f;
  // An exact half moves up only from an odd floor: 2.5 has the floor 2 and stays there, 3.5 goes
  // to 4, and -2.5 has the floor -3 and goes to -2.
  if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0)) f += 1;
  return f;
}

// ---------------------------------------------------------------------------
// Dates.

struct DateParts {
  QDate date;
  QTime time;
};

bool parseTime(const QString& hh, const QString& mm, const QString& ss, QTime& t) {
  // Missing seconds count as 0. QTime checks the ranges, so "24:00" is refused.
  t = QTime(hh.toInt(), mm.toInt(), ss.isEmpty() ? 0 : ss.toInt());
  return t.isValid();
}

bool parseDateText(const QString& text, DateParts& out) {
  // The \2 asks for the same separator twice, so "1/2-2024" does not match. Both date patterns
  // keep the hour, minutes and seconds in groups 5 to 7, which lets timeAt serve either of them.
  static const QRegularExpression dmy(
      QStringLiteral(R"(^(\d{1,2})([/.-])(\d{1,2})\2(\d{4}|\d{2})(?:\s+(\d{1,2})[:.](\d{2})(?:[:.](\d{2}))?)?$)"));
  static const QRegularExpression ymd(
      QStringLiteral(R"(^(\d{4})([/-])(\d{1,2})\2(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
  static const QRegularExpression timeOnly(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"));
  const QString s = Trim(text);
  QRegularExpressionMatch m = dmy.match(s);
  int day = 0, month = 0, year = 0;
  int timeAt = 5;
  if (m.hasMatch()) {
    day = m.captured(1).toInt();
    month = m.captured(3).toInt();
    year = m.captured(4).toInt();
    // Only a year written with two digits is expanded; "0024" stays 24 and is refused below.
    if (m.captured(4).size() == 2) year = expandYear(year);
  } else if ((m = ymd.match(s)).hasMatch()) {
    year = m.captured(1).toInt();
    month = m.captured(3).toInt();
    day = m.captured(4).toInt();
  } else if ((m = timeOnly.match(s)).hasMatch()) {
    out.date = kEpoch;
    return parseTime(m.captured(1), m.captured(2), m.captured(3), out.time);
  } else {
    return false;
  }
  out.date = QDate(year, month, day);
  // QDate rejects days that don't exist, such as 31/02. The output may already be partly filled
  // when false is returned, so callers must not use it then.
  if (!out.date.isValid() || year < 100) return false;
  out.time = QTime(0, 0);
  if (m.hasCaptured(timeAt) && !m.captured(timeAt).isEmpty())
    return parseTime(m.captured(timeAt), m.captured(timeAt + 1), m.captured(timeAt + 2), out.time);
  return true;
}

// A value as a date for Format; false when it is neither a date nor a number.
bool toDateParts(const QVariant& v, DateParts& out) {
  switch (v.typeId()) {
    case QMetaType::QDate:
      out = {v.toDate(), QTime(0, 0)};
      return out.date.isValid();
    case QMetaType::QDateTime:
      out = {v.toDateTime().date(), v.toDateTime().time()};
      return out.date.isValid();
    case QMetaType::QTime:
      out = {kEpoch, v.toTime()};
      return true;
    case QMetaType::QString: {
      // The date reading must come first, because points are also thousands separators: "1.2.2024"
      // would otherwise be read as the number 122024.
      if (parseDateText(v.toString(), out)) return true;
      double n = 0;
      if (parseRegional(v.toString(), n) != Parse::Ok) return false;
      fromSerial(n, out.date, out.time);
      return true;
    }
    default:
      break;
  }
  bool ok = false;
  const double n = v.toDouble(&ok);
  if (!ok) return false;
  fromSerial(n, out.date, out.time);
  return true;
}

const std::array<const char*, 12> kMonths = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                             "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
// Monday comes first, to match QDate::dayOfWeek() - 1. The names hold an accented letter as UTF-8
// and must be decoded before they are shortened to three letters.
const std::array<const char*, 7> kDays = {"luned\xC3\xAC",  "marted\xC3\xAC", "mercoled\xC3\xAC", "gioved\xC3\xAC",
                                          "venerd\xC3\xAC", "sabato",         "domenica"};

// ---------------------------------------------------------------------------
// Format patterns.

// Splits a pattern at ";" outside quotes and escapes.
QStringList splitSections(const QString& pattern) {
  // Starts with one empty section, so sections[0] exists even for an empty pattern. Quotes and
  // backslashes stay in the pieces because tokenizeNumber still needs them; an escaped quote is
  // copied as a pair and does not open a quoted part.
  QStringList out{QString()};
  bool quoted = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'"') quoted = !quoted;
    if (!quoted && c == u'\\' && i + 1 < pattern.size()) {
      out.back() += c;
      out.back() += pattern[++i];
      continue;
    }
    if (!quoted && c == u';') {
      out << QString();
      continue;
    }
    out.back() += c;
  }
  return out;
}

enum class Tk { Lit, Zero, Hash, Dec, Comma, Pct };
struct Token {
  Tk kind;
  QString text;
};

std::vector<Token> tokenizeNumber(const QString& section) {
  std::vector<Token> t;
  // Only the first point is the decimal point; later ones become literals.
  bool haveDecimal = false;
  for (qsizetype i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (c == u'"') {
      const qsizetype close = section.indexOf(u'"', i + 1);
      // A quote that is never closed runs to the end of the section.
      const qsizetype end = close < 0 ? section.size() : close;
      t.push_back({Tk::Lit, section.mid(i + 1, end - i - 1)});
      i = end;
    } else if (c == u'\\' && i + 1 < section.size()) {
      t.push_back({Tk::Lit, QString(section[++i])});
    } else if (c == u'0') {
      t.push_back({Tk::Zero, {}});
    } else if (c == u'#') {
      t.push_back({Tk::Hash, {}});
    } else if (c == u'.' && !haveDecimal) {
      haveDecimal = true;
      t.push_back({Tk::Dec, {}});
    } else if (c == u',') {
      t.push_back({Tk::Comma, {}});
    } else if (c == u'%') {
      // Keeps its text because a percent sign both scales the value and is printed.
      t.push_back({Tk::Pct, QStringLiteral("%")});
    } else {
      t.push_back({Tk::Lit, QString(c)});
    }
  }
  return t;
}

bool isDigitToken(const Token& t) { return t.kind == Tk::Zero || t.kind == Tk::Hash; }

QString groupThousands(const QString& digits) {
  QString out;
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    // Counting from the right end puts a separator before each full group of three: 1234567
    // becomes 1.234.567.
    if (i > 0 && (n - i) % 3 == 0) out += kThousands;
    out += digits[i];
  }
  return out;
}

// One section applied to a non-negative value. `shownNonZero` tells whether a
// digit other than 0 was written (a negative value rounding to zero loses its
// minus sign).
QString renderNumber(const QString& section, double value, bool& shownNonZero) {
  std::vector<Token> t = tokenizeNumber(section);
  for (const Token& k : t)
    if (k.kind == Tk::Pct) value *= 100;

  // Without a decimal point this stays at the token count, so loops up to dec cover the whole
  // section and loops from dec do nothing.
  size_t dec = t.size();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].kind == Tk::Dec) {
      dec = i;
      break;
    }

  std::vector<size_t> places;  // digit placeholders of the whole part
  for (size_t i = 0; i < dec; ++i)
    if (isDigitToken(t[i])) places.push_back(i);

  // Commas right before the decimal point (or right after the last digit
  // placeholder when there is none) scale by a thousand; a comma between
  // digit placeholders turns on the grouping.
  std::vector<bool> scaling(t.size(), false);
  // With "0,.0" the value 1234567 is divided once and shows as "1234,6"; with "#,##0," the last
  // comma scales and the first one groups, giving "1.235".
  if (!places.empty() && dec < t.size()) {
    for (size_t i = dec; i > 0 && t[i - 1].kind == Tk::Comma; --i) {
      scaling[i - 1] = true;
      value /= 1000;
    }
  } else if (!places.empty()) {
    for (size_t i = places.back() + 1; i < t.size() && t[i].kind == Tk::Comma; ++i) {
      scaling[i] = true;
      value /= 1000;
    }
  }
  bool grouping = false;
  for (size_t i = 0; i < dec; ++i)
    if (t[i].kind == Tk::Comma && !scaling[i] && !places.empty() && i > places.front() && i < places.back())
      grouping = true;

  int fracPlaces = 0;
  for (size_t i = dec; i < t.size(); ++i)
    if (isDigitToken(t[i])) ++fracPlaces;

  std::string whole, frac;
  fixedDigits(value, fracPlaces, Halves::AwayFromZero, whole, frac);
  shownNonZero = whole.find_first_not_of('0') != std::string::npos || frac.find_first_not_of('0') != std::string::npos;

  QString digits = QString::fromLatin1(whole);
  // Counts from the leftmost "0" to the last placeholder, so every place after a "0" is filled:
  // "#,##0" needs one digit, "#000" three. With only "#" a zero whole part shows nothing.
  size_t minDigits = 0;
  for (size_t k = 0; k < places.size(); ++k)
    if (t[places[k]].kind == Tk::Zero) {
      minDigits = places.size() - k;
      break;
    }
  if (size_t(digits.size()) < minDigits) digits = QString(qsizetype(minDigits) - digits.size(), u'0') + digits;

  QString out;
  if (places.empty()) {
    // No placeholder for the whole part: the digits still show, before the point.
    for (size_t i = 0; i < dec; ++i)
      if (t[i].kind == Tk::Lit || t[i].kind == Tk::Pct) out += t[i].text;
    out += digits;
  } else {
    bool interleaved = false;
    for (size_t i = places.front(); i < places.back(); ++i)
      if (t[i].kind == Tk::Lit || t[i].kind == Tk::Pct) interleaved = true;
    if (!interleaved) {
      for (size_t i = 0; i < places.front(); ++i)
        if (t[i].kind == Tk::Lit || t[i].kind == Tk::Pct) out += t[i].text;
      out += grouping ? groupThousands(digits) : digits;
      for (size_t i = places.back() + 1; i < dec; ++i)
        if (t[i].kind == Tk::Lit || t[i].kind == Tk::Pct) out += t[i].text;
    } else {
      // Literals among the placeholders stay in place; digits fill the
      // placeholders from the right, the leftmost one taking all the rest.
      qsizetype left = digits.size();
      // With "00-00-00" the value 1234567 becomes "123-45-67": the digits 7, 6, 5, 4 and 3 each
      // take a place from the right, and the leftmost place takes the remaining 12. When "#"
      // places outnumber the digits, the literals are still written. Grouping is not applied on
      // this path.
      size_t placeFromRight = 0;
      QString built;
      for (size_t i = dec; i-- > 0;) {
        if (isDigitToken(t[i])) {
          ++placeFromRight;
          if (placeFromRight == places.size()) {
            built.prepend(digits.left(left));
            left = 0;
          } else if (left > 0) {
            built.prepend(digits[--left]);
          }
        } else if (t[i].kind == Tk::Lit || t[i].kind == Tk::Pct) {
          built.prepend(t[i].text);
        }
      }
      out += built;
    }
  }

  if (dec < t.size()) {
    // Written whenever the pattern has a decimal point, even if no digit follows: 5 with "0.##" is
    // "5,".
    out += kDecimal;
    const auto lastSignificant = frac.find_last_not_of('0');
    size_t used = 0;
    for (size_t i = dec + 1; i < t.size(); ++i) {
      const Token& k = t[i];
      if (isDigitToken(k)) {
        // fixedDigits returned exactly one digit for each placeholder, so this index stays inside
        // frac. A "#" prints nothing once only zeros remain: 1.5 with "0.0#" is "1,5".
        const size_t at = used++;
        const bool optionalZero = lastSignificant == std::string::npos || at > lastSignificant;
        if (k.kind == Tk::Zero || !optionalZero) out += QLatin1Char(frac[at]);
      } else if (k.kind == Tk::Lit || k.kind == Tk::Pct) {
        out += k.text;
      }
    }
  }
  return out;
}

QString formatNumber(double value, const QString& pattern) {
  if (!std::isfinite(value)) raise(kOverflow);
  const QStringList sections = splitSections(pattern);
  bool nonZero = false;
  // The second section writes its own sign, so it gets the positive value: -5 with "0;(0)" is
  // "(5)". An empty section falls back to the first one.
  if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty()) return renderNumber(sections[1], -value, nonZero);
  if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty()) return renderNumber(sections[2], 0, nonZero);
  const QString s = renderNumber(sections[0], std::fabs(value), nonZero);
  // The minus goes before any literal of the section, and is left out when only zeros are shown:
  // -0.001 with "0.00" is "0,00".
  return value < 0 && nonZero ? u'-' + s : s;
}

bool isDatePattern(const QString& pattern) {
  bool quoted = false, dateLetter = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'"') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (c == u'\\') {
      ++i;
      continue;
    }
    // A digit placeholder settles it as a number pattern, whatever letters stand beside it, so a
    // unit such as "0 mm" is not taken for a month.
    if (c == u'0' || c == u'#') return false;
    const QChar l = c.toLower();
    if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's') dateLetter = true;
  }
  return dateLetter;
}

// Splits the pattern into runs of one letter and literals, settles which "m" means minutes, then
// writes the runs. Patterns that spell out names need a valid date, because an invalid one has
// month and weekday 0 and would index before the name tables; Format checks this before calling.
QString formatDate(const DateParts& v, const QString& pattern) {
  struct DTok {
    QChar letter;  // 0 for a literal
    int count;
    QString text;
  };
  std::vector<DTok> toks;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    const QChar l = c.toLower();
    if (c == u'"') {
      const qsizetype close = pattern.indexOf(u'"', i + 1);
      const qsizetype end = close < 0 ? pattern.size() : close;
      toks.push_back({QChar(), 0, pattern.mid(i + 1, end - i - 1)});
      i = end;
    } else if (c == u'\\' && i + 1 < pattern.size()) {
      toks.push_back({QChar(), 0, QString(pattern[++i])});
    } else if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's') {
      int n = 1;
      while (i + 1 < pattern.size() && pattern[i + 1].toLower() == l) {
        ++n;
        ++i;
      }
      toks.push_back({l, n, {}});
    } else {
      toks.push_back({QChar(), 0, QString(c)});
    }
  }
  // An "m" right after an hour or right before seconds is the minutes.
  for (size_t i = 0; i < toks.size(); ++i) {
    if (toks[i].letter != u'm' || toks[i].count > 2) continue;
    auto neighbour = [&](size_t from, int step) -> QChar {
      // The step -1 becomes the largest size_t, and adding it moves one back. From index 0 it
      // wraps past the size, which ends the loop. Literals are skipped, so the ":" in "hh:mm"
      // doesn't hide the hour.
      for (size_t j = from; j < toks.size(); j += size_t(step))
        if (!toks[j].letter.isNull()) return toks[j].letter;
      return QChar();
    };
    const QChar before = i > 0 ? neighbour(i - 1, -1) : QChar();
    const QChar after = neighbour(i + 1, 1);
    if (before == u'h' || after == u's') toks[i].letter = u'n';
  }
  auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  const QDate& d = v.date;
  const QTime t = v.time.isValid() ? v.time : QTime(0, 0);
  QString out;
  for (const DTok& k : toks) {
    const char16_t l = k.letter.unicode();
    switch (l) {
      case u'd':
        if (k.count == 1)
          out += QString::number(d.day());
        else if (k.count == 2)
          out += two(d.day());
        else if (k.count == 3)
          out += QString::fromUtf8(kDays[size_t(d.dayOfWeek() - 1)]).left(3);
        else
          out += QString::fromUtf8(kDays[size_t(d.dayOfWeek() - 1)]);
        break;
      case u'm':
        if (k.count == 1)
          out += QString::number(d.month());
        else if (k.count == 2)
          out += two(d.month());
        else if (k.count == 3)
          out += QString::fromLatin1(kMonths[size_t(d.month() - 1)]).left(3);
        else
          out += QString::fromLatin1(kMonths[size_t(d.month() - 1)]);
        break;
      // One letter is the day of the year, two are the last two digits, and three or more give
      // four digits.
      case u'y':
        if (k.count == 1)
          out += QString::number(d.dayOfYear());
        else if (k.count == 2)
          out += two(d.year() % 100);
        else
          out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        break;
      case u'h':
        out += k.count == 1 ? QString::number(t.hour()) : two(t.hour());
        break;
      case u'n':
        out += k.count == 1 ? QString::number(t.minute()) : two(t.minute());
        break;
      case u's':
        out += k.count == 1 ? QString::number(t.second()) : two(t.second());
        break;
      default:
        out += k.text;
        break;
    }
  }
  return out;
}

// Midnight is treated as no time and is left out. Day 0 with a time shows only the time, as for a
// value that never had a date.
QString plainDate(const DateParts& v) {
  const bool hasTime = v.time.isValid() && v.time != QTime(0, 0);
  if (v.date == kEpoch && hasTime) return formatDate(v, QStringLiteral("hh:nn:ss"));
  return formatDate(v, hasTime ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : QStringLiteral("dd/mm/yyyy"));
}

// The named formats of the runtime that read naturally in this program.
QString namedPattern(const QString& pattern) {
  // Names match in any case; other patterns pass through unchanged.
  const QString p = pattern.toLower();
  if (p == u"fixed") return QStringLiteral("0.00");
  if (p == u"standard") return QStringLiteral("#,##0.00");
  if (p == u"percent") return QStringLiteral("0.00%");
  if (p == u"short date") return QStringLiteral("dd/mm/yyyy");
  if (p == u"short time") return QStringLiteral("hh:nn");
  if (p == u"long time") return QStringLiteral("hh:nn:ss");
  return pattern;
}

}  // namespace

// ---------------------------------------------------------------------------

double Val(const QString& text) {
  QString s;
  s.reserve(text.size());
  // Blanks are dropped inside the number too, so "1 234" is 1234. Reading then stops at the first
  // character that doesn't fit, and only the point is a decimal mark: "12abc" is 12 and "1,5" is
  // 1.
  for (QChar c : text)
    if (c != u' ' && c != u'\t' && c != u'\n') s += c;
  if (s.startsWith(u'&')) {
    double v = 0;
    qsizetype end = 0;
    return readRadix(s, 0, v, end) ? v : 0.0;
  }
  std::string ascii;
  qsizetype i = 0;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
    if (s[i] == u'-') ascii += '-';
    ++i;
  }
  auto isAsciiDigit = [&](qsizetype k) { return k < s.size() && s[k] >= u'0' && s[k] <= u'9'; };
  int digits = 0;
  for (; isAsciiDigit(i); ++i, ++digits) ascii += char(s[i].unicode());
  if (i < s.size() && s[i] == u'.') {
    ascii += '.';
    for (++i; isAsciiDigit(i); ++i, ++digits) ascii += char(s[i].unicode());
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
    qsizetype k = i + 1;
    // The exponent is collected apart and joined only once a digit follows, so "3E" gives 3 and
    // not a broken number.
    std::string exp = "e";
    if (k < s.size() && (s[k] == u'+' || s[k] == u'-')) exp += char(s[k++].unicode());
    if (isAsciiDigit(k)) {
      for (; isAsciiDigit(k); ++k) exp += char(s[k].unicode());
      ascii += exp;
    }
  }
  if (ascii.front() == '.' || (ascii.front() == '-' && ascii.size() > 1 && ascii[1] == '.'))
    ascii.insert(ascii.front() == '-' ? 1 : 0, 1, '0');
  const double v = parseAscii(ascii);
  if (!std::isfinite(v)) raise(kOverflow);
  return v;
}

int16_t CInt(double value) {
  const double r = roundHalfEven(value);
  // The range is tested after rounding and before the cast, since casting a double that doesn't
  // fit is undefined: 32767.4 gives 32767, while 32767.5 rounds to 32768 and raises error 6.
  if (r < -32768.0 || r > 32767.0) raise(kOverflow);
  return int16_t(r);
}
int16_t CInt(const QVariant& value) { return CInt(toNumber(value)); }

int32_t CLng(double value) {
  const double r = roundHalfEven(value);
  if (r < -2147483648.0 || r > 2147483647.0) raise(kOverflow);
  return int32_t(r);
}
int32_t CLng(const QVariant& value) { return CLng(toNumber(value)); }

double CDbl(const QString& text) {
  double v = 0;
  // An empty text is no number here and raises error 13, where Val would give 0.
  if (parseRegional(text, v) != Parse::Ok) raise(kTypeMismatch);
  return v;
}
double CDbl(const QVariant& value) { return toNumber(value); }

QString CStr(double value) { return plainNumber(value, kDecimal, true); }

QString CStr(const QVariant& value) {
  if (isNullish(value)) raise(kInvalidNull);
  switch (value.typeId()) {
    case QMetaType::QString:
      return value.toString();
    case QMetaType::QByteArray:
      return cp1252::decode(value.toByteArray());
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    case QMetaType::Double:
    case QMetaType::Float:
      return CStr(value.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: {
      DateParts p;
      toDateParts(value, p);
      return plainDate(p);
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::SChar:
      return QString::number(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
      return QString::number(value.toULongLong());
    default:
      break;
  }
  return value.toString();
}

QString Str(double value) {
  const QString s = plainNumber(value, u'.', false);
  // The space takes the place of the sign: 5 is " 5", 0.5 is " .5" and -0.5 is "-.5".
  return value < 0 ? s : u' ' + s;
}

// Tries the cases in a fixed order: Null, named pattern, plain text, date pattern, number pattern.
// A value that can't be read as the pattern's kind comes back as its plain text. A date under a
// number pattern is shown by its serial number, so 30/12/1899 12:00 with "0.00" is "0,50".
QString Format(const QVariant& value, const QString& patternIn) {
  if (isNullish(value)) return QString();
  const QString pattern = namedPattern(patternIn);
  if (pattern.isEmpty() || pattern.compare(u"General Number", Qt::CaseInsensitive) == 0) {
    return value.typeId() == QMetaType::QString ? value.toString() : CStr(value);
  }
  if (isDatePattern(pattern)) {
    DateParts p;
    // Booleans are kept out because they would otherwise convert to a number and be shown as a
    // day.
    if (value.typeId() == QMetaType::Bool || !toDateParts(value, p) || !p.date.isValid())
      return value.typeId() == QMetaType::QString ? value.toString() : CStr(value);
    return formatDate(p, pattern);
  }
  double n = 0;
  switch (value.typeId()) {
    case QMetaType::QString:
      // A text that does not read as a number comes back as it is.
      if (parseRegional(value.toString(), n) != Parse::Ok) return value.toString();
      break;
    default:
      n = toNumber(value);
      break;
  }
  return formatNumber(n, pattern);
}

double Round(double value, int decimals) {
  if (!std::isfinite(value)) raise(kOverflow);
  if (decimals < 0) raise(5);
  std::string whole, frac;
  // Works on decimal digits and not on the binary value: 2.675 lies slightly below the half in
  // binary, yet rounds to 2.68 at two places, and 2.5 gives 2 at none. The digits are then read
  // back as a double.
  fixedDigits(std::fabs(value), decimals, Halves::ToEven, whole, frac);
  std::string ascii = (whole.empty() ? "0" : whole) + (frac.empty() ? "" : "." + frac);
  const double r = parseAscii(ascii);
  return value < 0 ? -r : r;
}

// Goes down where Fix cuts toward zero: for -2.5 this gives -3 and Fix gives -2.
double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

// Only spaces are removed; tabs and line ends stay, unlike in parseRegional, which skips tabs as
// well.
QString LTrim(const QString& text) {
  qsizetype b = 0;
  while (b < text.size() && text[b] == u' ') ++b;
  return text.mid(b);
}
QString RTrim(const QString& text) {
  qsizetype e = text.size();
  while (e > 0 && text[e - 1] == u' ') --e;
  return text.left(e);
}
QString Trim(const QString& text) { return LTrim(RTrim(text)); }

namespace {
// toByte's "?" is read as the mark for a character without a byte, so a real question mark has to
// be let through first.
bool inCodePage(QChar c) { return c == u'?' || cp1252::toByte(c) != '?'; }

template <typename Fn>
QString mapCase(const QString& text, Fn fn) {
  // Each character is replaced in place by one character, so the length and the positions in the
  // text stay the same.
  QString out = text;
  for (QChar& c : out) {
    const QChar m = fn(c);
    // A letter of the code page keeps its case when the other case lies
    // outside it (ß, µ, ƒ), as the single-byte runtime left it.
    if (!inCodePage(c) || inCodePage(m)) c = m;
  }
  return out;
}
}  // namespace

QString UCase(const QString& text) {
  return mapCase(text, [](QChar c) { return c.toUpper(); });
}
QString LCase(const QString& text) {
  return mapCase(text, [](QChar c) { return c.toLower(); });
}

bool IsNumeric(const QVariant& value) {
  if (isNullish(value)) return false;
  switch (value.typeId()) {
    case QMetaType::QString: {
      double v = 0;
      try {
        return parseRegional(value.toString(), v) == Parse::Ok;
      } catch (const VbError&) {
        return false;
      }
    }
    case QMetaType::QByteArray:
      return IsNumeric(cp1252::decode(value.toByteArray()));
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
      return false;
    case QMetaType::Bool:
      return true;
    default:
      break;
  }
  bool ok = false;
  value.toDouble(&ok);
  return ok;
}

QDateTime CDate(const QVariant& value) {
  if (isNullish(value)) raise(kInvalidNull);
  DateParts p;
  switch (value.typeId()) {
    case QMetaType::QDate:
      return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
      return value.toDateTime();
    case QMetaType::QString:
      // The date reading goes first, as in toDateParts; a text that is only a number is then taken
      // as a serial, so "15" is 14/01/1900.
      if (!parseDateText(value.toString(), p)) {
        double n = 0;
        if (parseRegional(value.toString(), n) != Parse::Ok) raise(kTypeMismatch);
        fromSerial(n, p.date, p.time);
      }
      return QDateTime(p.date, p.time);
    default:
      if (!toDateParts(value, p)) raise(kTypeMismatch);
      return QDateTime(p.date, p.time);
  }
}

// Narrower than CDate: a number, a numeric text or a QTime is no date here, though CDate converts
// them. Null gives false without an error.
bool IsDate(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QDate:
      return value.toDate().isValid();
    case QMetaType::QDateTime:
      return value.toDateTime().isValid();
    case QMetaType::QString: {
      DateParts p;
      return parseDateText(value.toString(), p);
    }
    default:
      return false;
  }
}

// Meant for 0 to 99: 29 becomes 2029 and 30 becomes 1930.
int expandYear(int y) { return y < 30 ? 2000 + y : 1900 + y; }

// Wants exactly eight digits. A wrong shape and an impossible day such as "20230229" both give an
// invalid QDate, so callers test isValid().
QDate fromYmd(const QString& text) {
  static const QRegularExpression re(QStringLiteral(R"(^\d{8}$)"));
  if (!re.match(text).hasMatch()) return {};
  return QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

// Stricter than parseDateText: two-digit day and month, slashes, a four-digit year and no blanks,
// so "1/2/2024" gives an invalid date.
QDate fromDmy(const QString& text) {
  static const QRegularExpression re(QStringLiteral(R"(^(\d{2})/(\d{2})/(\d{4})$)"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return {};
  return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

}  // namespace vb

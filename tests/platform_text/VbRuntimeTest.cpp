/*
 * Checks number, text and date conversions against fixed Italian results: comma for decimals,
 * point for thousands, day before month. Most groups are tables whose rows hold an input and its
 * expected result. Where a conversion can fail, errorOf runs it and gives the number of the error
 * raised, or 0, so success and failure share one table. All of it runs under a United States
 * default locale, so a function that consulted the default locale would give the wrong separators
 * or names.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>

#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "tests/support/ErrorOf.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every conversion must ignore the machine's locale; run the tables under one
// that uses the opposite separators and restore it afterwards.
class UnderForeignLocale : public ::testing::Environment {
 public:
  void SetUp() override {
    // A default-constructed QLocale is a copy of the current default, so it must be taken before
    // setDefault replaces it.
    saved_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};
// Registered during static initialisation, before the tests run. gtest takes ownership and deletes
// the object, so nothing here may delete it. The locale applies to the whole test program, not
// only to these tests.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new UnderForeignLocale);

// gtest wants a std::string from a name generator, and the names may hold only letters, digits and
// underscores.
std::string nameOf(const char* n) { return n; }

// ---------------------------------------------------------------- Val
struct ValCase {
  const char* name;
  // gtest finds this friend by the argument's type and prints the row's name instead of its raw
  // bytes.
  friend void PrintTo(const ValCase& c, std::ostream* os) { *os << c.name; }
  QString text;
  double value;
};
class ValCases : public ::testing::TestWithParam<ValCase> {};
TEST_P(ValCases, ReadsTheLeadingValue) { EXPECT_DOUBLE_EQ(vb::Val(GetParam().text), GetParam().value); }
// Blanks, tabs and line feeds are skipped even between digits, so " 1 2" gives 12, but a carriage
// return ends the number. Only the point is decimal here, unlike in CDbl: "12,5" gives 12. Up to
// four hex digits are read as a signed 16-bit value, so &HFFFF is 65535 - 65536 = -1, while
// &H10000 is 65536. An exponent mark without digits is ignored, and text with no number gives 0,
// not an error.
INSTANTIATE_TEST_SUITE_P(
    Val, ValCases,
    ::testing::Values(ValCase{"StopsAtFirstInvalid", "12abc", 12}, ValCase{"BlanksInside", " 1 2", 12},
                      ValCase{"TabsAndLineFeeds", "\t3\n4", 34}, ValCase{"CommaEndsTheNumber", "12,5", 12},
                      ValCase{"PointIsDecimal", "12.5", 12.5}, ValCase{"SecondPointEnds", "1.2.3", 1.2},
                      ValCase{"Empty", "", 0}, ValCase{"Letters", "abc", 0}, ValCase{"Negative", "-3.5x", -3.5},
                      ValCase{"BlankAfterSign", "- 7", -7}, ValCase{"LeadingPoint", ".5", 0.5},
                      ValCase{"Exponent", "1e3", 1000}, ValCase{"ExponentD", "2D2", 200},
                      ValCase{"ExponentWithoutDigits", "1e", 1}, ValCase{"Hex", "&H1F", 31},
                      ValCase{"HexSixteenBitsNegative", "&HFFFF", -1}, ValCase{"HexThirtyTwoBits", "&H10000", 65536},
                      ValCase{"Octal", "&O17", 15}, ValCase{"DoubleSign", "--1", 0},
                      ValCase{"CarriageReturnStops", "1\r2", 1}),
    [](const auto& i) { return nameOf(i.param.name); });

// ---------------------------------------------------------------- CInt / CLng
struct RoundCase {
  const char* name;
  friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }
  QVariant value;
  long expected;  // when error is 0
  long error;
};
class CIntCases : public ::testing::TestWithParam<RoundCase> {};
TEST_P(CIntCases, RoundsHalfToEvenOrRaises) {
  const auto& c = GetParam();
  long got = 0;
  // The result is assigned inside the lambda, so it keeps its 0 when the conversion raises.
  EXPECT_EQ(errorOf([&] { got = vb::CInt(c.value); }), c.error);
  // On an error there is no result to compare, and the row's expected value is only a filler.
  if (c.error == 0) {
    EXPECT_EQ(got, c.expected);
  }
}
// The range is checked after rounding. 32767.5 lies between 32767 and 32768, goes to the even
// 32768 and overflows with 6, while -32768.5 goes to the even -32768 and fits. Text is read with
// Italian separators first: "13,5" is 13.5 and becomes 14. Empty text is a type mismatch, 13, but
// a null value is 94. True counts as -1, and NaN must raise 6 rather than reach an integer
// conversion.
INSTANTIATE_TEST_SUITE_P(
    CInt, CIntCases,
    ::testing::Values(
        RoundCase{"TwoAndHalf", 2.5, 2, 0}, RoundCase{"ThreeAndHalf", 3.5, 4, 0}, RoundCase{"Half", 0.5, 0, 0},
        RoundCase{"MinusTwoAndHalf", -2.5, -2, 0}, RoundCase{"MinusThreeAndHalf", -3.5, -4, 0},
        RoundCase{"JustAboveHalf", 2.5000001, 3, 0}, RoundCase{"Max", 32767.4, 32767, 0},
        RoundCase{"MaxHalfRoundsUp", 32767.5, 0, 6}, RoundCase{"Min", -32768.5, -32768, 0},
        RoundCase{"BelowMin", -32769, 0, 6}, RoundCase{"ItalianText", QString("12,5"), 12, 0},
        RoundCase{"ItalianTextOdd", QString("13,5"), 14, 0}, RoundCase{"ThousandsText", QString("1.234"), 1234, 0},
        RoundCase{"NonNumericText", QString("abc"), 0, 13}, RoundCase{"EmptyText", QString(""), 0, 13},
        RoundCase{"Null", QVariant(), 0, 94}, RoundCase{"True", true, -1, 0}, RoundCase{"NaN", kNaN, 0, 6}),
    [](const auto& i) { return nameOf(i.param.name); });

// Shares RoundCase with CInt: same rounding and same errors, with a 32-bit range.
class CLngCases : public ::testing::TestWithParam<RoundCase> {};
TEST_P(CLngCases, RoundsHalfToEvenOrRaises) {
  const auto& c = GetParam();
  long got = 0;
  EXPECT_EQ(errorOf([&] { got = vb::CLng(c.value); }), c.error);
  if (c.error == 0) {
    EXPECT_EQ(got, c.expected);
  }
}
INSTANTIATE_TEST_SUITE_P(CLng, CLngCases,
                         ::testing::Values(RoundCase{"TwoAndHalf", 2.5, 2, 0},
                                           RoundCase{"BeyondInt16", 40000.5, 40000, 0},
                                           RoundCase{"Max", 2147483647.0, 2147483647L, 0},
                                           RoundCase{"AboveMax", 2147483647.5, 0, 6},
                                           RoundCase{"Min", -2147483648.0, -2147483648L, 0},
                                           RoundCase{"TextWithBlanksAndSign", QString(" -1.000,5 "), -1000, 0},
                                           RoundCase{"TrailingSign", QString("15-"), -15, 0},
                                           RoundCase{"PointThenComma", QString("1,234.5"), 0, 13}),
                         [](const auto& i) { return nameOf(i.param.name); });

// ---------------------------------------------------------------- CDbl and IsNumeric
struct NumberTextCase {
  const char* name;
  friend void PrintTo(const NumberTextCase& c, std::ostream* os) { *os << c.name; }
  QString text;
  bool numeric;
  double value;
};
class NumberTextCases : public ::testing::TestWithParam<NumberTextCase> {};
TEST_P(NumberTextCases, CDblAndIsNumericAgree) {
  const auto& c = GetParam();
  // Both functions read the same text, so a change to the accepted forms of one must be made in
  // the other.
  EXPECT_EQ(vb::IsNumeric(c.text), c.numeric);
  double got = 0;
  EXPECT_EQ(errorOf([&] { got = vb::CDbl(c.text); }), c.numeric ? 0 : 13);
  if (c.numeric) {
    EXPECT_DOUBLE_EQ(got, c.value);
  }
}
// Points in the whole part are dropped without checking for groups of three, so "1.5" is 15. A
// leading comma is accepted and a leading point is not. Parentheses negate, as in "(3)" for -3.
// Unlike Val, the whole text must be a number: "12abc" and "1 2" are refused instead of read in
// part.
INSTANTIATE_TEST_SUITE_P(
    Regional, NumberTextCases,
    ::testing::Values(NumberTextCase{"CommaDecimal", "12,5", true, 12.5},
                      NumberTextCase{"GroupedWithDecimals", "1.234,56", true, 1234.56},
                      NumberTextCase{"PointIsThousands", "1.5", true, 15}, NumberTextCase{"Blanks", "  42  ", true, 42},
                      NumberTextCase{"LeadingMinus", "-0,25", true, -0.25},
                      NumberTextCase{"Parentheses", "(3)", true, -3}, NumberTextCase{"Exponent", "1,5E3", true, 1500},
                      NumberTextCase{"Hex", "&HFF", true, 255}, NumberTextCase{"CommaFirst", ",5", true, 0.5},
                      NumberTextCase{"Empty", "", false, 0}, NumberTextCase{"OnlyBlanks", "   ", false, 0},
                      NumberTextCase{"TrailingLetters", "12abc", false, 0},
                      NumberTextCase{"TwoCommas", "1,2,3", false, 0}, NumberTextCase{"Tab", "\t7", true, 7},
                      NumberTextCase{"BlanksInside", "1 2", false, 0}, NumberTextCase{"OnlySign", "-", false, 0},
                      NumberTextCase{"ExponentWithoutDigits", "1E", false, 0},
                      NumberTextCase{"PointFirst", ".5", false, 0}),
    [](const auto& i) { return nameOf(i.param.name); });

// The type decides before the content: a boolean counts as a number, a null value and a date do
// not, although CDbl converts a date.
TEST(IsNumeric, ValuesOtherThanText) {
  EXPECT_TRUE(vb::IsNumeric(12));
  EXPECT_TRUE(vb::IsNumeric(1.5));
  EXPECT_TRUE(vb::IsNumeric(true));
  EXPECT_FALSE(vb::IsNumeric(QVariant()));
  EXPECT_FALSE(vb::IsNumeric(QDate(2018, 6, 29)));
  EXPECT_FALSE(vb::IsNumeric(QString("1E400")));  // out of range, not a crash
}

TEST(CDbl, NullDateAndOverflow) {
  EXPECT_EQ(errorOf([] { vb::CDbl(QVariant()); }), 94);
  // Here the two functions differ in detail: IsNumeric only says no, while CDbl reports an
  // overflow, 6, and not the mismatch used for malformed text.
  EXPECT_EQ(errorOf([] { vb::CDbl(QString("1E400")); }), 6);
  // Day 0 is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2.
  EXPECT_DOUBLE_EQ(vb::CDbl(QVariant(QDate(1900, 1, 1))), 2);
  EXPECT_DOUBLE_EQ(vb::CDbl(QVariant(qlonglong(7))), 7);
}

// ---------------------------------------------------------------- Str and CStr
struct TextOfNumberCase {
  const char* name;
  friend void PrintTo(const TextOfNumberCase& c, std::ostream* os) { *os << c.name; }
  double value;
  QString str;
  QString cstr;
};
class TextOfNumberCases : public ::testing::TestWithParam<TextOfNumberCase> {};
// Str keeps the sign's place as a blank, uses a point and drops the zero before it: 0.5 gives "
// .5". CStr gives "0,5", with no blank.
TEST_P(TextOfNumberCases, StrAndCStr) {
  EXPECT_EQ(vb::Str(GetParam().value), GetParam().str);
  EXPECT_EQ(vb::CStr(GetParam().value), GetParam().cstr);
}
// Both write at most fifteen significant digits, which hides binary noise: 0.1 + 0.2 is stored as
// slightly more than 0.3 and still prints as .3. A whole number of fifteen digits is written in
// full, and 1e15, with sixteen, switches to an exponent. On the small side 0.0001 stays plain and
// 0.00001 becomes 1E-05.
INSTANTIATE_TEST_SUITE_P(
    Text, TextOfNumberCases,
    ::testing::Values(TextOfNumberCase{"Whole", 12, " 12", "12"}, TextOfNumberCase{"Negative", -12, "-12", "-12"},
                      TextOfNumberCase{"Zero", 0, " 0", "0"}, TextOfNumberCase{"Fraction", 99.99, " 99.99", "99,99"},
                      TextOfNumberCase{"BelowOne", 0.5, " .5", "0,5"},
                      TextOfNumberCase{"NegativeBelowOne", -0.5, "-.5", "-0,5"},
                      TextOfNumberCase{"FloatingNoise", 100.00000000000001, " 100", "100"},
                      TextOfNumberCase{"SumNoise", 0.1 + 0.2, " .3", "0,3"},
                      TextOfNumberCase{"FifteenDigits", 123456789012345.0, " 123456789012345", "123456789012345"},
                      TextOfNumberCase{"Large", 1e15, " 1E+15", "1E+15"},
                      TextOfNumberCase{"Small", 0.00001, " 1E-05", "1E-05"},
                      TextOfNumberCase{"SmallPlain", 0.0001, " .0001", "0,0001"},
                      TextOfNumberCase{"Third", 1.0 / 3, " .333333333333333", "0,333333333333333"}),
    [](const auto& i) { return nameOf(i.param.name); });

TEST(CStr, OtherValues) {
  EXPECT_EQ(vb::CStr(QVariant(qlonglong(1234567))), "1234567");
  EXPECT_EQ(vb::CStr(QVariant(true)), "Vero");
  // Called with a plain bool as well as with a QVariant, because the bool must not be taken for a
  // number and come out as a digit.
  EXPECT_EQ(vb::CStr(true), "Vero");
  EXPECT_EQ(vb::CStr(false), "Falso");
  // This is 2^53 + 1, which a double cannot hold. Passing through one would give a last digit of
  // 2, so integers need their own path.
  EXPECT_EQ(vb::CStr(qint64(9007199254740993LL)), "9007199254740993");
  EXPECT_EQ(vb::CStr(QVariant(QDate(2018, 6, 29))), "29/06/2018");
  EXPECT_EQ(vb::CStr(QVariant(QDateTime(QDate(2018, 6, 29), QTime(9, 5, 3)))), "29/06/2018 09:05:03");
  EXPECT_EQ(vb::CStr(QVariant(QString("testo"))), "testo");
  // A null value is an error here, while Format turns it into empty text.
  EXPECT_EQ(errorOf([] { vb::CStr(QVariant()); }), 94);
}

// ---------------------------------------------------------------- Format
struct FormatCase {
  const char* name;
  friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
  // A QVariant, because the pattern is read differently for numbers, dates and text.
  QVariant value;
  QString pattern;
  QString expected;
};
class FormatCases : public ::testing::TestWithParam<FormatCase> {};
TEST_P(FormatCases, WritesAsUnderItalianSettings) {
  EXPECT_EQ(vb::Format(GetParam().value, GetParam().pattern), GetParam().expected);
}
// Day, month, hour, minute and second all have one digit and the month differs from the minute, so
// padding errors and a mix-up of the two show in the result.
const QDateTime kMoment(QDate(2018, 6, 9), QTime(7, 5, 4));
// The pattern's comma and point come out swapped. Halves go away from zero, so 2.5 gives 3 where
// CInt gives 2, and 1.005 gives 1,01 although its binary value is slightly lower. A comma after
// the last digit place divides by a thousand: 1234567 becomes 1234.567, then 1.235. In "#,##0,00
// E." the commas only group and the final point is the decimal one, so 246.9 rounds to 247 and the
// point prints as a comma. Digits beyond the places go to the first place: 1234 in "0-0" is 123-4.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatCases,
    ::testing::Values(
        FormatCase{"Amount", 1234.5, "#,##0.00", "1.234,50"}, FormatCase{"AmountZero", 0, "##,##0.00", "0,00"},
        FormatCase{"AmountMillions", 1234567.891, "##,##0.00", "1.234.567,89"},
        FormatCase{"AmountSmall", 13.3, "##,##0.00", "13,30"},
        FormatCase{"AmountNegative", -3300, "#,##0.00", "-3.300,00"},
        FormatCase{"NegativeRoundsToZero", -0.001, "#,##0.00", "0,00"}, FormatCase{"HalfAwayFromZero", 2.5, "0", "3"},
        FormatCase{"DecimalHalfUp", 1.005, "0.00", "1,01"}, FormatCase{"NegativeHalf", -2.5, "0", "-3"},
        FormatCase{"Hours", 1234, "#,###,##0", "1.234"}, FormatCase{"HoursSmall", 999, "#,###,##0", "999"},
        FormatCase{"HoursRounded", 1234.5, "#,###,##0", "1.235"}, FormatCase{"HoursZero", 0, "#,###,##0", "0"},
        FormatCase{"Grouped", 1234567, "###,##0", "1.234.567"}, FormatCase{"TwoDigits", 7, "00", "07"},
        FormatCase{"FourDigits", 12, "0000", "0012"}, FormatCase{"MoreDigitsThanPlaces", 12345, "00", "12345"},
        FormatCase{"Hash", 0, "#", ""}, FormatCase{"OptionalDecimals", 1.5, "0.##", "1,5"},
        FormatCase{"PointAlwaysShown", 1, "#.##", "1,"}, FormatCase{"Percent", 0.256, "0.0%", "25,6%"},
        FormatCase{"Literal", 5, "\"N. \"0", "N. 5"}, FormatCase{"Escaped", 5, "0\\%", "5%"},
        FormatCase{"Interleaved", 1234, "0-0", "123-4"}, FormatCase{"Scaled", 1234567, "#,##0,", "1.235"},
        FormatCase{"Sections", -5, "0;(0);\"zero\"", "(5)"}, FormatCase{"ZeroSection", 0, "0;(0);\"zero\"", "zero"},
        FormatCase{"CommaForDecimals", 246.9, "#,##0,00 E.", "247 E,"},
        FormatCase{"CommaForDecimalsLarge", 12345.6, "#,##0,00 E.", "12.346 E,"},
        FormatCase{"ItalianText", QString("13,3"), "##,##0.00", "13,30"},
        FormatCase{"NonNumericText", QString("abc"), "##,##0.00", "abc"},
        FormatCase{"Null", QVariant(), "##,##0.00", ""}, FormatCase{"NoPattern", 13.3, "", "13,3"},
        FormatCase{"LongLong", QVariant(qlonglong(3300)), "#,##0.00", "3.300,00"},
        FormatCase{"Standard", 1234.5, "Standard", "1.234,50"}),
    [](const auto& i) { return nameOf(i.param.name); });
// "mm" is the month unless it follows hours or precedes seconds: "mm:ss" gives 05:04, the minutes,
// and not 06:04. Month and day names stay Italian under the foreign locale. Text that reads as a
// date is formatted as one, and other text comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Dates, FormatCases,
                         ::testing::Values(FormatCase{"DayMonthYear", QDate(2018, 6, 9), "dd/mm/yyyy", "09/06/2018"},
                                           FormatCase{"Compact", QDate(2018, 6, 9), "yyyymmdd", "20180609"},
                                           FormatCase{"Dashes", QDate(2018, 6, 9), "dd-mm-yyyy", "09-06-2018"},
                                           FormatCase{"HoursMinutes", kMoment, "hh:mm", "07:05"},
                                           FormatCase{"HoursMinutesSeconds", kMoment, "hh.mm.ss", "07.05.04"},
                                           FormatCase{"MinutesBeforeSeconds", kMoment, "mm:ss", "05:04"},
                                           FormatCase{"NMinutes", kMoment, "hhnn", "0705"},
                                           FormatCase{"Short", QDate(2018, 6, 9), "d/m/yy", "9/6/18"},
                                           FormatCase{"MonthName", QDate(2018, 6, 9), "d mmmm yyyy", "9 giugno 2018"},
                                           FormatCase{"DayName", QDate(2018, 6, 11), "dddd",
                                                      QString::fromUtf8("lunedì")},
                                           FormatCase{"DateText", QString("29/06/2018"), "yyyymmdd", "20180629"},
                                           FormatCase{"NotADate", QString("domani"), "dd/mm/yyyy", "domani"},
                                           FormatCase{"ShortDate", QDate(2018, 6, 9), "Short Date", "09/06/2018"}),
                         [](const auto& i) { return nameOf(i.param.name); });

// ---------------------------------------------------------------- Round
TEST(Round, HalvesGoToTheEvenDigit) {
  struct C {
    double v;
    int d;
    double r;
  };
  // 0.125 lies halfway between 0.12 and 0.13 and takes the even 2, while 0.135 lies between 0.13
  // and 0.14 and takes the even 4. Format would instead round such halves away from zero, so the
  // two must not share their rounding.
  for (const C& c : {C{2.5, 0, 2}, C{3.5, 0, 4}, C{-2.5, 0, -2}, C{0.125, 2, 0.12}, C{0.135, 2, 0.14},
                     C{1.2345, 3, 1.234}, C{100.00000000000001, 2, 100}, C{19.999, 2, 20}}) {
    SCOPED_TRACE(testing::Message() << c.v << " to " << c.d);
    EXPECT_DOUBLE_EQ(vb::Round(c.v, c.d), c.r);
  }
}

// ---------------------------------------------------------------- Trim and case
TEST(Trim, RemovesBlanksOnly) {
  EXPECT_EQ(vb::Trim("  a b  "), "a b");
  // Tabs stay, and so does the no-break space below. QString::trimmed would remove them, so it
  // cannot stand in for Trim.
  EXPECT_EQ(vb::Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(vb::LTrim("  a  "), "a  ");
  EXPECT_EQ(vb::RTrim("  a  "), "  a");
  EXPECT_EQ(vb::Trim(QString::fromUtf8("\u00A0a")), QString::fromUtf8("\u00A0a"));
  EXPECT_EQ(vb::Trim("    "), "");
}

TEST(Case, LettersOfTheCodePage) {
  struct C {
    const char* lower;
    const char* upper;
  };
  // Letters such as œ, š, ž and ÿ have their capitals elsewhere in the code page, not at the fixed
  // distance that separates à from À. Each pair is checked both ways.
  for (const C& c :
       {C{"città", "CITTÀ"}, C{"perché", "PERCHÉ"}, C{"œuvre", "ŒUVRE"}, C{"šžÿ", "ŠŽŸ"}, C{"abc123", "ABC123"}}) {
    SCOPED_TRACE(c.lower);
    EXPECT_EQ(vb::UCase(QString::fromUtf8(c.lower)), QString::fromUtf8(c.upper));
    EXPECT_EQ(vb::LCase(QString::fromUtf8(c.upper)), QString::fromUtf8(c.lower));
  }
  // No single-byte upper case: they stay, and the length never changes.
  EXPECT_EQ(vb::UCase(QString::fromUtf8("straße µ ƒ")), QString::fromUtf8("STRAßE µ ƒ"));
}

// ---------------------------------------------------------------- Dates
struct DateCase {
  const char* name;
  friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }
  QString text;
  // An invalid value doubles as the sign that the text must be refused, by IsDate with false and
  // by CDate with 13.
  QDateTime expected;  // invalid: not a date
};
class DateCases : public ::testing::TestWithParam<DateCase> {};
TEST_P(DateCases, CDateAndIsDateAgree) {
  const auto& c = GetParam();
  EXPECT_EQ(vb::IsDate(c.text), c.expected.isValid());
  QDateTime got;
  EXPECT_EQ(errorOf([&] { got = vb::CDate(c.text); }), c.expected.isValid() ? 0 : 13);
  if (c.expected.isValid()) {
    EXPECT_EQ(got, c.expected);
  }
}
// The day comes first and the parts are never swapped to make a date fit: 01/13/2018 is refused,
// not read as 13 January. A day that does not exist is refused too, not carried into the next
// month. Two-digit years are split between centuries: 18 is 2018 and 30 is 1930. Both separators
// must be the same, and a text with no time means midnight.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateCases,
    ::testing::Values(DateCase{"DayFirst", "09/06/2018", QDateTime(QDate(2018, 6, 9), QTime(0, 0))},
                      DateCase{"ShortParts", "9/6/18", QDateTime(QDate(2018, 6, 9), QTime(0, 0))},
                      DateCase{"CenturyWindow", "1/1/30", QDateTime(QDate(1930, 1, 1), QTime(0, 0))},
                      DateCase{"Dashes", "29-06-2018", QDateTime(QDate(2018, 6, 29), QTime(0, 0))},
                      DateCase{"WithTime", "29/06/2018 10:30:15", QDateTime(QDate(2018, 6, 29), QTime(10, 30, 15))},
                      DateCase{"Iso", "2018-06-29", QDateTime(QDate(2018, 6, 29), QTime(0, 0))},
                      DateCase{"NoSuchDay", "31/02/2018", QDateTime()},
                      DateCase{"MonthThirteen", "01/13/2018", QDateTime()}, DateCase{"Word", "ieri", QDateTime()},
                      DateCase{"Empty", "", QDateTime()}, DateCase{"MixedSeparators", "01/02-2018", QDateTime()}),
    [](const auto& i) { return nameOf(i.param.name); });

TEST(Dates, CompactAndSlashedTexts) {
  EXPECT_EQ(vb::toDmy(QDate(2018, 6, 9)), "09/06/2018");
  EXPECT_EQ(vb::toYmd(QDate(2018, 6, 9)), "20180609");
  EXPECT_EQ(vb::fromYmd("20180609"), QDate(2018, 6, 9));
  EXPECT_FALSE(vb::fromYmd("20180231").isValid());
  // Seven digits are too few: the text must have the full yyyymmdd width.
  EXPECT_FALSE(vb::fromYmd("2018069").isValid());
  EXPECT_EQ(vb::fromDmy("09/06/2018"), QDate(2018, 6, 9));
  // Stricter than CDate, which accepts 9/6/18: here day and month need their leading zeros.
  EXPECT_FALSE(vb::fromDmy("9/6/2018").isValid());
  EXPECT_EQ(errorOf([] { vb::CDate(QVariant()); }), 94);
  // A number is not a date for IsDate, even though CDate converts one as a serial number.
  EXPECT_FALSE(vb::IsDate(QVariant(5)));
}

// The whole part counts days from 30 December 1899, and the fraction is the time of day, added
// forward even when the serial is negative. So -1.5 is day -1, 29 December, at half a day, 12:00,
// and not 12:00 on the 28th.
TEST(Dates, SerialNumbersBothSidesOfTheEpoch) {
  struct C {
    double serial;
    QDateTime moment;
  };
  for (const C& c :
       {C{43280.25, QDateTime(QDate(2018, 6, 29), QTime(6, 0))}, C{-0.25, QDateTime(QDate(1899, 12, 30), QTime(6, 0))},
        C{-1.5, QDateTime(QDate(1899, 12, 29), QTime(12, 0))}, C{-2, QDateTime(QDate(1899, 12, 28), QTime(0, 0))}}) {
    SCOPED_TRACE(c.serial);
    EXPECT_EQ(vb::CDate(QVariant(c.serial)), c.moment);
    // On day 0 the sign is lost: -0.25 and 0.25 are both 06:00 on 30 December 1899, so the way
    // back cannot return the original serial and is not checked.
    if (c.moment.date() != QDate(1899, 12, 30)) {
      EXPECT_DOUBLE_EQ(vb::CDbl(QVariant(c.moment)), c.serial);
    }
  }
}

// ---------------------------------------------------------------- Errors
TEST(ErrorTable, StandardItalianDescriptions) {
  struct C {
    long n;
    const char* text;
  };
  // The last row has a number outside the table and gets the general text, so errorDescription
  // gives a usable message for unknown numbers too.
  for (const C& c :
       {C{6, "Overflow"}, C{13, "Tipo non corrispondente"}, C{94, "Uso non valido di Null"},
        C{91, "Variabile oggetto o variabile del blocco With non impostata"}, C{53, "Impossibile trovare il file"},
        C{482, "Errore della stampante"}, C{3704, "Operazione non consentita se l'oggetto è chiuso."},
        C{-2147467259, "Errore non specificato"}, C{999999, "Errore definito dall'applicazione o dall'oggetto"}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(vb::errorDescription(c.n), QString::fromUtf8(c.text));
  }
  EXPECT_TRUE(vb::errorDescription(3709).startsWith("Impossibile utilizzare la connessione"));
  // With only a number, the error takes its description from the same table. A text given
  // explicitly replaces it.
  const VbError e(13);
  EXPECT_EQ(e.description, "Tipo non corrispondente");
  EXPECT_EQ(VbError(13, "altro").description, "altro");
}

}  // namespace

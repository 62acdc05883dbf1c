/*
 * Checks the Windows-1252 conversion in both directions, and that a character with no byte there
 * becomes one question mark.
 */
#include <gtest/gtest.h>

#include "platform/text/Cp1252.h"

TEST(Cp1252, EveryByteRoundTrips) {
  QByteArray all(256, 0);
  // Includes the five bytes that Windows-1252 leaves unassigned, such as 0x81: they too must
  // survive the round trip.
  for (int i = 0; i < 256; ++i) all[i] = char(i);
  const QString s = cp1252::decode(all);
  ASSERT_EQ(s.size(), 256);
  EXPECT_EQ(cp1252::encode(s), all);
}

TEST(Cp1252, HighRangeAndLatin1) {
  EXPECT_EQ(cp1252::decode(QByteArray("\x80\x92\x96\xE0\xE8\xB0")), QString::fromUtf8("€’–àè°"));
  EXPECT_EQ(cp1252::encode(QString::fromUtf8("perché €")), QByteArray("perch\xE9 \x80"));
}

TEST(Cp1252, CharactersOutsideBecomeQuestionMarks) {
  EXPECT_EQ(cp1252::encode(QString::fromUtf8("a☒b")), QByteArray("a?b"));
  // Beyond the 16-bit range: still one character, so field lengths hold.
  EXPECT_EQ(cp1252::encode(QString::fromUtf8("a\U0001F600b")), QByteArray("a?b"));
}

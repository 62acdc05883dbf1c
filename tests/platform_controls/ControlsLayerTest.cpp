// The platform layer under the controls: the host's property store, colour
// values and late-bound value coercion (the key codes a typed key gives are
// tested with their mapping, in tests/platform_ui).
#include <gtest/gtest.h>

#include "platform/controls/OleColor.h"
#include "platform/controls/PropertyBag.h"
#include "platform/controls/VbValue.h"
#include "platform/text/VbError.h"

namespace {

using namespace controls;

TEST(PropertyBag, KeysMatchWithoutRegardToCase) {
  PropertyBag bag;
  bag.set("multilinea", true);
  bag.set("_extentx", 4180);
  EXPECT_TRUE(bag.ReadProperty("MultiLinea", false).toBool());
  EXPECT_TRUE(bag.ReadProperty("MULTILINEA").toBool());
  EXPECT_EQ(bag.ReadProperty("Text", "def").toString(), "def");
  EXPECT_FALSE(bag.ReadProperty("Font").isValid());
  bag.set("MultiLinea", false);  // one entry per key, whatever its spelling
  EXPECT_EQ(bag.keys(), (QStringList{"multilinea", "_extentx"}));
  EXPECT_FALSE(bag.ReadProperty("multilinea").toBool());
}

TEST(PropertyBag, ValueEqualToItsDefaultIsNotWritten) {
  PropertyBag bag;
  bag.WriteProperty("Shadow", true, true);
  bag.WriteProperty("Text", QString(""), QString(""));
  bag.WriteProperty("Locked", true, false);
  bag.WriteProperty("MaxLength", 0);  // no default: always written
  EXPECT_EQ(bag.keys(), (QStringList{"Locked", "MaxLength"}));
  bag.WriteProperty("locked", false, false);
  EXPECT_EQ(bag.keys(), (QStringList{"MaxLength"}));
}

TEST(OleColour, OwnAndSystemColours) {
  struct Case {
    quint32 value;
    bool valid;
  };
  for (const Case& c :
       {Case{0x000000FF, true}, Case{0x00FFFFFF, true}, Case{0x80000005, true}, Case{0x80000018, true},
        Case{0x80000019, false}, Case{0x80010005, false}, Case{0x01000000, false}, Case{0xFFFFFFFF, false}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(olecolor::isValid(c.value), c.valid);
  }
  EXPECT_EQ(*olecolor::toQColor(0x0000FF), QColor(255, 0, 0));  // blue, green, red from the top
  EXPECT_EQ(*olecolor::toQColor(0x606060), QColor(96, 96, 96));
}

TEST(VbValue, CoercionAsTheRuntimeDidIt) {
  EXPECT_EQ(vbvalue::toInt16(2.5), 2);  // half to even
  EXPECT_EQ(vbvalue::toInt16(3.5), 4);
  EXPECT_EQ(vbvalue::toInt16(QString("7")), 7);
  // Text by the regional rules of the runtime's conversions.
  EXPECT_EQ(vbvalue::toInt16(QString("2,5")), 2);
  EXPECT_EQ(vbvalue::toInt16(QString(" 1.234 ")), 1234);
  EXPECT_EQ(vbvalue::toInt16(QString("1.5")), 15);
  EXPECT_EQ(vbvalue::toInt16(true), -1);
  EXPECT_EQ(vbvalue::toColour(qint64(-2147483643)), 0x80000005u);
  EXPECT_EQ(vbvalue::toColour(qint64(0x80000005u)), 0x80000005u);
  EXPECT_TRUE(vbvalue::toBool(-1));
  EXPECT_FALSE(vbvalue::toBool(QString("False")));
  EXPECT_EQ(vbvalue::toString(QVariant()), "");
  struct Bad {
    QVariant value;
    long error;
  };
  for (const Bad& b : {Bad{32768, 6}, Bad{-32769, 6}, Bad{QString("abc"), 13}}) {
    SCOPED_TRACE(b.value.toString().toStdString());
    try {
      vbvalue::toInt16(b.value);
      ADD_FAILURE() << "accepted";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number, b.error);
    }
  }
}

}  // namespace

// The shadowed text box as its host sees it: the resize rule, the mirrored
// boxes, the events with arguments the host may change, the stored
// properties and late-bound access by fixed identifier.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

#include "controls/duskline/Duskline.h"
#include "platform/controls/PropertyBag.h"
#include "platform/controls/Shape.h"
#include "platform/controls/StdFont.h"
#include "platform/text/VbError.h"
#include "tests/support/ScriptedUi.h"

namespace {

// Drives the control through its two text boxes, its setters and its late-bound interface, and
// checks that they agree. Keys and mouse events are sent straight to the inner boxes, and the
// outcome is read back from the properties, the boxes and the signals. The store tests pass a
// property bag through load and save, with this site standing in for the host: it supplies the
// font that counts as the default and records the names of changed properties. A site is declared
// before the control that holds its address, so it outlives it.
struct AmbientSite : controls::Site {
  QStringList changed;
  void propertyChanged(const QString& name) override { changed << name; }
  QFont ambientFont() const override { return QFont("DejaVu Serif", 11); }
};

struct SizeCase {
  const char* name;
  double w, h;
  QSizeF extent, box;
};
// Found by the test library through the argument's namespace, so it must stay beside SizeCase; a
// failing case then prints its name instead of its raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class DusklineResize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DusklineResize, BoxesAndShadowFollowTheSize) {
  const SizeCase& c = GetParam();
  Duskline d;
  d.setExtent(c.w, c.h);
  EXPECT_EQ(QSizeF(d.extentWidth(), d.extentHeight()), c.extent);
  EXPECT_EQ(d.twipsGeometry(d.txt()), QRectF(QPointF(0, 0), c.box));
  EXPECT_EQ(d.twipsGeometry(d.TxtM()), QRectF(QPointF(0, 0), c.box));
  // The shadow has the box's size, moved 80 twips right and down, so it ends exactly at the
  // control's edge: for a width of 240 the box is 160 wide and the shadow runs from 80 to 240.
  EXPECT_EQ(d.twipsGeometry(d.ShpOmbra()), QRectF(QPointF(80, 80), c.box));
}

// Each dimension is raised to its minimum on its own: 3000 by 100 becomes 3000 by 390, and the box
// is 80 less each way, 2920 by 310. The names become part of the test names, which take only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, DusklineResize,
                         ::testing::Values(SizeCase{"Below_both_minimums", 200, 300, {240, 390}, {160, 310}},
                                           SizeCase{"Exactly_the_minimum", 240, 390, {240, 390}, {160, 310}},
                                           SizeCase{"Too_low_only", 3000, 100, {3000, 390}, {2920, 310}},
                                           SizeCase{"Large", 3000, 900, {3000, 900}, {2920, 820}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DusklineBoxes, TypingMirrorsAndRaisesChangeTwice) {
  ScopedUi ui;
  Duskline d;
  int changes = 0;
  QObject::connect(&d, &Duskline::Change, [&] { ++changes; });
  QTest::keyClicks(d.txt(), "k");
  EXPECT_EQ(d.txt()->text(), "k");
  EXPECT_EQ(d.TxtM()->toPlainText(), "k");
  // One key counts as two changes, so a host's handler runs twice for it. Setting the text it
  // already holds raises none, and a new text raises two more, making 4.
  EXPECT_EQ(changes, 2);
  d.put_Text("k");
  EXPECT_EQ(changes, 2);
  d.put_Text("uno\r\ndue");
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(d.get_Text(), "uno\r\ndue");
}

TEST(DusklineBoxes, MultilineSwapsTheVisibleBoxAndKeepsTheText) {
  Duskline d;
  d.put_Text("testo");
  d.put_Multiline(true);
  EXPECT_TRUE(d.get_Multiline());
  EXPECT_FALSE(d.TxtM()->isHidden());
  EXPECT_TRUE(d.txt()->isHidden());
  d.put_Multiline(false);
  EXPECT_FALSE(d.TxtM()->isVisibleTo(&d));
  EXPECT_TRUE(d.txt()->isVisibleTo(&d));
  EXPECT_EQ(d.get_Text(), "testo");
}

TEST(DusklineEvents, KeyAsciiLeftByTheHostIsWhatTheBoxTakes) {
  ScopedUi ui;
  // Through the Qt signal, as a form built with the library would...
  Duskline d;
  // The argument is a reference, and what the handler leaves in it is what gets typed: 0 drops the
  // key, and 'a' (97) becomes 65, 'A'.
  QObject::connect(&d, &Duskline::KeyPress, [](short& k) {
    if (k == '#') k = 0;
    if (k >= 'a' && k <= 'z') k = short(k - 32);
  });
  QTest::keyClicks(d.txt(), "a#b");
  EXPECT_EQ(d.get_Text(), "AB");
  // Text an input method composed passes the host's filter as typed keys do.
  QInputMethodEvent composed;
  composed.setCommitString(QString::fromUtf8("é#"));
  QApplication::sendEvent(d.txt(), &composed);
  // The composed text is filtered character by character: "é" lies outside a to z and passes
  // unchanged, "#" is dropped.
  EXPECT_EQ(d.get_Text(), QString::fromUtf8("ABé"));
  // ...and through the host's event handler of the late-bound interface.
  Duskline e;
  QStringList seen;
  e.setEventHandler([&](controls::DispId id, const QString& name, QVariantList& args) {
    seen << QStringLiteral("%1:%2").arg(id).arg(name);
    if (id == Duskline::DISPID_KeyPress) args[0] = 0;
  });
  QTest::keyClick(e.TxtM(), 'x');
  QTest::keyClick(e.txt(), 'x');
  EXPECT_EQ(e.get_Text(), "");
  EXPECT_EQ(e.TxtM()->toPlainText(), "");
  // The handler records whatever event it is given and the list is compared whole, so a Change
  // raised for a refused key would fail here.
  EXPECT_EQ(seen, (QStringList{"3:KeyDown", "4:KeyPress", "3:KeyDown", "4:KeyPress"}));
}

TEST(DusklineEvents, ClickAndMouseMoveInTwipsFromTheBox) {
  Duskline d;
  d.setExtent(3000, 600);
  int clicks = 0;
  float x = -1, y = -1;
  QObject::connect(&d, &Duskline::Click, [&] { ++clicks; });
  QObject::connect(&d, &Duskline::MouseMove, [&](short&, short&, float& mx, float& my) {
    x = mx;
    y = my;
  });
  QTest::mouseClick(d.txt(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 3));
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 6), d.txt()->mapToGlobal(QPointF(10, 6)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(d.txt(), &move);
  EXPECT_EQ(clicks, 1);
  // Twips per pixel follow the screen's resolution: at 96 dots per inch they are 15, and the point
  // (10, 6) arrives as (150, 90).
  const double tpp = 1440.0 / d.logicalDpiX();
  EXPECT_FLOAT_EQ(x, float(10 * tpp));
  EXPECT_FLOAT_EQ(y, float(6 * tpp));
}

TEST(DusklineBoxes, LengthLimitStopsTypingOnly) {
  ScopedUi ui;
  Duskline d;
  d.put_MaxLength(3);
  QTest::keyClicks(d.txt(), "abcd");
  EXPECT_EQ(d.get_Text(), "abc");
  // A full box must still let Backspace through the limit.
  QTest::keyClick(d.txt(), Qt::Key_Backspace);
  EXPECT_EQ(d.get_Text(), "ab");
  d.put_Text("longer than three");
  EXPECT_EQ(d.get_Text(), "longer than three");
}

TEST(DusklineBoxes, AlignmentIsTheSameInBothBoxes) {
  Duskline d;
  d.put_Alignment(Duskline::Center);
  EXPECT_EQ(d.get_Alignment(), 2);
  EXPECT_TRUE(d.txt()->alignment() & Qt::AlignHCenter);
  // The multiline box keeps its alignment in the document's default text option. The single-line
  // box also carries a vertical flag, hence the bit test there and the equality here.
  EXPECT_EQ(d.TxtM()->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
  for (int bad : {3, -1}) {
    SCOPED_TRACE(bad);
    try {
      d.put_Alignment(qint16(bad));
      ADD_FAILURE() << "accepted";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number, 380);
    }
    // A refused value leaves both the property and the box as they were.
    EXPECT_EQ(d.get_Alignment(), 2);
    EXPECT_TRUE(d.txt()->alignment() & Qt::AlignHCenter);
  }
}

TEST(DusklineStore, EmptyStoreGivesTheDefaults) {
  AmbientSite site;
  Duskline d;
  d.setSite(&site);
  // Values other than the defaults are set first, so that load has to reset them rather than leave
  // them alone.
  d.put_Text("was here");
  d.put_BackColor(0x00FF00);
  d.load(controls::PropertyBag());
  EXPECT_FALSE(d.get_Multiline());
  EXPECT_TRUE(d.get_Enabled());
  EXPECT_FALSE(d.get_FontBold());
  EXPECT_EQ(d.txt()->font().family(), "DejaVu Serif");
  EXPECT_EQ(d.TxtM()->font().pointSizeF(), 11);
  EXPECT_EQ(d.get_Font()->Name(), "DejaVu Serif");
  EXPECT_EQ(d.get_Text(), "");
  EXPECT_FALSE(d.get_Locked());
  EXPECT_EQ(d.get_BackColor(), 0xFFFFFF);
  EXPECT_EQ(d.get_Alignment(), Duskline::LeftJustify);
  EXPECT_EQ(d.get_MaxLength(), 0);
  // Nothing differs from its default, so nothing is written back.
  controls::PropertyBag out;
  d.save(out);
  EXPECT_TRUE(out.keys().isEmpty()) << out.keys().join(",").toStdString();
}

TEST(DusklineStore, KeysInAnyCaseAndTheStoredFontDecidesBold) {
  AmbientSite site;
  for (const char* key : {"Multiline", "MultiLine", "multiline"}) {
    SCOPED_TRACE(key);
    Duskline d;
    d.setSite(&site);
    controls::PropertyBag bag;
    bag.set(key, true);
    bag.set("fontbold", true);
    bag.set("font", QFont("DejaVu Sans", 10));  // not bold
    bag.set("maxlength", 12);
    bag.set("text", "abc");
    d.load(bag);
    EXPECT_TRUE(d.get_Multiline());
    EXPECT_FALSE(d.txt()->isVisibleTo(&d));
    // The two stored values disagree on purpose: "fontbold" says true, the font says no, and the
    // font wins.
    EXPECT_FALSE(d.get_FontBold());
    EXPECT_EQ(d.get_MaxLength(), 12);
    EXPECT_EQ(d.TxtM()->toPlainText(), "abc");
  }
}

TEST(DusklineStore, SaveWritesOnlyWhatDiffersInItsOrder) {
  AmbientSite site;
  Duskline d;
  d.setSite(&site);
  d.load(controls::PropertyBag());
  d.put_MaxLength(16);
  d.put_Text("x");
  d.put_FontBold(true);
  d.put_Multiline(true);
  controls::PropertyBag out;
  d.save(out);
  // The order is the control's own, not that of the calls above. Font is written too, because
  // making it bold sets it apart from the site's font.
  EXPECT_EQ(out.keys(), (QStringList{"FontBold", "Font", "Text", "MaxLength", "Multiline"}));
  EXPECT_EQ(out.ReadProperty("MAXLENGTH").toInt(), 16);
  EXPECT_EQ(site.changed.last(), "Multiline");
}

TEST(DusklineDispatch, TextAndEnabledByFixedIdentifier) {
  Duskline d;
  controls::Control& c = d;
  // The identifiers are written out as numbers, so renumbering a property in the control fails
  // here.
  c.putProperty(0x68030005, "partner");
  EXPECT_EQ(c.getProperty(0x68030005).toString(), "partner");
  c.putProperty(0x68030006, false);
  EXPECT_FALSE(d.txt()->isEnabled());
  EXPECT_FALSE(d.TxtM()->isEnabled());
  EXPECT_FALSE(c.getProperty(0x68030006).toBool());
  // This order is not the one save uses: Multiline comes first here and last there.
  EXPECT_EQ(d.propertyNames(), (QStringList{"Multiline", "Enabled", "Text", "Locked", "MaxLength", "FontBold", "Font",
                                            "BackColor", "Alignment"}));
  EXPECT_EQ(c.idOfName("backcolor"), 0x68030000);
}

TEST(DusklineDispatch, EnabledIsTheControlsOwnSettingInsideADisabledForm) {
  QWidget form;
  auto* d = new Duskline(&form);
  controls::Control& c = *d;
  form.setEnabled(false);  // the host disables the frame that holds it
  // Qt reports a child of a disabled parent as disabled, so the property cannot simply return the
  // widget's state. A value set meanwhile must also survive the form being enabled again.
  EXPECT_TRUE(c.getProperty(0x68030006).toBool());
  c.putProperty(0x68030006, false);
  form.setEnabled(true);
  EXPECT_FALSE(c.getProperty(0x68030006).toBool());
  EXPECT_FALSE(d->txt()->isEnabled());
  EXPECT_FALSE(d->TxtM()->isEnabled());
}

}  // namespace

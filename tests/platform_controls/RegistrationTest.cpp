// The register -> create by class name -> unregister cycle of both libraries,
// through their exported entry points loaded with QLibrary, into a registry
// file of the test's own.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "platform/controls/Control.h"
#include "platform/controls/Registry.h"
#include "platform/text/VbError.h"
#include "tests/support/ScriptedUi.h"

namespace {

using namespace controls;

// One library under test. textId is the dispatch number of its text property, which is not the
// same in the two controls.
struct Library {
  const char* file;
  const char* className;
  const char* clsid;
  DispId textId;
};
// Makes a failed test show the class name instead of the raw bytes of the struct.
void PrintTo(const Library& l, std::ostream* os) { *os << l.className; }

// The environment variable is pointed at a file in a temporary folder before the library is
// loaded, so registering and unregistering here leave the registry file of the build as it was.
// TearDown puts the former value back for the tests that follow.
class Registration : public ::testing::TestWithParam<Library> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    previous_ = qgetenv("QB63ZAL_CONTROL_REGISTRY");
    qputenv("QB63ZAL_CONTROL_REGISTRY", dir_.filePath("controls.json").toLocal8Bit());
    lib_ = std::make_unique<QLibrary>(QStringLiteral(QB_BINARY_DIR "/") + GetParam().file);
    ASSERT_TRUE(lib_->load()) << lib_->errorString().toStdString();
  }
  void TearDown() override { qputenv("QB63ZAL_CONTROL_REGISTRY", previous_); }

  // A name the library does not export resolves to null. The failure is recorded here with that
  // name, but a function that returns a value cannot use ASSERT, so the caller has to stop on null
  // itself.
  template <typename Fn>
  Fn entry(const char* name) {
    auto fn = reinterpret_cast<Fn>(lib_->resolve(name));
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }

  QTemporaryDir dir_;
  QByteArray previous_;
  std::unique_ptr<QLibrary> lib_;
};

// The order matters: creation by name needs the registration, the unload answer depends on living
// instances, and the last part needs the registration gone.
TEST_P(Registration, RegisterCreateByClassNameUnregister) {
  const Library& l = GetParam();
  ScopedUi ui;
  auto registerServer = entry<DllRegisterServerFn>("DllRegisterServer");
  auto unregisterServer = entry<DllUnregisterServerFn>("DllUnregisterServer");
  auto canUnloadNow = entry<DllCanUnloadNowFn>("DllCanUnloadNow");
  auto getClassObject = entry<DllGetClassObjectFn>("DllGetClassObject");
  ASSERT_TRUE(registerServer && unregisterServer && canUnloadNow && getClassObject);

  ASSERT_EQ(registerServer(), S_OK);
  // Looked up in lower case but compared with the original spelling: the search ignores case and
  // the entry keeps it.
  const auto reg = registry::find(QString(l.className).toLower());
  ASSERT_TRUE(reg.has_value());
  EXPECT_EQ(reg->className, l.className);
  EXPECT_EQ(reg->clsid, l.clsid);
  EXPECT_EQ(reg->library, QFileInfo(lib_->fileName()).absoluteFilePath());
  EXPECT_EQ(reg->interfaces.size() >= 2, true);
  EXPECT_TRUE(registry::findByClsid(QString(l.clsid).toLower()).has_value());

  // The class object: only for its own class and the factory interface.
  void* object = reinterpret_cast<void*>(1);
  // The pointer starts as 1 so that the null found afterwards proves the failed call wrote it.
  EXPECT_EQ(getClassObject("{00000000-0000-0000-0000-000000000001}", kIID_IClassFactory, &object),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(getClassObject(l.clsid, "{00000000-0000-0000-C000-000000000046}", &object), E_NOINTERFACE);
  EXPECT_EQ(getClassObject(l.clsid, kIID_IClassFactory, nullptr), E_POINTER);

  // The refused requests above must not count as living objects.
  EXPECT_EQ(canUnloadNow(), S_OK);
  {
    // The form owns the control, so leaving this block destroys both and the library may be
    // unloaded again.
    QWidget form;
    Control* c = createControl(l.className, &form);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->widget()->parentWidget(), &form);
    // The control gives the part after the dot: "Quillmark" for "Quillpack.Quillmark".
    EXPECT_EQ(c->className(), QString(l.className).section('.', 1));
    c->putProperty(l.textId, QString("via dispatch"));
    EXPECT_EQ(c->getProperty(l.textId).toString(), "via dispatch");
    EXPECT_EQ(canUnloadNow(), S_FALSE);  // an instance lives
  }
  EXPECT_EQ(canUnloadNow(), S_OK);

  ASSERT_EQ(unregisterServer(), S_OK);
  EXPECT_FALSE(registry::find(l.className).has_value());
  QWidget form;
  try {
    createControl(l.className, &form);
    ADD_FAILURE() << "created without a registration";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 429);
  }
  EXPECT_EQ(unregisterServer(), S_OK);  // nothing left to take out
}

// The suffix is the first eight letters of the file name, "Quillmar" and "Duskline". This also
// drops the dot, which a test name may not contain; a further library needs a different beginning.
INSTANTIATE_TEST_SUITE_P(Libraries, Registration,
                         ::testing::Values(Library{"Quillmark.so", "Quillpack.Quillmark",
                                                   "{5C5BBACF-0760-411E-8BC7-4B5F2BA73469}", 0x6803000B},
                                           Library{"Duskline.so", "Duskpack.Duskline",
                                                   "{095208EB-DB8D-11D6-89A9-0000E23F68EE}", 0x68030005}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 8); });

// A control living in a loaded library must raise its message through the host's scripted service,
// not through one of its own. TipoInserimento 7 is refused with a single box, and the property
// read back by number gives 0.
TEST(RegistrationHost, BoxesOfAControlCreatedByNameReachTheHostsService) {
  QTemporaryDir dir;
  const QByteArray previous = qgetenv("QB63ZAL_CONTROL_REGISTRY");
  qputenv("QB63ZAL_CONTROL_REGISTRY", dir.filePath("controls.json").toLocal8Bit());
  QLibrary lib(QStringLiteral(QB_BINARY_DIR "/Quillmark.so"));
  ASSERT_TRUE(lib.load());
  ASSERT_EQ(reinterpret_cast<DllRegisterServerFn>(lib.resolve("DllRegisterServer"))(), S_OK);
  {
    ScopedUi ui;
    ui->expectBox("Quillmark", ui::vbOK, "Si possono immetere solo i Valori:");
    QWidget form;
    Control* c = createControl("Quillpack.Quillmark", &form);
    c->putProperty(c->idOfName("TipoInserimento"), 7);
    EXPECT_EQ(c->getProperty(0x68030006).toInt(), 0);
    EXPECT_EQ(ui->boxes.size(), 1u);
  }
  qputenv("QB63ZAL_CONTROL_REGISTRY", previous);
}

// The build registers both libraries for the tests: a test creates a control
// by its class name without registering anything itself.
TEST(RegistrationHost, TheBuildRegisteredBothLibrariesForTheTests) {
  ScopedUi ui;
  // Holds as long as the tests that redirect the variable put it back.
  EXPECT_EQ(registry::filePath(), QStringLiteral(QB_BINARY_DIR "/controls.json"));
  for (const char* cls : {"Quillpack.Quillmark", "Duskpack.Duskline"}) {
    SCOPED_TRACE(cls);
    const auto reg = registry::find(cls);
    ASSERT_TRUE(reg.has_value());
    EXPECT_EQ(QFileInfo(reg->library).absolutePath(), QFileInfo(QStringLiteral(QB_BINARY_DIR)).absoluteFilePath());
    QWidget form;
    EXPECT_NE(createControl(cls, &form), nullptr);
  }
}

// Both libraries write to the same file, and taking one out must leave the other's entry whole.
TEST(RegistrationHost, TwoRegistrationsShareOneFile) {
  QTemporaryDir dir;
  const QByteArray previous = qgetenv("QB63ZAL_CONTROL_REGISTRY");
  // The folder "sub" does not exist yet, so the first registration also has to create it.
  qputenv("QB63ZAL_CONTROL_REGISTRY", dir.filePath("sub/controls.json").toLocal8Bit());
  QLibrary q(QStringLiteral(QB_BINARY_DIR "/Quillmark.so")), d(QStringLiteral(QB_BINARY_DIR "/Duskline.so"));
  ASSERT_TRUE(q.load() && d.load());
  EXPECT_EQ(reinterpret_cast<DllRegisterServerFn>(q.resolve("DllRegisterServer"))(), S_OK);
  EXPECT_EQ(reinterpret_cast<DllRegisterServerFn>(d.resolve("DllRegisterServer"))(), S_OK);
  EXPECT_EQ(reinterpret_cast<DllUnregisterServerFn>(q.resolve("DllUnregisterServer"))(), S_OK);
  EXPECT_FALSE(registry::find("Quillpack.Quillmark").has_value());
  ASSERT_TRUE(registry::find("Duskpack.Duskline").has_value());
  EXPECT_TRUE(registry::find("Duskpack.Duskline")->library.endsWith("/Duskline.so"));
  qputenv("QB63ZAL_CONTROL_REGISTRY", previous);
}

}  // namespace

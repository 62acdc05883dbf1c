// The window layer as the program starts it, in a process of its own on the
// real display: it follows the display the windowing library opened, the one
// named by -display when DISPLAY names none, and leaves nothing of the
// program's on the root window.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <cstdlib>
#include <string>

#include "tests/support/SchermoReale.h"

namespace {
QString nomeDi(xcb_connection_t* c, xcb_atom_t atomo) {
  QString nome;
  if (xcb_get_atom_name_reply_t* n = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atomo), nullptr)) {
    nome = QString::fromLatin1(xcb_get_atom_name_name(n), xcb_get_atom_name_name_length(n));
    std::free(n);
  }
  return nome;
}

// The names of the root window's properties, but those the window manager
// says it keeps (_NET_SUPPORTED), which it may write only once it has a
// reason to (xfwm4 its stacking list). The case runs under openbox and
// xfwm4, which write no other property of their own later (metacity does:
// its _METACITY_SENTINEL, as the first client comes).
QStringList proprietaDellaRadice() {
  QStringList nomi;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return nomi;
  }
  const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  QStringList delGestore;
  const char kSupportate[] = "_NET_SUPPORTED";
  xcb_intern_atom_reply_t* s =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kSupportate - 1, kSupportate), nullptr);
  if (xcb_get_property_reply_t* r =
          s ? xcb_get_property_reply(c, xcb_get_property(c, 0, radice, s->atom, XCB_ATOM_ATOM, 0, 4096), nullptr)
            : nullptr) {
    const auto* atomi = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) delGestore << nomeDi(c, atomi[i]);
    std::free(r);
  }
  std::free(s);
  if (xcb_list_properties_reply_t* r = xcb_list_properties_reply(c, xcb_list_properties(c, radice), nullptr)) {
    const xcb_atom_t* atomi = xcb_list_properties_atoms(r);
    for (int i = 0; i < xcb_list_properties_atoms_length(r); ++i)
      if (const QString nome = nomeDi(c, atomi[i]); !delGestore.contains(nome)) nomi << nome;
    std::free(r);
  }
  xcb_disconnect(c);
  return nomi;
}
}  // namespace

TEST(RegoleSulloSchermo, SeguonoIlDisplayDegliArgomentiENonLascianoNullaSullaRadice) {
  ASSERT_TRUE(SchermoReale::attivo());
  // Read before this process shows any window: its own window layer, the
  // program's as well, has done nothing on the display yet.
  const QStringList prima = proprietaDellaRadice();
  ASSERT_FALSE(prima.isEmpty());

  QProcess programma;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  const QString display = ambiente.value(QStringLiteral("DISPLAY"));
  ambiente.remove(QStringLiteral("DISPLAY"));
  ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  programma.setProcessEnvironment(ambiente);
  programma.start(QStringLiteral(QB_PROGRAMMA_SUL_DISPLAY), {QStringLiteral("-display"), display});
  ASSERT_TRUE(programma.waitForFinished(60'000));
  const std::string errore = programma.readAllStandardError().toStdString();
  EXPECT_EQ(programma.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(programma.exitCode(), 0) << errore;
  EXPECT_EQ(errore.find("QB63ZAL:"), std::string::npos) << "the window layer did not follow the display: " << errore;

  const QStringList dopo = proprietaDellaRadice();
  for (const QString& nome : dopo)
    EXPECT_TRUE(prima.contains(nome)) << "left on the root window: " << nome.toStdString();
}

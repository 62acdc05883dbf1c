#include "tests/support/ProprietaDelGestore.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "tests/support/AltraApplicazione.h"

namespace {

xcb_connection_t* connessione() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomo(xcb_connection_t* c, const char* nome) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(nome)), nome), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

}  // namespace

std::vector<std::uint32_t> ValoriDellaProprieta(const QWidget& finestra, const char* nome) {
  xcb_connection_t* c = connessione();
  if (!c) return {};
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      c, xcb_get_property(c, 0, xcb_window_t(finestra.winId()), atomo(c, nome), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
      nullptr);
  std::vector<std::uint32_t> valori;
  if (r && r->format == 32) {
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
    valori.assign(v, v + xcb_get_property_value_length(r) / 4);
  }
  std::free(r);
  return valori;
}

QStringList AtomiDellaProprieta(const QWidget& finestra, const char* nome) {
  xcb_connection_t* c = connessione();
  QStringList nomi;
  if (!c) return nomi;
  for (std::uint32_t a : ValoriDellaProprieta(finestra, nome)) {
    xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
    if (r) nomi << QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
    std::free(r);
  }
  return nomi;
}

QString NomeDelGestore() {
  xcb_connection_t* c = connessione();
  if (!c) return {};
  const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  auto proprieta = [c](xcb_window_t w, xcb_atom_t nome, xcb_atom_t tipo) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, nome, tipo, 0, 256), nullptr);
    QByteArray valore;
    if (r && r->type == tipo)
      valore = QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    std::free(r);
    return valore;
  };
  const QByteArray verifica = proprieta(radice, atomo(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (verifica.size() != 4) return {};
  xcb_window_t w;
  std::memcpy(&w, verifica.constData(), 4);
  return QString::fromUtf8(proprieta(w, atomo(c, "_NET_WM_NAME"), atomo(c, "UTF8_STRING")));
}

void ChiudiPerIlGestore(const QWidget& finestra) {
  xcb_connection_t* c = connessione();
  if (!c) return;
  const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = xcb_window_t(finestra.winId());
  m.type = atomo(c, "_NET_CLOSE_WINDOW");
  m.data.data32[0] = XCB_CURRENT_TIME;
  m.data.data32[1] = 2;  // asked by the user, through a pager or a key
  xcb_send_event(c, 0, radice, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(c);
}

QPoint PostoSulloSchermo(const QWidget& finestra) {
  xcb_connection_t* c = connessione();
  if (!c) return {};
  const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, xcb_window_t(finestra.winId()), radice, 0, 0), nullptr);
  const QPoint posto = r ? QPoint(r->dst_x, r->dst_y) : QPoint();
  std::free(r);
  return posto;
}

bool TrascinaPerIlTitolo(const QWidget& finestra, QPoint spostamento) {
  xcb_connection_t* c = connessione();
  const std::vector<std::uint32_t> bordi = ValoriDellaProprieta(finestra, "_NET_FRAME_EXTENTS");
  if (!c || bordi.size() != 4 || bordi[2] == 0) return false;
  const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  auto fatto = [c](xcb_void_cookie_t richiesta) {
    xcb_generic_error_t* errore = xcb_request_check(c, richiesta);
    std::free(errore);
    return !errore;
  };
  auto punta = [&](QPoint p) {
    return fatto(xcb_test_fake_input_checked(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, radice, std::int16_t(p.x()),
                                             std::int16_t(p.y()), 0));
  };
  const QPoint inizio = PostoSulloSchermo(finestra) + QPoint(finestra.width() / 2, -int(bordi[2] + 1) / 2);
  // The button goes down on the title and the pointer starts to move, past
  // the few pixels after which a manager takes it for a drag; each further
  // step only once the manager has handled the one before and follows the
  // pointer from where it is (a hand is never as quick as the server: a
  // loaded openbox, sent the whole way and the release at once, now and then
  // ended the drag before it had moved the window at all).
  constexpr int kPassi = 8;
  bool via = punta(inizio) &&
             fatto(xcb_test_fake_input_checked(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0)) &&
             punta(inizio + spostamento / kPassi) && gestore::allaPari();
  for (int i = 2; via && i <= kPassi; ++i) via = punta(inizio + spostamento * i / kPassi) && gestore::allaPari();
  // Released however the way went, so that no button stays down on the display.
  return fatto(xcb_test_fake_input_checked(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0)) && via;
}

// Another application on the display of the tests of real windows: one window
// of an X client of its own, which the window manager manages, activates and
// gives the keyboard as it does any application's. It writes one line on its
// standard output once its window is mapped ("finestra <id>") and one for each
// key it receives ("tasto <keysym>", the key's first symbol in the display's
// keyboard map, so that a case can tell a Return from the Alt of a shortcut
// it typed on the way), and ends when its standard input closes
// or its parent dies. Only the X protocol library: the tests need no other
// program on the machine for it.
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_atom_t atomo(xcb_connection_t* c, const char* nome) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

void testo(xcb_connection_t* c, xcb_window_t w, xcb_atom_t proprieta, xcb_atom_t tipo, const char* t, size_t n) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, proprieta, tipo, 8, static_cast<uint32_t>(n), t);
}

// The first symbol of each key (indexed by keycode), as the display's
// keyboard map has it when the application starts: the cases' keyboard does
// not change its map.
std::vector<xcb_keysym_t> simboli(xcb_connection_t* c) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int quanti = setup->max_keycode - setup->min_keycode + 1;
  std::vector<xcb_keysym_t> perCodice(size_t(setup->max_keycode) + 1, 0);
  xcb_get_keyboard_mapping_reply_t* mappa =
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(quanti)), nullptr);
  if (!mappa) return perCodice;
  const xcb_keysym_t* tutti = xcb_get_keyboard_mapping_keysyms(mappa);
  if (mappa->keysyms_per_keycode > 0)
    for (int i = 0;
         i < quanti && (i + 1) * mappa->keysyms_per_keycode <= xcb_get_keyboard_mapping_keysyms_length(mappa); ++i)
      perCodice[size_t(setup->min_keycode + i)] = tutti[i * mappa->keysyms_per_keycode];
  std::free(mappa);
  return perCodice;
}

}  // namespace

int main() {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "altra_applicazione: no X display\n");
    return 2;
  }
  const xcb_screen_t* schermo = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  // In the bottom right corner, where the tests' windows (placed by the
  // manager towards the top left) leave it room to be clicked.
  constexpr int16_t kX = 760, kY = 560;
  constexpr uint16_t kLarghezza = 240, kAltezza = 160;
  const xcb_window_t w = xcb_generate_id(c);
  const uint32_t valori[] = {schermo->white_pixel,
                             XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, w, schermo->root, kX, kY, kLarghezza, kAltezza, 1,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, schermo->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, valori);
  static const char kNome[] = "Altra applicazione";
  static const char kClasse[] = "altra_applicazione\0AltraApplicazione";
  testo(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, kNome, sizeof kNome - 1);
  testo(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kClasse, sizeof kClasse);
  // It takes the keyboard when the manager gives it (input hint), and its
  // place is the user's (USPosition): the manager leaves it where it is.
  const uint32_t hint[9] = {1, 1};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hint);
  uint32_t dimensioni[18] = {};
  dimensioni[0] = 1 | 2;  // USPosition | USSize
  dimensioni[1] = static_cast<uint32_t>(kX);
  dimensioni[2] = static_cast<uint32_t>(kY);
  dimensioni[3] = kLarghezza;
  dimensioni[4] = kAltezza;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                      dimensioni);
  const xcb_atom_t protocolli = atomo(c, "WM_PROTOCOLS");
  const xcb_atom_t cancella = atomo(c, "WM_DELETE_WINDOW");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, protocolli, XCB_ATOM_ATOM, 32, 1, &cancella);
  const std::vector<xcb_keysym_t> simbolo = simboli(c);
  xcb_map_window(c, w);
  xcb_flush(c);

  pollfd attese[] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      switch (e->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
          std::printf("finestra %u\n", w);
          break;
        case XCB_KEY_PRESS:
          std::printf("tasto %u\n", unsigned(simbolo[reinterpret_cast<xcb_key_press_event_t*>(e)->detail]));
          break;
        default:
          break;
      }
      std::fflush(stdout);
      std::free(e);
    }
    if (xcb_connection_has_error(c)) return 1;
    if (poll(attese, 2, -1) < 0) continue;
    if (attese[1].revents) {
      char resto[64];
      if (read(STDIN_FILENO, resto, sizeof resto) <= 0) break;
    }
  }
  xcb_disconnect(c);
  return 0;
}

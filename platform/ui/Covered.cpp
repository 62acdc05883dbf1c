#include "platform/ui/Covered.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/ui/X11.h"

namespace ui {
namespace {

// A rectangle of the root window, the border included.
struct Area {
  int x, y, width, height;
  bool meets(const Area& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

std::optional<Area> areaOf(xcb_connection_t* c, xcb_get_geometry_cookie_t cookie) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, cookie, nullptr);
  if (!g) return std::nullopt;
  const Area area{g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width};
  std::free(g);
  return area;
}

// For each of `windows`, the child of the root window that holds it (the
// manager's frame, or the window itself), none when it is gone. The
// requests of one level go out together.
std::vector<xcb_window_t> onTheRoot(xcb_connection_t* c, xcb_window_t root, const std::vector<xcb_window_t>& windows) {
  std::vector<xcb_window_t> now(windows), tops(windows.size(), XCB_WINDOW_NONE);
  for (int level = 0; level < 8; ++level) {
    std::vector<std::pair<size_t, xcb_query_tree_cookie_t>> asked;
    for (size_t i = 0; i < now.size(); ++i)
      if (now[i] != XCB_WINDOW_NONE) asked.emplace_back(i, xcb_query_tree(c, now[i]));
    if (asked.empty()) break;
    for (const auto& [i, cookie] : asked) {
      xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, cookie, nullptr);
      const xcb_window_t parent = r ? r->parent : xcb_window_t(XCB_WINDOW_NONE);
      std::free(r);
      if (parent == root) tops[i] = now[i];
      now[i] = parent == root ? xcb_window_t(XCB_WINDOW_NONE) : parent;
    }
  }
  return tops;
}

}  // namespace

bool Covered(xcb_connection_t* c, xcb_window_t target, const std::vector<xcb_window_t>& ours,
             const std::set<xcb_window_t>& mayStandAbove) {
  const xcb_window_t root = x11::Root(c);
  const std::vector<xcb_window_t> tops = onTheRoot(c, root, ours);
  const auto at = std::ranges::find(ours, target);
  const xcb_window_t top = at == ours.end() ? xcb_window_t(XCB_WINDOW_NONE) : tops[size_t(at - ours.begin())];
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
  if (!tree) return false;
  // From the bottom to the top.
  const xcb_window_t* stack = xcb_query_tree_children(tree);
  const std::vector<xcb_window_t> stacking(stack, stack + xcb_query_tree_children_length(tree));
  std::free(tree);
  const auto it = std::ranges::find(stacking, top);
  if (top == XCB_WINDOW_NONE || it == stacking.end()) return false;
  std::vector<xcb_window_t> above(it + 1, stacking.end());
  std::vector<xcb_get_window_attributes_cookie_t> attributes;
  std::vector<xcb_get_geometry_cookie_t> places;
  for (const xcb_window_t w : above) {
    attributes.push_back(xcb_get_window_attributes(c, w));
    places.push_back(xcb_get_geometry(c, w));
  }
  const std::optional<Area> area = areaOf(c, xcb_get_geometry(c, top));
  bool over = false;
  for (size_t i = 0; i < above.size(); ++i) {
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, attributes[i], nullptr);
    const bool seen = a && a->map_state == XCB_MAP_STATE_VIEWABLE && a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
    std::free(a);
    const std::optional<Area> place = areaOf(c, places[i]);
    if (over || !seen || !area || !place || !area->meets(*place)) continue;
    // A frame of the program's: over it only when one of the program's
    // windows in it may not stand there.
    bool ofTheProgram = false, allowed = true;
    for (size_t j = 0; j < ours.size(); ++j) {
      if (tops[j] != above[i]) continue;
      ofTheProgram = true;
      allowed = allowed && mayStandAbove.contains(ours[j]);
    }
    over = !ofTheProgram || !allowed;
  }
  return over;
}

}  // namespace ui

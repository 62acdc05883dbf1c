#include "platform/ui/Covered.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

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

// Walks up to the child of the root window that holds each of `windows`
// not in `tops` yet (the manager's frame, or the window itself), and notes
// it there; none is noted for a window gone. The requests of one level go
// out together.
void walkToTheRoot(xcb_connection_t* c, xcb_window_t root, const std::vector<xcb_window_t>& windows,
                   std::map<xcb_window_t, xcb_window_t>& tops) {
  std::vector<std::pair<xcb_window_t, xcb_window_t>> now;  // the window, and where its walk stands
  for (const xcb_window_t w : windows)
    if (!tops.contains(w)) now.emplace_back(w, w);
  for (int level = 0; level < 8 && !now.empty(); ++level) {
    std::vector<xcb_query_tree_cookie_t> asked;
    for (const auto& [w, at] : now) asked.push_back(xcb_query_tree(c, at));
    std::vector<std::pair<xcb_window_t, xcb_window_t>> next;
    for (size_t i = 0; i < now.size(); ++i) {
      xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, asked[i], nullptr);
      const xcb_window_t parent = r ? r->parent : xcb_window_t(XCB_WINDOW_NONE);
      std::free(r);
      if (parent == root)
        tops[now[i].first] = now[i].second;
      else if (parent != XCB_WINDOW_NONE)
        next.emplace_back(now[i].first, parent);
    }
    now = std::move(next);
  }
}

}  // namespace

bool Covered(xcb_connection_t* c, xcb_window_t target, const std::vector<xcb_window_t>& ours,
             const std::set<xcb_window_t>& mayStandAbove, std::map<xcb_window_t, xcb_window_t>& tops) {
  const xcb_window_t root = x11::Root(c);
  walkToTheRoot(c, root, ours, tops);
  const auto at = tops.find(target);
  if (std::ranges::find(ours, target) == ours.end() || at == tops.end()) return false;
  const xcb_window_t top = at->second;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
  if (!tree) return false;
  // From the bottom to the top.
  const xcb_window_t* stack = xcb_query_tree_children(tree);
  const std::vector<xcb_window_t> stacking(stack, stack + xcb_query_tree_children_length(tree));
  std::free(tree);
  const auto it = std::ranges::find(stacking, top);
  if (it == stacking.end()) return false;
  // Most windows stacked above are never seen (unmapped, or input only):
  // only those seen are placed.
  std::vector<xcb_get_window_attributes_cookie_t> attributes;
  for (auto w = it + 1; w != stacking.end(); ++w) attributes.push_back(xcb_get_window_attributes(c, *w));
  std::vector<xcb_window_t> seen;
  for (size_t i = 0; i < attributes.size(); ++i) {
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, attributes[i], nullptr);
    if (a && a->map_state == XCB_MAP_STATE_VIEWABLE && a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
      seen.push_back(*(it + 1 + std::ptrdiff_t(i)));
    std::free(a);
  }
  if (seen.empty()) return false;
  const xcb_get_geometry_cookie_t own = xcb_get_geometry(c, top);
  std::vector<xcb_get_geometry_cookie_t> places;
  for (const xcb_window_t w : seen) places.push_back(xcb_get_geometry(c, w));
  const std::optional<Area> area = areaOf(c, own);
  bool over = false;
  for (size_t i = 0; i < seen.size(); ++i) {
    const std::optional<Area> place = areaOf(c, places[i]);
    if (over || !area || !place || !area->meets(*place)) continue;
    // A frame of the program's: over it only when one of the program's
    // windows in it may not stand there.
    bool ofTheProgram = false, allowed = true;
    for (const xcb_window_t w : ours) {
      const auto t = tops.find(w);
      if (t == tops.end() || t->second != seen[i]) continue;
      ofTheProgram = true;
      allowed = allowed && mayStandAbove.contains(w);
    }
    over = !ofTheProgram || !allowed;
  }
  return over;
}

}  // namespace ui

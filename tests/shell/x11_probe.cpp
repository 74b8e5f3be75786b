/*
 * Looks at and acts on windows, focus and selections through an XCB connection separate from Qt's.
 * Queries wait for the server's reply and fall back to an empty value when none comes, while
 * requests without a reply are flushed so that they leave at once. The constructor leaves a null
 * connection if the server cannot be reached, and the other methods need a live one, so callers
 * check connected() first. It also selects the root window's events, which queue up until
 * serve_iconify_requests drains them.
 */
#include "x11_probe.h"

#include <cstdlib>
#include <cstring>

namespace qq::test {

namespace {

// Owns a reply that XCB allocated with malloc and frees it at the end of the scope. The pointer is
// null when the request failed, so test it before using the arrow.
template <typename Reply>
struct Freed {
  Reply* reply;
  ~Freed() { std::free(reply); }
  Reply* operator->() const { return reply; }
  explicit operator bool() const { return reply != nullptr; }
};

}  // namespace

X11Probe::X11Probe() {
  connection_ = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even on failure, so the error has to be asked for, and the
  // failed connection still has to be released.
  if (xcb_connection_has_error(connection_) != 0) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    return;
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  // Qt sends its iconify request to clients watching the root window's structure.
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  // A round trip: the server has applied the selection before any test step can race it.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

X11Probe::~X11Probe() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

// The zero lets the server create the atom if the name is new, so XCB_ATOM_NONE comes back only
// when there is no reply.
xcb_atom_t X11Probe::atom(const std::string& name) {
  Freed<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.data()),
      nullptr)};
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

X11Window X11Probe::window(xcb_window_t id) {
  X11Window found{id, {}, false};
  Freed<xcb_get_window_attributes_reply_t> attributes{xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, id), nullptr)};
  Freed<xcb_get_geometry_reply_t> geometry{
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr)};
  // A window that is already gone gives its id with an empty rectangle and counts as not viewable.
  if (!attributes || !geometry) return found;
  // The geometry reply is relative to the parent, so the window's own corner is translated to the
  // root. A child at 5,5 in a borderless frame at 100,50 comes out at 105,55.
  Freed<xcb_translate_coordinates_reply_t> origin{xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, id, root_, 0, 0), nullptr)};
  const int x = origin ? origin->dst_x : geometry->x;
  const int y = origin ? origin->dst_y : geometry->y;
  found.geometry = QRect(x, y, geometry->width, geometry->height);
  // Viewable means that the window and all its ancestors are mapped; a mapped window in an
  // unmapped parent does not count.
  found.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  return found;
}

void X11Probe::collect(xcb_window_t parent, const std::string& instance,
                       std::vector<X11Window>& found) {
  Freed<xcb_query_tree_reply_t> tree{
      xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr)};
  // The window may vanish during the walk; its branch is then left out.
  if (!tree) return;
  const xcb_window_t* children = xcb_query_tree_children(tree.reply);
  for (int i = 0; i < xcb_query_tree_children_length(tree.reply); ++i) {
    // The length 64 counts units of four bytes, so up to 256 bytes of the property are read.
    Freed<xcb_get_property_reply_t> wm_class{xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
        nullptr)};
    if (wm_class) {
      const auto* value = static_cast<const char*>(xcb_get_property_value(wm_class.reply));
      const int length = xcb_get_property_value_length(wm_class.reply);
      // WM_CLASS holds the instance name, a NUL, the class name and a NUL.
      if (length > 0 &&
          std::string(value, strnlen(value, static_cast<size_t>(length))) == instance) {
        found.push_back(window(children[i]));
      }
    }
    // Goes on below a match as well, so nested windows of the same instance are all found, parents
    // before children.
    collect(children[i], instance, found);
  }
}

std::vector<X11Window> X11Probe::windows_of(const std::string& instance) {
  std::vector<X11Window> found;
  collect(root_, instance, found);
  return found;
}

xcb_window_t X11Probe::input_focus() {
  Freed<xcb_get_input_focus_reply_t> reply{
      xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)};
  return reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_window_t X11Probe::selection_owner(const std::string& selection) {
  Freed<xcb_get_selection_owner_reply_t> reply{xcb_get_selection_owner_reply(
      connection_, xcb_get_selection_owner(connection_, atom(selection)), nullptr)};
  return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_window_t X11Probe::open_focused_window() {
  const xcb_window_t id = xcb_generate_id(connection_);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  // The server handles these requests in order, so the window is mapped before it is given the
  // focus, which an unmapped window cannot take.
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id, root_, 20, 20, 300, 200, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  xcb_map_window(connection_, id);
  focus(id);
  return id;
}

void X11Probe::focus(xcb_window_t window) {
  xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  // Without the flush the request could stay in this client's buffer while the caller waits for
  // its effect.
  xcb_flush(connection_);
}

void X11Probe::request_close(xcb_window_t window) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom("WM_PROTOCOLS");
  event.data.data32[0] = atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers the message to the client that created the
  // window.
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection_);
}

void X11Probe::serve_iconify_requests() {
  constexpr uint32_t kIconicState = 3;
  const xcb_atom_t change_state = atom("WM_CHANGE_STATE");
  const xcb_atom_t wm_state = atom("WM_STATE");
  // Polling does not block; events that are not iconify requests are dropped here.
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
    // The top bit marks an event sent by another client: a client message, 33, arrives as 161, and
    // the mask gives 33 again.
    if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == change_state &&
        message->data.data32[0] == kIconicState) {
      // WM_STATE holds the state and an icon window, here none. It is written before the
      // unmapping, so a client that reads it on the unmap finds the iconic state.
      const uint32_t state[] = {kIconicState, XCB_WINDOW_NONE};
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, message->window, wm_state, wm_state,
                          32, 2, state);
      xcb_unmap_window(connection_, message->window);
    }
    std::free(event);
  }
  xcb_flush(connection_);
}

}  // namespace qq::test

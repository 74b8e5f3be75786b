#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QRect>

#include <xcb/xcb.h>

namespace qq::test {

struct X11Window {
  xcb_window_t id = 0;
  QRect geometry;  // on the root window
  bool viewable = false;
};

// An X client of its own beside the application under test: it looks at windows, focus and
// selections, and plays the other application that has the focus.
class X11Probe {
 public:
  X11Probe();
  ~X11Probe();
  X11Probe(const X11Probe&) = delete;
  X11Probe& operator=(const X11Probe&) = delete;

  bool connected() const { return connection_ != nullptr; }

  // Every window, at any depth, whose WM_CLASS instance name is the given one.
  std::vector<X11Window> windows_of(const std::string& instance);
  X11Window window(xcb_window_t id);
  xcb_window_t input_focus();
  xcb_window_t selection_owner(const std::string& selection);

  // Maps a window of this client and gives it the keyboard focus.
  xcb_window_t open_focused_window();
  void focus(xcb_window_t window);
  // Asks the window to close, as a window manager's close button does.
  void request_close(xcb_window_t window);
  // Plays the window manager's part in minimising: a window that asks to be iconified is
  // unmapped and marked iconic. Serves the requests that have arrived so far.
  void serve_iconify_requests();

 private:
  xcb_atom_t atom(const std::string& name);
  void collect(xcb_window_t parent, const std::string& instance, std::vector<X11Window>& found);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

}  // namespace qq::test

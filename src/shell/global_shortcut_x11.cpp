/*
 * Grabs a key combination on the X server and reports its presses through pressed().
 * register_shortcut translates the accelerator into a modifier mask and keycodes, collects the
 * root windows, grabs the combinations and then installs the object as a native event filter. From
 * then on the filter picks its own keys out of the raw X events and drops repeats. The stored
 * roots, keycodes and masks must stay as they were at grab time, because ungrab() walks the same
 * combinations to release them.
 */
#include <cstdlib>
#include <vector>

#include <QtGui/qguiapplication_platform.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QMetaObject>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include "shell/accelerator.h"
#include "shell/global_shortcut.h"

namespace qq {

namespace {

// Keysyms of Latin-1 characters are their code points.
constexpr xcb_keysym_t kNumLockKeysym = 0xff7f;

// One keysym can sit on several keys, so the result is a list, empty when no key carries it. The
// library returns an array that ends in XCB_NO_SYMBOL and must be freed by the caller.
std::vector<xcb_keycode_t> keycodes_for(xcb_key_symbols_t* symbols, xcb_keysym_t keysym) {
  std::vector<xcb_keycode_t> keycodes;
  xcb_keycode_t* found = xcb_key_symbols_get_keycode(symbols, keysym);
  for (xcb_keycode_t* code = found; code != nullptr && *code != XCB_NO_SYMBOL; ++code) {
    keycodes.push_back(*code);
  }
  std::free(found);
  return keycodes;
}

// The modifier bit that Num Lock sets in key events, or 0 when no modifier carries it.
uint16_t num_lock_mask(xcb_connection_t* connection, xcb_key_symbols_t* symbols) {
  const std::vector<xcb_keycode_t> num_lock = keycodes_for(symbols, kNumLockKeysym);
  xcb_get_modifier_mapping_reply_t* mapping =
      xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
  if (mapping == nullptr) return 0;
  uint16_t mask = 0;
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping);
  const int per_modifier = mapping->keycodes_per_modifier;
  // The reply is a table of eight rows, Shift, Lock, Control and Mod1 to Mod5, each per_modifier
  // codes wide and padded with 0. Num Lock in row 4 gives 1 << 4 = 0x10, which is Mod2.
  for (int modifier = 0; modifier < 8 && mask == 0; ++modifier) {
    for (int i = 0; i < per_modifier; ++i) {
      const xcb_keycode_t code = codes[modifier * per_modifier + i];
      if (code != 0 && std::find(num_lock.begin(), num_lock.end(), code) != num_lock.end()) {
        mask = static_cast<uint16_t>(1u << modifier);
      }
    }
  }
  std::free(mapping);
  return mask;
}

// A passive key grab on every root window, one per Caps Lock / Num Lock combination so the
// shortcut works whatever their state.
class X11GlobalShortcut final : public GlobalShortcut, public QAbstractNativeEventFilter {
 public:
  ~X11GlobalShortcut() override {
    // The connection belongs to Qt's application object; once that is gone there is nothing to
    // ungrab through.
    if (registered_ && qGuiApp != nullptr) {
      QCoreApplication::instance()->removeNativeEventFilter(this);
      ungrab();
      // xcb buffers requests; the flush sends the releases now rather than whenever the connection
      // is next used.
      xcb_flush(connection_);
    }
  }

  std::optional<ShellError> register_shortcut(const QString& accelerator_text) override {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr) {
      return ShellError{QStringLiteral("global shortcuts need an X11 display (the xcb platform)")};
    }
    connection_ = x11->connection();
    const auto parsed = parse_accelerator(accelerator_text);
    if (const auto* error = std::get_if<ShellError>(&parsed)) return *error;
    const auto& accelerator = std::get<Accelerator>(parsed);

    modifiers_ = 0;
    if (accelerator.command_or_control || accelerator.control) modifiers_ |= XCB_MOD_MASK_CONTROL;
    if (accelerator.shift) modifiers_ |= XCB_MOD_MASK_SHIFT;
    if (accelerator.alt) modifiers_ |= XCB_MOD_MASK_1;

    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
    // Letters typed without Shift have lower-case keysyms, so 'M' is looked up as 'm', 0x6d.
    const auto letter = static_cast<xcb_keysym_t>(accelerator.letter - 'A' + 'a');
    keycodes_ = keycodes_for(symbols, letter);
    num_lock_ = num_lock_mask(connection_, symbols);
    xcb_key_symbols_free(symbols);
    if (keycodes_.empty()) {
      return ShellError{
          QStringLiteral("no key of this keyboard types \"%1\"").arg(QChar(char16_t(letter)))};
    }
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection_)); roots.rem > 0;
         xcb_screen_next(&roots)) {
      roots_.push_back(roots.data->root);
    }

    if (const auto error = grab()) {
      // Some grabs may have succeeded although another was refused, so they are released before
      // the failure is reported.
      ungrab();
      xcb_flush(connection_);
      return ShellError{QStringLiteral("the global shortcut %1 cannot be registered: %2")
                            .arg(accelerator_text, *error)};
    }
    registered_ = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
    return std::nullopt;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != QByteArrayLiteral("xcb_generic_event_t")) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events generated by SendEvent and is not part of the event type.
    const uint8_t kind = event->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    // Press and release events share one layout.
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (!is_ours(key)) return false;
    // A release counts whatever the modifiers are, since they may be let go before the letter. For
    // a press, the low eight bits of the state leave out mouse buttons, and both lock bits are
    // dropped: 0x17 with Num Lock at 0x10 becomes 0x05, Control plus Shift.
    if (kind == XCB_KEY_RELEASE) {
      held_ = false;
      // Kept for the next press: a release and a press both stamped 5000 are a repeat, while a
      // press at 5080 is a new one.
      last_release_ = key->time;
    } else if ((key->state & 0xff & ~(XCB_MOD_MASK_LOCK | num_lock_)) == modifiers_) {
      // Auto-repeat arrives either as presses while held or as release/press pairs that
      // share one timestamp.
      const bool repeat = held_ || key->time == last_release_;
      held_ = true;
      // Emitted later so that Qt first takes in the event's timestamp, which the window
      // focus request needs.
      if (!repeat) QMetaObject::invokeMethod(this, &GlobalShortcut::pressed, Qt::QueuedConnection);
    }
    // Returning false leaves the event to Qt, which still has to read its timestamp.
    return false;
  }

 private:
  // With Num Lock at 0x10 this yields 0, 0x02, 0x10 and 0x12. Without a Num Lock modifier the
  // first two are enough.
  std::vector<uint16_t> lock_variants() const {
    std::vector<uint16_t> variants{0, XCB_MOD_MASK_LOCK};
    if (num_lock_ != 0) {
      variants.push_back(num_lock_);
      variants.push_back(static_cast<uint16_t>(num_lock_ | XCB_MOD_MASK_LOCK));
    }
    return variants;
  }

  // Grabs every combination; a grab held by another client comes back as an error.
  std::optional<QString> grab() {
    // The requests all go out before the first check, which saves waiting for the server once per
    // grab.
    std::vector<xcb_void_cookie_t> cookies;
    for (const xcb_window_t root : roots_) {
      for (const xcb_keycode_t code : keycodes_) {
        for (const uint16_t variant : lock_variants()) {
          cookies.push_back(xcb_grab_key_checked(connection_, 0, root, modifiers_ | variant, code,
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
      }
    }
    std::optional<QString> failure;
    // The loop runs on after a failure so that each cookie is checked and each error freed; only
    // the first failure is returned.
    for (const xcb_void_cookie_t cookie : cookies) {
      xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
      if (error != nullptr && !failure) {
        failure = error->error_code == XCB_ACCESS
                      ? QStringLiteral("another application already uses it")
                      : QStringLiteral("the X server refused the key grab (error %1)")
                            .arg(error->error_code);
      }
      std::free(error);
    }
    return failure;
  }

  // Releases only this client's grabs; other clients' grabs are untouched by the server.
  void ungrab() {
    for (const xcb_window_t root : roots_) {
      for (const xcb_keycode_t code : keycodes_) {
        for (const uint16_t variant : lock_variants()) {
          xcb_ungrab_key(connection_, code, root, modifiers_ | variant);
        }
      }
    }
  }

  bool is_ours(const xcb_key_press_event_t* key) const {
    return std::find(roots_.begin(), roots_.end(), key->event) != roots_.end() &&
           std::find(keycodes_.begin(), keycodes_.end(), key->detail) != keycodes_.end();
  }

  // Borrowed from Qt and not closed here.
  xcb_connection_t* connection_ = nullptr;
  std::vector<xcb_window_t> roots_;
  std::vector<xcb_keycode_t> keycodes_;
  uint16_t modifiers_ = 0;
  uint16_t num_lock_ = 0;
  bool registered_ = false;
  bool held_ = false;
  xcb_timestamp_t last_release_ = 0;
};

}  // namespace

std::unique_ptr<GlobalShortcut> make_global_shortcut() {
  return std::make_unique<X11GlobalShortcut>();
}

}  // namespace qq

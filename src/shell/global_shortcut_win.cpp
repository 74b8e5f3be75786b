#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <windows.h>

#include "shell/accelerator.h"
#include "shell/global_shortcut.h"

namespace qq {

namespace {

constexpr int kHotKeyId = 1;

// RegisterHotKey without a window: WM_HOTKEY arrives in the main thread's message queue,
// which Qt's event dispatcher passes through native event filters.
class WindowsGlobalShortcut final : public GlobalShortcut, public QAbstractNativeEventFilter {
 public:
  ~WindowsGlobalShortcut() override {
    if (registered_) {
      QCoreApplication::instance()->removeNativeEventFilter(this);
      UnregisterHotKey(nullptr, kHotKeyId);
    }
  }

  std::optional<ShellError> register_shortcut(const QString& accelerator_text) override {
    const auto parsed = parse_accelerator(accelerator_text);
    if (const auto* error = std::get_if<ShellError>(&parsed)) return *error;
    const auto& accelerator = std::get<Accelerator>(parsed);

    // MOD_NOREPEAT: holding the keys down sends one WM_HOTKEY, not one per key repeat.
    UINT modifiers = MOD_NOREPEAT;
    if (accelerator.command_or_control || accelerator.control) modifiers |= MOD_CONTROL;
    if (accelerator.shift) modifiers |= MOD_SHIFT;
    if (accelerator.alt) modifiers |= MOD_ALT;
    // The virtual-key codes of the letter keys are their upper-case ASCII codes.
    const auto key = static_cast<UINT>(accelerator.letter);
    if (!RegisterHotKey(nullptr, kHotKeyId, modifiers, key)) {
      const auto code = static_cast<int>(GetLastError());
      return ShellError{QStringLiteral("the global shortcut %1 cannot be registered: %2")
                            .arg(accelerator_text, qt_error_string(code))};
    }
    registered_ = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
    return std::nullopt;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != QByteArrayLiteral("windows_generic_MSG")) return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_HOTKEY || msg->wParam != static_cast<WPARAM>(kHotKeyId)) return false;
    emit pressed();
    return true;
  }

 private:
  bool registered_ = false;
};

}  // namespace

std::unique_ptr<GlobalShortcut> make_global_shortcut() {
  return std::make_unique<WindowsGlobalShortcut>();
}

}  // namespace qq

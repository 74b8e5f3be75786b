/*
 * Registers one system-wide hot key through Carbon and turns its events into the pressed() signal.
 * register_shortcut parses the accelerator, installs an event handler on the application target
 * and then asks for the hot key itself. The handler receives the object as user data, recognises
 * the hot key by signature and id, and emits the signal. The destructor undoes both registrations.
 */
#include <array>

#include <Carbon/Carbon.h>

#include "shell/accelerator.h"
#include "shell/global_shortcut.h"

namespace qq {

namespace {

constexpr OSType kSignature = 0x51517569;  // "QQui"
constexpr UInt32 kHotKeyId = 1;

// Virtual key codes of the letter keys by their position on an ANSI (US) keyboard.
constexpr std::array<UInt32, 26> kLetterKeys = {
    kVK_ANSI_A, kVK_ANSI_B, kVK_ANSI_C, kVK_ANSI_D, kVK_ANSI_E, kVK_ANSI_F, kVK_ANSI_G,
    kVK_ANSI_H, kVK_ANSI_I, kVK_ANSI_J, kVK_ANSI_K, kVK_ANSI_L, kVK_ANSI_M, kVK_ANSI_N,
    kVK_ANSI_O, kVK_ANSI_P, kVK_ANSI_Q, kVK_ANSI_R, kVK_ANSI_S, kVK_ANSI_T, kVK_ANSI_U,
    kVK_ANSI_V, kVK_ANSI_W, kVK_ANSI_X, kVK_ANSI_Y, kVK_ANSI_Z};

// A Carbon hot key: the system reports one kEventHotKeyPressed per press, without repeats.
class MacGlobalShortcut final : public GlobalShortcut {
 public:
  // Each handle is null unless its registration succeeded, so an object that never registered
  // releases nothing.
  ~MacGlobalShortcut() override {
    if (hot_key_ != nullptr) UnregisterEventHotKey(hot_key_);
    if (handler_ != nullptr) RemoveEventHandler(handler_);
  }

  std::optional<ShellError> register_shortcut(const QString& accelerator_text) override {
    const auto parsed = parse_accelerator(accelerator_text);
    if (const auto* error = std::get_if<ShellError>(&parsed)) return *error;
    const auto& accelerator = std::get<Accelerator>(parsed);

    UInt32 modifiers = 0;
    if (accelerator.command_or_control) modifiers |= cmdKey;
    if (accelerator.control) modifiers |= controlKey;
    if (accelerator.shift) modifiers |= shiftKey;
    if (accelerator.alt) modifiers |= optionKey;
    // The parser lets through just 'A' to 'Z', which keeps the index within 0 to 25; 'M' gives 12,
    // the slot of kVK_ANSI_M.
    const UInt32 key = kLetterKeys[static_cast<std::size_t>(accelerator.letter - 'A')];

    const EventTypeSpec pressed_event{kEventClassKeyboard, kEventHotKeyPressed};
    OSStatus status =
        InstallEventHandler(GetApplicationEventTarget(), &MacGlobalShortcut::on_hot_key, 1,
                            &pressed_event, this, &handler_);
    if (status == noErr) {
      status = RegisterEventHotKey(key, modifiers, EventHotKeyID{kSignature, kHotKeyId},
                                   GetApplicationEventTarget(), 0, &hot_key_);
    }
    // The handler may already be installed when the hot key is refused. It is removed here, and
    // both handles are nulled so that the destructor does not release them again.
    if (status != noErr) {
      if (handler_ != nullptr) RemoveEventHandler(handler_);
      handler_ = nullptr;
      hot_key_ = nullptr;
      return ShellError{QStringLiteral("the global shortcut %1 cannot be registered (OSStatus %2)")
                            .arg(accelerator_text)
                            .arg(status)};
    }
    return std::nullopt;
  }

 private:
  static OSStatus on_hot_key(EventHandlerCallRef, EventRef event, void* user_data) {
    EventHotKeyID id{};
    const OSStatus status = GetEventParameter(event, kEventParamDirectObject, typeEventHotKeyID,
                                              nullptr, sizeof(id), nullptr, &id);
    // Declining a foreign hot key lets other handlers on the same target see it.
    if (status != noErr || id.signature != kSignature || id.id != kHotKeyId) {
      return eventNotHandledErr;
    }
    emit static_cast<MacGlobalShortcut*>(user_data)->pressed();
    return noErr;
  }

  EventHotKeyRef hot_key_ = nullptr;
  EventHandlerRef handler_ = nullptr;
};

}  // namespace

std::unique_ptr<GlobalShortcut> make_global_shortcut() {
  return std::make_unique<MacGlobalShortcut>();
}

}  // namespace qq

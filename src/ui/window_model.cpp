#include "ui/window_model.h"

namespace qq {

namespace {

std::string_view storedName(Language language) {
  return language == Language::Zh ? "zh" : "en";
}

}  // namespace

WindowModel::WindowModel(KeyValueStore& store, std::chrono::milliseconds toastDuration,
                         QObject* parent)
    : QObject(parent), store_(store), toastDuration_(toastDuration) {
  toastTimer_.setSingleShot(true);
  connect(&toastTimer_, &QTimer::timeout, this, [this] {
    toast_.clear();
    toastAction_ = ToastAction::None;
    emit toastChanged();
  });
  language_ = store_.get(kLanguageKey) == "zh" ? Language::Zh : Language::En;
  // A missing or unknown value is written back as the language in use.
  store_.set(kLanguageKey, storedName(language_));
}

std::u16string_view WindowModel::documentLanguage() const {
  return language_ == Language::Zh ? u"zh-CN" : u"en";
}

void WindowModel::setLanguage(Language language) {
  if (language != language_) {
    language_ = language;
    store_.set(kLanguageKey, storedName(language_));
    emit languageChanged();
  }
}

void WindowModel::setActiveTab(Tab tab) {
  if (tab == activeTab_) return;
  activeTab_ = tab;
  emit activeTabChanged();
}

void WindowModel::showToast(std::u16string message, ToastAction action) {
  toast_ = std::move(message);
  toastAction_ = action;
  // A toast with a button stays long enough to reach it.
  toastTimer_.start(action == ToastAction::None ? toastDuration_ : 3 * toastDuration_);
  emit toastChanged();
}

}  // namespace qq

#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include <QObject>
#include <QTimer>

#include "storage/key_value_store.h"
#include "ui/workspace_state.h"

namespace qq {

// What a toast's button does; None shows no button.
enum class ToastAction { None, RestorePreviousText };

// What belongs to the window as a whole: its language, the side pane's active tab and the
// toast that reports an outcome for a moment.
class WindowModel : public QObject {
  Q_OBJECT

 public:
  // Reads the language from the store.
  WindowModel(KeyValueStore& store, std::chrono::milliseconds toastDuration,
              QObject* parent = nullptr);

  Language language() const { return language_; }
  // The language tag the window announces: "zh-CN" or "en".
  std::u16string_view documentLanguage() const;
  Tab activeTab() const { return activeTab_; }
  const std::u16string& toast() const { return toast_; }
  ToastAction toastAction() const { return toastAction_; }

  void setLanguage(Language language);
  void setActiveTab(Tab tab);
  void showToast(std::u16string message, ToastAction action = ToastAction::None);

 signals:
  void languageChanged();
  void activeTabChanged();
  void toastChanged();

 private:
  KeyValueStore& store_;
  std::chrono::milliseconds toastDuration_;
  QTimer toastTimer_;
  Language language_ = Language::En;
  Tab activeTab_ = Tab::Detections;
  std::u16string toast_;
  ToastAction toastAction_ = ToastAction::None;
};

}  // namespace qq

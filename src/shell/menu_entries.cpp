/*
 * Fills a menu from one fixed table and keeps its labels translated. add_menu_entries walks the
 * table in order, adds an action or a separator for each row and connects the actions to the
 * caller's callback. The labels go through an EntryLabels object, which remembers each action with
 * its source text so that it can translate again when the language changes.
 */
#include "shell/menu_entries.h"

#include <utility>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>

namespace qq {

namespace {

// Must equal the context in the QT_TRANSLATE_NOOP calls below, because translations are looked up
// by context and source text.
constexpr char kContext[] = "MenuEntries";

struct MenuEntry {
  MenuAction action;
  QString id;
  // The untranslated source text, which stays the lookup key for later translations.
  const char* label;
  QKeySequence accelerator;
  QAction::MenuRole mac_role;
};

// Qt::CTRL is the Command key on macOS.
// An entry without id is the separator.
const MenuEntry kEntries[] = {
    {MenuAction::QuickCleanClipboard, QStringLiteral("quietquill.quick_clean_clipboard"),
     QT_TRANSLATE_NOOP("MenuEntries", "Clean Clipboard"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
     QAction::ApplicationSpecificRole},
    {MenuAction::Show, QStringLiteral("quietquill.show"),
     QT_TRANSLATE_NOOP("MenuEntries", "Show QuietQuill"), QKeySequence(),
     QAction::ApplicationSpecificRole},
    {},
    {MenuAction::Quit, QStringLiteral("quietquill.quit"),
     QT_TRANSLATE_NOOP("MenuEntries", "Quit QuietQuill"), QKeySequence(Qt::CTRL | Qt::Key_Q),
     QAction::QuitRole},
};

// Gives the menu's entries their labels in the installed language, now and after every
// QEvent::LanguageChange the menu receives.
class EntryLabels final : public QObject {
 public:
  // The menu is the parent and deletes this object, so whoever creates it has nothing to free.
  explicit EntryLabels(QMenu& menu) : QObject(&menu), menu_(menu) { menu.installEventFilter(this); }

  void add(QAction* action, const char* label) {
    labelled_.emplace_back(action, label);
    action->setText(QCoreApplication::translate(kContext, label));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &menu_ && event->type() == QEvent::LanguageChange) {
      for (const auto& [action, label] : labelled_)
        action->setText(QCoreApplication::translate(kContext, label));
    }
    // The base class does not consume the event, so the menu still receives it.
    return QObject::eventFilter(watched, event);
  }

 private:
  QMenu& menu_;
  std::vector<std::pair<QAction*, const char*>> labelled_;
};

}  // namespace

void add_menu_entries(QMenu& menu, const std::function<void(MenuAction)>& on_action) {
  auto* labels = new EntryLabels(menu);
  for (const MenuEntry& entry : kEntries) {
    if (entry.id.isEmpty()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString());
    labels->add(action, entry.label);
    action->setObjectName(entry.id);
    action->setShortcut(entry.accelerator);
    // Elsewhere no role, so no label is ever moved by Qt's text heuristics.
#ifdef Q_OS_MACOS
    action->setMenuRole(entry.mac_role);
#else
    action->setMenuRole(QAction::NoRole);
#endif
    // The lambda holds its own copy of the callback, so the caller's reference need not outlive
    // this call.
    QObject::connect(action, &QAction::triggered, &menu,
                     [on_action, chosen = entry.action] { on_action(chosen); });
  }
}

}  // namespace qq

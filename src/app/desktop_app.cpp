/*
 * Builds the application's parts in dependency order and joins them with signals. The shell
 * supplies the window that the platform, hooks and view attach to, while the workspace works on
 * the store and platform. Quick-clean requests flow from shell to workspace, and quitting unloads
 * the workspace.
 */
#include "app/desktop_app.h"

#include <QCoreApplication>

#include "ui/views/workspace_view.h"

namespace qq {

DesktopApp::DesktopApp(AppContext context, std::unique_ptr<GlobalShortcut> shortcut,
                       std::unique_ptr<KeyValueStore> store, Workspace::Options options)
    : store_(std::move(store)),
      shell_(std::move(context), std::move(shortcut)),
      platform_(shell_.main_window()),
      workspace_(*store_, platform_, options),
      language_(workspace_),
      hooks_(shell_.main_window(), workspace_),
      view_(new WorkspaceView(ViewEnv{workspace_, chooser_})) {
  // The window owns the view from here on.
  shell_.main_window().set_content(view_);
  // With the workspace as context object, Qt drops the connection when the workspace is destroyed,
  // so the lambda cannot run after that.
  QObject::connect(
      &shell_, &Shell::quickCleanRequested, &workspace_, [this](const QuickCleanRequest& request) {
        workspace_.quickCleanClipboard(request.source == QuickCleanRequest::Source::Shortcut
                                           ? QuickCleanSource::Shortcut
                                           : QuickCleanSource::Menu);
      });
  // Quitting from a menu ends the app without closing the window first.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &workspace_,
                   [this] { workspace_.unload(); });
}

DesktopApp::~DesktopApp() = default;

}  // namespace qq

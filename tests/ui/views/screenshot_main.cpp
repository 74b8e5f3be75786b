// Renders the main window's content with the sample loaded and saves it as a PNG, for the
// README. Usage: views_screenshot <file.png> <en|zh> [width height [tab [thorough]]]
#include <QApplication>
#include <QTest>

#include "fake_platform.h"
#include "storage/memory_store.h"
#include "ui/interface_language.h"
#include "ui/views/view_text.h"
#include "ui/views/workspace_view.h"
#include "ui/workspace.h"

namespace {

class NoFiles final : public qq::FileChooser {
 public:
  QStringList choose(QWidget*, Kind, bool) override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 3) {
    qWarning("usage: views_screenshot <file.png> <en|zh> [width height]");
    return 2;
  }
  const int width = args.size() > 4 ? args[3].toInt() : 1280;
  const int height = args.size() > 4 ? args[4].toInt() : 820;
  qq::MemoryStore store;
  qq::test::FakePlatform platform;
  NoFiles chooser;
  qq::Workspace workspace(
      store, platform,
      qq::Workspace::Options{std::chrono::milliseconds(10), std::chrono::milliseconds(1)});
  qq::InterfaceLanguage language(workspace);
  qq::WorkspaceView view(qq::ViewEnv{workspace, chooser});
  view.resize(width, height);
  view.show();
  workspace.setLanguage(args[2] == u"zh" ? qq::Language::Zh : qq::Language::En);
  if (args.size() > 6 && args[6] == u"thorough")
    workspace.changeSetting(qq::SettingField::ThoroughDetection, true);
  workspace.loadSample();
  if (!QTest::qWaitFor(
          [&] {
            return workspace.scan().scanState() == qq::ScanState::Current && !workspace.busy() &&
                   workspace.window().toast().empty();
          },
          20000)) {
    qWarning("the sample was not scanned in time");
    return 1;
  }
  // Clean the sample and select the first finding, so the picture shows placeholders, a
  // selected row and its highlight.
  workspace.cleanAndCopy();
  if (!QTest::qWaitFor([&] { return !workspace.busy() && workspace.window().toast().empty(); },
                       20000)) {
    qWarning("the sample was not cleaned in time");
    return 1;
  }
  if (!workspace.scan().entities().empty()) {
    workspace.selectEntity(workspace.scan().entities().front().id);
  }
  for (qq::Tab tab : {qq::Tab::Detections, qq::Tab::Review, qq::Tab::Rules, qq::Tab::Files,
                      qq::Tab::Mapping, qq::Tab::Privacy}) {
    if (args.size() > 5 && args[5] == qq::qs(qq::tabName(tab))) workspace.setActiveTab(tab);
  }
  QTest::qWait(300);
  return view.grab().save(args[1]) ? 0 : 1;
}

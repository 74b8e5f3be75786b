#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include "fake_platform.h"
#include "storage/memory_store.h"
#include "ui/interface_language.h"
#include "ui/workspace.h"

namespace qq::test {

using namespace std::chrono_literals;

// Timers long enough never to fire unless a test asks for short ones.
inline constexpr Workspace::Options kManualTimers{std::chrono::hours(1), std::chrono::hours(1)};

// A workspace over a store in memory and a fake desktop, with helpers that wait for the work
// it runs off the interface thread.
class WorkspaceTest : public ::testing::Test {
 protected:
  Workspace& open(Workspace::Options options = kManualTimers) {
    language_.reset();
    workspace_.reset();
    workspace_ = std::make_unique<Workspace>(store_, platform_, options);
    language_ = std::make_unique<InterfaceLanguage>(*workspace_);
    return *workspace_;
  }
  Workspace& ws() { return workspace_ ? *workspace_ : open(); }
  const std::u16string& toast() { return ws().window().toast(); }

  // Waits until no background work is left.
  void settle();
  // Types the text and scans it at once, as if the automatic scan had run.
  void typeAndScan(std::u16string text);
  // A file in the test's own folder.
  QString writeFile(const QString& name, const QByteArray& bytes);
  // The text of an exported file, or nothing when none was written.
  std::optional<std::string> exported(const QString& name) const;

  MemoryStore store_;
  FakePlatform platform_;
  QTemporaryDir folder_;

 private:
  std::unique_ptr<Workspace> workspace_;
  // Made right after the workspace, so views made later redraw in the language it installs.
  std::unique_ptr<InterfaceLanguage> language_;
};

// Texts with a few findings each, kept small so each scan is quick.
inline constexpr std::u16string_view kEmailText = u"Contact jane.doe@example.com today";
inline constexpr std::u16string_view kEmailAndKeyText =
    u"Mail jane.doe@example.com with OPENAI_API_KEY=sk-proj-a1b2c3d4e5f6g7h8i9j0k1l2m3n4";

}  // namespace qq::test

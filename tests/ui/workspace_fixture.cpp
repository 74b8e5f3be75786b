/*
 * Implements the fixture's waiting and file helpers, which the tests use to drive the workspace
 * and exchange files with it.
 */
#include "workspace_fixture.h"

#include <QFile>
#include <QTest>

namespace qq::test {

void WorkspaceTest::settle() {
  // qWaitFor keeps the event loop running so that finished background work can be delivered; it
  // gives up after 20 seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ws().busy(); }, 20000));
}

void WorkspaceTest::typeAndScan(std::u16string text) {
  ws().editSource(std::move(text));
  ws().runScan(false);
  settle();
}

QString WorkspaceTest::writeFile(const QString& name, const QByteArray& bytes) {
  const QString path = folder_.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

std::optional<std::string> WorkspaceTest::exported(const QString& name) const {
  QFile file(QDir(platform_.exportFolder).filePath(name));
  // An empty folder has to be caught first, since QDir would take it as the current directory.
  if (platform_.exportFolder.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll().toStdString();
}

}  // namespace qq::test

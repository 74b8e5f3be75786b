#include <QPushButton>

#include "engine/utf.h"
#include "pdf_builder.h"
#include "ui/views/files_panel.h"
#include "views/side_panel_fixture.h"

namespace qq::test {
namespace {

class FilesPanelTest : public SidePanelTest {
 protected:
  // A text file of exactly `size` bytes: the text, then spaces.
  QString textFile(const QString& name, std::u16string_view text, qsizetype size) {
    QByteArray bytes = QByteArray::fromStdString(utf16ToUtf8(text));
    bytes.append(QByteArray(size - bytes.size(), ' '));
    return writeFile(name, bytes);
  }
  void addFiles() {
    chooser_.answer = {
        textFile(QStringLiteral("keys.txt"), kEmailAndKeyText, 1023),
        textFile(QStringLiteral("notes.md"), u"Nothing private here", 1024),
        writeFile(QStringLiteral("letter.pdf"), QByteArray::fromStdString(qq::testing::buildPdf(
                                                    {{{"Write to jane.doe@example.com"}}})))};
    click(find<QPushButton>("addFilesButton"));
    settle();
  }
  QStringList rowTexts(const char* objectName) const {
    QStringList texts;
    for (const QLabel* label : panel_->findChildren<QLabel*>(QString::fromLatin1(objectName))) {
      if (isShown(label)) texts << label->text();
    }
    return texts;
  }
  QString tileCount(const char* tile) const {
    return find<QWidget>(tile)->findChildren<QLabel*>().first()->text();
  }
};

TEST_F(FilesPanelTest, AddedFilesQueueThenProcessIntoRiskBadgesThatLoad) {
  openPanel<FilesPanel>();
  auto* process = find<QPushButton>("processButton");
  auto* exportButton = find<QPushButton>("exportBatchButton");
  EXPECT_TRUE(shows(QStringLiteral("No files loaded")));
  EXPECT_FALSE(process->isEnabled());

  addFiles();
  const std::vector<std::pair<FileChooser::Kind, bool>> asked{{FileChooser::Kind::Documents, true}};
  EXPECT_EQ(chooser_.asked, asked);
  EXPECT_EQ(rowTexts("batchName"), QStringList({"keys.txt", "notes.md", "letter.pdf"}));
  const QStringList sizes = rowTexts("batchSize");
  ASSERT_EQ(sizes.size(), 3);
  EXPECT_EQ(sizes[0], QStringLiteral("1023 B"));
  EXPECT_EQ(sizes[1], QStringLiteral("1.0 KB"));
  EXPECT_TRUE(sizes[2].endsWith(QStringLiteral(" · PDF"))) << sizes[2].toStdString();
  EXPECT_EQ(rowTexts("batchQueued").count(QStringLiteral("Queued")), 3);
  EXPECT_EQ(tileCount("filesTile"), QStringLiteral("3"));
  EXPECT_TRUE(process->isEnabled());
  EXPECT_FALSE(exportButton->isEnabled());

  click(process);
  settle();
  EXPECT_TRUE(rowTexts("batchQueued").isEmpty());
  EXPECT_EQ(rowTexts("batchRisk"), QStringList({"1 HIGH", "0 HIGH", "0 HIGH"}));
  const auto badges = panel_->findChildren<QLabel*>(QStringLiteral("batchRisk"));
  EXPECT_EQ(badges[0]->accessibleName(), QStringLiteral("1 high"));
  EXPECT_TRUE(classesOf(badges[0]).contains(QStringLiteral("high")));
  EXPECT_TRUE(classesOf(badges[1]).contains(QStringLiteral("low")));
  EXPECT_EQ(tileCount("highRiskTile"), QStringLiteral("1"));
  EXPECT_TRUE(exportButton->isEnabled());
  ws().setLanguage(Language::Zh);
  EXPECT_EQ(rowTexts("batchRisk").first(), QStringLiteral("1 高"));

  const auto loads = panel_->findChildren<QPushButton*>(QStringLiteral("loadResultButton"));
  ASSERT_EQ(loads.size(), 3);
  click(loads[0]);
  EXPECT_EQ(ws().scan().sourceText(), ws().batch().results()[0].cleanedText);
  EXPECT_EQ(ws().window().activeTab(), Tab::Mapping);
}

TEST_F(FilesPanelTest, ClearEmptiesTheListAndDisablesItself) {
  openPanel<FilesPanel>();
  auto* clear = find<QPushButton>("clearBatchButton");
  EXPECT_FALSE(clear->isEnabled());
  addFiles();
  ASSERT_TRUE(clear->isEnabled());
  click(clear);
  EXPECT_TRUE(ws().batch().files().empty());
  EXPECT_FALSE(clear->isEnabled());
  EXPECT_FALSE(find<QPushButton>("processButton")->isEnabled());
  EXPECT_TRUE(shows(QStringLiteral("No files loaded")));
  EXPECT_TRUE(rowTexts("batchName").isEmpty());
}

}  // namespace
}  // namespace qq::test

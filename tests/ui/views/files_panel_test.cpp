/*
 * Follows files through the batch panel: chosen, queued, processed, loaded back into the
 * workspace, cancelled or cleared. The fixture writes files to disk, sets them as the file
 * chooser's answer and clicks the add button. The checks read the list's model row by row and
 * compare it with the tiles, the buttons and the batch kept by the workspace.
 */
#include <QPushButton>
#include <QTreeView>

#include "engine/utf.h"
#include "pdf_builder.h"
#include "ui/models/batch_files_model.h"
#include "ui/views/batch_files_delegate.h"
#include "ui/views/files_panel.h"
#include "views/side_panel_fixture.h"

namespace qq::test {
namespace {

class FilesPanelTest : public SidePanelTest {
 protected:
  // A text file of exactly `size` bytes: the text, then spaces.
  QString textFile(const QString& name, std::u16string_view text, qsizetype size) {
    QByteArray bytes = QByteArray::fromStdString(utf16ToUtf8(text));
    // Pads by the difference in bytes, counted after the conversion to UTF-8. `size` must
    // therefore be no smaller than the encoded text.
    bytes.append(QByteArray(size - bytes.size(), ' '));
    return writeFile(name, bytes);
  }
  void addFiles() {
    // The answer has to be in place before the click that asks for it. The two text files lie on
    // either side of the step from bytes to kilobytes: 1023 shows as "1023 B" and 1024 as "1.0
    // KB".
    chooser_.answer = {
        textFile(QStringLiteral("keys.txt"), kEmailAndKeyText, 1023),
        textFile(QStringLiteral("notes.md"), u"Nothing private here", 1024),
        writeFile(QStringLiteral("letter.pdf"), QByteArray::fromStdString(qq::testing::buildPdf(
                                                    {{{"Write to jane.doe@example.com"}}})))};
    click(find<QPushButton>("addFilesButton"));
    settle();
  }
  QTreeView* list() const { return find<QTreeView>("batchList"); }
  // One text per file the list shows: its name, size, "{n} HIGH" badge once processed, or
  // "Queued" before.
  enum class Shown { Name, Size, Badge, Queued };
  QStringList rowTexts(Shown what) const {
    QStringList texts;
    // A hidden list gives no texts, so an empty result means either that the list is hidden or
    // that no row has the wanted text.
    if (!isShown(list())) return texts;
    const QAbstractItemModel* model = list()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, 0);
      EXPECT_TRUE(list()->visualRect(index).isValid());
      const bool processed = index.data(BatchFilesModel::ProcessedRole).toBool();
      switch (what) {
        case Shown::Name:
          texts << index.data().toString();
          break;
        case Shown::Size:
          texts << index.data(BatchFilesModel::SizeRole).toString();
          break;
        case Shown::Badge:
          // Rows not yet processed are left out, so the result can be shorter than the list. The
          // model holds "1 high", which is put in capitals here; Chinese has no letter case, so "1
          // 高" passes through unchanged.
          if (processed) texts << index.data(BatchFilesModel::BadgeRole).toString().toUpper();
          break;
        case Shown::Queued:
          if (!processed) texts << index.data(BatchFilesModel::StatusTextRole).toString();
          break;
      }
    }
    return texts;
  }
  void clickLoad(int row) {
    const QModelIndex index = list()->model()->index(row, 0);
    const QRect rect = list()->visualRect(index);
    // The clickable area is worked out from the row size and this text, so the text is read from
    // the model at click time, in the language then shown.
    const QString load = index.data(BatchFilesModel::StatusTextRole).toString();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      rect.topLeft() + BatchFilesDelegate::loadRect(rect.size(), load).center());
  }
  QString tileCount(const char* tile) const {
    // The first label of a tile holds its number.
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
  EXPECT_EQ(rowTexts(Shown::Name), QStringList({"keys.txt", "notes.md", "letter.pdf"}));
  const QStringList sizes = rowTexts(Shown::Size);
  ASSERT_EQ(sizes.size(), 3);
  EXPECT_EQ(sizes[0], QStringLiteral("1023 B"));
  EXPECT_EQ(sizes[1], QStringLiteral("1.0 KB"));
  // Only the ending is checked, because the size of the PDF depends on the builder that wrote it.
  EXPECT_TRUE(sizes[2].endsWith(QStringLiteral(" · PDF"))) << sizes[2].toStdString();
  EXPECT_EQ(rowTexts(Shown::Queued).count(QStringLiteral("Queued")), 3);
  EXPECT_EQ(tileCount("filesTile"), QStringLiteral("3"));
  EXPECT_TRUE(process->isEnabled());
  EXPECT_FALSE(exportButton->isEnabled());

  click(process);
  settle();
  EXPECT_TRUE(rowTexts(Shown::Queued).isEmpty());
  // The badge counts high-risk findings only: keys.txt holds an address and a key and gets 1,
  // while letter.pdf holds just an address and gets 0.
  EXPECT_EQ(rowTexts(Shown::Badge), QStringList({"1 HIGH", "0 HIGH", "0 HIGH"}));
  const QModelIndex keys = list()->model()->index(0, 0);
  EXPECT_EQ(keys.data(BatchFilesModel::BadgeRole), QStringLiteral("1 high"));
  EXPECT_EQ(keys.data(Qt::AccessibleTextRole), QStringLiteral("keys.txt 1023 B 1 high"));
  EXPECT_EQ(keys.data(BatchFilesModel::HighRiskRole).toInt(), 1);
  EXPECT_EQ(list()->model()->index(1, 0).data(BatchFilesModel::HighRiskRole).toInt(), 0);
  EXPECT_EQ(tileCount("highRiskTile"), QStringLiteral("1"));
  EXPECT_TRUE(exportButton->isEnabled());
  // The files are not processed again, so the badge has to be put into the new language from
  // results already there.
  ws().setLanguage(Language::Zh);
  EXPECT_EQ(rowTexts(Shown::Badge).first(), QStringLiteral("1 高"));

  clickLoad(0);
  // Loading a row brings in the cleaned text of the file, not its original content, and moves on
  // to the Mapping tab.
  EXPECT_EQ(ws().scan().sourceText(), ws().batch().results()[0].cleanedText);
  EXPECT_EQ(ws().window().activeTab(), Tab::Mapping);
}

// While files load a Cancel button stands beside the progress; it stops a PDF that takes long.
TEST_F(FilesPanelTest, CancelShowsWhileFilesLoadAndStopsTheLoad) {
  openPanel<FilesPanel>();
  auto* cancel = find<QPushButton>("cancelLoadButton");
  EXPECT_FALSE(isShown(cancel));
  chooser_.answer = {
      writeFile(QStringLiteral("slow.pdf"),
                QByteArray::fromStdString(qq::testing::buildSharedContentPdf(400, 2000)))};
  // No settle() follows this click, because the load must still be running when the test looks for
  // the Cancel button.
  click(find<QPushButton>("addFilesButton"));
  ASSERT_TRUE(isShown(cancel));
  EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
  click(cancel);
  settle();
  EXPECT_FALSE(isShown(cancel));
  EXPECT_EQ(ws().window().toast(), u"Import cancelled");
  EXPECT_TRUE(shows(QStringLiteral("No files loaded")));
}

TEST_F(FilesPanelTest, ClearEmptiesTheListAndDisablesItself) {
  openPanel<FilesPanel>();
  auto* clear = find<QPushButton>("clearBatchButton");
  EXPECT_FALSE(clear->isEnabled());
  addFiles();
  // Stops here if adding failed, since a click on a disabled button would do nothing and the
  // checks below would mislead.
  ASSERT_TRUE(clear->isEnabled());
  click(clear);
  EXPECT_TRUE(ws().batch().files().empty());
  EXPECT_FALSE(clear->isEnabled());
  EXPECT_FALSE(find<QPushButton>("processButton")->isEnabled());
  EXPECT_TRUE(shows(QStringLiteral("No files loaded")));
  EXPECT_TRUE(rowTexts(Shown::Name).isEmpty());
}

}  // namespace
}  // namespace qq::test

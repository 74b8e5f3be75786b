/*
 * Feeds files, results and a language to the batch list model and watches which signals it sends.
 * Results or a language change for the same files must update rows in place, while adding or
 * clearing files must reset the model.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "installed_translation.h"
#include "ui/models/batch_files_model.h"

namespace qq::test {
namespace {

class BatchFilesModelTest : public ::testing::Test {
 protected:
  // Hands over the complete state each time; a test edits the members and feeds again, and the
  // model has to work out what changed.
  void feed() { model_.setFiles(files_, results_, language_); }
  static BatchResult result(const BatchFile& file, std::size_t highRisk) {
    BatchResult r;
    r.id = file.id;
    r.name = file.name;
    r.highRiskCount = highRisk;
    return r;
  }

  Language language_ = Language::En;
  BatchFilesModel model_;
  // Declared after model_, so it attaches to a finished model and is destroyed before it. In Fatal
  // mode a broken model contract aborts the run.
  QAbstractItemModelTester tester_{&model_, QAbstractItemModelTester::FailureReportingMode::Fatal};
  // The sizes lie on both sides of 1024: 1023 stays "1023 B", and 1536 / 1024 gives "1.5 KB".
  std::vector<BatchFile> files_{{u"1", u"keys.txt", 1023, u"", u"text"},
                                {u"2", u"letter.pdf", 1536, u"", u"pdf"}};
  std::vector<BatchResult> results_;
};

TEST_F(BatchFilesModelTest, FilesQueueUntilTheirResultsArriveInPlace) {
  feed();
  ASSERT_EQ(model_.rowCount(), 2);
  const QModelIndex letter = model_.index(1);
  EXPECT_EQ(letter.data(), QStringLiteral("letter.pdf"));
  EXPECT_EQ(letter.data(BatchFilesModel::SizeRole), QStringLiteral("1.5 KB · PDF"));
  EXPECT_EQ(model_.index(0).data(BatchFilesModel::SizeRole), QStringLiteral("1023 B"));
  EXPECT_FALSE(letter.data(BatchFilesModel::ProcessedRole).toBool());
  EXPECT_EQ(letter.data(BatchFilesModel::StatusTextRole), QStringLiteral("Queued"));
  EXPECT_EQ(letter.data(BatchFilesModel::BadgeRole), QString());

  QSignalSpy resets(&model_, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model_, &QAbstractItemModel::dataChanged);
  // The single result is at position 0 but belongs to the file in row 1, so matching results to
  // files by position would fail here.
  results_ = {result(files_[1], 2)};
  feed();
  EXPECT_TRUE(resets.isEmpty());
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0][0].toModelIndex(), letter);
  EXPECT_TRUE(letter.data(BatchFilesModel::ProcessedRole).toBool());
  EXPECT_EQ(letter.data(BatchFilesModel::BadgeRole), QStringLiteral("2 high"));
  EXPECT_EQ(letter.data(BatchFilesModel::StatusTextRole), QStringLiteral("Load"));
  EXPECT_EQ(letter.data(Qt::AccessibleTextRole), QStringLiteral("letter.pdf 1.5 KB · PDF 2 high"));

  changes.clear();
  language_ = Language::Zh;
  // Installed before the feed and kept to the end of the test, because the texts are read after
  // the feed.
  const InstalledChinese chinese;
  feed();
  EXPECT_EQ(changes.size(), 1);
  EXPECT_EQ(letter.data(BatchFilesModel::BadgeRole), QStringLiteral("2 高"));
  EXPECT_EQ(letter.data(BatchFilesModel::StatusTextRole), QStringLiteral("加载"));
  EXPECT_EQ(model_.index(0).data(BatchFilesModel::StatusTextRole), QStringLiteral("待处理"));
}

TEST_F(BatchFilesModelTest, AddedOrClearedFilesReset) {
  feed();
  QSignalSpy resets(&model_, &QAbstractItemModel::modelReset);
  files_.push_back({u"3", u"notes.md", 10, u"", u"text"});
  feed();
  EXPECT_EQ(model_.rowCount(), 3);
  files_.clear();
  feed();
  EXPECT_EQ(model_.rowCount(), 0);
  // One reset for the added file and one for the cleared list; the first feed came before the spy.
  EXPECT_EQ(resets.size(), 2);
}

}  // namespace
}  // namespace qq::test

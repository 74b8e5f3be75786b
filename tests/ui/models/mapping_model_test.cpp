/*
 * Feeds placeholder mappings to the mapping model and checks that rows expose the original value
 * only in masked form. It also checks the signals: the same placeholders with new values or a new
 * language change in place, and a different list of placeholders resets.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "installed_translation.h"
#include "ui/models/mapping_model.h"

namespace qq::test {
namespace {

class MappingModelTest : public ::testing::Test {
 protected:
  void feed() { model_.setMappings(mappings_, language_); }

  Language language_ = Language::En;
  MappingModel model_;
  QAbstractItemModelTester tester_{&model_, QAbstractItemModelTester::FailureReportingMode::Fatal};
  std::vector<MappingEntry> mappings_{
      {u"[EMAIL_1]", u"jane.doe@example.com", u"EMAIL", u"Email"},
      {u"[API_KEY_1]", u"sk-proj-abcdefghijklmnop", u"API_KEY", u"OpenAI key"}};
};

TEST_F(MappingModelTest, RowsShowPlaceholderLabelAndTheMaskedOriginalOnly) {
  feed();
  ASSERT_EQ(model_.rowCount(), 2);
  const QModelIndex key = model_.index(1);
  EXPECT_EQ(key.data(), QStringLiteral("[API_KEY_1]"));
  EXPECT_EQ(key.data(MappingModel::LabelRole), QStringLiteral("OpenAI key"));
  EXPECT_EQ(key.data(MappingModel::MaskedRole), QStringLiteral("sk-p\u2022\u2022\u2022\u2022mnop"));
  // "abcdefghij" comes from the middle of the key, which the mask replaces with bullets, so
  // finding it in one of these roles means the original has leaked.
  for (int role : {int(Qt::DisplayRole), int(Qt::AccessibleTextRole), int(MappingModel::LabelRole),
                   int(MappingModel::MaskedRole)}) {
    EXPECT_FALSE(key.data(role).toString().contains(QStringLiteral("abcdefghij"))) << role;
  }
}

TEST_F(MappingModelTest, NewPlaceholdersResetAndTheSamePlaceholdersChangeInPlace) {
  feed();
  QSignalSpy resets(&model_, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model_, &QAbstractItemModel::dataChanged);

  language_ = Language::Zh;
  const InstalledChinese chinese;
  feed();
  EXPECT_TRUE(resets.isEmpty());
  // A language change touches both rows but is announced by a single signal spanning them.
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(model_.index(0).data(MappingModel::LabelRole), QStringLiteral("邮箱"));

  changes.clear();
  mappings_[0].originalValue = u"john.roe@example.com";
  feed();
  EXPECT_TRUE(resets.isEmpty());
  ASSERT_EQ(changes.size(), 1);
  // The placeholder is unchanged, so the new original value is reported for row 0 alone.
  EXPECT_EQ(changes[0][0].toModelIndex(), model_.index(0));

  // The list copies mappings_[0] before the loop starts, so assigning to mappings_ inside it does
  // not disturb the values still to come. The row count goes from 2 to 1 to 0, with one reset each
  // time.
  for (const auto& next : {std::vector<MappingEntry>{mappings_[0]}, std::vector<MappingEntry>{}}) {
    resets.clear();
    mappings_ = next;
    feed();
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model_.rowCount(), static_cast<int>(next.size()));
  }
}

}  // namespace
}  // namespace qq::test

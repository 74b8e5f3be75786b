/*
 * Feeds entities, placeholders, a selection and a language to the detections tree and checks its
 * rows and signals. Top-level rows are categories; under each, a head row comes first and the
 * entities follow. Toggling, selecting or changing the language must keep the rows and send
 * dataChanged, whereas a different set of findings must reset the model. The spies are created
 * after the first feed, so its reset is not counted.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "installed_translation.h"
#include "ui/models/detections_model.h"

namespace qq::test {
namespace {

using Kind = DetectionsModel::RowKind;

// The fixed confidence of 0.925 is 92.5 percent, which the model is expected to round up to "93%".
Entity entity(std::u16string id, Category category, std::u16string label, std::u16string value,
              Risk risk = Risk::Medium) {
  Entity e;
  e.id = std::move(id);
  e.category = category;
  e.label = std::move(label);
  e.value = std::move(value);
  e.risk = risk;
  e.confidence = 0.925;
  return e;
}

// A model under QAbstractItemModelTester, fed like the panel feeds it.
class DetectionsModelTest : public ::testing::Test {
 protected:
  // Passes the whole current state, so a test changes one member, feeds again and sees from the
  // signals what the model took as different.
  void feed() { model_.setDetections(entities_, placeholders_, selected_, language_); }
  Kind kindOf(const QModelIndex& index) {
    return static_cast<Kind>(index.data(DetectionsModel::KindRole).toInt());
  }
  QModelIndex group(Category category) { return model_.groupIndex(category); }

  Language language_ = Language::En;
  DetectionsModel model_;
  // Member order matters: the tester is built after the model it watches and destroyed before it.
  QAbstractItemModelTester tester_{&model_, QAbstractItemModelTester::FailureReportingMode::Fatal};
  std::vector<Entity> entities_{
      entity(u"a", Category::Secrets, u"OpenAI key", u"sk-proj-abcdefghijklmnop", Risk::High),
      entity(u"b", Category::Contact, u"Email", u"jane@example.com"),
      entity(u"c", Category::Contact, u"Phone", u"+1 555 0100", Risk::Low)};
  // "c" has no placeholder on purpose, to cover the empty text shown in that case.
  std::map<std::u16string, std::u16string> placeholders_{{u"a", u"[API_KEY_1]"},
                                                         {u"b", u"[EMAIL_1]"}};
  std::optional<std::u16string> selected_;
};

TEST_F(DetectionsModelTest, GroupsEveryCategoryWithAHeadRowBeforeItsEntities) {
  feed();
  ASSERT_EQ(model_.rowCount(), 6);
  EXPECT_EQ(group(Category::Secrets).data(), QStringLiteral("Secrets"));
  EXPECT_EQ(group(Category::Contact).data(DetectionsModel::CountRole), 2);
  EXPECT_EQ(group(Category::Contact).data(Qt::AccessibleTextRole), QStringLiteral("Contact 2"));
  // Two entities plus the head row make three. A category without entities keeps its head row, of
  // kind Empty instead of Actions, so its count is 1 and not 0.
  EXPECT_EQ(model_.rowCount(group(Category::Contact)), 3);
  EXPECT_EQ(kindOf(model_.index(0, 0, group(Category::Contact))), Kind::Actions);
  const QModelIndex empty = model_.index(0, 0, group(Category::Finance));
  EXPECT_EQ(kindOf(empty), Kind::Empty);
  EXPECT_EQ(empty.data(), QStringLiteral("No matches"));
  EXPECT_EQ(model_.rowCount(group(Category::Finance)), 1);

  const QModelIndex key = model_.entityIndex(u"a");
  EXPECT_EQ(key.parent(), group(Category::Secrets));
  EXPECT_EQ(kindOf(key), Kind::Entity);
  EXPECT_EQ(key.data(), QStringLiteral("OpenAI key"));
  // The mask keeps the first four and last four characters, "sk-p" and "mnop", around four
  // bullets, whatever the length of the part between them.
  EXPECT_EQ(key.data(DetectionsModel::ValueRole),
            QStringLiteral("sk-p\u2022\u2022\u2022\u2022mnop"));
  EXPECT_EQ(key.data(Qt::AccessibleTextRole),
            QStringLiteral("OpenAI key sk-p\u2022\u2022\u2022\u2022mnop"));
  EXPECT_EQ(key.data(DetectionsModel::PlaceholderRole), QStringLiteral("[API_KEY_1]"));
  EXPECT_EQ(key.data(DetectionsModel::RiskTextRole), QStringLiteral("HIGH"));
  EXPECT_EQ(key.data(DetectionsModel::ConfidenceRole), QStringLiteral("93%"));
  EXPECT_TRUE(model_.flags(key).testFlag(Qt::ItemIsUserCheckable));
  EXPECT_FALSE(model_.flags(group(Category::Secrets)).testFlag(Qt::ItemIsUserCheckable));
  EXPECT_EQ(model_.entityIndex(u"c").data(DetectionsModel::PlaceholderRole), QString());
}

TEST_F(DetectionsModelTest, ToggleAndSelectionChangeOnlyTheirRows) {
  feed();
  QSignalSpy resets(&model_, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model_, &QAbstractItemModel::dataChanged);
  // A persistent index follows its row through changes but turns invalid on a reset, so the reads
  // below also depend on the update happening in place.
  const QPersistentModelIndex email = model_.entityIndex(u"b");

  entities_[1].enabled = false;
  placeholders_.erase(u"b");
  feed();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0][0].toModelIndex(), QModelIndex(email));
  // Top left and bottom right are the same index, so the signal covers this one row and not the
  // whole group.
  EXPECT_EQ(changes[0][1].toModelIndex(), QModelIndex(email));
  EXPECT_EQ(email.data(Qt::CheckStateRole), Qt::Unchecked);
  // The switch is named after what pressing it would do: a disabled entity offers "Enable", and
  // the enabled one in the Chinese test offers 禁用.
  EXPECT_EQ(email.data(DetectionsModel::SwitchNameRole), QStringLiteral("Enable Email"));
  EXPECT_EQ(email.data(DetectionsModel::PlaceholderRole), QString());

  changes.clear();
  selected_ = u"a";
  feed();
  selected_ = u"c";
  feed();
  ASSERT_EQ(changes.size(), 3);  // a on; then a off and c on
  EXPECT_FALSE(model_.entityIndex(u"a").data(DetectionsModel::SelectedRole).toBool());
  EXPECT_TRUE(model_.entityIndex(u"c").data(DetectionsModel::SelectedRole).toBool());

  changes.clear();
  // Feeding an unchanged state must send no signal at all.
  feed();
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_TRUE(resets.isEmpty());
}

TEST_F(DetectionsModelTest, ANewScanResetsAndANewLanguageRetranslatesInPlace) {
  feed();
  QSignalSpy resets(&model_, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model_, &QAbstractItemModel::dataChanged);

  language_ = Language::Zh;
  const InstalledChinese chinese;
  feed();
  EXPECT_TRUE(resets.isEmpty());
  // Six categories with two signals each: one for the category's own row and one for the rows
  // under it.
  EXPECT_EQ(changes.size(), 12);  // each group line and each group's rows
  EXPECT_EQ(model_.entityIndex(u"b").data(), QStringLiteral("邮箱"));
  EXPECT_EQ(model_.entityIndex(u"b").data(DetectionsModel::SwitchNameRole),
            QStringLiteral("禁用 邮箱"));
  EXPECT_EQ(model_.index(0, 0, group(Category::Finance)).data(), QStringLiteral("无匹配"));

  // The changes build on one another in the same list, so its size goes 3, 4, 3, 3, 0. "a new
  // value" keeps the ids and the count, which shows that a changed value alone is enough for a
  // reset.
  const struct {
    const char* what;
    std::function<void(std::vector<Entity>&)> change;
  } scans[] = {
      {"one more",
       [](auto& list) { list.push_back(entity(u"d", Category::Network, u"IP", u"10.0.0.1")); }},
      {"one fewer", [](auto& list) { list.pop_back(); }},
      {"a new value", [](auto& list) { list[0].value = u"sk-proj-zzzzzzzzzzzzzzzz"; }},
      {"none", [](auto& list) { list.clear(); }},
  };
  for (const auto& scan : scans) {
    resets.clear();
    scan.change(entities_);
    feed();
    EXPECT_EQ(resets.size(), 1) << scan.what;
    int shown = 0;
    // Takes the head row off each category, so an empty one adds 1 - 1 = 0 and the sum is the
    // number of entities shown.
    for (int g = 0; g < model_.rowCount(); ++g) shown += model_.rowCount(model_.index(g, 0)) - 1;
    EXPECT_EQ(shown, static_cast<int>(entities_.size())) << scan.what;
  }
  EXPECT_EQ(kindOf(model_.index(0, 0, group(Category::Secrets))), Kind::Empty);
}

}  // namespace
}  // namespace qq::test

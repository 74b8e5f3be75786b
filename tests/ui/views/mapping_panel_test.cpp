/*
 * Checks the panel that lists which placeholder stands for which original. Each test opens the
 * panel, then scans and cleans a text with one address and one key, and reads the rows through the
 * list's model. Clearing empties the mappings held by the workspace, and the rows, count, warning
 * and buttons must follow.
 */
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "panel_harness.h"
#include "ui/models/mapping_model.h"
#include "ui/views/mapping_panel.h"

namespace qq::test {
namespace {

class MappingPanelTest : public PanelTest<MappingPanel> {
 protected:
  // Each row the list shows as "placeholder | label | masked original".
  QStringList rowTexts() {
    QStringList out;
    auto* list = find<QTreeView>(QStringLiteral("mapping-list"));
    // A hidden list counts as having no rows, so the check after clearing holds whether the panel
    // hides the list or empties its model.
    if (!list->isVisible()) return out;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, 0);
      EXPECT_TRUE(list->visualRect(index).isValid());
      out << index.data().toString() + QStringLiteral(" | ") +
                 index.data(MappingModel::LabelRole).toString() + QStringLiteral(" | ") +
                 index.data(MappingModel::MaskedRole).toString();
    }
    return out;
  }
  QPushButton* button(const char* name) { return find<QPushButton>(QLatin1String(name)); }
  QLabel* label(const char* name) { return find<QLabel>(QLatin1String(name)); }

  void cleanEmailAndKey() {
    typeAndScan(std::u16string(kEmailAndKeyText));
    // The mappings come from this step and not from the scan, so the rows can be read only after
    // it.
    ws().cleanAndCopy();
    settle();
  }
};

TEST_F(MappingPanelTest, RowsMaskEveryOriginalAndClearAllEmptiesThem) {
  panel();
  cleanEmailAndKey();

  // Each original keeps four characters at either end around four bullets. The address is masked
  // here too, although the detections list shows addresses in clear.
  EXPECT_EQ(rowTexts(),
            (QStringList{
                QStringLiteral("[EMAIL_1] | Email | jane\u2022\u2022\u2022\u2022.com"),
                QStringLiteral("[API_KEY_1] | OpenAI key | sk-p\u2022\u2022\u2022\u2022m3n4"),
            }));
  EXPECT_EQ(label("mappingCount")->text(), QStringLiteral("2 active"));
  EXPECT_TRUE(find(QStringLiteral("mappingWarning"))->isVisible());
  EXPECT_FALSE(label("mappingEmpty")->isVisible());
  EXPECT_TRUE(button("exportMappingButton")->isEnabled());

  QTest::mouseClick(button("clearMappingButton"), Qt::LeftButton);

  EXPECT_TRUE(ws().cleaning().mappings().empty());
  EXPECT_TRUE(rowTexts().isEmpty());
  EXPECT_EQ(label("mappingCount")->text(), QStringLiteral("0 active"));
  EXPECT_EQ(label("mappingEmpty")->text(), QStringLiteral("No active mapping"));
  EXPECT_TRUE(label("mappingEmpty")->isVisible());
  EXPECT_FALSE(find(QStringLiteral("mappingWarning"))->isVisible());
  EXPECT_FALSE(button("clearMappingButton")->isEnabled());
  EXPECT_FALSE(button("exportMappingButton")->isEnabled());
}

TEST_F(MappingPanelTest, ExportOffersTheMappingFile) {
  panel();
  cleanEmailAndKey();
  QTest::mouseClick(button("exportMappingButton"), Qt::LeftButton);
  EXPECT_EQ(platform_.offeredNames,
            std::vector<QString>{QStringLiteral("quietquill-mapping.json")});
}

TEST_F(MappingPanelTest, LanguageSwitchTranslatesHeadAndLabelsButNotValues) {
  panel();
  cleanEmailAndKey();
  ws().setLanguage(Language::Zh);
  EXPECT_EQ(label("mappingCount")->text(), QStringLiteral("2 当前"));
  const QStringList rows = rowTexts();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].startsWith(QStringLiteral("[EMAIL_1] | ")));
  // Checks only that the English label is gone, without fixing the Chinese word. The placeholder
  // before it and the masked original after it must stay as they were.
  EXPECT_FALSE(rows[0].contains(QStringLiteral("| Email |")));
  EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" | jane\u2022\u2022\u2022\u2022.com")));
}

}  // namespace
}  // namespace qq::test

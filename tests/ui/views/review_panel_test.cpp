/*
 * Drives the review panel with mouse clicks over a test workspace and compares the style classes,
 * counts and texts it then shows. One test follows a single e-mail text from the idle panel
 * through scan and clean; the other checks that the copy button and the two links act on the
 * workspace. The clicks start work that ends later, so settle() comes between an action and the
 * state it leads to.
 */
#include <QLabel>
#include <QPushButton>

#include "panel_harness.h"
#include "ui/views/review_panel.h"

namespace qq::test {
namespace {

class ReviewPanelTest : public PanelTest<ReviewPanel> {
 protected:
  // The check widgets share one object name and come back in widget order, so the expected lists
  // compare by position.
  QStringList checkClasses() {
    QStringList out;
    for (QWidget* check : panel().findChildren<QWidget*>(QStringLiteral("reviewCheck"))) {
      out << classes(check);
    }
    return out;
  }
  // The count label is looked up below the named tile, since its own name does not say which count
  // it holds.
  QString stat(const char* name) {
    return find(QLatin1String(name))->findChild<QLabel*>(QStringLiteral("statCount"))->text();
  }
  QPushButton* button(const char* name) { return find<QPushButton>(QLatin1String(name)); }
};

TEST_F(ReviewPanelTest, HeroAndChecksFollowTheReviewThroughCleanAndCopy) {
  panel();
  EXPECT_EQ(classes(find(QStringLiteral("reviewHero"))), QStringLiteral("review-hero idle"));
  EXPECT_FALSE(button("reviewScanButton")->isEnabled());
  EXPECT_FALSE(button("reviewCleanButton")->isEnabled());
  EXPECT_FALSE(button("reviewCopyButton")->isEnabled());

  ws().editSource(std::u16string(kEmailText));
  QTest::mouseClick(button("reviewScanButton"), Qt::LeftButton);
  settle();
  EXPECT_EQ(toast(), u"Scan complete");
  EXPECT_EQ(classes(find(QStringLiteral("reviewHero"))), QStringLiteral("review-hero blocked"));
  // The third and fifth checks fail here because the e-mail address is found but not yet replaced;
  // the clean below has to turn both to pass.
  EXPECT_EQ(checkClasses(),
            (QStringList{"review-check pass", "review-check pass", "review-check fail",
                         "review-check pass", "review-check fail", "review-check pass"}));

  QTest::mouseClick(button("reviewCleanButton"), Qt::LeftButton);
  settle();

  EXPECT_EQ(classes(find(QStringLiteral("reviewHero"))), QStringLiteral("review-hero ready"));
  EXPECT_EQ(checkClasses(), QStringList(6, QStringLiteral("review-check pass")));
  // A check's icon carries its own class, which has to follow the check's. It is told from the
  // other labels by its "check-icon" class, and the assertion ends the test before a missing icon
  // would be read.
  for (QWidget* check : panel().findChildren<QWidget*>(QStringLiteral("reviewCheck"))) {
    QLabel* icon = nullptr;
    for (QLabel* label : check->findChildren<QLabel*>()) {
      if (label->property("cls").toStringList().contains(QStringLiteral("check-icon")))
        icon = label;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(classes(icon), QStringLiteral("check-icon pass"));
  }
  EXPECT_EQ(stat("enabledStat"), QStringLiteral("1"));
  EXPECT_EQ(stat("disabledHighRiskStat"), QStringLiteral("0"));
  EXPECT_TRUE(button("reviewCopyButton")->isEnabled());
  EXPECT_EQ(platform_.clipboard, std::u16string(u"Contact [EMAIL_1] today"));

  // Readiness texts, counted details included, are looked up.
  ws().setLanguage(Language::Zh);
  // The labels are read straight after the language switch, with no settle(), so the panel has to
  // redraw within that call.
  QStringList texts;
  for (QLabel* label : panel().findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("可以粘贴")));
  EXPECT_TRUE(texts.contains(QStringLiteral("1 条当前映射。")));
  EXPECT_EQ(button("reviewCleanButton")->text(), QStringLiteral("清理并复制"));
}

TEST_F(ReviewPanelTest, CopyAndLinksCallTheirActions) {
  typeAndScan(std::u16string(kEmailText));
  ws().cleanAndCopy();
  settle();
  // cleanAndCopy() has already put this same text on the clipboard. Emptying it first means that
  // the text found below came from the button.
  platform_.clipboard = u"";
  QTest::mouseClick(button("reviewCopyButton"), Qt::LeftButton);
  EXPECT_EQ(platform_.clipboard, std::u16string(u"Contact [EMAIL_1] today"));

  const std::pair<const char*, Tab> links[] = {{"openMappingButton", Tab::Mapping},
                                               {"openDetectionsButton", Tab::Detections}};
  // The name is added to the failure text, as both links run through the same check.
  for (const auto& [name, tab] : links) {
    QTest::mouseClick(button(name), Qt::LeftButton);
    EXPECT_EQ(ws().window().activeTab(), tab) << name;
  }
}

}  // namespace
}  // namespace qq::test

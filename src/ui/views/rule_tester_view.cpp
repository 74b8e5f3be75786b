/*
 * Tries the rule draft on an editable sample and shows either an error or the hits. Everything
 * passes through refresh(), which runs once at the end of construction and then on each change of
 * draft, text or language. It hands draft and text to testDraftRule() and writes the result to
 * labels alone, so it can't set off its own signals. The chips are created once and then shown or
 * hidden.
 */
#include "ui/views/rule_tester_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/rule_tester.h"
#include "ui/value_format.h"
#include "ui/views/flow_layout.h"
#include "ui/views/style_classes.h"
#include "ui/views/theme.h"
#include "ui/views/view_text.h"

namespace qq {

namespace {

// The message is cut to this width so that a long regex error keeps the head on one line.
constexpr int kStatusWidth = 180;
// Longer hits are cut to this many pixels on the chip; the tooltip has the uncut value.
constexpr int kChipTextWidth = 150;

}  // namespace

RuleTesterView::RuleTesterView(Workspace& workspace, QWidget* parent)
    : Box(QStringLiteral("rule-tester"), parent), workspace_(workspace) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);

  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head_ = makeLabel({}, QStringLiteral("mini-head flat"), this);
  status_ = new ElidedLabel(QStringLiteral("test-count"), this);
  status_->setObjectName(QStringLiteral("ruleTestStatus"));
  status_->setMaximumWidth(kStatusWidth);
  status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  head->addWidget(head_);
  head->addStretch();
  head->addWidget(status_, 1);
  layout->addLayout(head);
  // A pattern's error is read in full, wrapped under the heading, not cut to the head's width.
  error_ = makeLabel({}, QStringLiteral("test-error"), this);
  error_->setObjectName(QStringLiteral("ruleTestError"));
  error_->setWordWrap(true);
  // A hidden label takes no room in the layout, so the input moves up while there is no error.
  error_->hide();
  layout->addWidget(error_);

  input_ = new QPlainTextEdit(this);
  input_->setObjectName(QStringLiteral("ruleTestInput"));
  setClasses(input_, QStringLiteral("rule-test-input"));
  input_->setFont(monospaceFont(12));
  input_->setTabChangesFocus(true);
  input_->setFixedHeight(88);
  // Set before textChanged is connected: refresh() uses the chips, which don't exist yet.
  input_->setPlainText(qs(kRuleTesterSample));
  layout->addWidget(input_);

  auto* matches = new QWidget(this);
  matches->setObjectName(QStringLiteral("ruleTestMatches"));
  setClasses(matches, QStringLiteral("test-matches"));
  auto* flow = new FlowLayout(matches);
  flow->setContentsMargins(0, 0, 0, 0);
  for (QLabel*& chip : chips_) {
    chip = makeLabel({}, QStringLiteral("test-chip"), matches);
    chip->hide();
    flow->addWidget(chip);
  }
  layout->addWidget(matches);

  connect(input_, &QPlainTextEdit::textChanged, this, [this] { refresh(); });
  connect(&workspace_.rules(), &RulesModel::draftChanged, this, [this] { refresh(); });
  connect(&workspace_.window(), &WindowModel::languageChanged, this, [this] { refresh(); });
  refresh();
}

void RuleTesterView::refresh() {
  setLabelText(head_, tr("Rule Test"));
  const RuleTestResult result =
      testDraftRule(workspace_.rules().draft(), input_->toPlainText().toStdU16String(),
                    tr("Draft rule").toStdU16String());
  const bool invalid = !result.message.empty();
  // Counts all returned values, not just those with a chip: 12 values read as 12 beside five
  // chips.
  status_->setFullText(invalid ? QString()
                               : tr("%n matches", nullptr, static_cast<int>(result.values.size())));
  setLabelText(error_, invalid ? qs(result.message) : QString());
  error_->setVisible(invalid);

  // Applies the style sheet's font before it is measured, as the chip may not have been shown yet.
  // All chips have the same class, so the first one's metrics serve for all.
  chips_[0]->ensurePolished();
  const QFontMetrics metrics(chips_[0]->font());
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    QLabel* chip = chips_[i];
    // With two values, chips 0 and 1 show and 2 to 4 are hidden, which clears hits left from an
    // earlier run.
    if (i >= result.values.size()) {
      chip->hide();
      continue;
    }
    const QString value = qs(collapseWhitespace(result.values[i]));
    setLabelText(chip, metrics.elidedText(value, Qt::ElideRight, kChipTextWidth));
    chip->setToolTip(value);
    chip->show();
  }
}

}  // namespace qq

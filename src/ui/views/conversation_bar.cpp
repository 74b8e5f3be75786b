/*
 * Shows the current conversation and passes the user's choices on to the workspace. The bar
 * changes no conversation itself: it calls the workspace, and the conversation model's listChanged
 * signal brings the result back and refreshes chooser and counts. A language change rebuilds the
 * labels as well as the list. The workspace is held by reference and must outlive the bar, while
 * the child widgets and the list model belong to the bar through Qt's parent ownership.
 */
#include "ui/views/conversation_bar.h"

#include <QHBoxLayout>
#include <QInputDialog>

#include "engine/conversation.h"
#include "ui/models/conversation_list_model.h"
#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/workspace.h"

namespace qq {

ConversationBar::ConversationBar(Workspace& workspace, QWidget* parent)
    : Box(QStringLiteral("conversation-bar"), parent), workspace_(workspace) {
  setObjectName(QStringLiteral("conversationBar"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 6, 12, 6);
  layout->setSpacing(8);
  layout->addWidget(makeIconLabel(Icon::Message, palette::color(palette::kMuted), 15));

  model_ = new ConversationListModel(this);
  chooser_ = new QComboBox(this);
  chooser_->setObjectName(QStringLiteral("conversationChooser"));
  chooser_->setModel(model_);
  chooser_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // With the size policy above, the chooser's width follows this minimum and not its longest
  // entry, so a long conversation name can't widen the pane.
  chooser_->setMinimumContentsLength(8);
  layout->addWidget(chooser_, 1);

  // In a narrow pane the counts give way first; the chooser's tooltip repeats them.
  counts_ = new ElidedLabel(QStringLiteral("detail"), this);
  counts_->setObjectName(QStringLiteral("conversationCounts"));
  counts_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  layout->addWidget(counts_);

  new_ = new ActionButton(Icon::Plus, 15, QStringLiteral("icon-button"), this);
  rename_ = new ActionButton(Icon::Pencil, 15, QStringLiteral("icon-button"), this);
  delete_ = new ActionButton(Icon::Trash, 15, QStringLiteral("icon-button"), this);
  new_->setObjectName(QStringLiteral("newConversationButton"));
  rename_->setObjectName(QStringLiteral("renameConversationButton"));
  delete_->setObjectName(QStringLiteral("deleteConversationButton"));
  layout->addWidget(new_);
  layout->addWidget(rename_);
  layout->addWidget(delete_);

  // activated fires for a choice by the user and not for setCurrentIndex, so the refresh in
  // showList can't trigger another switch.
  connect(chooser_, &QComboBox::activated, this, [this](int row) {
    workspace_.switchConversation(
        model_->index(row).data(ConversationListModel::IdRole).toString().toStdU16String());
  });
  connect(new_, &QPushButton::clicked, this, [this] { workspace_.startConversation(); });
  connect(rename_, &QPushButton::clicked, this, [this] { askNewName(); });
  // The id is read at the time of the click, so the button acts on the conversation that is
  // current then.
  connect(delete_, &QPushButton::clicked, this,
          [this] { workspace_.deleteConversation(workspace_.conversations().current().id); });

  const ConversationModel& conversations = workspace_.conversations();
  connect(&conversations, &ConversationModel::listChanged, this, [this] { showList(); });
  connect(&workspace_.window(), &WindowModel::languageChanged, this, [this] { showAll(); });
  // The signals report later changes only, so the first fill has to be done here.
  showAll();
}

void ConversationBar::showAll() {
  chooser_->setAccessibleName(tr("Conversation"));
  // The text is empty, so the tooltip also becomes the accessible name of the icon-only button.
  new_->setTexts({}, tr("New conversation"));
  rename_->setTexts({}, tr("Rename conversation"));
  delete_->setTexts({}, tr("Delete conversation"));
  // Done before showList, which reads display names and counts in the new language.
  model_->retranslate();
  showList();
}

void ConversationBar::showList() {
  const ConversationModel& conversations = workspace_.conversations();
  // The model gets the new list first, because the row looked up below must belong to that list.
  model_->setConversations(conversations.set().conversations());
  const Conversation& current = conversations.current();
  chooser_->setCurrentIndex(model_->rowOf(current.id));
  const QString counts =
      ConversationListModel::countsText(current.messageCount, current.mappings.size());
  counts_->setFullText(counts);
  chooser_->setToolTip(ConversationListModel::displayName(current.name) + QStringLiteral("\n") +
                       counts);
}

void ConversationBar::askNewName() {
  const Conversation& current = workspace_.conversations().current();
  bool accepted = false;
  // The field starts with the displayed name, which may differ from the stored one.
  const QString name =
      QInputDialog::getText(this, tr("Rename conversation"), tr("Name"), QLineEdit::Normal,
                            ConversationListModel::displayName(current.name), &accepted);
  // A cancelled dialog also returns a string, so only the flag tells whether to rename.
  if (accepted) workspace_.renameConversation(current.id, name.toStdU16String());
}

}  // namespace qq

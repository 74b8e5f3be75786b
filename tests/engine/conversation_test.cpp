/*
 * Cleans messages into a Conversation and checks that a placeholder keeps its meaning from one
 * message to the next, then tests ConversationSet, which holds several conversations and marks one
 * as current. Most redaction tests place their entities by hand through entitiesOf, so they do not
 * depend on what the scanner finds. Each cleaned message adds its new mappings to the conversation
 * and raises messageCount, and later messages build on that state. The set tests cover starting,
 * switching, renaming, removing, building from parts and merging open conversations with saved
 * ones.
 */
#include "engine/conversation.h"

#include <gtest/gtest.h>

#include "engine/redaction.h"
#include "engine/restore.h"
#include "engine/scan.h"
#include "test_text.h"

namespace qq {
namespace {

using test::u8;

// Entities for every listed value, found at their first place in the text from `from` on.
struct Found {
  std::u16string value;
  std::u16string type;
  // Matters when readable placeholders are off, as the code in the placeholder then comes from the
  // category; C is the one for contacts.
  Category category = Category::Contact;
};

std::vector<Entity> entitiesOf(std::u16string_view text, const std::vector<Found>& found) {
  std::vector<Entity> out;
  std::size_t from = 0;
  for (const auto& f : found) {
    Entity e;
    e.start = text.find(f.value, from);
    e.end = e.start + f.value.size();
    from = e.end;
    e.value = f.value;
    e.type = f.type;
    e.category = f.category;
    e.label = f.type;
    e.id = makeEntityId(u"t", f.type, e.start, e.end, f.value);
    out.push_back(std::move(e));
  }
  return out;
}

// Changes the conversation passed in and returns only the text. A test that needs the message's
// own mappings calls redactIntoConversation itself.
std::u16string cleanInto(Conversation& c, std::u16string_view text, const std::vector<Found>& found,
                         const Settings& settings = {}) {
  return redactIntoConversation(c, text, entitiesOf(text, found), settings).cleanedText;
}

TEST(ConversationRedaction, FirstMessageIsExactlyAFreshClean) {
  const std::u16string sample = test::sampleText();
  const std::u16string overlapping = u"a@x.io 555-0100 a@x.io Bearer tok same same";
  std::vector<Entity> mixed = entitiesOf(overlapping, {{u"a@x.io", u"EMAIL"},
                                                       {u"555-0100", u"PHONE"},
                                                       {u"a@x.io", u"EMAIL"},
                                                       {u"tok", u"BEARER_TOKEN", Category::Secrets},
                                                       {u"same", u"PERSON", Category::Personal},
                                                       {u"same", u"COMPANY", Category::Personal}});
  // Disables the phone number, which then has to stay in the text in both results.
  mixed[1].enabled = false;
  Entity covering = mixed[0];  // overlaps the first e-mail: text order keeps the earlier
  // Moves the end from 6 to 10, so this entity also reaches into the phone number, which starts at
  // 7. It is added last although it starts at 0, so the list is not in text order.
  covering.end += 4;
  covering.type = u"URL";
  mixed.push_back(covering);

  struct Case {
    const char* name;
    std::u16string text;
    std::vector<Entity> entities;
  };
  const std::vector<Case> cases = {
      {"sample, developer", sample, scanText(sample, Profile::Developer, {}, {}, {})},
      {"sample, general", sample, scanText(sample, Profile::General, {}, {}, {})},
      {"sample, thorough", sample,
       scanText(sample, Profile::General, {}, {}, ScanOptions{.thorough = true})},
      {"overlaps and a disabled hit", overlapping, mixed},
      {"nothing found", u"plain words", {}},
  };
  for (const auto& c : cases) {
    for (const bool readable : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (readable ? ", readable" : ", codes"));
      Settings settings;
      settings.readablePlaceholders = readable;
      const RedactionResult fresh = redactText(c.text, c.entities, settings);
      // A new conversation for each combination. A used one would bring its placeholders and a
      // count above zero, and the comparison with redactText holds only for a first message.
      Conversation conversation = makeConversation(u"Chat");
      const RedactionResult into =
          redactIntoConversation(conversation, c.text, c.entities, settings);
      EXPECT_EQ(into.cleanedText, fresh.cleanedText);
      EXPECT_EQ(into.mappings, fresh.mappings);
      EXPECT_EQ(into.redactedEntities, fresh.redactedEntities);
      EXPECT_EQ(conversation.mappings, fresh.mappings);
      EXPECT_EQ(conversation.messageCount, 1u);
    }
  }
}

// A value is recognised by its text, whatever type it is found as, and each prefix has its own
// counter that runs on from message to message.
TEST(ConversationRedaction, ValuesKeepTheirPlaceholdersAndNewOnesCountOn) {
  Conversation c = makeConversation(u"Chat");
  EXPECT_EQ(
      cleanInto(
          c, u"Mail a@x.io and b@x.io, key sk1",
          {{u"a@x.io", u"EMAIL"}, {u"b@x.io", u"EMAIL"}, {u"sk1", u"API_KEY", Category::Secrets}}),
      u"Mail [EMAIL_1] and [EMAIL_2], key [API_KEY_1]");
  // b@x.io found by another detector this time keeps its placeholder; the new address
  // follows [EMAIL_2] even though it comes first; a new prefix starts at 1.
  EXPECT_EQ(cleanInto(c, u"c@x.io wrote to b@x.io from 10.0.0.1",
                      {{u"c@x.io", u"EMAIL"},
                       {u"b@x.io", u"URL", Category::Network},
                       {u"10.0.0.1", u"IP_ADDRESS", Category::Network}}),
            u"[EMAIL_3] wrote to [EMAIL_2] from [IP_ADDRESS_1]");
  const RedactionResult third = redactIntoConversation(
      c, u"d@x.io and e@x.io, then a@x.io",
      entitiesOf(u"d@x.io and e@x.io, then a@x.io",
                 {{u"d@x.io", u"EMAIL"}, {u"e@x.io", u"EMAIL"}, {u"a@x.io", u"EMAIL"}}),
      Settings{});
  EXPECT_EQ(third.cleanedText, u"[EMAIL_4] and [EMAIL_5], then [EMAIL_1]");
  // The message's own mapping, in text order; the reused entry is the conversation's.
  ASSERT_EQ(third.mappings.size(), 3u);
  // The whole entry is compared, so type and label come from the first message too, not from this
  // finding.
  EXPECT_EQ(third.mappings[2], c.mappings[0]);

  EXPECT_EQ(c.messageCount, 3u);
  std::vector<std::string> all;
  for (const auto& m : c.mappings) all.push_back(u8(m.placeholder));
  // Order of first use, not grouped by type: three entries from the first message and two from
  // each of the others make seven. Values met again add nothing.
  EXPECT_EQ(all, (std::vector<std::string>{"[EMAIL_1]", "[EMAIL_2]", "[API_KEY_1]", "[EMAIL_3]",
                                           "[IP_ADDRESS_1]", "[EMAIL_4]", "[EMAIL_5]"}));
  EXPECT_EQ(c.mappings[1].entityType, u"EMAIL");  // the first finding's type stays

  // The placeholders come from three different messages, so only the conversation's full mapping
  // can restore them all.
  EXPECT_EQ(
      restorePlaceholders(u"[EMAIL_5] > [EMAIL_2] > [API_KEY_1] > [IP_ADDRESS_1]", c.mappings),
      u"e@x.io > b@x.io > sk1 > 10.0.0.1");
}

// The next number is the highest one plus 1, and gaps are not filled: with only [EMAIL_7] present,
// the new address becomes [EMAIL_8], not [EMAIL_1]. The prefix is read from the placeholder,
// CHINA_ID, and not from the type, CHINA_ID_CARD.
TEST(ConversationRedaction, NumbersFollowTheHighestInUsePerPrefix) {
  Conversation c = makeConversation(u"Chat");
  // A mapping with gaps, a prefix holding underscores and a category code.
  c.mappings = {{u"[EMAIL_7]", u"old@x.io", u"EMAIL", u"Email"},
                {u"[CHINA_ID_2]", u"110101199003074578", u"CHINA_ID_CARD", u"ID"},
                {u"[C_4]", u"555-0100", u"PHONE", u"Phone"}};
  EXPECT_EQ(cleanInto(c, u"new@x.io 11010119900307451X",
                      {{u"new@x.io", u"EMAIL"},
                       {u"11010119900307451X", u"CHINA_ID_CARD", Category::Personal}}),
            u"[EMAIL_8] [CHINA_ID_3]");
  // Changing the style in the middle of a conversation affects new values only. The new phone
  // number follows [C_4] as [C_5], while the known address keeps its readable [EMAIL_7].
  Settings codes;
  codes.readablePlaceholders = false;
  EXPECT_EQ(
      cleanInto(c, u"555-0199 old@x.io", {{u"555-0199", u"PHONE"}, {u"old@x.io", u"EMAIL"}}, codes),
      u"[C_5] [EMAIL_7]");
}

TEST(ConversationSet, ANewSetHoldsOneEmptyConversation) {
  const ConversationSet set;
  ASSERT_EQ(set.conversations().size(), 1u);
  EXPECT_EQ(set.current().name, u"Conversation 1");
  EXPECT_EQ(set.current().messageCount, 0u);
  EXPECT_TRUE(set.current().mappings.empty());
  EXPECT_FALSE(set.current().id.empty());
}

TEST(ConversationSet, StartSwitchAndRename) {
  ConversationSet set;
  const std::u16string first = set.current().id;
  set.current().mappings.push_back({u"[EMAIL_1]", u"a@x.io", u"EMAIL", u"Email"});
  const std::u16string second = set.startNew().id;
  EXPECT_EQ(set.current().id, second);
  EXPECT_EQ(set.current().name, u"Conversation 2");
  EXPECT_TRUE(set.current().mappings.empty());

  EXPECT_TRUE(set.switchTo(first));
  EXPECT_EQ(set.current().mappings.size(), 1u);
  // A refused switch leaves the current conversation as it was.
  EXPECT_FALSE(set.switchTo(u"conversation-unknown"));
  EXPECT_EQ(set.current().id, first);

  // White space around the name is trimmed. What is left must not be empty or longer than the
  // limit, and a refused name leaves the old one in place.
  EXPECT_TRUE(set.rename(second, u"  Release notes \n"));
  EXPECT_EQ(set.find(second)->name, u"Release notes");
  EXPECT_FALSE(set.rename(second, u" \t"));
  EXPECT_FALSE(set.rename(second, std::u16string(kMaxConversationNameLength + 1, u'n')));
  EXPECT_FALSE(set.rename(u"conversation-unknown", u"Name"));
  EXPECT_EQ(set.find(second)->name, u"Release notes");

  // Default names skip the ones in use.
  EXPECT_TRUE(set.rename(first, u"Conversation 3"));
  // The names with 1 and 2 are free by now but are not taken up again; 3 is in use, so the new one
  // gets 4.
  EXPECT_EQ(set.startNew().name, u"Conversation 4");
}

TEST(ConversationSet, RemovingKeepsACurrentConversation) {
  ConversationSet set;
  const std::u16string a = set.current().id;
  const std::u16string b = set.startNew().id;
  const std::u16string c = set.startNew().id;

  ASSERT_TRUE(set.switchTo(b));
  EXPECT_TRUE(set.remove(b));  // the current one: the next becomes current
  EXPECT_EQ(set.current().id, c);
  EXPECT_TRUE(set.remove(c));  // the current and last: the previous becomes current
  EXPECT_EQ(set.current().id, a);
  EXPECT_FALSE(set.remove(u"conversation-unknown"));

  const std::u16string d = set.startNew().id;
  ASSERT_TRUE(set.switchTo(d));
  EXPECT_TRUE(set.remove(a));  // another one: the current stays
  EXPECT_EQ(set.current().id, d);

  // Gives the conversation some content, so the check for empty mappings below can tell a
  // replacement from the old one.
  set.current().mappings.push_back({u"[EMAIL_1]", u"a@x.io", u"EMAIL", u"Email"});
  EXPECT_TRUE(set.remove(d));  // the only one: a fresh empty conversation replaces it
  ASSERT_EQ(set.conversations().size(), 1u);
  EXPECT_NE(set.current().id, d);
  EXPECT_TRUE(set.current().mappings.empty());
  EXPECT_EQ(set.current().name, u"Conversation 1");
}

// No set comes back for an empty list, for a current id that is not in the list, or for an id that
// occurs twice.
TEST(ConversationSet, FromPartsRefusesInconsistentLists) {
  const Conversation a = makeConversation(u"A");
  const Conversation b = makeConversation(u"B");
  EXPECT_FALSE(ConversationSet::fromParts({}, a.id));
  EXPECT_FALSE(ConversationSet::fromParts({a, b}, u"conversation-unknown"));
  EXPECT_FALSE(ConversationSet::fromParts({a, a}, a.id));
  const auto set = ConversationSet::fromParts({a, b}, b.id);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->current(), b);
  EXPECT_EQ(set->conversations().size(), 2u);
}

// Saved conversations come first; an open copy of a saved one is newer and replaces it; open
// conversations without a message drop out unless they stay current.
TEST(ConversationSet, MergingSavedConversations) {
  Conversation saved1 = makeConversation(u"Saved 1");
  Conversation saved2 = makeConversation(u"Saved 2");
  (void)cleanInto(saved1, u"a@example.com", {{u"a@example.com", u"EMAIL"}});
  // A copy keeps the id of saved1. With a second message it stands for the same conversation,
  // continued after saving.
  Conversation grown = saved1;
  (void)cleanInto(grown, u"b@example.com", {{u"b@example.com", u"EMAIL"}});
  Conversation openOnly = makeConversation(u"Open");
  (void)cleanInto(openOnly, u"c@example.com", {{u"c@example.com", u"EMAIL"}});
  const Conversation empty = makeConversation(u"Empty");
  const auto saved = *ConversationSet::fromParts({saved1, saved2}, saved2.id);

  const auto open = *ConversationSet::fromParts({empty, grown, openOnly}, empty.id);
  // grown takes the place of saved1, saved2 follows and openOnly is added at the end. The empty
  // one is dropped because saved2 becomes current.
  const ConversationSet unlocked = mergeConversations(open, saved, MergeCurrent::Saved);
  EXPECT_EQ(unlocked.conversations(), (std::vector<Conversation>{grown, saved2, openOnly}));
  EXPECT_EQ(unlocked.current(), saved2);

  // The empty conversation is current now, so it stays, in its open order before openOnly.
  const ConversationSet kept = mergeConversations(open, saved, MergeCurrent::Open);
  EXPECT_EQ(kept.conversations(), (std::vector<Conversation>{grown, saved2, empty, openOnly}));
  EXPECT_EQ(kept.current(), empty);
}

}  // namespace
}  // namespace qq

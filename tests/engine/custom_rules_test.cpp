/*
 * Tests how user-written rules and manual marks become entities. Rules are checked by
 * validateRule, matched alone by matchCustomRule, and then run through scanText, where they
 * compete with marks and built-in detections for the same span. The helpers cut a rule down to its
 * pattern and mode, and a result to its values; tests that care about completeness or entity
 * fields call the engine directly.
 */
#include "engine/custom_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>

#include "engine/scan.h"
#include "test_text.h"

namespace qq {
namespace {

using test::u8;

// The id and name are fixed, and the tests that rebuild an entity id rely on "rule-1". The type
// keeps its default unless a test sets it.
CustomRule rule(std::u16string pattern, RuleMode mode, bool caseSensitive = false) {
  CustomRule r;
  r.id = u"rule-1";
  r.name = u"My rule";
  r.pattern = std::move(pattern);
  r.mode = mode;
  r.caseSensitive = caseSensitive;
  return r;
}

// Keeps only the hit values and drops the complete flag, so it cannot tell a finished search from
// one that stopped early.
std::vector<std::string> matched(std::u16string_view text, const CustomRule& r) {
  std::vector<std::string> out;
  for (const auto& e : matchCustomRule(text, r).hits) out.push_back(u8(e.value));
  return out;
}

// The reason shown to the user; empty when the rule is usable.
std::u16string reason(const Status& validated) {
  return validated.ok() ? std::u16string() : validated.message();
}

TEST(RuleValidation, MessagesInOrder) {
  // The regex limits do not touch keywords: "(a" and 300 letters pass as literals. For a regex,
  // 240 characters pass and 241 do not. A blank pattern is valid here, although a scan skips it.
  const std::pair<CustomRule, std::u16string> cases[] = {
      {rule(u"(a", RuleMode::Keyword), u""},
      {rule(std::u16string(300, u'a'), RuleMode::Keyword), u""},
      {rule(u"   ", RuleMode::Regex), u""},
      {rule(std::u16string(241, u'a'), RuleMode::Regex), u"Regex must be 240 characters or less"},
      {rule(std::u16string(240, u'a'), RuleMode::Regex), u""},
      {rule(u"(a+)+", RuleMode::Regex), u"Nested quantifiers are not allowed"},
      {rule(u"(a", RuleMode::Regex), u"Invalid regular expression: /(a/: Unterminated group"},
      {rule(u"\\d+", RuleMode::Regex), u""},
      {rule(u"(é)\\1", RuleMode::Regex, true), u""},
  };
  for (const auto& [r, message] : cases)
    EXPECT_EQ(reason(validateRule(r)), message) << u8(r.pattern);
  // Unsupported only under ignore-case: refused with a reason instead of silently finding nothing.
  const Status folded = validateRule(rule(u"(é)\\1", RuleMode::Regex, false));
  ASSERT_FALSE(folded.ok());
  EXPECT_EQ(folded.error().kind, ErrorKind::Unsupported);
  EXPECT_THAT(u8(folded.message()), ::testing::StartsWith("Unsupported regular expression"));
  // A broken pattern is Invalid, while one that is well formed but cannot be run is Unsupported;
  // callers can tell the two apart by kind.
  EXPECT_EQ(validateRule(rule(u"(a", RuleMode::Regex)).error().kind, ErrorKind::Invalid);
}

TEST(RuleValidation, NestedQuantifierTest) {
  // A repeated group counts when its own text holds a quantifier character. A plus inside a
  // character class counts too, and so does a space before the outer quantifier.
  for (auto p : {u"(a+)+", u"(\\d*)*", u"(?:x|y+){2,}", u"(a+){2}", u"([+-]\\d)+", u"(a*) +"})
    EXPECT_TRUE(hasNestedQuantifier(p)) << u8(p);
  // These stay allowed: no inner quantifier, an outer question mark, an escaped plus, a quantifier
  // one group deeper, and no group at all.
  for (auto p : {u"(ab)+", u"(a+)?", u"(\\+\\d)+", u"((a+))+", u"a++"})
    EXPECT_FALSE(hasNestedQuantifier(p)) << u8(p);
}

TEST(RuleMatching, KeywordIsLiteralAndRegexIsNot) {
  EXPECT_EQ(matched(u"a.b axb", rule(u"a.b", RuleMode::Keyword)), std::vector<std::string>{"a.b"});
  EXPECT_EQ(matched(u"a.b axb", rule(u"a.b", RuleMode::Regex)),
            (std::vector<std::string>{"a.b", "axb"}));
  EXPECT_EQ(matched(u"Acme ACME", rule(u"acme", RuleMode::Keyword)),
            (std::vector<std::string>{"Acme", "ACME"}));
  EXPECT_EQ(matched(u"Acme acme", rule(u"acme", RuleMode::Keyword, true)),
            std::vector<std::string>{"acme"});
  // Spaces in a keyword are part of it. Only the first "acme" has one on both sides; the second
  // ends the text.
  EXPECT_EQ(matched(u"x acme y acme", rule(u" acme ", RuleMode::Keyword)),
            std::vector<std::string>{" acme "});
  EXPECT_EQ(matched(u"$1 (x)", rule(u"$1 (x)", RuleMode::Keyword)),
            std::vector<std::string>{"$1 (x)"});
}

TEST(RuleMatching, EmptyMatchesMoveOnAndBlankMatchesAreIgnored) {
  // The pattern matches the empty string at each position, so the search has to step forward
  // itself or it would never end. Empty matches are not reported.
  EXPECT_TRUE(matched(u"no digits here", rule(u"\\d*", RuleMode::Regex)).empty());
  EXPECT_EQ(matched(u"x12y", rule(u"\\d*", RuleMode::Regex)), std::vector<std::string>{"12"});
  // Two spaces do match, but a hit made of white space alone is dropped.
  EXPECT_TRUE(matched(u"a  b", rule(u"\\s+", RuleMode::Regex)).empty());
}

TEST(RuleMatching, RunawayPatternKeepsWhatItFoundAndSaysItStopped) {
  // Both pass the nested-quantifier test yet backtrack exponentially: the first on one search,
  // the second a little on every search, which only a budget per text catches.
  const std::u16string single = u"x " + std::u16string(40, u'a') + u"!x";
  std::u16string spread = u"x x ";
  while (spread.size() < 64 * 1024) spread += std::u16string(24, u'a') + u"x";
  // Holds the text by reference, so both strings are declared before the loop and outlive the
  // cases.
  struct Case {
    const char* name;
    std::u16string pattern;
    const std::u16string& text;
  };
  for (const Case& c :
       {Case{"one search", u"x|(a|aa)+$", single}, Case{"every search", u"(a|aa)+c|x", spread}}) {
    SCOPED_TRACE(c.name);
    const RuleMatches found = matchCustomRule(c.text, rule(c.pattern, RuleMode::Regex));
    EXPECT_FALSE(found.complete);
    ASSERT_FALSE(found.hits.empty());
    EXPECT_EQ(found.hits[0].start, 0);
    // A finished search would report each x, so fewer hits than x characters proves that later
    // ones were given up. In the first text there are two, and only the one at 0 is found.
    EXPECT_LT(found.hits.size(),
              static_cast<std::size_t>(std::count(c.text.begin(), c.text.end(), u'x')));
  }
}

TEST(RuleMatching, FairPatternGetsThroughALargeText) {
  std::u16string text;
  while (text.size() < 2'000'000) text += u"order AB-123456 shipped to the north depot; ";
  const RuleMatches found = matchCustomRule(text, rule(u"\\b[A-Z]{2}-\\d{6}\\b", RuleMode::Regex));
  EXPECT_TRUE(found.complete);
  // The sentence is 44 characters long and holds one order number, so whole sentences divide
  // evenly: 45,455 of them make 2,000,020 characters and as many hits.
  EXPECT_EQ(found.hits.size(), text.size() / 44);
}

TEST(RuleMatching, HitsAreCustomMediumWhateverTheType) {
  // Giving the rule a built-in type changes the type inside the id, but category and risk stay
  // those of a custom rule. The empty name falls back to the label "Custom rule".
  CustomRule r = rule(u"jane@example.com", RuleMode::Keyword);
  r.type = u"EMAIL";
  r.name = u"";
  const auto hits = matchCustomRule(u"to jane@example.com", r).hits;
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].category, Category::Custom);
  EXPECT_EQ(hits[0].risk, Risk::Medium);
  EXPECT_EQ(hits[0].label, u"Custom rule");
  EXPECT_EQ(hits[0].confidence, 1);
  EXPECT_EQ(hits[0].source, EntitySource::Custom);
  EXPECT_EQ(hits[0].id, makeEntityId(u"rule-1", u"EMAIL", 3, 19, u"jane@example.com"));
}

TEST(RuleMatching, ScanUsesOnlyEnabledNonBlankRulesAndTheyBeatMediumBuiltIns) {
  CustomRule on = rule(u"jane@example.com", RuleMode::Keyword);
  CustomRule off = rule(u"to", RuleMode::Keyword);
  off.enabled = false;
  CustomRule blank = rule(u"  ", RuleMode::Regex);
  const auto entities = scanText(u"to jane@example.com", Profile::General, {on, off, blank});
  // The disabled rule would have added "to" as a second entity. The address is also one the
  // built-in detection finds, and the custom source shows which of the two was kept.
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(entities[0].source, EntitySource::Custom);
}

TEST(ManualMarks, BecomeEntitiesWhenValid) {
  const std::u16string text = u"hello  world";
  // The text has 12 characters. Refused are a negative start, an empty span, an end of 13 past the
  // text, and 5 to 7, which covers just the two spaces.
  EXPECT_FALSE(markEntity(text, ManualMark{u"manual-1", -1, 3, u"CUSTOM"}));
  EXPECT_FALSE(markEntity(text, ManualMark{u"manual-1", 3, 3, u"CUSTOM"}));
  EXPECT_FALSE(markEntity(text, ManualMark{u"manual-1", 3, 13, u"CUSTOM"}));
  EXPECT_FALSE(markEntity(text, ManualMark{u"manual-1", 5, 7, u"CUSTOM"}));
  const auto custom = markEntity(text, ManualMark{u"manual-1", 0, 5, u"CUSTOM"});
  ASSERT_TRUE(custom);
  // The id is made with the constant "manual", while the mark's own id goes to detectorId. Two
  // marks with the same type and span therefore share an entity id.
  EXPECT_EQ(custom->id, makeEntityId(u"manual", u"CUSTOM", 0, 5, u"hello"));
  EXPECT_EQ(custom->detectorId, u"manual-1");
  EXPECT_EQ(custom->label, u"Manual mark");
  EXPECT_EQ(custom->category, Category::Custom);
  // The chosen type is taken at its word: "world" is no card number, yet the type decides label
  // and category.
  const auto typed = markEntity(text, ManualMark{u"manual-2", 7, 12, u"CHINA_ID_CARD"});
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->label, u"China Id Card");
  EXPECT_EQ(typed->category, Category::Personal);
}

TEST(ManualMarks, TwoMarksOverOneSpanGiveOneEntityAndRuleBeatsMark) {
  const std::u16string text = u"secret plan";
  const ManualMark a{u"manual-a", 0, 6, u"CUSTOM"};
  const ManualMark b{u"manual-b", 0, 6, u"CUSTOM"};
  auto entities = scanText(text, Profile::General, {}, {a, b});
  ASSERT_EQ(entities.size(), 1u);
  // With equal spans and types the mark listed first wins.
  EXPECT_EQ(entities[0].detectorId, u"manual-a");
  entities = scanText(text, Profile::General, {rule(u"secret", RuleMode::Keyword)}, {a});
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(entities[0].source, EntitySource::Custom);
}

TEST(NewRule, HasTheDefaults) {
  const CustomRule r = newRule();
  EXPECT_TRUE(r.id.starts_with(u"rule-"));
  EXPECT_EQ(r.id.size(), 5u + 36u);
  EXPECT_EQ(r.mode, RuleMode::Keyword);
  EXPECT_EQ(r.type, u"CUSTOM");
  EXPECT_FALSE(r.caseSensitive);
  EXPECT_TRUE(r.enabled);
  // Each call must give a new id, since entity ids are built from the rule id.
  EXPECT_NE(newRule().id, r.id);
}

}  // namespace
}  // namespace qq

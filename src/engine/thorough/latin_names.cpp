#include "engine/thorough/latin_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/thorough/ascii.h"
#include "engine/thorough/latin_name_caps.h"
#include "engine/thorough/latin_name_handles.h"
#include "engine/thorough/lexicon.h"
#include "engine/thorough/thorough_catalogue.h"

namespace qq {

namespace {

constexpr auto isAsciiLetter = ascii::isLetter;
using ascii::isDigit;

// Most code units are ASCII: the classifiers answer those first.
bool isUpper(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z';
  if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return true;
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return false;
    const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return shifted ? (c % 2 == 1) : (c % 2 == 0);
  }
  // Latin Extended Additional (Vietnamese) pairs upper/lower case on even/odd code points.
  if (c >= 0x1E00 && c <= 0x1EFF) return c % 2 == 0;
  return false;
}

bool isLetter(char16_t c) {
  if (c < 0x80) return isAsciiLetter(c);
  if (c > 0x1EFF) return false;  // CJK and the rest
  return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x1E00 && c <= 0x1EFF);
}

bool isWordChar(char16_t c) {
  if (c < 0x80) return isAsciiLetter(c) || isDigit(c) || c == u'_';
  return isLetter(c);
}

bool isApostrophe(char16_t c) {
  return c == u'\'' || c == 0x2019;
}

bool isSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == 0xA0;
}

bool isLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r';
}

const WordSet& givenNames() {
  static const WordSet& set = lexicon("name-given");
  return set;
}
const WordSet& surnames() {
  static const WordSet& set = lexicon("name-surnames");
  return set;
}
const WordSet& particles() {
  static const WordSet& set = lexicon("name-particles");
  return set;
}
const WordSet& titles() {
  static const WordSet& set = lexicon("person-titles");
  return set;
}
const WordSet& commonWords() {
  static const WordSet& set = lexicon("common-words");
  return set;
}
const WordSet& places() {
  static const WordSet& set = lexicon("name-places");
  return set;
}
const WordSet& products() {
  static const WordSet& set = lexicon("name-products");
  return set;
}
const WordSet& orgWords() {
  static const WordSet& set = lexicon("name-org-words");
  return set;
}

bool inList(std::u16string_view word, std::initializer_list<std::u16string_view> list) {
  for (std::u16string_view w : list)
    if (w == word) return true;
  return false;
}

// Words before a name that make a person of it without a title.
bool isGreeting(std::u16string_view w) {
  return inList(w, {u"hi",        u"hello",     u"hey",      u"heya",
                    u"hiya",      u"dear",      u"thanks",   u"thank",
                    u"thx",       u"ty",        u"cheers",   u"morning",
                    u"evening",   u"afternoon", u"congrats", u"congratulations",
                    u"welcome",   u"bye",       u"howdy",    u"yo",
                    u"ciao",      u"hola",      u"bonjour",  u"hallo",
                    u"greetings", u"sorry"});
}

// Words before a name that say a person is meant; "to", "from" and "by" fit places and
// companies too, so they help only names that are not also everyday words.
bool isPersonVerbBefore(std::u16string_view w) {
  return inList(w,
                {u"cc",       u"bcc",       u"ask",       u"asked",       u"tell",      u"told",
                 u"ping",     u"pinged",    u"call",      u"called",      u"email",     u"emailed",
                 u"message",  u"messaged",  u"meet",      u"met",         u"thank",     u"thanks",
                 u"contact",  u"contacted", u"introduce", u"introducing", u"invite",    u"invited",
                 u"attn",     u"signed",    u"with",      u"per",         u"colleague", u"manager",
                 u"boss",     u"client",    u"customer",  u"candidate",   u"patient",   u"tenant",
                 u"landlord", u"friend",    u"partner",   u"assign",      u"assigned",  u"loop",
                 u"cc'd",     u"neighbour", u"neighbor"});
}

// Family words before a name: "my wife Rosaria", "your uncle Georges".
bool isKinBefore(std::u16string_view w) {
  return inList(
      w, {u"wife",        u"husband",     u"son",      u"daughter",      u"mother",  u"father",
          u"brother",     u"sister",      u"cousin",   u"uncle",         u"aunt",    u"auntie",
          u"niece",       u"nephew",      u"grandson", u"granddaughter", u"grandma", u"grandpa",
          u"grandmother", u"grandfather", u"fiancé",   u"fiancée",       u"fiance",  u"fiancee",
          u"boyfriend",   u"girlfriend",  u"stepson",  u"stepdaughter",  u"tante",   u"tía",
          u"tio",         u"tío",         u"tia",      u"mum",           u"mom",     u"dad",
          u"baby",        u"kids",        u"twins",    u"spouse"});
}

// Pronouns are never names, though "He" and "Her" are listed surnames elsewhere.
bool isPronoun(std::u16string_view w) {
  return inList(w, {u"he", u"she", u"it", u"we", u"they", u"you", u"i", u"his", u"her", u"him",
                    u"them", u"me", u"us", u"its", u"our", u"their", u"your"});
}

// Words after a capitalised sentence opener that make it a verb: "Ping me", "Grant them".
bool isObjectAfter(std::u16string_view w) {
  return inList(w, {u"me", u"us", u"him", u"them", u"it", u"the", u"a", u"an", u"your", u"our",
                    u"this", u"that", u"these", u"those", u"all", u"everyone"});
}

bool isLooseWordBefore(std::u16string_view w) {
  // Not "and" or "or": lists join releases, products and places as often as people.
  return inList(w, {u"by", u"from", u"to", u"for", u"of", u"about", u"like", u"than", u"between",
                    u"including", u"except", u"via", u"regarding"});
}

bool isPersonVerbAfter(std::u16string_view w) {
  return inList(
      w, {u"said",        u"says",       u"asked",      u"asks",      u"wrote",     u"writes",
          u"mentioned",   u"mentions",   u"noted",      u"replied",   u"replies",   u"confirmed",
          u"confirms",    u"suggested",  u"suggests",   u"explained", u"told",      u"tells",
          u"thinks",      u"thought",    u"agreed",     u"agrees",    u"emailed",   u"pinged",
          u"called",      u"texted",     u"messaged",   u"promised",  u"argued",    u"complained",
          u"recommended", u"requested",  u"approved",   u"signed",    u"insisted",  u"wants",
          u"wanted",      u"needs",      u"feels",      u"felt",      u"knows",     u"believes",
          u"responded",   u"answered",   u"joined",     u"left",      u"resigned",  u"commented",
          u"shared",      u"sent",       u"reported",   u"reviewed",  u"presented", u"proposed",
          u"volunteered", u"apologised", u"apologized", u"laughed",   u"smiled"});
}

bool isLooseWordAfter(std::u16string_view w) {
  return inList(
      w, {u"will",    u"would",  u"can",  u"could", u"should", u"is",     u"was",   u"has",
          u"had",     u"and",    u"or",   u"who",   u"from",   u"at",     u"in",    u"on",
          u"as",      u"did",    u"does", u"isn't", u"wasn't", u"won't",  u"can't", u"didn't",
          u"doesn't", u"hasn't", u"also", u"just",  u"still",  u"already"});
}

bool isDeterminer(std::u16string_view w) {
  return inList(
      w, {u"the", u"a", u"an", u"this", u"that", u"these", u"those", u"our", u"your", u"their",
          u"its", u"my", u"his", u"her", u"every", u"each", u"any", u"some", u"no"});
}

// Labels before a colon whose value on the same line is a person.
bool isPersonLabel(std::u16string_view w) {
  return inList(w, {u"from",
                    u"to",
                    u"cc",
                    u"bcc",
                    u"attn",
                    u"attention",
                    u"name",
                    u"full name",
                    u"first name",
                    u"last name",
                    u"surname",
                    u"given name",
                    u"given names",
                    u"family name",
                    u"forename",
                    u"forenames",
                    u"middle name",
                    u"maiden name",
                    u"nickname",
                    u"preferred name",
                    u"spouse",
                    u"partner",
                    u"father",
                    u"mother",
                    u"father's name",
                    u"mother's name",
                    u"passenger",
                    u"traveller",
                    u"traveler",
                    u"policyholder",
                    u"insured",
                    u"landlord name",
                    u"tenant name",
                    u"student name",
                    u"child",
                    u"child's name",
                    u"contact",
                    u"contact person",
                    u"author",
                    u"authors",
                    u"assignee",
                    u"assigned to",
                    u"reporter",
                    u"reported by",
                    u"owner",
                    u"reviewer",
                    u"reviewers",
                    u"approver",
                    u"approved by",
                    u"signed",
                    u"signed by",
                    u"signature",
                    u"attendees",
                    u"present",
                    u"participants",
                    u"candidate",
                    u"employee",
                    u"patient",
                    u"customer",
                    u"client",
                    u"tenant",
                    u"landlord",
                    u"applicant",
                    u"sender",
                    u"recipient",
                    u"requester",
                    u"requested by",
                    u"prepared by",
                    u"submitted by",
                    u"written by",
                    u"created by",
                    u"manager",
                    u"host",
                    u"speaker",
                    u"speakers",
                    u"interviewer",
                    u"interviewee",
                    u"driver",
                    u"guest",
                    u"emergency contact",
                    u"next of kin",
                    u"beneficiary",
                    u"witness",
                    u"referee",
                    u"account holder",
                    u"cardholder",
                    u"card holder",
                    u"holder",
                    u"member",
                    u"members",
                    u"student",
                    u"parent",
                    u"guardian",
                    u"doctor",
                    u"physician",
                    u"nurse",
                    u"agent",
                    u"rep",
                    u"representative",
                    u"buyer",
                    u"seller",
                    u"employer",
                    u"supervisor",
                    u"lead",
                    u"team lead",
                    u"organiser",
                    u"organizer",
                    u"chair",
                    u"minutes",
                    u"note taker",
                    u"notes by",
                    u"facilitator",
                    u"absent",
                    u"apologies",
                    u"invitees",
                    u"to do",
                    u"action",
                    u"owner(s)",
                    u"user",
                    u"username",
                    u"customer name",
                    u"patient name",
                    u"employee name",
                    u"dear"});
}

bool isSignOff(std::u16string_view w) {
  return inList(w, {u"thanks",
                    u"thank you",
                    u"thanks again",
                    u"thanks so much",
                    u"many thanks",
                    u"thanks a lot",
                    u"thank you so much",
                    u"best",
                    u"best regards",
                    u"regards",
                    u"kind regards",
                    u"warm regards",
                    u"warmest regards",
                    u"best wishes",
                    u"all the best",
                    u"cheers",
                    u"sincerely",
                    u"yours sincerely",
                    u"sincerely yours",
                    u"yours truly",
                    u"yours faithfully",
                    u"faithfully",
                    u"respectfully",
                    u"warmly",
                    u"talk soon",
                    u"speak soon",
                    u"take care",
                    u"with thanks",
                    u"with best regards",
                    u"with kind regards",
                    u"love",
                    u"lots of love",
                    u"xoxo",
                    u"br",
                    u"rgds",
                    u"thx",
                    u"ty",
                    u"tia",
                    u"thanks in advance",
                    u"thank you in advance",
                    u"have a great day",
                    u"have a nice day",
                    u"have a good weekend",
                    u"see you",
                    u"later",
                    u"bye",
                    u"greetings",
                    u"kind wishes",
                    u"warm wishes",
                    u"with love",
                    u"best,",
                    u"signed",
                    u"hugs",
                    u"peace",
                    u"cordially",
                    u"ciao",
                    u"mit freundlichen grüßen",
                    u"saludos",
                    u"cordialement",
                    u"groeten",
                    u"met vriendelijke groet",
                    u"pozdrawiam"});
}

// Name prefixes that keep a capital inside the word (McDonald, DeShawn, O'Neill); `folded`
// is the word after lookupKey.
bool allowsInnerCapital(std::u16string_view word, std::u16string_view folded, std::size_t at) {
  const std::u16string_view prefix = folded.substr(0, at);
  return inList(prefix, {u"mc", u"mac", u"o'",  u"d'",   u"de",   u"di",   u"da",
                         u"la", u"le",  u"van", u"von",  u"fitz", u"du",   u"o’",
                         u"d’", u"al-", u"el-", u"ben-", u"bin-", u"abu-", u"ibn-"}) ||
         (at > 0 && word[at - 1] == u'-');
}

enum TokenFlag : unsigned {
  kCapital = 1u << 0,  // "Smith", "McDonald", "Anne-Marie", "al-Rashid"
  kInitial = 1u << 1,  // "J" of "J." (a single capital letter)
  kCode = 1u << 2,     // part of an identifier, path, e-mail address or ALL-CAPS word
  kGiven = 1u << 3,
  kSurname = 1u << 4,
  kCommon = 1u << 5,
  kPlace = 1u << 6,
  kProduct = 1u << 7,
  kOrg = 1u << 8,
  kParticle = 1u << 9,
  kTitle = 1u << 10,
  kPossessive = 1u << 11,    // followed by 's
  kDotted = 1u << 12,        // followed directly by "."
  kSurnameShape = 1u << 13,  // al-Rashid, O'Connor, D'Souza: a surname though not listed
  kHandle = 1u << 14,        // inside a chat speaker or @handle already taken as a name
};

struct Token {
  std::size_t start;
  std::size_t end;
  unsigned flags = 0;

  bool has(unsigned f) const { return (flags & f) != 0; }
  bool known() const { return has(kGiven | kSurname | kSurnameShape); }
  bool particleOnly() const { return has(kParticle) && !known(); }
  bool blocked() const {
    return !has(kParticle) && has(kCommon | kPlace | kProduct | kOrg) && !known();
  }
  bool clean() const { return known() && !has(kCommon | kPlace | kProduct | kOrg); }
  bool unknownWord() const {
    return !known() && !has(kCommon | kPlace | kProduct | kOrg | kTitle | kParticle);
  }
};

// English derivational endings: an unlisted "Hiring" or "Onboarding" is a word, not a name.
bool looksLikeEnglishWord(std::u16string_view key) {
  if (key.size() < 6) return false;
  for (std::u16string_view ending :
       {u"ing",  u"tion", u"sion", u"ment",  u"ness", u"able", u"ible", u"ful", u"less", u"ous",
        u"ive",  u"ity",  u"ship", u"ism",   u"ist",  u"ics",  u"ly",   u"ed",  u"ize",  u"ise",
        u"ware", u"ance", u"ence", u"ology", u"ical", u"ary",  u"ory",  u"ies", u"ings"})
    if (key.ends_with(ending)) return true;
  return false;
}

unsigned lexiconFlags(std::u16string_view key) {
  unsigned flags = 0;
  if (givenNames().contains(key)) flags |= kGiven;
  if (surnames().contains(key)) flags |= kSurname;
  if (commonWords().contains(key)) flags |= kCommon;
  if (places().contains(key)) flags |= kPlace;
  if (products().contains(key)) flags |= kProduct;
  if (orgWords().contains(key)) flags |= kOrg;
  return flags;
}

// Flags of a hyphenated word from its parts: "Anne-Marie" is a given name, "Smith-Jones" a
// surname, "al-Rashid" a surname by shape, "Follow-Up" everyday words.
unsigned hyphenatedFlags(std::u16string_view key) {
  unsigned any = 0;
  bool first = true;
  bool common = false;
  bool unlisted = false;
  std::size_t at = 0;
  while (at <= key.size()) {
    std::size_t dash = key.find(u'-', at);
    if (dash == std::u16string_view::npos) dash = key.size();
    const std::u16string_view part = key.substr(at, dash - at);
    if (first && particles().contains(part) && dash < key.size()) return kSurnameShape;
    first = false;
    const unsigned f = lexiconFlags(part);
    const bool name = (f & (kGiven | kSurname)) != 0;
    if (!name && (f & (kCommon | kPlace | kProduct | kOrg))) return kCommon;
    common = common || (f & kCommon) != 0;
    unlisted = unlisted || f == 0;
    any |= f & (kGiven | kSurname);
    at = dash + 1;
  }
  // "Per-entity": an everyday word joined to an unlisted one.
  if (common && unlisted) return kCommon;
  if (any & kSurname) return kSurnameShape | (any & kGiven);
  return any;
}

// Remembers a look-up result per short ASCII word: prose repeats the same words, and the
// cache costs a fraction of a lexicon look-up.
class WordCache {
 public:
  WordCache() : entries_(kSize) {}

  template <typename Compute>
  unsigned get(std::u16string_view word, Compute compute) {
    // Nine 7-bit units fit in a key; units are never 0, so the key also tells the length.
    if (word.size() > 9) return compute(word);
    std::uint64_t key = 0;
    for (char16_t c : word) {
      if (c >= 0x80 || c == 0) return compute(word);
      key = (key << 7) | c;
    }
    Entry& e = entries_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
    if (e.key != key) e = Entry{key, compute(word)};
    return e.value;
  }

 private:
  static constexpr int kBits = 12;
  static constexpr std::size_t kSize = std::size_t{1} << kBits;
  struct Entry {
    std::uint64_t key = 0;  // 0: empty
    unsigned value = 0;
  };
  std::vector<Entry> entries_;
};

class Tokens {
 public:
  // `folded` starts as a copy of `text`; each word in it is folded for look-ups (folding maps
  // code unit to code unit), so a token's key is a view into it.
  Tokens(std::u16string_view text, std::u16string& folded) : text_(text), folded_(folded) {
    // About one token per six code units in prose; growing the vector costs more.
    tokens_.reserve(text.size() / 5 + 16);
    std::size_t at = 0;
    while (at < text.size()) {
      if (!isWordChar(text[at])) {
        ++at;
        continue;
      }
      std::size_t end = at;
      while (end < text.size()) {
        if (isWordChar(text[end])) {
          ++end;
        } else if ((text[end] == u'-' || isApostrophe(text[end])) && end + 1 < text.size() &&
                   isLetter(text[end + 1]) && isLetter(text[end - 1])) {
          ++end;
        } else {
          break;
        }
      }
      add(at, end);
      at = end;
    }
  }

  std::vector<Token> take() { return std::move(tokens_); }

 private:
  void add(std::size_t start, std::size_t end) {
    Token t{start, end, 0};
    std::u16string_view word = text_.substr(start, end - start);
    // "Priya's": the name without the possessive.
    if (word.size() > 3 && word.back() == u's' && isApostrophe(word[word.size() - 2])) {
      t.end -= 2;
      word.remove_suffix(2);
      t.flags |= kPossessive;
    }
    const std::u16string_view folded = fold(start, word.size());
    bool hasDigit = false;
    bool hasUnderscore = false;
    bool hasLower = false;
    bool innerCapital = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const char16_t c = word[i];
      bool upper = false;
      if (c < 0x80) {
        if (c >= u'a' && c <= u'z') {
          hasLower = true;
        } else if (c >= u'A' && c <= u'Z') {
          upper = true;
        } else if (isDigit(c)) {
          hasDigit = true;
        } else if (c == u'_') {
          hasUnderscore = true;
        }
      } else {
        upper = isUpper(c);
        if (isLetter(c) && !upper && !(c >= 0x300 && c <= 0x36F)) hasLower = true;
      }
      if (upper && !innerCapital && i > 0 && !allowsInnerCapital(word, folded, i))
        innerCapital = true;
    }
    if (t.end < text_.size() && text_[t.end] == u'.') t.flags |= kDotted;
    if (hasDigit || hasUnderscore || touchesCode(t.start, end)) t.flags |= kCode;
    // "al-Rashid", "el-Sayed", "bin-Laden": a lower-case particle joined to a capitalised name.
    const std::size_t dash = word.find(u'-');
    const bool particleJoined = dash != std::u16string_view::npos && dash + 1 < word.size() &&
                                isUpper(word[dash + 1]) &&
                                particles().contains(folded.substr(0, dash));
    const bool upperFirst = isUpper(word.front()) || particleJoined;
    if (word.size() == 1) {
      if (upperFirst) t.flags |= kInitial;
    } else if (upperFirst && hasLower && !innerCapital) {
      t.flags |= kCapital;
    } else if (upperFirst && !hasLower) {
      t.flags |= kCode;  // ALL-CAPS: log levels, acronyms, constants
    } else if (innerCapital) {
      t.flags |= kCode;  // camelCase and PascalCase identifiers
    }
    if (particleCache_.get(folded,
                           [](std::u16string_view w) { return particles().contains(w) ? 1u : 0u; }))
      t.flags |= kParticle;
    // Other words can be titles too ("dr. Smith"); NameFinder::wordBefore looks them up.
    if (t.has(kCapital | kInitial | kParticle) && titles().contains(folded)) t.flags |= kTitle;
    if (t.has(kCapital | kInitial | kParticle) && !t.has(kCode)) {
      unsigned f = flagCache_.get(folded, lexiconFlags);
      if (!(f & (kGiven | kSurname))) {
        if (folded.find(u'-') != std::u16string_view::npos) {
          f |= hyphenatedFlags(folded);
        } else if (folded.size() > 2 && folded[1] == u'\'' &&
                   (folded[0] == u'o' || folded[0] == u'd')) {
          f |= kSurnameShape;
        }
      }
      if (!(f & (kGiven | kSurname | kSurnameShape | kCommon)) && looksLikeEnglishWord(folded))
        f |= kCommon;
      if (isPronoun(folded)) f = kCommon;
      t.flags |= f;
    }
    tokens_.push_back(t);
  }

  // Lower case, and ’ as ', for look-ups.
  std::u16string_view fold(std::size_t start, std::size_t length) {
    bool ascii = true;
    for (std::size_t k = start; k < start + length; ++k) {
      const char16_t c = folded_[k];
      if (c >= u'A' && c <= u'Z') folded_[k] = static_cast<char16_t>(c + 32);
      ascii = ascii && c < 0x80;
    }
    if (!ascii) {
      const std::u16string key = foldCase(text_.substr(start, length));
      for (std::size_t k = 0; k < length; ++k)
        folded_[start + k] = key[k] == 0x2019 ? u'\'' : key[k];
    }
    return std::u16string_view(folded_).substr(start, length);
  }

  // Identifiers, paths, addresses and dotted names: "user.Name", "Smith.pdf", "x/Jane".
  bool touchesCode(std::size_t start, std::size_t end) const {
    if (start > 0) {
      const char16_t before = text_[start - 1];
      if (before == u'/' || before == u'\\' || before == u'$' || before == u'#' || before == u'=' ||
          before == u'<' || before == u'`')
        return true;
      if (before == u'@' && start > 1 && isWordChar(text_[start - 2])) return true;
      if (before == u'.' && start > 1 && isWordChar(text_[start - 2]) && end - start > 1)
        return true;
    }
    if (end < text_.size()) {
      const char16_t after = text_[end];
      if (after == u'@' || after == u'(' || after == u'/' || after == u'\\' || after == u'=' ||
          after == u'`' || after == u'>' || after == u'[')
        return true;
      if (after == u'.' && end + 1 < text_.size() && isWordChar(text_[end + 1]) && end - start > 1)
        return true;
    }
    return false;
  }

  std::u16string_view text_;
  std::u16string& folded_;
  std::vector<Token> tokens_;
  WordCache particleCache_;
  WordCache flagCache_;
};

struct ViewHash {
  using is_transparent = void;
  std::size_t operator()(std::u16string_view s) const {
    return std::hash<std::u16string_view>{}(s);
  }
};
using ViewSet = std::unordered_set<std::u16string, ViewHash, std::equal_to<>>;

// Parts of e-mail local parts ("jane.smith@") that spell a name: such words are names in
// this text even when the lexicons do not know them.
ViewSet emailNameParts(std::u16string_view text) {
  ViewSet parts;
  for (std::size_t at = text.find(u'@'); at != std::u16string_view::npos;
       at = text.find(u'@', at + 1)) {
    std::size_t start = at;
    while (start > 0 &&
           (isLetter(text[start - 1]) || isDigit(text[start - 1]) || text[start - 1] == u'.' ||
            text[start - 1] == u'_' || text[start - 1] == u'-'))
      --start;
    if (start == at || at + 1 >= text.size() || !isWordChar(text[at + 1])) continue;
    std::vector<std::u16string> pieces;
    std::size_t p = start;
    while (p < at) {
      std::size_t q = p;
      while (q < at && isLetter(text[q])) ++q;
      if (q > p) pieces.push_back(foldCase(text.substr(p, q - p)));
      while (q < at && !isLetter(text[q])) ++q;
      p = q;
    }
    if (pieces.size() < 2) continue;
    bool someName = false;
    for (const auto& piece : pieces)
      if (givenNames().contains(piece) || surnames().contains(piece)) someName = true;
    if (!someName) continue;
    for (auto& piece : pieces)
      if (piece.size() >= 3 && !commonWords().contains(piece) && !products().contains(piece))
        parts.insert(std::move(piece));
  }
  return parts;
}

class NameFinder {
 public:
  explicit NameFinder(std::u16string_view text)
      : text_(text),
        folded_(text),
        tokens_(Tokens(text, folded_).take()),
        emailParts_(emailNameParts(text)) {
    for (Token& t : tokens_)
      if (t.has(kCapital) && !t.has(kCode) && !emailParts_.empty() && emailParts_.contains(key(t)))
        t.flags = (t.flags & ~(kCommon | kPlace | kProduct | kOrg)) | kGiven | kSurname;
    markMultiWordPlaces();
  }

  std::vector<Entity> run() {
    std::vector<Entity> hits;
    std::size_t t = 0;
    for (const NameSpan& span : findNameHandles(text_)) {
      addThoroughHit(hits, text_, u"person-name", span.start, span.end);
      while (t < tokens_.size() && tokens_[t].end <= span.start) ++t;
      for (std::size_t k = t; k < tokens_.size() && tokens_[k].start < span.end; ++k)
        tokens_[k].flags |= kHandle;
    }
    std::size_t i = 0;
    while (i < tokens_.size()) {
      const std::size_t next = scanFrom(i, hits);
      i = next > i ? next : i + 1;
    }
    // Capitals are code to the reader above; a name line in capitals is read apart.
    for (const NameSpan& span : findCapitalNameLines(text_))
      addThoroughHit(hits, text_, u"person-name", span.start, span.end);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Entity& a, const Entity& b) { return a.start < b.start; });
    return hits;
  }

 private:
  // "New York", "San Francisco", "Hong Kong": every word of the place is a place.
  void markMultiWordPlaces() {
    for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
      if (!tokens_[i].has(kCapital | kParticle)) continue;
      // Words one space apart are their own key in the folded text; others are joined.
      bool singleSpaced = true;
      std::u16string joined;
      for (std::size_t j = i + 1; j < tokens_.size() && j < i + 4; ++j) {
        if (!spaceOnly(tokens_[j - 1].end, tokens_[j].start)) break;
        if (singleSpaced &&
            (tokens_[j].start != tokens_[j - 1].end + 1 || text_[tokens_[j - 1].end] != u' ')) {
          singleSpaced = false;
          joined = std::u16string(
              folded_.substr(tokens_[i].start, tokens_[j - 1].end - tokens_[i].start));
        }
        if (!singleSpaced) {
          joined += u' ';
          joined += key(tokens_[j]);
        }
        const std::u16string_view words =
            singleSpaced ? std::u16string_view(folded_).substr(tokens_[i].start,
                                                               tokens_[j].end - tokens_[i].start)
                         : std::u16string_view(joined);
        if (places().contains(words) || products().contains(words)) {
          for (std::size_t k = i; k <= j; ++k) tokens_[k].flags |= kPlace;
          for (std::size_t k = i; k <= j; ++k)
            tokens_[k].flags &= ~(kGiven | kSurname | kSurnameShape);
        }
      }
    }
  }

  // The token's look-up key: lower case, ’ as '.
  std::u16string_view key(const Token& t) const {
    return std::u16string_view(folded_).substr(t.start, t.end - t.start);
  }

  bool spaceOnly(std::size_t from, std::size_t to) const {
    if (from >= to) return false;
    for (std::size_t k = from; k < to; ++k)
      if (!isSpace(text_[k])) return false;
    return true;
  }

  // The gap between two tokens of one name: spaces, or the dot of an initial and spaces.
  bool joins(const Token& a, const Token& b) const {
    std::size_t from = a.end;
    if (a.has(kInitial) && a.has(kDotted)) ++from;
    if (from == b.start) return a.has(kInitial) && a.has(kDotted);
    return b.start - from <= 3 && spaceOnly(from, b.start) && !a.has(kPossessive);
  }

  bool nameLike(const Token& t) const {
    if (t.has(kCode | kHandle)) return false;
    return t.has(kCapital) || t.has(kInitial) || t.has(kParticle);
  }

  // The lower-case word before position `at`, skipping spaces and one comma; empty if none.
  std::u16string_view wordBefore(std::size_t tokenIndex, bool* sameLineComma = nullptr) const {
    if (tokenIndex == 0) return {};
    const Token& prev = tokens_[tokenIndex - 1];
    const Token& cur = tokens_[tokenIndex];
    bool comma = false;
    for (std::size_t k = prev.end; k < cur.start; ++k) {
      const char16_t c = text_[k];
      if (c == u',') {
        if (comma) return {};
        comma = true;
      } else if (!isSpace(c) && !(c == u'.' && titles().contains(key(prev)))) {
        return {};
      }
    }
    if (sameLineComma) *sameLineComma = comma;
    return key(prev);
  }

  std::u16string_view wordAfter(std::size_t tokenIndex) const {
    if (tokenIndex + 1 >= tokens_.size()) return {};
    const Token& cur = tokens_[tokenIndex];
    const Token& next = tokens_[tokenIndex + 1];
    if (cur.has(kPossessive)) return {};
    if (!spaceOnly(cur.end, next.start)) return {};
    return key(next);
  }

  std::size_t lineStart(std::size_t at) const {
    while (at > 0 && !isLineBreak(text_[at - 1])) --at;
    return at;
  }

  std::size_t lineEnd(std::size_t at) const {
    while (at < text_.size() && !isLineBreak(text_[at])) ++at;
    return at;
  }

  static std::u16string_view trim(std::u16string_view s) {
    while (!s.empty() &&
           (isSpace(s.front()) || s.front() == u'>' || s.front() == u'-' || s.front() == u'*'))
      s.remove_prefix(1);
    while (!s.empty() && (isSpace(s.back()) || s.back() == u',' || s.back() == u'.' ||
                          s.back() == u'!' || s.back() == u'-'))
      s.remove_suffix(1);
    return s;
  }

  // The name stands alone on its line (maybe after a dash) and the line before it closes a
  // message, or the dash itself signs it: "Thanks,\nJane", "-- Liam O'Neill".
  bool signOffLine(std::size_t start, std::size_t end) const {
    const std::size_t ls = lineStart(start);
    const std::size_t le = lineEnd(end);
    bool dash = false;
    for (std::size_t k = ls; k < start; ++k) {
      const char16_t c = text_[k];
      if (c == u'-' || c == 0x2013 || c == 0x2014 || c == u'~') {
        dash = true;
      } else if (!isSpace(c)) {
        return false;
      }
    }
    for (std::size_t k = end; k < le; ++k) {
      const char16_t c = text_[k];
      if (!isSpace(c) && c != u',' && c != u'.' && c != u'!') return false;
    }
    if (dash) return true;
    // The previous non-blank line, within two lines.
    std::size_t at = ls;
    for (int skipped = 0; skipped < 3 && at > 0; ++skipped) {
      std::size_t prevEnd = at - 1;
      if (prevEnd > 0 && text_[prevEnd] == u'\n' && text_[prevEnd - 1] == u'\r') --prevEnd;
      const std::size_t prevStart = lineStart(prevEnd);
      const std::u16string_view raw = text_.substr(prevStart, prevEnd - prevStart);
      const std::u16string_view line = trim(raw);
      at = prevStart;
      if (line.empty()) continue;
      if (line.size() > 40) return false;
      const std::u16string folded = foldCase(line);
      if (isSignOff(folded)) return true;
      // "Thanks for your help," closes a message as well.
      const bool comma = raw.find_last_not_of(u" \t") != std::u16string_view::npos &&
                         raw[raw.find_last_not_of(u" \t")] == u',';
      return comma && (folded.starts_with(u"thank") || folded.starts_with(u"many thanks") ||
                       folded.starts_with(u"best") || folded.starts_with(u"kind") ||
                       folded.starts_with(u"warm") || folded.starts_with(u"regards") ||
                       folded.starts_with(u"cheers") || folded.starts_with(u"with"));
    }
    return false;
  }

  // "From: ...", "Attendees: Priya Shah, Tom Lee": the value of a person label, up to the
  // first sentence or number.
  bool labelValue(std::size_t start) const {
    const std::size_t ls = lineStart(start);
    const std::u16string_view before = text_.substr(ls, start - ls);
    const std::size_t colon = before.rfind(u':');
    if (colon == std::u16string_view::npos) return false;
    for (std::size_t k = colon + 1; k < before.size(); ++k) {
      const char16_t c = before[k];
      const bool initialDot =
          c == u'.' && k > 0 && isUpper(before[k - 1]) && (k < 2 || !isLetter(before[k - 2]));
      if (!isLetter(c) && !isSpace(c) && c != u',' && c != u';' && c != u'&' && c != u'-' &&
          !isApostrophe(c) && !initialDot)
        return false;
    }
    std::u16string_view label = trim(before.substr(0, colon));
    // The label is the last words before the colon ("Re: notes | Owner:" keeps "owner").
    const std::size_t bar = label.find_last_of(u"|;,(]");
    if (bar != std::u16string_view::npos) label = trim(label.substr(bar + 1));
    return !label.empty() && label.size() <= 24 && isPersonLabel(foldCase(label));
  }

  // A chat speaker: "Priya Shah: ..." or "[10:02] Tom: ..." at the start of a line.
  bool speaker(std::size_t start, std::size_t end) const {
    std::size_t k = end;
    while (k < text_.size() && isSpace(text_[k])) ++k;
    if (k >= text_.size() || text_[k] != u':') return false;
    if (k + 1 < text_.size() && !isSpace(text_[k + 1]) && !isLineBreak(text_[k + 1])) return false;
    const std::size_t ls = lineStart(start);
    const std::u16string_view lead = trim(text_.substr(ls, start - ls));
    if (!lead.empty() && lead.back() != u']' && lead.back() != u')') return false;
    return !isPersonLabel(foldCase(text_.substr(start, end - start)));
  }

  bool beforeEmailBracket(std::size_t end) const {
    std::size_t k = end;
    while (k < text_.size() && isSpace(text_[k])) ++k;
    if (k >= text_.size() || (text_[k] != u'<' && text_[k] != u'(')) return false;
    const std::size_t close = text_.find(text_[k] == u'<' ? u'>' : u')', k);
    if (close == std::u16string_view::npos || close - k > 80) return false;
    return text_.substr(k, close - k).find(u'@') != std::u16string_view::npos;
  }

  struct Context {
    bool titled = false;
    bool strong = false;      // greeting, sign-off, label, mention, e-mail header
    bool personCue = false;   // "cc", "ask", "with" before; "said", "asked" after
    bool looseCue = false;    // "from", "by" before; "will", "is" after; possessive
    bool determiner = false;  // "the", "a", "our" before
    bool sentenceStart = false;
    bool verbAfter = false;  // "said", "asked" after
    bool verbLike = false;   // a lone opener before an object: "Ping me on Teams"
  };

  // At the start of a line or after a full stop, question or exclamation mark.
  bool sentenceStart(std::size_t start) const {
    std::size_t k = start;
    while (k > 0 && (isSpace(text_[k - 1]) || text_[k - 1] == u'"' || text_[k - 1] == u'(' ||
                     text_[k - 1] == 0x201C))
      --k;
    if (k == 0 || isLineBreak(text_[k - 1])) return true;
    const char16_t c = text_[k - 1];
    return c == u'.' || c == u'!' || c == u'?';
  }

  Context contextOf(std::size_t first, std::size_t last, std::size_t titleCount) const {
    Context c;
    c.titled = titleCount > 0;
    const std::size_t start = tokens_[first].start;
    const std::size_t end = spanEnd(last);
    const std::size_t beforeIndex = first - titleCount;
    bool comma = false;
    const std::u16string_view before = wordBefore(beforeIndex, &comma);
    if (!before.empty()) {
      std::u16string_view prevPrev;
      if (beforeIndex >= 1) prevPrev = wordBefore(beforeIndex - 1);
      if (isGreeting(before) || (before == u"you" && prevPrev == u"thank")) c.strong = true;
      if (!comma && isKinBefore(before)) c.strong = true;
      if (!comma && isPersonVerbBefore(before)) c.personCue = true;
      if (!comma && (isLooseWordBefore(before) || (before == u"to" && prevPrev == u"according")))
        c.looseCue = true;
      if (!comma && isDeterminer(before) && !c.titled) c.determiner = true;
    }
    const std::u16string_view after = wordAfter(last);
    if (isPersonVerbAfter(after)) c.personCue = c.verbAfter = true;
    c.sentenceStart = sentenceStart(start);
    c.verbLike = c.sentenceStart && first == last && isObjectAfter(after);
    if (isLooseWordAfter(after) || tokens_[last].has(kPossessive)) c.looseCue = true;
    if (signOffLine(start, end) || labelValue(start) || beforeEmailBracket(end)) c.strong = true;
    // "Reminder:" and "Update:" start lines too, so a speaker needs a name the lexicons know.
    bool someKnown = false;
    for (std::size_t k = first; k <= last; ++k) someKnown = someKnown || tokens_[k].known();
    bool everyday = false;
    for (std::size_t k = first; k <= last; ++k)
      everyday = everyday || tokens_[k].has(kCommon | kPlace | kProduct | kOrg);
    if (someKnown && !everyday && speaker(start, end)) c.strong = true;
    return c;
  }

  std::size_t spanEnd(std::size_t last) const {
    const Token& t = tokens_[last];
    return t.has(kInitial) && t.has(kDotted) ? t.end + 1 : t.end;
  }

  // Followed by "Inc", "Street", "University", "& Sons": an organisation or a place.
  bool followedByOrg(std::size_t last) const {
    if (last + 1 >= tokens_.size()) return false;
    const Token& t = tokens_[last];
    const Token& next = tokens_[last + 1];
    std::size_t k = t.end;
    bool ampersand = false;
    for (; k < next.start; ++k) {
      const char16_t c = text_[k];
      if (c == u'&') {
        ampersand = true;
      } else if (!isSpace(c) && !(c == u',' && next.has(kOrg)) && c != u'.') {
        return false;
      }
    }
    if (ampersand ? next.has(kCapital) : next.has(kOrg)) return true;
    // "Rheinland Maschinenbau GmbH", "Hartmann Logistik AG", "Bakker & de Vries Installatie
    // B.V.": a legal form or an organisation word a few capitalised words further on.
    for (std::size_t n = last + 1; n < tokens_.size() && n <= last + 4; ++n) {
      const Token& prev = tokens_[n - 1];
      const Token& cur = tokens_[n];
      for (std::size_t g = prev.end; g < cur.start; ++g)
        if (!isSpace(text_[g]) && text_[g] != u'&' && text_[g] != u'.') return false;
      if (legalFormAt(cur.start)) return true;
      if (!cur.has(kCapital | kParticle | kInitial) || cur.has(kCode)) return false;
      static const WordSet& orgTypeWords = lexicon("org-words");
      if (cur.has(kOrg) || orgTypeWords.contains(key(cur))) return true;
    }
    return false;
  }

  // "GmbH", "S.A.", "B.V.", "Pty Ltd" starting at `at` and ending at a word boundary.
  bool legalFormAt(std::size_t at) const {
    static const WordSet& forms = lexicon("org-legal-forms");
    const std::size_t longest = std::min(forms.longest(), text_.size() - at);
    for (std::size_t len = longest; len > 0; --len) {
      const std::size_t end = at + len;
      if (end < text_.size() && isWordChar(text_[end])) continue;
      if (isWordChar(text_[end - 1]) || text_[end - 1] == u'.')
        if (forms.contains(text_.substr(at, len))) return true;
    }
    return false;
  }

  // "St Aidan's", "San Ángel", "Studio Vermeer", "456 Nguyễn Văn Linh": a saint, an
  // organisation word or a house number before the run.
  bool precededByPlaceOrOrg(std::size_t first) const {
    const std::size_t start = tokens_[first].start;
    std::size_t k = start;
    while (k > 0 && isSpace(text_[k - 1])) --k;
    if (k == start || k == 0) return false;
    if (isDigit(text_[k - 1])) {
      // A house number: a short number on its own, and no given name after it.
      std::size_t d = k;
      while (d > 0 && isDigit(text_[d - 1])) --d;
      const bool alone =
          d == 0 || isSpace(text_[d - 1]) || isLineBreak(text_[d - 1]) || text_[d - 1] == u',';
      return alone && k - d <= 5 && !tokens_[first].has(kGiven);
    }
    if (first == 0) return false;
    const Token& prev = tokens_[first - 1];
    if (prev.end != k && !(prev.end + 1 == k && text_[prev.end] == u'.')) return false;
    if (!prev.has(kCapital)) return false;
    return prev.has(kOrg) || inList(key(prev), {u"st", u"saint", u"san", u"santa", u"são", u"sankt",
                                                u"ste", u"sainte", u"santo"});
  }

  // Decides on the name-like tokens [first, last] (no blocked word among them).
  bool accept(std::size_t first, std::size_t last, const Context& c) const {
    std::vector<const Token*> words;
    bool initials = false;
    for (std::size_t k = first; k <= last; ++k) {
      const Token& t = tokens_[k];
      if (t.has(kInitial) && !t.known()) {
        initials = true;
      } else if (!t.particleOnly()) {
        words.push_back(&t);
      }
    }
    if (words.empty() || words.size() > 4) return false;
    if (c.determiner || (c.verbLike && !c.strong && !c.titled)) return false;
    const bool digitAfter = last + 1 < tokens_.size() && isDigit(text_[tokens_[last + 1].start]) &&
                            spaceOnly(tokens_[last].end, tokens_[last + 1].start);
    if (c.titled) return !digitAfter;
    if (words.size() == 1) {
      const Token& w = *words.front();
      if (digitAfter && !c.strong) return false;
      if (initials)
        return w.clean() || ((w.known() || w.unknownWord()) && (c.strong || c.personCue));
      if (w.clean() && w.has(kGiven)) return true;
      if (w.clean()) return c.strong || c.personCue || c.looseCue;
      if (w.known()) return c.strong || c.personCue;
      // "Bronwyn says": an unlisted word with a person verb, not at a sentence start.
      if (w.unknownWord()) return c.strong || (c.verbAfter && !c.sentenceStart);
      return false;
    }
    const Token& head = *words.front();
    const Token& tail = *words.back();
    if (c.strong) return true;
    std::size_t clean = 0;
    for (const Token* w : words) clean += w->clean() ? 1 : 0;
    if (clean >= 2) return true;
    const bool tailSurnameLike = tail.known() || tail.unknownWord();
    if (head.clean() && head.has(kGiven) && tailSurnameLike) return true;
    if (tail.clean() && tail.has(kSurname | kSurnameShape) && (head.known() || head.unknownWord()))
      return true;
    if (head.known() && tail.known() && (c.personCue || c.looseCue)) return true;
    return head.unknownWord() && tail.unknownWord() && c.personCue;
  }

  // Longer runs of capitalised words are titles and headings; the cap keeps retries linear.
  static constexpr std::size_t kLongestRun = 6;

  // Finds the name run that starts at token i (titles first); returns the index after it.
  std::size_t scanFrom(std::size_t i, std::vector<Entity>& hits) {
    std::size_t titleCount = 0;
    std::size_t k = i;
    while (k < tokens_.size() && tokens_[k].has(kTitle) && tokens_[k].has(kCapital) &&
           k + 1 < tokens_.size() && titleJoins(tokens_[k], tokens_[k + 1])) {
      ++titleCount;
      ++k;
    }
    if (k >= tokens_.size()) return k;
    // A run of name-like tokens on one line.
    std::size_t first = k;
    if (!nameLike(tokens_[first]) || tokens_[first].blocked() ||
        (tokens_[first].has(kParticle) && !tokens_[first].has(kCapital)))
      return k + 1;
    std::size_t last = first;
    while (last + 1 < tokens_.size() && last < first + kLongestRun && nameLike(tokens_[last + 1]) &&
           !tokens_[last + 1].blocked() && joins(tokens_[last], tokens_[last + 1]))
      ++last;
    // A trailing particle or initial belongs to what follows ("Plan B.", "de").
    while (last > first && (tokens_[last].has(kParticle) && !tokens_[last].has(kCapital))) --last;
    while (last > first && tokens_[last].has(kInitial) && !tokens_[last].has(kParticle)) --last;
    // Capital particles lead only into a name: "Van Dijk", not "De" alone.
    if (tokens_[first].has(kParticle) && first == last && !tokens_[first].has(kGiven | kSurname))
      return last + 1;
    if (tokens_[first].has(kInitial) && first == last) return last + 1;
    // Lone capital letters are initials only with a dot or between names ("Harry S Truman").
    for (std::size_t t = first; t <= last; ++t) {
      const Token& tok = tokens_[t];
      if (tok.has(kInitial) && !tok.has(kParticle) && !tok.has(kDotted) &&
          (t == first || key(tok) == u"a" || key(tok) == u"i"))
        return t + 1;
    }
    // "Vitamin D. Priya said": a dotted capital before a given name ends a sentence.
    if (tokens_[first].has(kInitial) && !tokens_[first].has(kParticle)) {
      std::size_t word = first;
      while (word < last && tokens_[word].has(kInitial)) ++word;
      const Token& w = tokens_[word];
      if (w.has(kGiven) && !w.has(kSurname | kSurnameShape)) return word;
    }
    if (followedByOrg(last)) return last + 1;
    if (titleCount == 0 && precededByPlaceOrOrg(first)) return last + 1;
    Context c = contextOf(first, last, titleCount);
    // "Smith, J." and "Smith, J. R.": a surname with its initials after a comma.
    std::size_t endToken = last;
    if (first == last && tokens_[first].has(kCapital) && !c.titled) {
      std::size_t ini = last + 1;
      if (ini < tokens_.size() && tokens_[ini].has(kInitial) && tokens_[ini].has(kDotted) &&
          commaGap(tokens_[last].end, tokens_[ini].start)) {
        while (ini + 1 < tokens_.size() && tokens_[ini + 1].has(kInitial) &&
               tokens_[ini + 1].has(kDotted) && joins(tokens_[ini], tokens_[ini + 1]))
          ++ini;
        endToken = ini;
        c.strong = c.strong || tokens_[first].known();
      }
    }
    // A rejected run may still hold a name further on ("Quarterly Priya").
    if (!accept(first, last, c)) return first + 1;
    addThoroughHit(hits, text_, u"person-name", tokens_[first].start, spanEnd(endToken));
    return endToken + 1;
  }

  bool titleJoins(const Token& title, const Token& next) const {
    std::size_t from = title.end;
    if (from < text_.size() && text_[from] == u'.') ++from;
    return spaceOnly(from, next.start) && nameLike(next) && !next.blocked();
  }

  bool commaGap(std::size_t from, std::size_t to) const {
    if (from >= to || text_[from] != u',') return false;
    return spaceOnly(from + 1, to);
  }

  std::u16string_view text_;
  std::u16string folded_;
  std::vector<Token> tokens_;
  ViewSet emailParts_;
};

}  // namespace

std::vector<Entity> findLatinPersonNames(std::u16string_view text) {
  return NameFinder(text).run();
}

}  // namespace qq

#include "engine/thorough/organisations.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/thorough/address_tokens.h"
#include "engine/thorough/lexicon.h"
#include "engine/thorough/thorough_catalogue.h"
#include "engine/utf.h"

namespace qq {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The first token of every legal form ("s" of "s.r.o.", "&" of "& Co."): most tokens start
// none, and a look-up for them can skip joining the tokens that follow.
const WordSet& legalFormStarts() {
  static const WordSet starts = [] {
    std::vector<std::u16string> firsts;
    for (const std::u16string& form : lexiconEntries("org-legal-forms")) {
      const std::vector<LatinToken> tokens = tokenizeLatin(form);
      if (!tokens.empty())
        firsts.push_back(form.substr(tokens[0].start, tokens[0].end - tokens[0].start));
    }
    return WordSet(firsts);
  }();
  return starts;
}

// Reads one text's tokens for organisation names. Each token starts a bounded look-around,
// so a scan stays linear in the text length.
class OrganisationReader : LatinTokenReader {
 public:
  explicit OrganisationReader(std::u16string_view text)
      : LatinTokenReader(text),
        forms_(lexicon("org-legal-forms")),
        formStarts_(legalFormStarts()),
        orgWords_(lexicon("org-words")),
        generic_(lexicon("org-generic-words")),
        stop_(lexicon("org-stop-words")),
        titles_(lexicon("org-job-titles")),
        brands_(lexicon("org-tool-brands")),
        things_(lexicon("org-thing-words")),
        firstWords_(lexicon("org-words-first")),
        common_(lexicon("common-words")),
        given_(lexicon("name-given")) {}

  std::vector<Entity> read() {
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // token ranges, inclusive
    for (std::size_t i = 0; i < t_.size(); ++i) {
      std::size_t first = kNone;
      std::size_t last = kNone;
      if (named(i, first, last) || leading(i, first, last) || joinedNames(i, first, last) ||
          cued(i, first, last) || signatureLine(i, first, last))
        spans.emplace_back(first, last);
    }
    std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    std::vector<Entity> hits;
    std::size_t taken = 0;  // first token after the last hit
    for (const auto& [first, last] : spans) {
      if (!hits.empty() && first < taken) continue;
      if (!standsAlone(first, last)) continue;
      addThoroughHit(hits, text_, u"organisation", t_[first].start, t_[last].end);
      taken = last + 1;
    }
    return hits;
  }

 private:
  bool hasLetter(std::size_t i) const {
    for (char16_t c : s(i))
      if (isLatinLetter(c)) return true;
    return false;
  }

  // A word that can belong to a name: capitalised ("Harlow", "O'Brien", "3M"), not a stop word.
  bool nameWord(std::size_t i) const {
    if (!word(i) || !hasLetter(i)) return false;
    const std::u16string_view w = s(i);
    if (!capitalised(w) && !(isAsciiDigit(w[0]) && allUpper(w))) return false;
    return true;
  }

  bool connector(std::size_t i) const {
    if (punct(i, u'&') || punct(i, u'+')) return true;
    return word(i) && !capitalised(s(i)) &&
           oneOf(s(i), {u"and", u"of", u"de", u"du", u"des", u"la", u"für", u"fur", u"van", u"von",
                        u"der", u"den", u"y", u"et", u"e", u"the", u"for", u"di"});
  }

  // The first token of the name words that end at token j (same line, up to five words),
  // after leading stop words and connectors are dropped; kNone when none are left.
  std::size_t nameStart(std::size_t j) const {
    std::size_t first = kNone;
    std::size_t names = 0;
    for (std::size_t k = j + 1; k-- > 0;) {
      if (nameWord(k)) {
        if (++names > 5) break;
        first = k;
      } else if (!(connector(k) && first != kNone && k > 0 && nameWord(k - 1) &&
                   !orgWords_.contains(s(k - 1)) && !forms_.contains(s(k - 1)))) {
        // "3M Company and Acme, Inc." holds two names.
        break;
      }
      if (!sameLine(k)) break;
    }
    if (first == kNone) return kNone;
    while (first <= j && (connector(first) || stopWord(first))) ++first;
    return first <= j ? first : kNone;
  }

  // A stop word, also in the possessive ("Monday's").
  bool stopWord(std::size_t i) const {
    std::u16string_view w = s(i);
    if (w.size() > 2 && (w[w.size() - 2] == u'\'' || w[w.size() - 2] == u'\u2019') &&
        (w.back() == u's' || w.back() == u'S'))
      w.remove_suffix(2);
    return stop_.contains(w);
  }

  // Whether some word in [first, last] is more than a generic or stop word.
  bool distinctive(std::size_t first, std::size_t last) const {
    for (std::size_t k = first; k <= last; ++k)
      if (word(k) && !connector(k) && !generic_.contains(s(k)) && !stopWord(k) &&
          !orgWords_.contains(s(k)))
        return true;
    return false;
  }

  // The longest legal form that starts at i, ending at the returned token.
  std::size_t legalForm(std::size_t i) const {
    if (i >= t_.size() || !(word(i) || punct(i, u'&') || punct(i, u'('))) return kNone;
    if (!formStarts_.contains(s(i))) return kNone;
    std::u16string joined;
    std::size_t found = kNone;
    for (std::size_t k = i; k < t_.size() && k < i + 8; ++k) {
      if (k > i) {
        if (!sameLine(k)) break;
        if (t_[k].spaceBefore) joined += u' ';
      }
      joined += s(k);
      if (joined.size() > forms_.longest()) break;
      if (forms_.contains(joined) && formCase(i, k)) found = k;
    }
    return found;
  }

  // Legal forms are written capitalised ("Ltd", "S.p.A.", "plc" aside), and the short
  // ones that are also words or codes ("AS", "AB", "SA") only in capitals.
  bool formCase(std::size_t first, std::size_t last) const {
    std::u16string letters;
    for (std::size_t k = first; k <= last; ++k)
      if (word(k) && !oneOf(s(k), {u"and"})) letters += s(k);
    if (letters.empty()) return false;
    if (oneOf(letters, {u"plc"})) return true;
    std::size_t dots = 0;
    for (std::size_t k = first; k <= last; ++k) dots += punct(k, u'.') ? 1 : 0;
    // "a.s.", "s.r.o.", "e.V." are often written in lower case.
    if (!isLatinUpper(letters[0]) && dots < 2) return false;
    bool dotted = dots > 0;
    for (std::size_t k = first; k <= last; ++k) dotted = dotted || punct(k, u'/');
    if (letters.size() <= 3 && !dotted &&
        !oneOf(letters, {u"ltd", u"inc", u"llc", u"oy", u"oyj", u"bhd", u"lda", u"kft", u"zrt",
                         u"aps", u"ehf", u"co", u"son", u"sons"}))
      return allUpper(letters);
    return true;
  }

  // A name that ends in a legal form or an organisation word.
  bool named(std::size_t i, std::size_t& first, std::size_t& last) const {
    if (!word(i) && !punct(i, u'&')) return false;
    std::size_t form = legalForm(i);
    std::size_t nameEnd = i - 1;
    if (form == kNone) {
      if (!capitalised(s(i)) || !orgWords_.contains(s(i)) || punct(i, u'&')) return false;
      form = i;
      nameEnd = i;
      // "University of Oxford", "Bank of America", "Institute of Technology".
      std::size_t k = i + 1;
      if (word(k) && sameLine(k) && oneOf(s(k), {u"of"})) {
        std::size_t after = k + 1;
        if (word(after) && sameLine(after) && oneOf(s(after), {u"the"})) ++after;
        std::size_t tail = kNone;
        for (std::size_t m = after; m < after + 4 && sameLine(m) && nameWord(m); ++m) tail = m;
        if (tail != kNone && !stop_.contains(s(after))) {
          const std::size_t start = i >= 1 && nameWord(i - 1) ? nameStart(i - 1) : kNone;
          first = start != kNone ? start : i;
          last = withForm(tail);
          return true;
        }
      }
      const std::size_t start = i >= 1 && nameWord(i - 1) ? nameStart(i - 1) : kNone;
      if (start == kNone || !sameLine(i) || !distinctive(start, i - 1)) return false;
      if (brands_.contains(s(start)) || roleOf(start, i)) return false;
      last = withForm(i);
      // "Master Services Agreement": the words name a document or product.
      if (word(last + 1) && sameLine(last + 1) && things_.contains(s(last + 1))) return false;
      first = start;
      return true;
    }
    if (i == 0 || !sameLine(i)) return false;
    if (punct(nameEnd, u',') && nameEnd >= 1) {
      --nameEnd;  // "Acme, Inc."
    } else if (adjacent(i)) {
      return false;
    }
    if (!nameWord(nameEnd) || !sameLine(nameEnd + 1)) return false;
    const std::size_t start = nameStart(nameEnd);
    if (start == kNone) return false;
    // "Adelaide SA 5000", "Denver, CO 80202": a region code before a postcode.
    if (form == i && s(i).size() <= 3 && word(form + 1) && sameLine(form + 1) &&
        isAsciiDigit(s(form + 1)[0]) && !yearRange(form + 1))
      return false;
    first = start;
    last = form;
    return true;
  }

  // Lower-case words that join the words of a name opened by a type word ("Banque
  // Laurentienne du Québec", "Fondation Teranga pour l'Éducation", "Hotel Bellevue am See").
  bool particle(std::size_t i) const {
    if (!word(i) || capitalised(s(i))) return false;
    if (connector(i) || elided(i)) return true;
    return oneOf(s(i),
                 {u"del", u"della", u"delle", u"dei",  u"degli", u"da", u"do",  u"dos",  u"das",
                  u"le",  u"les",   u"el",    u"los",  u"las",   u"al", u"am",  u"an",   u"im",
                  u"zum", u"zur",   u"pour",  u"para", u"per",   u"en", u"het", u"voor", u"dla"});
  }

  // An elided article before a capitalised word: "l'Éducation", "d'Azur".
  bool elided(std::size_t i) const {
    if (!word(i)) return false;
    const std::u16string_view w = s(i);
    return w.size() > 2 && !capitalised(w) && (w[1] == u'\'' || w[1] == u'\u2019') &&
           isLatinUpper(w[2]);
  }

  // A name opened by a type word: "Université de Montréal", "Hotel Real del Bosque".
  bool leading(std::size_t i, std::size_t& first, std::size_t& last) const {
    if (!word(i) || !capitalised(s(i)) || !firstWords_.contains(s(i))) return false;
    if (i > 0 && adjacent(i) && !punct(i - 1, u'(') && !punct(i - 1, u'"')) return false;
    std::size_t end = kNone;
    bool everyday = true;  // only everyday words: "Hotel Booking Confirmation"
    for (std::size_t k = i + 1; k < i + 8 && sameLine(k); ++k) {
      if ((nameWord(k) && !stopWord(k) && !things_.contains(s(k))) || elided(k)) {
        end = k;
        everyday = everyday && common_.contains(s(k));
      } else if (!(particle(k) || punct(k, u'&')) || !sameLine(k + 1)) {
        break;
      }
    }
    if (end == kNone || everyday || !distinctive(i + 1, end) || brands_.contains(s(i + 1)))
      return false;
    first = i;
    last = withForm(end);
    return true;
  }

  // Names joined by a spaced "&": "Fenwick & Hale Lettings", "Hudson Valley Power & Gas";
  // not "Mr & Mrs Smith", "Tom & Anna", "Bed & Breakfast".
  bool joinedNames(std::size_t i, std::size_t& first, std::size_t& last) const {
    if (!punct(i, u'&') || i == 0 || !t_[i].spaceBefore || !sameLine(i) || !nameWord(i - 1) ||
        !nameWord(i + 1) || !sameLine(i + 1) || !t_[i + 1].spaceBefore || stopWord(i + 1))
      return false;
    const std::size_t start = nameStart(i - 1);
    if (start == kNone || start >= i) return false;
    std::size_t end = i + 1;
    while (end + 1 < i + 5 && nameWord(end + 1) && sameLine(end + 1) && !stopWord(end + 1) &&
           !things_.contains(s(end + 1)))
      ++end;
    if (brands_.contains(s(start)) || things_.contains(s(i + 1))) return false;
    bool everyday = true;
    for (std::size_t k = start; k <= end; ++k)
      if (word(k)) everyday = everyday && common_.contains(s(k));
    if (everyday || !distinctive(start, end)) return false;
    // "Tom & Anna", "Hannah & Ollie Bramwell": a couple.
    if (start == i - 1 && given_.contains(s(start)) && given_.contains(s(i + 1))) return false;
    first = start;
    last = withForm(end);
    return true;
  }

  // A job title with "of" in [first, last] ("Head of Tenancy Services") names a role.
  bool roleOf(std::size_t first, std::size_t last) const {
    for (std::size_t k = first; k < last; ++k)
      if (word(k) && titles_.contains(s(k)) && word(k + 1) && oneOf(s(k + 1), {u"of"})) return true;
    return false;
  }

  // "2010–2024", "2019-present": years in a CV line, not a postcode.
  bool yearRange(std::size_t i) const {
    const std::u16string_view w = s(i);
    if (w.size() != 4 || !allDigits(w) || !(w.starts_with(u"19") || w.starts_with(u"20")))
      return false;
    if (!(punct(i + 1, u'-') || punct(i + 1, u'\u2013')) || !word(i + 2)) return false;
    return allDigits(s(i + 2)) || oneOf(s(i + 2), {u"present", u"now", u"today"});
  }

  // Extends an organisation word over the words and legal form that may follow
  // ("Acme Capital Partners LLC").
  std::size_t withForm(std::size_t last) const {
    for (int more = 0; more < 3; ++more) {
      std::size_t k = last + 1;
      if (punct(k, u',') && sameLine(k)) {
        const std::size_t form = legalForm(k + 1);
        if (form != kNone) return form;
        break;
      }
      const std::size_t form = legalForm(k);
      if (form != kNone && sameLine(k)) return form;
      if (word(k) && sameLine(k) && capitalised(s(k)) && orgWords_.contains(s(k))) {
        last = k;
        continue;
      }
      break;
    }
    return last;
  }

  // A cue word or phrase that ends at token i ("works at", "joined", "represented by").
  bool cueEndsAt(std::size_t i, bool& strong) const {
    if (!word(i) && !punct(i, u'@')) return false;
    // "http.client", "api/vendor": part of an identifier.
    if (word(i) && i > 0 && adjacent(i) &&
        (punct(i - 1, u'.') || punct(i - 1, u'/') || punct(i - 1, u'-') || punct(i - 1, u':')))
      return false;
    strong = true;
    const std::u16string_view w = s(i);
    auto prev = [&](std::size_t back, std::initializer_list<std::u16string_view> options) {
      return i >= back && word(i - back) && sameLine(i - back + 1) && oneOf(s(i - back), options);
    };
    if (oneOf(w, {u"joined", u"joining", u"client", u"vendor", u"supplier", u"contractor",
                  u"employer", u"subcontractor"}))
      return true;
    // A form field: "Carrier: ...", "Previous school: ...".
    if (punct(i + 1, u':') && adjacent(i + 1) &&
        (t_[i].newlinesBefore > 0 || i == 0 || (i >= 1 && t_[i - 1].newlinesBefore > 0)) &&
        oneOf(w, {u"company",  u"organisation", u"organization", u"carrier",  u"courier",
                  u"insurer",  u"insurance",    u"bank",         u"school",   u"university",
                  u"college",  u"agency",       u"firm",         u"provider", u"lender",
                  u"hospital", u"practice",     u"surgery",      u"nursery",  u"club",
                  u"church",   u"institution",  u"workplace"}))
      return true;
    if (oneOf(w, {u"at", u"for"}) &&
        prev(1, {u"works", u"work", u"working", u"worked", u"employed", u"job", u"intern",
                 u"internship", u"position", u"role", u"career"}))
      return true;
    if (oneOf(w, {u"by"}) && prev(1, {u"employed", u"represented", u"acquired", u"owned"}))
      return true;
    if (oneOf(w, {u"of"}) && (prev(1, {u"employee", u"behalf"}) || (prev(1, {u"firm"}))))
      return true;
    if (oneOf(w, {u"firm"}) && prev(1, {u"law", u"accounting", u"consulting", u"the"})) return true;
    if (oneOf(w, {u"for"}) && prev(1, {u"counsel"})) return true;
    // "Senior Engineer at Acme", "Partner @ Davis & Lowe": a job title shortly before.
    if (oneOf(w, {u"at", u"with"}) || punct(i, u'@')) {
      strong = false;
      if (punct(i, u'@') && adjacent(i)) return false;
      for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
        if (!sameLine(i - back + 1)) break;
        if (word(i - back) && titles_.contains(s(i - back))) return true;
      }
    }
    return false;
  }

  // A name after a cue: capitalised words with "&", "and" and commas between
  // ("Nordvik Shipping", "Davis, Reynolds and Williamson", "Baker & McKenzie").
  bool cued(std::size_t i, std::size_t& first, std::size_t& last) const {
    bool strong = false;
    if (!cueEndsAt(i, strong)) return false;
    std::size_t k = i + 1;
    if (punct(k, u':') && sameLine(k)) ++k;
    if (!nameWord(k) || !sameLine(k) || stopWord(k) || brands_.contains(s(k))) return false;
    // "represented by D. Javier Morales": an initial or honorific opens a person's name.
    if (s(k).size() == 1 && punct(k + 1, u'.') && adjacent(k + 1)) return false;
    first = k;
    last = k;
    bool joined = false;  // an "&", "and" or comma list was read
    for (std::size_t m = k + 1, words = 1; m < t_.size() && words < 6 && sameLine(m); ++m) {
      if (nameWord(m) && !stopWord(m)) {
        last = m;
        ++words;
      } else if ((punct(m, u'&') || (word(m) && oneOf(s(m), {u"and"}))) && nameWord(m + 1) &&
                 sameLine(m + 1)) {
        joined = true;
      } else if (punct(m, u',') && nameWord(m + 1) && sameLine(m + 1) && strong &&
                 listContinues(m + 1)) {
        joined = true;
      } else {
        break;
      }
    }
    const std::size_t formEnd = withForm(last);
    if (formEnd != last) last = formEnd;
    if (!strong && !joined && formEnd == last && !distinctive(first, last)) return false;
    if (!distinctive(first, last)) return false;
    // "bank: Summer!2023": a value glued to more text is no name.
    if (punct(i + 1, u':') && last + 1 < t_.size() && sameLine(last + 1) && adjacent(last + 1) &&
        !punct(last + 1, u',') && !punct(last + 1, u';') && !punct(last + 1, u'.') &&
        !punct(last + 1, u')'))
      return false;
    return true;
  }

  // After a comma, a firm list goes on only to a final "and" or "&" ("Davis, Reynolds and
  // Williamson"), not to a sentence ("joined Acme, Paris office").
  bool listContinues(std::size_t m) const {
    for (std::size_t k = m; k < m + 8 && k < t_.size() && sameLine(k); ++k) {
      if (punct(k, u'&') || (word(k) && oneOf(s(k), {u"and"}))) return true;
      if (!nameWord(k) && !punct(k, u',')) return false;
    }
    return false;
  }

  // Token i opens a line of one to five capitalised words under a short line that holds a
  // job title, as in a signature block (name, title, organisation).
  bool signatureLine(std::size_t i, std::size_t& first, std::size_t& last) const {
    if (i == 0 || t_[i].newlinesBefore != 1 || !nameWord(i)) return false;
    std::size_t end = i;
    while (end + 1 < t_.size() && sameLine(end + 1) &&
           (nameWord(end + 1) || (punct(end + 1, u'&') && nameWord(end + 2)) ||
            (punct(end, u'&') && nameWord(end + 1))))
      ++end;
    const bool lineEnd = end + 1 >= t_.size() || !sameLine(end + 1);
    if (!lineEnd || end - i > 5) return false;
    // The line before: a few words, one a job title.
    std::size_t k = i - 1;
    bool title = false;
    std::size_t count = 0;
    for (;; --k) {
      if (word(k) && titles_.contains(s(k))) title = true;
      if (++count > 7) return false;
      if (t_[k].newlinesBefore > 0 || k == 0) break;
    }
    if (!title || t_[k].newlinesBefore > 1 || k == 0) return false;
    for (std::size_t m = i; m <= end; ++m)
      if (word(m) && (titles_.contains(s(m)) || stopWord(m))) return false;
    if (brands_.contains(s(i)) || !distinctive(i, end)) return false;
    first = i;
    last = end;
    return true;
  }

  // Not a piece of an address, path or identifier: "acme.com", "@Acme", "Ltd()".
  bool standsAlone(std::size_t first, std::size_t last) const {
    if (first > 0 && adjacent(first)) {
      const char16_t c = text_[t_[first].start - 1];
      if (c == u'@' || c == u'/' || c == u'.' || c == u'\\' || c == u'#' || c == u'$') return false;
    }
    if (last + 1 < t_.size() && adjacent(last + 1)) {
      const char16_t c = text_[t_[last + 1].start];
      if (c == u'@' || c == u'/' || c == u'(' || c == u'\\' || c == u'=') return false;
      if (c == u'.' && last + 2 < t_.size() && adjacent(last + 2) && word(last + 2)) return false;
    }
    return true;
  }

  const WordSet& forms_;
  const WordSet& formStarts_;
  const WordSet& orgWords_;
  const WordSet& generic_;
  const WordSet& stop_;
  const WordSet& titles_;
  const WordSet& brands_;
  const WordSet& things_;
  const WordSet& firstWords_;
  const WordSet& common_;
  const WordSet& given_;
};

}  // namespace

std::vector<Entity> findOrganisations(std::u16string_view text) {
  return OrganisationReader(text).read();
}

}  // namespace qq

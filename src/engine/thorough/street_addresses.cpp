#include "engine/thorough/street_addresses.h"

#include <string>

#include "engine/thorough/address_tokens.h"
#include "engine/thorough/lexicon.h"
#include "engine/thorough/thorough_catalogue.h"

namespace qq {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Reads one text's tokens for postal addresses. Every start tries a bounded number of tokens,
// so a scan stays linear in the text length.
class AddressReader : LatinTokenReader {
 public:
  explicit AddressReader(std::u16string_view text)
      : LatinTokenReader(text),
        types_(lexicon("address-street-types")),
        prefixes_(lexicon("address-street-prefixes")),
        typesAfter_(lexicon("address-street-types-after")),
        suffixes_(lexicon("address-street-suffixes")),
        units_(lexicon("address-units")),
        regions_(lexicon("address-regions")),
        countries_(lexicon("address-countries")),
        cities_(lexicon("address-cities")),
        notHouse_(lexicon("address-not-house-number")),
        common_(lexicon("common-words")) {}

  std::vector<Entity> read() {
    std::vector<Entity> hits;
    std::size_t i = 0;
    std::size_t previousEnd = 0;  // first token not yet taken by a hit
    while (i < t_.size()) {
      std::size_t first = i;
      std::size_t last = street(i, first);
      if (last == kNone) {
        first = i;
        last = poBox(i);
      }
      if (last == kNone) {
        first = i;
        last = locality(i, true);
      }
      if (last == kNone) last = unnumberedStreet(i);
      if (last == kNone || first < previousEnd) {
        ++i;
        continue;
      }
      const std::size_t line = last;
      last = tail(last);
      // "12 Green Street Festival": a street line that runs on into more capitalised words
      // is a name, not an address.
      if (last == line && !isAsciiDigit(s(line)[0]) && capWord(last + 1) && sameLine(last + 1) &&
          t_[last + 1].spaceBefore) {
        ++i;
        continue;
      }
      addThoroughHit(hits, text_, u"street-address", t_[first].start, t_[last].end);
      previousEnd = last + 1;
      i = last + 1;
    }
    return hits;
  }

 private:
  // The full stop that may close an abbreviation at i, else i itself.
  std::size_t withDot(std::size_t i) const {
    return punct(i + 1, u'.') && adjacent(i + 1) ? i + 1 : i;
  }

  // Capitalised, including elided French articles ("l'Église", "d'Italie").
  bool capWord(std::size_t i) const {
    if (!word(i)) return false;
    const std::u16string_view w = s(i);
    if (capitalised(w)) return true;
    return w.size() > 2 && (w[1] == u'\'' || w[1] == u'\u2019') && isLatinUpper(w[2]);
  }

  bool ordinal(std::size_t i) const {
    if (!word(i)) return false;
    const std::u16string_view w = s(i);
    std::size_t d = 0;
    while (d < w.size() && isAsciiDigit(w[d])) ++d;
    return d > 0 && d <= 3 && oneOf(w.substr(d), {u"st", u"nd", u"rd", u"th"});
  }

  bool nameWord(std::size_t i) const {
    return word(i) && (capWord(i) || ordinal(i)) && !units_.contains(s(i));
  }

  static bool particle(std::u16string_view w) {
    return oneOf(w, {u"de",  u"del", u"della", u"delle", u"dei", u"degli", u"di",  u"da",
                     u"do",  u"dos", u"das",   u"du",    u"des", u"la",    u"le",  u"les",
                     u"y",   u"e",   u"of",    u"the",   u"van", u"von",   u"der", u"den",
                     u"sur", u"aux", u"au",    u"dal",   u"al",  u"el",    u"los", u"las"});
  }

  bool directional(std::size_t i) const {
    if (!word(i) || !capitalised(s(i))) return false;
    const std::u16string_view w = s(i);
    if (w.size() <= 2)
      return allUpper(w) && oneOf(w, {u"n", u"s", u"e", u"w", u"ne", u"nw", u"se", u"sw"});
    return oneOf(w, {u"north", u"south", u"east", u"west", u"northeast", u"northwest", u"southeast",
                     u"southwest"});
  }

  // A house number ("12", "221B", "12-14", "5/12"), ending at the returned token.
  std::size_t houseNumber(std::size_t i) const {
    if (!word(i)) return kNone;
    const std::u16string_view w = s(i);
    std::size_t d = 0;
    while (d < w.size() && isAsciiDigit(w[d])) ++d;
    if (d == 0 || d > 5 || w.size() - d > 1 || (w[0] == u'0' && w.size() > 1)) return kNone;
    if (d < w.size() && !isLatinLetter(w[d])) return kNone;
    if ((punct(i + 1, u'-') || punct(i + 1, u'/')) && adjacent(i + 1) && adjacent(i + 2) &&
        word(i + 2) && allDigits(s(i + 2)) && s(i + 2).size() <= 5)
      return i + 2;
    return i;
  }

  // Whether the number at i can open an address: not glued to other text, not "Step 3".
  bool houseNumberStart(std::size_t i) const {
    if (i == 0) return true;
    const std::u16string_view before = s(i - 1);
    if (adjacent(i)) {
      const char16_t c = before.back();
      if (t_[i - 1].word || c == u'.' || c == u',' || c == u':' || c == u'/' || c == u'-' ||
          c == u'$' || c == u'#' || c == u'+' || c == u'*' || c == u'@' || c == u'\u00A3' ||
          c == u'\u20AC' || c == u'=' || c == u'%')
        return false;
    }
    return !(t_[i - 1].word && sameLine(i) && notHouse_.contains(before));
  }

  // A street line that starts at token i; `first` may move back over a flat or suite
  // ("Flat 3, 12 High Street"). Returns the last token of the line.
  std::size_t street(std::size_t i, std::size_t& first) {
    std::size_t last = numberFirst(i);
    if (last != kNone) {
      first = unitBefore(i);
      return last;
    }
    return numberAfter(i, first);
  }

  std::size_t numberFirst(std::size_t i) const {
    const std::size_t n = houseNumber(i);
    if (n == kNone || !houseNumberStart(i)) return kNone;
    std::size_t j = n + 1;
    if (!sameLine(j)) return kNone;
    // "12 rue de la Paix", "1578 Avenida Paulista"; a comma may follow the number.
    std::size_t k = punct(j, u',') ? j + 1 : j;
    if (word(k) && sameLine(k) && prefixes_.contains(s(k))) {
      const std::size_t last = prefixedName(withDot(k) + 1);
      if (last != kNone) return last;
    }
    // "221B Baker Street", "350 5th Ave NW", "12 N Main St".
    if (directional(j)) j = withDot(j) + 1;
    std::size_t names = 0;
    for (; j < t_.size() && names <= 4 && sameLine(j); ++j) {
      if (names > 0 && capitalised(s(j)) && types_.contains(s(j))) {
        std::size_t last = withDot(j);
        if (directional(last + 1) && sameLine(last + 1)) last = withDot(last + 1);
        return last;
      }
      if (!nameWord(j)) return kNone;
      ++names;
    }
    return kNone;
  }

  // The name after a street type written first: capitalised words and particles, ending
  // with a capitalised word ("de la Paix", "Paulista").
  std::size_t prefixedName(std::size_t j) const {
    std::size_t last = kNone;
    for (std::size_t k = j; k < j + 7 && k < t_.size() && sameLine(k) && word(k); ++k) {
      if (nameWord(k)) {
        last = k;
      } else if (!particle(s(k))) {
        break;
      }
    }
    return last;
  }

  // "Ghodbunder Road, Thane West 400615", "Bridge Street, Galway H91 TX2W": a street without
  // a house number counts only when a postcode follows, and then ends where the tail ends.
  std::size_t unnumberedStreet(std::size_t i) const {
    if (!nameWord(i) || ordinal(i) || (i > 0 && sameLine(i) && nameWord(i - 1))) return kNone;
    std::size_t type = kNone;
    for (std::size_t k = i + 1; k < i + 4 && sameLine(k); ++k) {
      if (capitalised(s(k)) && types_.contains(s(k))) {
        type = withDot(k);
        break;
      }
      if (!nameWord(k)) return kNone;
    }
    if (type == kNone || !punct(type + 1, u',')) return kNone;
    const std::size_t end = tail(type);
    for (std::size_t k = type + 1; k <= end && end != type; ++k)
      if (postcode(k) != kNone) return type;
    return kNone;
  }

  std::size_t unitBefore(std::size_t i) const {
    // "Flat 3, 12 ..." / "Apt 4B 12 ..." / "Unit 5/12 ..." is read by houseNumber itself.
    std::size_t k = i;
    if (k >= 1 && word(k - 1) && units_.contains(s(k - 1)) && capitalised(s(k - 1)) && sameLine(k))
      return k - 1;  // "Unit 5/12 Smith St"
    if (k >= 1 && punct(k - 1, u',')) --k;
    if (k >= 2 && word(k - 1) && units_.contains(s(k - 2)) && capitalised(s(k - 2)) &&
        sameLine(k) && sameLine(k - 1)) {
      for (char16_t c : s(k - 1))
        if (isAsciiDigit(c)) return k - 2;
    }
    return i;
  }

  // German, Dutch, Nordic, Italian, Spanish and Portuguese street lines with the number
  // after the name.
  std::size_t numberAfter(std::size_t i, std::size_t& first) const {
    if (!word(i)) return kNone;
    const std::u16string_view w = s(i);
    // Polish "ul. Długa 44/12", "al. Jerozolimskie 65": written in lower case.
    const bool polish = oneOf(w, {u"ul", u"al", u"os", u"pl"}) && punct(i + 1, u'.') &&
                        adjacent(i + 1) && nameWord(i + 2) && sameLine(i + 2);
    // Nordic street types stay in lower case after the name ("Karl Johans gate 22").
    if (!capitalised(w) && !polish && !typesAfter_.contains(w)) return kNone;
    std::size_t nameEnd = kNone;
    bool needsEnd = false;
    if (polish) {
      nameEnd = prefixedName(i + 2);
    } else if (germanArticle(i)) {
      // "Am Lindenhof 3a", "An der Alster 12", "Im Winkel 4".
      nameEnd = prefixedName(oneOf(w, {u"am", u"im", u"zum", u"zur"}) ? i + 1 : i + 2);
      needsEnd = true;
    } else if (w.size() > 3 && oneOf(w.substr(w.size() - 3), {u"str"}) && punct(i + 1, u'.') &&
               adjacent(i + 1)) {
      nameEnd = i + 1;  // "Hauptstr."
    } else if (compoundStreet(w)) {
      nameEnd = i;
    } else if (typesAfter_.contains(w) && i >= 1 && sameLine(i) && capWord(i - 1)) {
      // "Berliner Straße", "Potsdamer Platz", "Karl Johans gate".
      first = i - 1;
      if (first >= 1 && sameLine(first) && capWord(first - 1) &&
          !(first >= 2 && sameLine(first - 1) && t_[first - 2].word))
        --first;
      nameEnd = withDot(i);
    } else if (prefixes_.contains(w)) {
      // "Via Roma 15", "Calle de Alcalá 45", "Av. Paulista, 1578".
      nameEnd = prefixedName(withDot(i) + 1);
      needsEnd = true;
    }
    if (nameEnd == kNone) return kNone;
    std::size_t k = nameEnd + 1;
    if (punct(k, u',') && sameLine(k)) ++k;
    if (word(k) && sameLine(k) && oneOf(s(k), {u"nº", u"n°", u"no", u"n", u"nr", u"núm", u"num"})) {
      k = withDot(k) + 1;
      if (punct(k, u':') && sameLine(k)) ++k;  // Turkish "No: 215"
    }
    if (!sameLine(k)) return kNone;
    const std::size_t n = houseNumber(k);
    if (n == kNone) return kNone;
    if (needsEnd && !lineEnds(n + 1) && postcode(n + 1) == kNone) return kNone;
    return n;
  }

  bool germanArticle(std::size_t i) const {
    if (!word(i) || !capitalised(s(i))) return false;
    if (oneOf(s(i), {u"am", u"im", u"zum", u"zur"})) return nameWord(i + 1) && sameLine(i + 1);
    return oneOf(s(i), {u"an", u"auf", u"in", u"unter", u"hinter", u"vor"}) && word(i + 1) &&
           sameLine(i + 1) && oneOf(s(i + 1), {u"der", u"dem", u"den"}) && nameWord(i + 2) &&
           sameLine(i + 2);
  }

  bool compoundStreet(std::u16string_view w) const {
    for (std::size_t cut = 3; cut + 3 <= w.size(); ++cut)
      if (suffixes_.contains(w.substr(cut))) return true;
    return false;
  }

  // Nothing more of the sentence follows token i - 1 on its line.
  bool lineEnds(std::size_t i) const {
    if (i >= t_.size() || !sameLine(i)) return true;
    const char16_t c = text_[t_[i].start];
    return !t_[i].word && (c == u',' || c == u'.' || c == u';' || c == u')' || c == u'|' ||
                           c == u'"' || c == u'\u201D' || c == u'-' || c == u'\u2013');
  }

  // Token i - 1 ends its line, but for a closing comma or full stop.
  bool fillsLine(std::size_t i) const {
    if ((punct(i, u',') || punct(i, u'.')) && sameLine(i)) ++i;
    return i >= t_.size() || !sameLine(i);
  }

  std::size_t poBox(std::size_t i) const {
    if (!word(i) || !capitalised(s(i))) return kNone;
    std::size_t k = kNone;
    const std::u16string_view w = s(i);
    if (oneOf(w, {u"p", u"po", u"gpo"})) {
      k = withDot(i) + 1;
      if (word(k) && oneOf(s(k), {u"o"}) && capitalised(s(k))) k = withDot(k) + 1;
      if (!word(k) || !oneOf(s(k), {u"box"})) return kNone;
      ++k;
    } else if (oneOf(w, {u"postfach", u"apartado", u"casilla", u"pob"})) {
      k = i + 1;
    } else if (oneOf(w, {u"post", u"locked", u"private", u"caixa"})) {
      k = i + 1;
      if (word(k) && oneOf(s(k), {u"office"})) ++k;
      if (!word(k) || !oneOf(s(k), {u"box", u"bag", u"postal"})) return kNone;
      ++k;
    } else {
      return kNone;
    }
    if (punct(k, u'#')) ++k;
    if (word(k) && oneOf(s(k), {u"no", u"nr"})) k = withDot(k) + 1;
    if (!word(k) || !sameLine(k) || !isAsciiDigit(s(k)[0])) return kNone;
    return k;
  }

  // A postcode at i in one of the common national shapes, ending at the returned token.
  std::size_t postcode(std::size_t i) const {
    if (!word(i)) return kNone;
    const std::u16string_view w = s(i);
    if (allDigits(w)) {
      // Polish "00-950".
      if (w.size() == 2 && punct(i + 1, u'-') && adjacent(i + 1) && adjacent(i + 2) &&
          word(i + 2) && allDigits(s(i + 2)) && s(i + 2).size() == 3)
        return i + 2;
      // Greek "115 26".
      if (w.size() == 3 && word(i + 1) && sameLine(i + 1) && s(i + 1).size() == 2 &&
          allDigits(s(i + 1)))
        return i + 1;
      if (w.size() < 4 || w.size() > 6) return kNone;
      // ZIP+4, Portuguese and Brazilian "1234-567", "01310-100".
      if (punct(i + 1, u'-') && adjacent(i + 1) && adjacent(i + 2) && word(i + 2) &&
          allDigits(s(i + 2)) && (s(i + 2).size() == 4 || s(i + 2).size() == 3))
        return i + 2;
      // Dutch "1015 CJ".
      if (w.size() == 4 && word(i + 1) && sameLine(i + 1) && s(i + 1).size() == 2 &&
          allUpper(s(i + 1)) && !regions_.contains(s(i + 1)))
        return i + 1;
      return i;
    }
    if (!allUpper(w)) return kNone;
    // Canadian "K1A 0B1" or "K1A0B1".
    if (canadian(w, 0) && w.size() == 3 && word(i + 1) && sameLine(i + 1) && s(i + 1).size() == 3 &&
        canadian(s(i + 1), 1))
      return i + 1;
    if (w.size() == 6 && canadian(w, 0) && canadian(w.substr(3), 1)) return i;
    // Irish Eircode "D02 X285", "H91 TX2W".
    if (w.size() == 3 && w[0] >= u'A' && w[0] <= u'Z' && isAsciiDigit(w[1]) &&
        (isAsciiDigit(w[2]) || w[2] == u'W') && word(i + 1) && sameLine(i + 1) &&
        eircodeTail(s(i + 1)))
      return i + 1;
    // British "SW1A 1AA", "M1 1AE".
    if (britishOutward(w) && word(i + 1) && sameLine(i + 1) && britishInward(s(i + 1)))
      return i + 1;
    return kNone;
  }

  // Letter-digit-letter (phase 0) or digit-letter-digit (phase 1).
  static bool canadian(std::u16string_view w, int phase) {
    if (w.size() < 3) return false;
    for (std::size_t k = 0; k < 3; ++k) {
      const bool digit = ((k + static_cast<std::size_t>(phase)) % 2) == 1;
      if (digit ? !isAsciiDigit(w[k]) : !(w[k] >= u'A' && w[k] <= u'Z')) return false;
    }
    return true;
  }

  static bool eircodeTail(std::u16string_view w) {
    if (w.size() != 4) return false;
    bool letter = false;
    bool digit = false;
    for (char16_t c : w) {
      if (c >= u'A' && c <= u'Z') {
        letter = true;
      } else if (isAsciiDigit(c)) {
        digit = true;
      } else {
        return false;
      }
    }
    return letter && digit;
  }

  static bool britishOutward(std::u16string_view w) {
    if (w.size() < 2 || w.size() > 4) return false;
    std::size_t k = 0;
    while (k < w.size() && k < 2 && w[k] >= u'A' && w[k] <= u'Z') ++k;
    if (k == 0 || k >= w.size() || !isAsciiDigit(w[k])) return false;
    ++k;
    if (k < w.size() && !(isAsciiDigit(w[k]) || (w[k] >= u'A' && w[k] <= u'Z'))) return false;
    return k + 1 >= w.size();
  }

  static bool britishInward(std::u16string_view w) {
    return w.size() == 3 && isAsciiDigit(w[0]) && w[1] >= u'A' && w[1] <= u'Z' && w[2] >= u'A' &&
           w[2] <= u'Z';
  }

  // The longest run of up to `most` tokens from i that `set` holds, joined as written with
  // single spaces; `upperShort` asks two- and three-letter entries to be written in capitals.
  std::size_t phrase(std::size_t i, const WordSet& set, std::size_t most, bool upperShort) const {
    if (!word(i) || !capitalised(s(i))) return kNone;
    std::u16string joined;
    std::size_t found = kNone;
    for (std::size_t k = i; k < t_.size() && k < i + most; ++k) {
      if (k > i) {
        if (!sameLine(k)) break;
        if (t_[k].spaceBefore) joined += u' ';
      }
      joined += s(k);
      if (joined.size() > set.longest()) break;
      if (set.contains(joined)) {
        std::size_t letters = 0;
        for (char16_t c : joined) letters += isLatinLetter(c) ? 1 : 0;
        if (!(upperShort && letters <= 3 && !allUpper(joined))) found = k;
      }
    }
    return found;
  }

  std::size_t region(std::size_t i) const { return phrase(i, regions_, 5, true); }
  std::size_t country(std::size_t i) const { return phrase(i, countries_, 7, true); }

  // A place name of one to three capitalised words ("Springfield", "Stratford-upon-Avon",
  // "Rio de Janeiro").
  std::size_t placeName(std::size_t i) const {
    if (!nameWord(i) || ordinal(i)) return kNone;
    std::size_t last = i;
    for (std::size_t k = i + 1; k < i + 4 && k < t_.size() && sameLine(k) && word(k); ++k) {
      if (nameWord(k) && !ordinal(k) && region(k) == kNone && postcode(k) == kNone) {
        last = k;
      } else if (particle(s(k)) && nameWord(k + 1) && sameLine(k + 1)) {
        continue;
      } else {
        break;
      }
    }
    return last;
  }

  // City with state or postcode ("Springfield, IL 62704", "London SW1A 1AA",
  // "Melbourne VIC 3000"). `alone` asks for the shapes strong enough without a street line.
  std::size_t locality(std::size_t i, bool alone) const {
    const std::size_t city = placeName(i);
    if (city == kNone) return kNone;
    std::size_t k = city + 1;
    const bool comma = punct(k, u',') && sameLine(k);
    if (comma) ++k;
    const std::size_t st = region(k);
    if (st != kNone) {
      const std::size_t code = postcode(st + 1);
      // "Account ID 77410": an everyday word before a state code needs the comma.
      if (code != kNone && alone && !comma && city == i && common_.contains(s(i))) return kNone;
      if (code != kNone) return code;
      if (alone) return kNone;
      return comma ? st : kNone;
    }
    const std::size_t code = postcode(k);
    if (code != kNone && (!alone || !allDigits(s(k)))) return code;
    return kNone;
  }

  // One part of the address after the street line.
  std::size_t part(std::size_t i) const {
    if (!word(i) && punct(i, u'#') && word(i + 1) && adjacent(i + 1)) return i + 1;
    if (!word(i)) return kNone;
    const std::u16string_view w = s(i);
    // "Apt 4B", "Suite 200", "Unit #5", "3rd Floor".
    if (units_.contains(w) && capitalised(w) && sameLine(i)) {
      std::size_t k = withDot(i) + 1;
      if (punct(k, u'#')) ++k;
      if (word(k) && sameLine(k) && (isAsciiDigit(s(k)[0]) || (s(k).size() == 1 && allUpper(s(k)))))
        return k;
    }
    if (ordinal(i) && word(i + 1) && sameLine(i + 1) && units_.contains(s(i + 1))) return i + 1;
    std::size_t k = postcode(i);
    if (k != kNone) {
      // "10115 Berlin", "1015 CJ Amsterdam", "75002 Paris".
      const std::size_t city = placeName(k + 1);
      if (city != kNone && region(k + 1) == kNone) return city;
      return k;
    }
    k = locality(i, false);
    if (k != kNone) return k;
    k = region(i);
    if (k != kNone) {
      const std::size_t code = postcode(k + 1);
      return code != kNone ? code : k;
    }
    k = country(i);
    if (k != kNone) return k;
    k = phrase(i, cities_, 3, false);
    if (k != kNone) return k;
    // A place the list lacks, when a country or a listed city follows ("12 Main St,
    // Smalltown, Canada", "Bela Vista, São Paulo").
    k = placeName(i);
    if (k != kNone) {
      std::size_t next = k + 1;
      if (punct(next, u',')) ++next;
      if (next < t_.size() && t_[next].newlinesBefore <= 1 &&
          (country(next) != kNone || phrase(next, cities_, 3, false) != kNone))
        return k;
    }
    return kNone;
  }

  // Extends a street line over the parts that follow, across commas and single line breaks.
  std::size_t tail(std::size_t last) const {
    int lines = 0;
    for (int parts = 0; parts < 6; ++parts) {
      std::size_t k = last + 1;
      if (k >= t_.size()) break;
      if (punct(k, u',') || punct(k, u'-') || punct(k, u'\u2013')) {
        if (!sameLine(k)) break;
        ++k;
      }
      if (k >= t_.size() || t_[k].newlinesBefore > 1) break;
      if (t_[k].newlinesBefore == 1 && ++lines > 3) break;
      const std::size_t end = part(k);
      if (end == kNone) break;
      // A part on a line of its own fills that line ("Canada: ..." opens something else).
      if (t_[k].newlinesBefore == 1 && !fillsLine(end + 1)) break;
      last = end;
    }
    return last;
  }

  const WordSet& types_;
  const WordSet& prefixes_;
  const WordSet& typesAfter_;
  const WordSet& suffixes_;
  const WordSet& units_;
  const WordSet& regions_;
  const WordSet& countries_;
  const WordSet& cities_;
  const WordSet& notHouse_;
  const WordSet& common_;
};

}  // namespace

std::vector<Entity> findStreetAddresses(std::u16string_view text) {
  return AddressReader(text).read();
}

}  // namespace qq

#include "engine/thorough/latin_name_caps.h"

#include "engine/thorough/lexicon.h"

namespace qq {

namespace {

bool isCapital(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
         (c >= 0x100 && c <= 0x17F && c % 2 == 0);
}

// Capitals with inner hyphens or apostrophes ("ANNE-MARIE", "O'NEILL"); "J." as an initial.
bool isCapitalWord(std::u16string_view word) {
  if (word.size() == 2 && isCapital(word[0]) && word[1] == u'.') return true;
  if (word.size() < 2 || !isCapital(word.front()) || !isCapital(word.back())) return false;
  for (char16_t c : word)
    if (!isCapital(c) && c != u'-' && c != u'\'') return false;
  return true;
}

bool isEverydayWord(std::u16string_view word) {
  static const WordSet& common = lexicon("common-words");
  static const WordSet& places = lexicon("name-places");
  static const WordSet& products = lexicon("name-products");
  static const WordSet& orgWords = lexicon("name-org-words");
  return common.contains(word) || places.contains(word) || products.contains(word) ||
         orgWords.contains(word);
}

// Listed whole, or every part of a hyphenated word listed ("ANNE-MARIE"), or listed after an
// O' or D' ("O'CONNOR").
bool listed(const WordSet& names, std::u16string_view word) {
  if (names.contains(word)) return true;
  if (word.size() > 3 && word[1] == u'\'') return names.contains(word.substr(2));
  const std::size_t dash = word.find(u'-');
  return dash != std::u16string_view::npos && dash > 0 && names.contains(word.substr(0, dash)) &&
         listed(names, word.substr(dash + 1));
}

bool isSpace(char16_t c) {
  return c == u' ' || c == u'\t';
}

// The value of "Label: VALUE" (a short label of letters and spaces), else the whole line.
std::size_t valueStart(std::u16string_view line) {
  const std::size_t colon = line.find_first_of(u":：");
  if (colon == std::u16string_view::npos || colon > 24) return 0;
  for (std::size_t i = 0; i < colon; ++i)
    if (!isSpace(line[i]) && !((line[i] | 0x20) >= u'a' && (line[i] | 0x20) <= u'z')) return 0;
  return colon + 1;
}

void examineLine(std::u16string_view text, std::size_t lineStart, std::size_t lineEnd,
                 std::vector<NameSpan>& spans) {
  static const WordSet& given = lexicon("name-given");
  static const WordSet& surnames = lexicon("name-surnames");
  const std::size_t labelled = valueStart(text.substr(lineStart, lineEnd - lineStart));
  std::size_t at = lineStart + labelled;
  std::size_t end = lineEnd;
  while (at < end && isSpace(text[at])) ++at;
  while (end > at && (isSpace(text[end - 1]) || text[end - 1] == u',' || text[end - 1] == u';'))
    --end;
  std::vector<std::u16string_view> words;
  std::vector<std::size_t> starts;
  for (std::size_t i = at; i < end;) {
    std::size_t wordEnd = i;
    while (wordEnd < end && !isSpace(text[wordEnd])) ++wordEnd;
    const std::u16string_view word = text.substr(i, wordEnd - i);
    if (!isCapitalWord(word) || words.size() == 3) return;
    words.push_back(word);
    starts.push_back(i);
    i = wordEnd;
    if (i < end && text[i] == u' ' && i + 1 < end && !isSpace(text[i + 1]))
      ++i;
    else if (i < end)
      return;  // one space between the words of a name
  }
  if (words.size() < 2 || words.back().size() < 2 || words.back().back() == u'.') return;
  for (std::u16string_view word : words)
    if (word.size() > 2 && isEverydayWord(word)) return;
  // Alone on its line, one listed part is enough: the other was already no everyday word.
  const bool first = listed(given, words.front());
  const bool last = listed(surnames, words.back());
  if (!(first && last) && !(labelled == 0 && (first || last))) return;
  spans.push_back({starts.front(), end});
}

}  // namespace

std::vector<NameSpan> findCapitalNameLines(std::u16string_view text) {
  std::vector<NameSpan> spans;
  std::size_t lineStart = 0;
  while (lineStart <= text.size()) {
    std::size_t lineEnd = text.find_first_of(u"\r\n", lineStart);
    if (lineEnd == std::u16string_view::npos) lineEnd = text.size();
    // Only short lines can be a name or a labelled name; skip the rest at once.
    if (lineEnd - lineStart <= 64 && lineEnd > lineStart)
      examineLine(text, lineStart, lineEnd, spans);
    lineStart = lineEnd + 1;
  }
  return spans;
}

}  // namespace qq

/*
 * Cleans small in-memory files with cleanBatch and checks the texts, counts and mappings, then the
 * JSON export made from them. A BatchFile goes in with a profile, custom rules and settings, a
 * BatchResult comes out, and batchExportJson writes a list of results. A second path plans each
 * file with planBatchFile and lets BatchExportWriter clean it straight into the output, closed by
 * finish; it has to give the same bytes as the first. Numbering starts again in each file, so a
 * placeholder means something only beside the mappings of its own result.
 */
#include "engine/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/records_json.h"
#include "engine/utf.h"

namespace qq {
namespace {

using namespace std::chrono;

// The size of 120 is fixed and has nothing to do with the text. Tests with several files pass
// their own ids, the others take the default.
BatchFile file(std::u16string text, std::u16string id = u"batch-1") {
  return {std::move(id), u"notes.txt", 120, std::move(text), u"text"};
}

// One row of the table below: the text, profile, rules and settings go in, the rest is expected.
// entityCount counts replaced places and mappingCount distinct placeholders, so one address found
// twice plus one IP address gives 3 and 2.
struct CleanCase {
  const char* name;
  std::u16string text;
  Profile profile;
  std::vector<CustomRule> rules;
  Settings settings;
  std::u16string cleaned;
  std::size_t entityCount;
  std::size_t highRiskCount;
  std::size_t mappingCount;
};

TEST(CleanBatch, CleansEachFileWithTheScanDefaults) {
  const CustomRule falcon{u"rule-1", u"Codename", u"Project Falcon", RuleMode::Keyword, u"CUSTOM"};
  // Without readable placeholders the name shrinks to a category code, so the custom rule's match
  // becomes [X_1] and the e-mail address [C_1].
  const Settings letters{.readablePlaceholders = false};
  const std::vector<CleanCase> cases = {
      {"nothing found",
       u"Lunch at noon, then the review.",
       Profile::General,
       {},
       {},
       u"Lunch at noon, then the review.",
       0,
       0,
       0},
      {"ipv4 only in developer",
       u"host 203.0.113.7 ready",
       Profile::General,
       {},
       {},
       u"host 203.0.113.7 ready",
       0,
       0,
       0},
      {"ipv4 in developer",
       u"host 203.0.113.7 ready",
       Profile::Developer,
       {},
       {},
       u"host [IP_ADDRESS_1] ready",
       1,
       0,
       1},
      {"plain url stays",
       u"See https://example.com/docs/page for details",
       Profile::General,
       {},
       {},
       u"See https://example.com/docs/page for details",
       0,
       0,
       0},
      {"only the sensitive parameter value",
       u"Open https://example.com/cb?token=abcd1234efgh&utm_source=news now",
       Profile::General,
       {},
       {},
       u"Open https://example.com/cb?token=[URL_PARAM_1]&utm_source=news now",
       1,
       1,
       1},
      {"counts replaced entities, not mappings",
       u"carol@example.com, 10.0.0.5, carol@example.com",
       Profile::Developer,
       {},
       {},
       u"[EMAIL_1], [IP_ADDRESS_1], [EMAIL_1]",
       3,
       1,
       2},
      {"custom rules and settings apply",
       u"Project Falcon ships to dan@example.com",
       Profile::General,
       {falcon},
       letters,
       u"[X_1] ships to [C_1]",
       2,
       0,
       2},
  };
  for (const CleanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto results = cleanBatch({file(c.text)}, c.profile, c.rules, c.settings);
    // Stops here on a wrong count, because the checks below index the first result.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].cleanedText, c.cleaned);
    EXPECT_EQ(results[0].entityCount, c.entityCount);
    EXPECT_EQ(results[0].highRiskCount, c.highRiskCount);
    EXPECT_EQ(results[0].mappingCount, c.mappingCount);
    EXPECT_EQ(results[0].mappings.size(), c.mappingCount);
  }
}

TEST(CleanBatch, NumbersPlaceholdersPerFileAndReportsProgressInOrder) {
  const std::vector<BatchFile> files = {
      {u"batch-a", u"a.md", 10, u"alice@example.com then bob@example.com", u"text"},
      {u"batch-b", u"b.pdf", 20, u"bob@example.com", u"pdf"},
  };
  std::vector<std::pair<std::size_t, std::u16string>> progress;
  const auto results = cleanBatch(files, Profile::General, {}, {},
                                  [&](std::size_t done, std::size_t total, const BatchResult& r) {
                                    // The total stays the size of the batch, while done counts
                                    // finished files from 1, so the last call has both equal.
                                    EXPECT_EQ(total, 2u);
                                    progress.emplace_back(done, r.id);
                                  });

  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].cleanedText, u"[EMAIL_1] then [EMAIL_2]");
  EXPECT_EQ(results[1].cleanedText, u"[EMAIL_1]");
  EXPECT_EQ(results[1].mappings,
            (std::vector<MappingEntry>{{u"[EMAIL_1]", u"bob@example.com", u"EMAIL", u"Email"}}));
  EXPECT_EQ(results[1].id, u"batch-b");
  EXPECT_EQ(results[1].name, u"b.pdf");
  EXPECT_EQ(results[1].size, 20u);
  EXPECT_EQ(progress, (std::vector<std::pair<std::size_t, std::u16string>>{{1, u"batch-a"},
                                                                           {2, u"batch-b"}}));
  // The progress callback is optional and has no effect on the results, and cleaning the same
  // files again gives the same placeholders.
  EXPECT_EQ(cleanBatch(files, Profile::General, {}, {}), results);
}

TEST(BatchExportJson, WritesSixMembersPerFileAndMillisecondTimestamp) {
  // The 900 microseconds are cut off, not rounded: 7.9 ms is written as .007. The day exists only
  // in leap years.
  const auto at = sys_days{2024y / February / 29} + 23h + 59min + 59s + 7ms + 900us;
  const std::vector<BatchResult> results = {
      {u"batch-1",
       u"notes \u00FC.txt",
       42,
       u"Hi [EMAIL_1]\nbye \"q\"",
       1,
       0,
       1,
       {{u"[EMAIL_1]", u"erin@example.com", u"EMAIL", u"Email"}}},
  };
  EXPECT_EQ(batchExportJson(results, at),
            "{\n"
            "  \"exportedAt\": \"2024-02-29T23:59:59.007Z\",\n"
            "  \"files\": [\n"
            "    {\n"
            "      \"name\": \"notes \xC3\xBC.txt\",\n"
            "      \"size\": 42,\n"
            "      \"cleanedText\": \"Hi [EMAIL_1]\\nbye \\\"q\\\"\",\n"
            "      \"entityCount\": 1,\n"
            "      \"highRiskCount\": 0,\n"
            "      \"mappingCount\": 1\n"
            "    }\n"
            "  ]\n"
            "}");
  // An empty list stays on one line as [], without a line break between the brackets.
  EXPECT_EQ(batchExportJson({}, sys_days{1970y / January / 1}),
            "{\n  \"exportedAt\": \"1970-01-01T00:00:00.000Z\",\n  \"files\": []\n}");
}

// Several files, and texts with every character JSON escapes, read back and dumped again
// give the same text: the layout is exactly the JSON library's.
TEST(BatchExportJson, SeveralFilesAreLaidOutAsTheJsonLibraryDumpsThem) {
  std::vector<BatchResult> results(3);
  results[0].name = u"a.txt";
  results[0].cleanedText = u"tab\there \x01 \x7F \\ 😀 中文 [EMAIL_1]";
  results[1].name = u"b \"quoted\".md";
  results[2].name = u"c.log";
  // The emoji takes two UTF-16 units, so this long text ends in a surrogate pair that must not be
  // split when it is converted.
  results[2].cleanedText = std::u16string(40'000, u'x') + u"😀";
  // Larger than 4,294,967,295, so a size squeezed into 32 bits would show up here.
  results[2].size = 123'456'789'012;
  const std::string exported = batchExportJson(results);
  EXPECT_EQ(dumpPretty(Json::parse(exported)), exported);
  // The comparison above proves the layout only. A character lost before writing would survive
  // parsing and dumping unnoticed, so the content is compared with the source as well.
  EXPECT_EQ(Json::parse(exported)["files"][0]["cleanedText"].get<std::string>(),
            utf16ToUtf8(results[0].cleanedText));
}

// Cleaning straight into the export gives the export of the results cleaned first, with long
// texts whose emoji fall on every side of the pieces the text is written in.
TEST(BatchExportJson, FilesCleanedStraightIntoTheExportReadAsTheResultsExported) {
  std::u16string longText;
  // Zero to six letters before each emoji shift it from line to line, and the line number makes
  // each address a new value, so the mapping grows along with the text.
  for (int line = 0; longText.size() < 400'000; ++line)
    longText += std::u16string(static_cast<std::size_t>(line % 7), u'x') + u"😀 to u" +
                utf8ToUtf16(std::to_string(line)) + u"@example.com \"中\"\n";
  const std::vector<BatchFile> files = {
      file(longText, u"batch-1"),
      file(u"password = 'hunter2-secret' \x01 and 192.168.1.20", u"batch-2"),
      file(u"", u"batch-3"),
  };
  const auto at = sys_days{2026y / March / 3};
  std::string exported;
  std::size_t largestPiece = 0;
  // The time is handed over at the start because exportedAt comes before the files in the output.
  // The callback appends each piece at once and keeps no view of it.
  BatchExportWriter writer(
      [&](std::string_view piece) {
        exported.append(piece);
        largestPiece = std::max(largestPiece, piece.size());
      },
      at);
  std::vector<BatchResult> results;
  for (const BatchFile& f : files) {
    // A plan belongs to the file it was made from, so both go to addCleaned together, one file
    // after the other in export order.
    PlannedBatchFile planned = planBatchFile(f, Profile::Developer, {}, {});
    results.push_back(writer.addCleaned(f, planned));
  }
  writer.finish();
  const std::vector<BatchResult> whole = cleanBatch(files, Profile::Developer, {}, {});
  EXPECT_EQ(exported, batchExportJson(whole, at));
  // Handed over in pieces, never as a whole export.
  EXPECT_LT(largestPiece, exported.size() / 2);
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The text has gone to the writer, so it is filled in from the other path before comparing;
    // the id, counts and mappings must match by themselves.
    BatchResult withText = results[i];
    withText.cleanedText = whole[i].cleanedText;
    EXPECT_EQ(withText, whole[i]) << i;
  }
}

TEST(BatchExportJson, HoldsNoOriginalValue) {
  const std::vector<BatchFile> files = {
      file(u"password = 'hunter2-secret' for frank@example.com", u"batch-1"),
      file(u"token Bearer abcdefghijklmnop1234 from 192.168.1.20", u"batch-2"),
  };
  const auto results = cleanBatch(files, Profile::Developer, {}, {});
  const std::string exported = batchExportJson(results);
  std::size_t values = 0;
  for (const BatchResult& r : results) {
    for (const MappingEntry& m : r.mappings) {
      ++values;
      EXPECT_EQ(exported.find(utf16ToUtf8(m.originalValue)), std::string::npos)
          << utf16ToUtf8(m.originalValue);
    }
  }
  // Without this count the test would also pass if nothing had been found and the inner loop never
  // ran.
  EXPECT_EQ(values, 4u);
}

}  // namespace
}  // namespace qq

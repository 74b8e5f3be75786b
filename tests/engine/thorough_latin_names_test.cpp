#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scan.h"
#include "engine/thorough/latin_names.h"
#include "engine/utf.h"
#include "test_text.h"

namespace qq {
namespace {

using test::u8;

std::vector<std::string> names(const std::string& text) {
  std::vector<std::string> found;
  for (const Entity& e : findLatinPersonNames(utf8ToUtf16(text))) found.push_back(u8(e.value));
  return found;
}

struct Case {
  const char* text;
  std::vector<std::string> expected;
};

class LatinNamesTest : public testing::TestWithParam<Case> {};

TEST_P(LatinNamesTest, FindsExactlyTheNames) {
  EXPECT_EQ(names(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Hits, LatinNamesTest,
    testing::Values(
        // Given name and surname from the lexicons, no cue needed.
        Case{"I spoke with Carlos Mendez yesterday.", {"Carlos Mendez"}},
        Case{"Minutes taken by Ngozi Adeyemi.", {"Ngozi Adeyemi"}},
        // A known given name before an unknown surname, and the other way round.
        Case{"Priya Raghunathan owns the rollout.", {"Priya Raghunathan"}},
        Case{"Xochitl Gonzalez joined.", {"Xochitl Gonzalez"}},
        // Titles stay outside the span; a title makes any capitalised word a name.
        Case{"Dear Mr. Okafor, thanks.", {"Okafor"}},
        Case{"Ask Dr. Jane Smith first.", {"Jane Smith"}},
        Case{"Prof. Dr. Hans Müller presented.", {"Hans Müller"}},
        Case{"Mrs. Will Grant arrived.", {"Will Grant"}},
        // Particles, hyphens, apostrophes and diacritics inside the span.
        Case{"Ludwig van Beethoven wrote it.", {"Ludwig van Beethoven"}},
        Case{"Contact Dr. Mohammed al-Rashid today.", {"Mohammed al-Rashid"}},
        Case{"Anne-Marie O'Connor and Seán Ó Briain met.",
             {"Anne-Marie O'Connor", "Seán Ó Briain"}},
        Case{"Łukasz Wiśniewski and Ayşe Kaya signed.", {"Łukasz Wiśniewski", "Ayşe Kaya"}},
        Case{"Đặng Văn Lâm played.", {"Đặng Văn Lâm"}},
        // Initials.
        Case{"Mary J. Blige and J. R. Smith sang.", {"Mary J. Blige", "J. R. Smith"}},
        Case{"As shown by Smith, J. in 2019.", {"Smith, J."}},
        // Greetings, sign-offs, labels, speakers, mentions.
        Case{"Hi Priya,\nsee below.", {"Priya"}}, Case{"Thanks,\nJordan", {"Jordan"}},
        Case{"Best regards,\nLiam O’Neill\nSenior Engineer", {"Liam O’Neill"}},
        Case{"Cc: Anne Dubois; Piotr Nowak", {"Anne Dubois", "Piotr Nowak"}},
        Case{"[10:02] Tom: build is green", {"Tom"}}, Case{"@marco can you review?", {"marco"}},
        // Chat transcripts: once one speaker is a known name, the other speakers are people.
        Case{"[09:14] sam: morning\n[09:15] zuzka.b: hi\n09:16 sam: ok", {"sam", "zuzka.b", "sam"}},
        Case{"<Irina> saved\n<Dragomir> thanks", {"Irina", "Dragomir"}},
        Case{"standup\nmia - tests\nquentrel - blocked", {"mia", "quentrel"}},
        // Handles that spell a name, or an initial and a surname.
        Case{"owners: @nadia-haddad @tkowalski @docs-team @hoang-tran-92",
             {"nadia-haddad", "tkowalski", "hoang-tran-92"}},
        // A person cue lets an everyday word be a name.
        Case{"Please check with Will.", {"Will"}},
        Case{"Grant said the budget is fine.", {"Grant"}},
        // Family words vouch for unlisted names; so does a person verb inside a sentence.
        Case{"Your aunt Zofiela arrived, with my husband Quobert.", {"Zofiela", "Quobert"}},
        Case{"The invoice is late and Bronwyth says it never came.", {"Bronwyth"}},
        Case{"EMP00412 Ibrahim Diallo  FR45 5888", {"Ibrahim Diallo"}},
        Case{"Family name: Zelvanko\nGiven names: Halvira Quen", {"Zelvanko", "Halvira Quen"}},
        // Possessives stay outside the span.
        Case{"Priya's laptop is broken.", {"Priya"}},
        // East Asian name order.
        Case{"Wang Wei and Kim Min-jun flew to Seoul.", {"Wang Wei", "Kim Min-jun"}},
        // Capitals on a line of their own or as a labelled value: a CV header, a form.
        Case{"CARLOS MENDEZ\nSenior Engineer", {"CARLOS MENDEZ"}},
        Case{"Applicant: ANNE-MARIE O'CONNOR", {"ANNE-MARIE O'CONNOR"}},
        // An e-mail address that spells the name vouches for unknown words.
        Case{"Send it to Zorvath Quellin (zorvath.quellin@example.com).", {"Zorvath Quellin"}}));

INSTANTIATE_TEST_SUITE_P(
    NonHits, LatinNamesTest,
    testing::Values(
        // Capital headings and log lines are not names.
        Case{"WORK EXPERIENCE\nBUILD FAILED\nStatus: ACCESS DENIED", {}},
        Case{"CARLOS MENDEZ WAS PAID IN FULL", {}}, Case{"Thank You. Best Regards.", {}},
        Case{"Project Status Update", {}},
        Case{"The New York office and the San Francisco team use Microsoft Teams.", {}},
        Case{"See you on Monday in May.", {}},
        Case{"We migrated from Jenkins to Docker and Kubernetes; Python and Rust next.", {}},
        Case{"Mark the ticket as done. Will you grant access? May I ask?", {}},
        Case{"Bill the client for the Paris trip.", {}},
        Case{"Offices in Austin, Dallas and Jordan.", {}},
        Case{"The Johnson account is growing.", {}},
        Case{"Chase Bank and Hunter Biotech are clients.", {}},
        Case{"Baker Street and Johnson & Johnson.", {}}, Case{"Dear Hiring Manager,", {}},
        Case{"Reminder: the offsite is Friday.", {}},
        Case{"ERROR UserService failed for JOHN_SMITH", {}},
        Case{"return UserRepository.findByName(name); // getJohnSmith", {}},
        Case{"Vitamin D. Normal levels.", {}},
        Case{"Ping me on Teams. Grant them access. He says hi.", {}},
        Case{"Per-entity toggles ship in Ubuntu Jammy and Noble.", {}},
        // Organisations ending in a legal form or an organisation word, saints'
        // names and streets after a house number.
        Case{"Rheinland Maschinenbau GmbH, Hartmann Logistik AG and Bakker & de Vries "
             "Installatietechniek B.V. signed.",
             {}},
        Case{"Talk to St Aidan's Academy or Studio Vermeer at 456 Nguyen Trai.", {}},
        Case{"Car: 2017 Corolla\nPrice: $9,800", {}},
        Case{"Built with Zstandard compression. Management says no.", {}},
        Case{"Note: see below\nSummary: all good\nERROR: disk full", {}},
        Case{"import x from '@angular/core'; @Override; mail bob@priya.example", {}},
        Case{"zorvath: one line only\nquellin - alone", {}}));

TEST(LatinNamesTest, SpansAreOffsetsIntoTheText) {
  const std::u16string text = u"Hello Dr. Amara Okafor,\nthanks";
  const auto hits = findLatinPersonNames(text);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].detectorId, u"person-name");
  EXPECT_EQ(hits[0].type, u"PERSON");
  EXPECT_EQ(text.substr(hits[0].start, hits[0].end - hits[0].start), u"Amara Okafor");
  EXPECT_EQ(hits[0].start, 10u);
}

TEST(LatinNamesTest, ThoroughScanFindsNamesAndTheirLaterSingleWords) {
  const std::u16string text =
      u"Hi team, Priya Raghunathan will lead the migration. Raghunathan starts Monday.";
  ScanOptions options;
  options.thorough = true;
  const auto all = scanText(text, Profile::General, {}, {}, options);
  std::vector<std::string> persons;
  for (const Entity& e : all)
    if (e.type == u"PERSON") persons.push_back(u8(e.value));
  EXPECT_EQ(persons, (std::vector<std::string>{"Priya Raghunathan", "Raghunathan"}));
}

TEST(LatinNamesTest, OrdinaryScanLeavesProseNamesAlone) {
  const auto all = scanText(u"Carlos Mendez called.", Profile::General, {});
  for (const Entity& e : all) EXPECT_NE(e.detectorId, u"person-name");
}

}  // namespace
}  // namespace qq

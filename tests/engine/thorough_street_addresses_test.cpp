/*
 * Runs the street-address finder over short texts in many national styles and compares the exact
 * stretches it reports with the expected ones. The first three tests go through the helper
 * addresses(), which calls findStreetAddresses directly: one wants whole addresses, one wants
 * blocks spread over several lines, and one wants nothing at all from numbers that merely stand
 * near street-like words. The last test goes through scanText instead, to show that these entities
 * come out in thorough mode and that their offsets fit the text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scan.h"
#include "engine/thorough/street_addresses.h"
#include "engine/utf.h"
#include "test_text.h"

namespace qq {
namespace {

using test::u8;

// Returns the found values in the order the finder gives them, so a caller can compare count,
// order and exact text with a single vector comparison. The input is UTF-8 and is decoded first,
// because the finder works on UTF-16.
std::vector<std::string> addresses(const std::string& text) {
  std::vector<std::string> found;
  for (const Entity& e : findStreetAddresses(utf8ToUtf16(text))) {
    // These are EXPECT checks and not ASSERT ones, so an entity with a wrong label is reported
    // while its value is still collected and compared by the caller.
    EXPECT_EQ(e.detectorId, u"street-address");
    EXPECT_EQ(e.type, u"ADDRESS");
    found.push_back(u8(e.value));
  }
  return found;
}

struct Case {
  const char* text;
  // Compared as a whole vector: a text with two addresses needs both strings here, in text order,
  // and a missing or extra find fails the row.
  std::vector<std::string> found;
};

TEST(ThoroughStreetAddresses, FindsWholeAddressesAsWritten) {
  // The rows also fix where an address begins and ends. "Flat 3, 14 Marine Parade, ..." keeps its
  // unit, while "Flat 3, MG Road, ..." is reported from "MG Road" on, and "Sector 18, Noida, ..."
  // only from "Noida" on. Closing full stops, lead-ins such as "Office:" and trailing prose such
  // as "by Friday" stay outside the value.
  const Case cases[] = {
      {"Send it to 1234 Elm Street, Apt 5B, Springfield, IL 62704 by Friday.",
       {"1234 Elm Street, Apt 5B, Springfield, IL 62704"}},
      {"Office: 350 Fifth Avenue, Suite 3300, New York, NY 10118-0110",
       {"350 Fifth Avenue, Suite 3300, New York, NY 10118-0110"}},
      {"at 1600 Pennsylvania Avenue NW, Washington, DC 20500.",
       {"1600 Pennsylvania Avenue NW, Washington, DC 20500"}},
      {"1457 W Addison St, Chicago", {"1457 W Addison St, Chicago"}},
      {"100 Queen St W, Toronto, ON M5H 2N2", {"100 Queen St W, Toronto, ON M5H 2N2"}},
      {"Unit 5/12 Smith St, Fitzroy VIC 3065", {"Unit 5/12 Smith St, Fitzroy VIC 3065"}},
      {"Flat 3, 14 Marine Parade, Brighton BN2 1TL",
       {"Flat 3, 14 Marine Parade, Brighton BN2 1TL"}},
      {"I live at 42 Wallaby Way, Sydney, Australia.", {"42 Wallaby Way, Sydney, Australia"}},
      {"Hauptstraße 12, 10115 Berlin, Deutschland", {"Hauptstraße 12, 10115 Berlin, Deutschland"}},
      {"Büro: Berliner Str. 5a in Potsdam", {"Berliner Str. 5a"}},
      {"Bureau : 12 rue de la Paix, 75002 Paris", {"12 rue de la Paix, 75002 Paris"}},
      {"Sede: Via Roma 15, 00184 Roma", {"Via Roma 15, 00184 Roma"}},
      {"Calle de Alcalá 45, 28014 Madrid", {"Calle de Alcalá 45, 28014 Madrid"}},
      {"Av. Paulista, 1578 - Bela Vista, São Paulo",
       {"Av. Paulista, 1578 - Bela Vista, São Paulo"}},
      {"Keizersgracht 123, 1015 CJ Amsterdam", {"Keizersgracht 123, 1015 CJ Amsterdam"}},
      {"Karl Johans gate 22, 0159 Oslo, Norway", {"Karl Johans gate 22, 0159 Oslo, Norway"}},
      {"P.O. Box 1234, Springfield, IL 62704", {"P.O. Box 1234, Springfield, IL 62704"}},
      {"Write to PO Box 77.", {"PO Box 77"}},
      {"Mail: Springfield, IL 62704", {"Springfield, IL 62704"}},
      {"Biuro: ul. Polna 12/4, 60-535 Poznań", {"ul. Polna 12/4, 60-535 Poznań"}},
      {"Am Rosenhang 7b, 01099 Dresden", {"Am Rosenhang 7b, 01099 Dresden"}},
      {"Torggata 8, 0181 Oslo and Hämeenkatu 14, 33100 Tampere",
       {"Torggata 8, 0181 Oslo", "Hämeenkatu 14, 33100 Tampere"}},
      {"Atatürk Bulvarı No: 12, 06690 Ankara", {"Atatürk Bulvarı No: 12, 06690 Ankara"}},
      {"Odos Ermou 24, 105 63 Athens", {"Odos Ermou 24, 105 63 Athens"}},
      {"14 Orchard Park, Cork P31 K2X8", {"14 Orchard Park, Cork P31 K2X8"}},
      {"Flat 3, MG Road, Bengaluru, Karnataka 560001", {"MG Road, Bengaluru, Karnataka 560001"}},
      {"Office: Sector 18, Noida, Uttar Pradesh 201301", {"Noida, Uttar Pradesh 201301"}},
      {"two: 10 Downing Street, London and 221B Baker Street",
       {"10 Downing Street, London", "221B Baker Street"}},
  };
  for (const Case& c : cases) EXPECT_EQ(addresses(c.text), c.found) << c.text;
}

TEST(ThoroughStreetAddresses, ReadsAnAddressBlockOverLineBreaks) {
  // The value keeps the line breaks of the text. The company line above and the greeting after the
  // blank line are left out.
  EXPECT_EQ(addresses("Harlow & Finch Ltd\n221B Baker Street\nLondon NW1 6XE\nUnited Kingdom\n\n"
                      "Dear Sir,"),
            std::vector<std::string>{"221B Baker Street\nLondon NW1 6XE\nUnited Kingdom"});
  // Here no blank line follows the address; the block has to stop at the "Tel:" line by its
  // content alone.
  EXPECT_EQ(addresses("Jane Doe\n1234 Elm Street\nSpringfield, IL 62704\nTel: 555"),
            std::vector<std::string>{"1234 Elm Street\nSpringfield, IL 62704"});
  // A blank line ends the block, and a line that goes on into prose is not part of it.
  EXPECT_EQ(addresses("18 Kingsley Road, Manchester M16 8PL\n2019-2023 Engineer at Acme"),
            std::vector<std::string>{"18 Kingsley Road, Manchester M16 8PL"});
  // The city on the line after the blank line must not be drawn in, so the value is the street
  // line alone.
  EXPECT_EQ(addresses("12 High Street\n\nLondon is lovely."),
            std::vector<std::string>{"12 High Street"});
}

TEST(ThoroughStreetAddresses, LeavesNumbersThatAreNotHouseNumbers) {
  // Each text pairs a number with a word that could belong to an address. "Via Zoom 3" has the
  // shape of "Via Roma 15", which the first test expects to be found, so a loosened rule for
  // street words or house numbers is likely to show up here first.
  for (const char* text : {
           "Here are 3 Main points to consider.",
           "We released Version 2 Street Fighter last year.",
           "5 Ways to improve your sleep.",
           "See you at 10 Park tomorrow.",
           "1. Main Street redesign is on the agenda.",
           "Step 3 Final Drive test. Section 4 Court Rules apply.",
           "There were 12 Green Street Festival visitors.",
           "Meet me at Gate 12 at 3 pm; version v2.3 Main Road",
           "Via Zoom 3 times a week.",
           "Wir belegten Platz 3 im Turnier.",
           "Spring 2024 was busy; sold 3000 units in Q2 2023.",
           "const street = \"Main\"; int road = 42;",
           "Account ID 77410 was locked. Am I 5 minutes late?",
           "Take Main Street, then the High Road, to the station.",
           "Im Jahr 2020 kamen 12 Leute.",
       })
    EXPECT_TRUE(addresses(text).empty()) << text;
}

TEST(ThoroughStreetAddresses, ScanTextReportsAddressesInThoroughModeOnly) {
  const std::u16string text = u"Ship to 77 Oak Avenue, Portland, OR 97205 please.";
  const auto thorough =
      scanText(text, Profile::General, {}, {}, ScanOptions{.thorough = true, .phoneRegions = {}});
  // Searches by type, and the ASSERT below ends the test before the iterator is dereferenced when
  // nothing was found.
  const auto it = std::find_if(thorough.begin(), thorough.end(),
                               [](const Entity& e) { return e.type == u"ADDRESS"; });
  ASSERT_NE(it, thorough.end());
  EXPECT_EQ(it->value, u"77 Oak Avenue, Portland, OR 97205");
  // The offsets count UTF-16 units and the end is exclusive: "Ship to " takes 8 units and the
  // value 33, so start is 8 and end is 41.
  EXPECT_EQ(text.substr(it->start, it->end - it->start), it->value);
  // Called without options, so this pins the default: thorough finds stay out unless they are
  // asked for.
  for (const Entity& e : scanText(text, Profile::General, {}))
    EXPECT_NE(e.detectorId, u"street-address");
}

}  // namespace
}  // namespace qq

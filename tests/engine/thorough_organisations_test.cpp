#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scan.h"
#include "engine/thorough/organisations.h"
#include "engine/utf.h"
#include "test_text.h"

namespace qq {
namespace {

using test::u8;

std::vector<std::string> organisations(const std::string& text) {
  std::vector<std::string> found;
  for (const Entity& e : findOrganisations(utf8ToUtf16(text))) {
    EXPECT_EQ(e.detectorId, u"organisation");
    EXPECT_EQ(e.type, u"COMPANY");
    found.push_back(u8(e.value));
  }
  return found;
}

struct Case {
  const char* text;
  std::vector<std::string> found;
};

TEST(ThoroughOrganisations, FindsNamesWithLegalForms) {
  const Case cases[] = {
      {"Harlow & Finch Ltd is our supplier.", {"Harlow & Finch Ltd"}},
      {"We signed with Nordvik Shipping AS last week.", {"Nordvik Shipping AS"}},
      {"Acme Labs Inc. and O'Brien Brothers LLC", {"Acme Labs Inc.", "O'Brien Brothers LLC"}},
      {"3M Company and Acme, Inc. were invited.", {"3M Company", "Acme, Inc."}},
      {"Siemens AG, Nestlé S.A., Ferrari S.p.A., Philips N.V., Shell plc",
       {"Siemens AG", "Nestlé S.A.", "Ferrari S.p.A.", "Philips N.V.", "Shell plc"}},
      {"Grab Pte Ltd, Petronas Sdn Bhd, Maersk A/S, Goldman Sachs & Co.",
       {"Grab Pte Ltd", "Petronas Sdn Bhd", "Maersk A/S", "Goldman Sachs & Co."}},
      {"Thanks, Copperleaf Systems Ltd!", {"Copperleaf Systems Ltd"}},
      {"Wisła Meble Sp. z o.o. and Karoo Freight (Pty) Ltd signed; Brno Sklo a.s. did not.",
       {"Wisła Meble Sp. z o.o.", "Karoo Freight (Pty) Ltd", "Brno Sklo a.s."}},
      {"Ege Tekstil A.Ş. and Osaka Denki Kabushiki Kaisha",
       {"Ege Tekstil A.Ş.", "Osaka Denki Kabushiki Kaisha"}},
      {"Welder, Fjord Stål AS 2012–2020", {"Fjord Stål AS"}},
      {"invoice from Google LLC", {"Google LLC"}},
  };
  for (const Case& c : cases) EXPECT_EQ(organisations(c.text), c.found) << c.text;
}

TEST(ThoroughOrganisations, FindsOrganisationWordsAndCues) {
  const Case cases[] = {
      {"Bank of America and the University of Oxford", {"Bank of America", "University of Oxford"}},
      {"a degree from Massachusetts Institute of Technology",
       {"Massachusetts Institute of Technology"}},
      {"Mercy General Hospital and Barclays Bank", {"Mercy General Hospital", "Barclays Bank"}},
      {"Acme Capital Partners LLC invests.", {"Acme Capital Partners LLC"}},
      {"She works at Brightline and previously joined Davis, Reynolds and Williamson.",
       {"Brightline", "Davis, Reynolds and Williamson"}},
      {"We were represented by Baker & McKenzie.", {"Baker & McKenzie"}},
      {"Tom Reed, Senior Engineer at Quantum Leap, London", {"Quantum Leap"}},
      {"Kind regards,\nPriya Raman\nCredit Controller\nHarlow Finch\nTel: 0113 496 0000",
       {"Harlow Finch"}},
      {"Ben goes to Elmwood Primary School; his GP is at Kingsway Medical Practice.",
       {"Elmwood Primary School", "Kingsway Medical Practice"}},
      {"Lunch at Marlowe Bakery, then the Ashgrove Dental Surgery and Tidewater Rowing Club.",
       {"Marlowe Bakery", "Ashgrove Dental Surgery", "Tidewater Rowing Club"}},
      {"Studied at Universidad de Salamanca, then Banque Populaire du Morvan.",
       {"Universidad de Salamanca", "Banque Populaire du Morvan"}},
      {"Stayed at Hotel Miramar am Strand; dinner at Café Luna y Sol.",
       {"Hotel Miramar am Strand", "Café Luna y Sol"}},
      {"Fondation Solenne pour l'Enfance", {"Fondation Solenne pour l'Enfance"}},
      {"Letting agent: Corbett & Vine Homes\nCarrier: Vossberg Koeriers, driver on call",
       {"Corbett & Vine Homes", "Vossberg Koeriers"}},
      {"Previous school: Hallam Heights Academy", {"Hallam Heights Academy"}},
      {"Quotes from Pennant Roofing Services and Brookvale Lettings",
       {"Pennant Roofing Services", "Brookvale Lettings"}},
  };
  for (const Case& c : cases) EXPECT_EQ(organisations(c.text), c.found) << c.text;
}

TEST(ThoroughOrganisations, LeavesDefinedTermsToolsAndCode) {
  for (const char* text : {
           "The Company shall indemnify the Contractor.",
           "Inc. was written alone. Group meeting tomorrow.",
           "LTD_MAX = 5; x = new Ltd(); path /srv/Acme/Inc/",
           "We use Microsoft Excel and Google Docs, hosted on AWS and GitHub.",
           "Such AS the example shows. Adelaide SA 5000. Perth WA 6000-6999.",
           "My new Gaming PC and the GBR team.",
           "Love, Tom & Anna. Mr & Mrs Smith run a Bed & Breakfast; R&D and Q&A.",
           "bank: Summer!2023bk\nInsurance: None",
           "Our Global Solutions team. The Hospital was closed. Cloud Solutions are great.",
           "I joined Slack yesterday and joined Monday's call.",
           "Senior Engineer\nLondon",
           "mail sales@acme.co or see acme.Inc",
           "Under the Master Services Agreement and the Data Processing Addendum.",
           "Jo Bell\nHead of Tenancy Services",
           "Customer Services, Primary Care and Home Care teams; AWS Solutions Architect",
           "DEBUG http.client: POST /v1/charges",
           "represented by D. Javier Morales",
           "Hotel Booking Confirmation. Restaurant Week starts. Studio Code editor.",
           "Centro, Madrid. Banco de dados. see hospital_de",
       })
    EXPECT_TRUE(organisations(text).empty()) << text;
}

TEST(ThoroughOrganisations, BeatsTheLowRiskCompanyRowInThoroughScans) {
  const std::u16string text = u"Company: Harlow & Finch Ltd\nContact: Jane";
  const auto hits =
      scanText(text, Profile::General, {}, {}, ScanOptions{.thorough = true, .phoneRegions = {}});
  const auto it =
      std::find_if(hits.begin(), hits.end(), [](const Entity& e) { return e.type == u"COMPANY"; });
  ASSERT_NE(it, hits.end());
  EXPECT_EQ(it->detectorId, u"organisation");
  EXPECT_EQ(it->value, u"Harlow & Finch Ltd");
}

}  // namespace
}  // namespace qq

#include "engine/thorough/thorough_catalogue.h"

#include <stdexcept>

#include "engine/detectors.h"

namespace qq {

namespace {

// Confidences sit just below the catalogue rows of the same type, so a catalogue hit that
// covers the same value keeps winning; a phone number read whole outranks the catalogue's
// US-shaped phone pattern (0.86), which can take a piece of a foreign number, and a grouped
// 62-prefixed card is a UnionPay bank card rather than the catalogue's generic credit card.
// An organisation outranks a person name, so "Rheinland Maschinenbau GmbH" stays a company
// rather than a surname followed by words.
std::vector<ThoroughDetector> makeThoroughCatalogue() {
  using C = Category;
  using R = Risk;
  return {
      {u"quoted-secret", u"PASSWORD", C::Secrets, u"Quoted secret", R::High, 0.91},
      {u"generic-secret", u"SECRET", C::Secrets, u"Generic secret", R::High, 0.85},
      {u"phone-number", u"PHONE", C::Contact, u"Phone number", R::Medium, 0.88},
      {u"loose-wechat-id", u"WECHAT_ID", C::Contact, u"WeChat ID (loose)", R::Medium, 0.85},
      {u"person-name", u"PERSON", C::Personal, u"Person name", R::Medium, 0.72},
      {u"chinese-person-name", u"PERSON", C::Personal, u"Chinese person name", R::Medium, 0.72},
      {u"street-address", u"ADDRESS", C::Personal, u"Street address", R::Medium, 0.74},
      {u"chinese-street-address", u"ADDRESS", C::Personal, u"Chinese street address", R::Medium,
       0.74},
      {u"organisation", u"COMPANY", C::Personal, u"Organisation", R::Medium, 0.73},
      {u"chinese-organisation", u"COMPANY", C::Personal, u"Chinese organisation", R::Medium, 0.73},
      {u"grouped-china-id-card", u"CHINA_ID_CARD", C::Personal, u"China ID card (grouped)", R::High,
       0.97},
      {u"grouped-unionpay-card", u"BANK_CARD", C::Finance, u"UnionPay card", R::High, 0.95},
      {u"unionpay-card", u"BANK_CARD", C::Finance, u"UnionPay card", R::High, 0.95},
      {u"grouped-credit-card", u"CREDIT_CARD", C::Finance, u"Card number", R::High, 0.93},
      {u"grouped-iban", u"IBAN", C::Finance, u"IBAN (grouped)", R::High, 0.89},
  };
}

}  // namespace

const std::vector<ThoroughDetector>& thoroughDetectors() {
  static const std::vector<ThoroughDetector> catalogue = makeThoroughCatalogue();
  return catalogue;
}

const ThoroughDetector& thoroughDetector(std::u16string_view id) {
  for (const auto& d : thoroughDetectors())
    if (d.id == id) return d;
  throw std::logic_error("unknown thorough detector");
}

Entity thoroughHit(std::u16string_view text, const ThoroughDetector& detector, std::size_t start,
                   std::size_t end) {
  return makeBuiltInEntity(text,
                           {detector.id, detector.type, detector.category, detector.label,
                            detector.confidence, detector.risk, true},
                           start, end);
}

void addThoroughHit(std::vector<Entity>& hits, std::u16string_view text, std::u16string_view id,
                    std::size_t start, std::size_t end) {
  if (end <= start || end > text.size()) return;
  hits.push_back(thoroughHit(text, thoroughDetector(id), start, end));
}

}  // namespace qq

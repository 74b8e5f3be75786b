#include "engine/detectors.h"

#include <algorithm>
#include <memory>

#include "engine/scan.h"
#include "engine/validators.h"

namespace qq {

namespace {

const std::vector<Profile> kBoth = {Profile::General, Profile::Developer};
const std::vector<Profile> kDeveloper = {Profile::Developer};
const std::vector<Profile> kGeneral = {Profile::General};

std::vector<Detector> makeCatalogue() {
  using C = Category;
  using R = Risk;
  std::vector<Detector> d;
  auto add = [&](std::u16string id, std::u16string type, C category, std::u16string label, R risk,
                 double confidence, const std::vector<Profile>& profiles, std::u16string pattern,
                 std::u16string flags, std::optional<int> group = std::nullopt,
                 Validator validator = nullptr, std::optional<bool> defaultEnabled = std::nullopt) {
    auto regex = std::make_shared<const EcmaRegex>(pattern, flags, MatchBudget::BuiltIn);
    auto windowed = std::make_shared<const EcmaRegex>(pattern, flags, MatchBudget::BuiltIn,
                                                      SearchStyle::StartWindows);
    d.push_back(Detector{std::move(id), std::move(type), category, std::move(label), risk,
                         confidence, profiles, std::move(pattern), std::move(flags), group,
                         validator, defaultEnabled, std::move(regex), std::move(windowed)});
  };
  add(u"private-key-block", u"PRIVATE_KEY", C::Secrets, u"Private key", R::High, 0.99, kBoth,
      uR"(-----BEGIN [A-Z0-9 ]*PRIVATE KEY-----[\s\S]*?-----END [A-Z0-9 ]*PRIVATE KEY-----)", u"g");
  add(u"database-url", u"DATABASE_URL", C::Secrets, u"Database URL", R::High, 0.97, kBoth,
      uR"(\b(?:postgres(?:ql)?|mysql|mariadb|mongodb(?:\+srv)?|redis):\/\/[^\s"'<>`]+)", u"gi");
  add(u"jwt", u"JWT", C::Secrets, u"JWT", R::High, 0.96, kBoth,
      uR"(\beyJ[A-Za-z0-9_-]{8,}\.[A-Za-z0-9_-]{8,}\.[A-Za-z0-9_-]{8,}\b)", u"g");
  add(u"bearer-token", u"BEARER_TOKEN", C::Secrets, u"Bearer token", R::High, 0.95, kBoth,
      uR"(\bBearer\s+([A-Za-z0-9._~+/=-]{16,}))", u"gi", 1);
  add(u"basic-auth", u"SECRET", C::Secrets, u"Basic auth", R::High, 0.94, kDeveloper,
      uR"(\bBasic\s+([A-Za-z0-9+/=]{16,}))", u"gi", 1);
  add(u"openai-key", u"API_KEY", C::Secrets, u"OpenAI key", R::High, 0.98, kBoth,
      uR"(\bsk-(?:proj-)?[A-Za-z0-9_-]{20,}\b)", u"g");
  add(u"anthropic-key", u"API_KEY", C::Secrets, u"Anthropic key", R::High, 0.98, kBoth,
      uR"(\bsk-ant-[A-Za-z0-9_-]{20,}\b)", u"g");
  add(u"google-api-key", u"API_KEY", C::Secrets, u"Google API key", R::High, 0.97, kDeveloper,
      uR"(\bAIza[0-9A-Za-z_-]{35}\b)", u"g");
  add(u"aws-access-key", u"API_KEY", C::Secrets, u"AWS access key", R::High, 0.98, kDeveloper,
      uR"(\b(?:AKIA|ASIA)[A-Z0-9]{16}\b)", u"g");
  add(u"github-token", u"API_KEY", C::Secrets, u"GitHub token", R::High, 0.97, kDeveloper,
      uR"(\bgh[pousr]_[A-Za-z0-9_]{30,255}\b)", u"g");
  add(u"stripe-key", u"API_KEY", C::Secrets, u"Stripe key", R::High, 0.98, kDeveloper,
      uR"(\b(?:sk|pk)_(?:live|test)_[0-9a-zA-Z]{16,}\b)", u"g");
  add(u"slack-token", u"API_KEY", C::Secrets, u"Slack token", R::High, 0.97, kDeveloper,
      uR"(\bxox[baprs]-[A-Za-z0-9-]{10,}\b)", u"g");
  add(u"key-value-secret", u"PASSWORD", C::Secrets, u"Key/value secret", R::High, 0.9, kBoth,
      uR"(\b(?:api[_-]?key|secret|client[_-]?secret|access[_-]?token|auth[_-]?token|token|password|passwd|pwd|private[_-]?key)\b\s*[:=]\s*["']?([^"'\s,&#;]{8,}))",
      u"gi", 1);
  add(u"email", u"EMAIL", C::Contact, u"Email", R::Medium, 0.98, kBoth,
      uR"(\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}\b)", u"gi");
  add(u"phone-us-intl", u"PHONE", C::Contact, u"Phone", R::Medium, 0.86, kBoth,
      uR"((?:\+?\d{1,3}[\s.-]?)?(?:\(?\d{3}\)?[\s.-]?)\d{3}[\s.-]?\d{4}\b)", u"g");
  add(u"china-mobile", u"PHONE", C::Contact, u"China mobile", R::Medium, 0.95, kBoth,
      uR"((^|[^\d])((?:\+?86[-\s]?)?1[3-9]\d[-\s]?\d{4}[-\s]?\d{4})(?!\d))", u"g", 2,
      isChinaMobile);
  add(u"wechat-id", u"WECHAT_ID", C::Contact, u"WeChat ID", R::Medium, 0.86, kBoth,
      uR"((^|[^\u4e00-\u9fa5A-Za-z])(?:微信号|微信|wechat|weixin|wx)\s*[:：=-]\s*([A-Za-z][-_A-Za-z0-9]{5,19}))",
      u"gi", 2, isWechatId);
  add(u"qq-id", u"QQ_ID", C::Contact, u"QQ", R::Medium, 0.87, kBoth,
      uR"((?:QQ号|QQ|qq|扣扣)\s*[:：=-]\s*([1-9]\d{4,11}))", u"g", 1, isQqId);
  add(u"wechat-work-id", u"WECHAT_WORK_ID", C::Contact, u"WeCom ID", R::Medium, 0.84, kBoth,
      uR"((?:企业微信|企微|wecom|work\s*wechat)\s*[:：=-]\s*([A-Za-z0-9._-]{3,64}))", u"gi", 1);
  add(u"url", u"URL", C::Contact, u"URL", R::Low, 0.82, kBoth, uR"(\bhttps?:\/\/[^\s"'<>`]+)",
      u"gi");
  add(u"ssn", u"SSN", C::Finance, u"SSN", R::High, 0.96, kBoth, uR"(\b\d{3}-\d{2}-\d{4}\b)", u"g");
  add(u"iban", u"IBAN", C::Finance, u"IBAN", R::High, 0.9, kBoth,
      uR"(\b[A-Z]{2}\d{2}[A-Z0-9]{11,30}\b)", u"g");
  add(u"china-id-card", u"CHINA_ID_CARD", C::Personal, u"China ID card", R::High, 0.98, kBoth,
      uR"((^|[^A-Za-z0-9])(\d{6}(?:18|19|20)\d{2}(?:0[1-9]|1[0-2])(?:0[1-9]|[12]\d|3[01])\d{3}[\dXx])(?![A-Za-z0-9]))",
      u"g", 2, isChinaIdCard);
  add(u"social-credit-code", u"SOCIAL_CREDIT_CODE", C::Personal, u"Unified social credit code",
      R::High, 0.97, kBoth, uR"((^|[^A-Z0-9])([0-9A-HJ-NPQRTUWXY]{18})(?![A-Z0-9]))", u"gi", 2,
      isSocialCreditCode);
  add(u"bank-card", u"BANK_CARD", C::Finance, u"Bank card", R::High, 0.95, kBoth,
      uR"((?:银行卡号|银行卡|卡号|借记卡)\s*[:：=-]\s*((?:\d[ -]?){16,19})(?!\d))", u"g", 1,
      isBankCard);
  add(u"credit-card", u"CREDIT_CARD", C::Finance, u"Credit card", R::High, 0.94, kBoth,
      uR"(\b(?:\d[ -]*?){13,19}\b)", u"g", std::nullopt, isCreditCard);
  add(u"ipv4", u"IP_ADDRESS", C::Network, u"IP address", R::Medium, 0.9, kDeveloper,
      uR"(\b(?:(?:25[0-5]|2[0-4]\d|1?\d?\d)\.){3}(?:25[0-5]|2[0-4]\d|1?\d?\d)\b)", u"g");
  add(u"internal-host", u"INTERNAL_HOST", C::Network, u"Internal host", R::Medium, 0.86, kDeveloper,
      uR"(\b(?:localhost|[a-z0-9][a-z0-9.-]*\.(?:internal|local|corp|lan|dev|staging))\b)", u"gi");
  add(u"mac-address", u"MAC_ADDRESS", C::Network, u"MAC address", R::Medium, 0.9, kDeveloper,
      uR"(\b(?:[0-9A-F]{2}[:-]){5}[0-9A-F]{2}\b)", u"gi");
  add(u"named-person", u"PERSON", C::Personal, u"Named person", R::Low, 0.68, kGeneral,
      uR"(\b(?:name|candidate|employee|client|customer|contact)\s*[:=-]\s*([A-Z][a-z]+(?:\s+[A-Z][a-z]+){1,2})\b)",
      u"g", 1, nullptr, false);
  add(u"chinese-named-person", u"PERSON", C::Personal, u"Chinese name", R::Medium, 0.82, kBoth,
      uR"((?:姓名|联系人|客户|候选人|负责人|收件人|申请人|法人|法定代表人)\s*[:：=-]\s*([\u4e00-\u9fa5·]{2,8}))",
      u"g", 1, isChineseName);
  add(u"chinese-address", u"ADDRESS", C::Personal, u"Chinese address", R::Medium, 0.84, kBoth,
      uR"((?:地址|住址|收货地址|办公地址|注册地址|所在地)\s*[:：=-]\s*([\u4e00-\u9fa5]{2,}(?:省|市|自治区|区|县)[\u4e00-\u9fa5A-Za-z0-9（）()#\-—]{4,80}))",
      u"g", 1, isChineseAddress);
  add(u"named-company", u"COMPANY", C::Personal, u"Company", R::Low, 0.66, kGeneral,
      uR"(\b(?:company|employer|organization|client)\s*[:=-]\s*([A-Z][A-Za-z0-9&., -]{2,50})\b)",
      u"g", 1, nullptr, false);
  return d;
}

}  // namespace

bool Detector::runsIn(Profile p) const {
  return std::find(profiles.begin(), profiles.end(), p) != profiles.end();
}

const std::vector<Detector>& builtInDetectors() {
  // Never destroyed: freeing the compiled patterns one by one would only slow the exit.
  static const auto* const catalogue = new std::vector<Detector>(makeCatalogue());
  return *catalogue;
}

const Detector* findDetector(std::u16string_view id) {
  for (const auto& d : builtInDetectors())
    if (d.id == id) return &d;
  return nullptr;
}

std::optional<Entity> builtInHit(std::u16string_view text, const Detector& detector,
                                 const std::vector<RegexSpan>& spans) {
  const RegexSpan& g = spans[static_cast<std::size_t>(detector.captureGroup.value_or(0))];
  if (!g.matched() || g.end == g.start) return std::nullopt;
  // The value starts where the group itself starts: searching for the group's text inside
  // the match could land on an earlier copy of it in the keyword prefix.
  const auto start = static_cast<std::size_t>(g.start);
  const auto end = static_cast<std::size_t>(g.end);
  const std::u16string_view value = text.substr(start, end - start);
  if (detector.validator && !detector.validator(value)) return std::nullopt;
  return makeBuiltInEntity(
      text,
      {detector.id, detector.type, detector.category, detector.label, detector.confidence,
       adjustRisk(detector.type, value, detector.risk), detector.enabledByDefault()},
      start, end);
}

Entity makeBuiltInEntity(std::u16string_view text, const BuiltInFields& fields, std::size_t start,
                         std::size_t end) {
  const std::u16string_view value = text.substr(start, end - start);
  Entity e;
  e.id = makeEntityId(fields.detectorId, fields.type, start, end, value);
  e.detectorId = fields.detectorId;
  e.type = fields.type;
  e.category = fields.category;
  e.label = fields.label;
  e.start = start;
  e.end = end;
  e.value = std::u16string(value);
  e.confidence = fields.confidence;
  e.risk = fields.risk;
  e.defaultEnabled = fields.defaultEnabled;
  e.enabled = e.defaultEnabled;
  e.source = EntitySource::BuiltIn;
  return e;
}

std::vector<Entity> runDetector(std::u16string_view text, const Detector& detector) {
  std::vector<Entity> hits;
  detector.regex().forEachMatch(text, [&](const std::vector<RegexSpan>& spans) {
    if (auto hit = builtInHit(text, detector, spans)) hits.push_back(std::move(*hit));
    return true;
  });
  return hits;
}

}  // namespace qq

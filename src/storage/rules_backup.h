/*
 * Declares the export and import of custom rules as backup text. Export takes rules as they are,
 * while import rebuilds each one from its JSON and applies the type list below as well as the rule
 * validation. The two are therefore not exact mirrors: a rule whose type is not in the list can be
 * written but is refused on the way back, and names return trimmed. Neither direction touches a
 * store; the caller reads or writes the file and decides what to do with the imported rules.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"
#include "engine/records_json.h"
#include "engine/result.h"

namespace qq {

// Import looks only at the text, so a backup under another file name is read just the same.
inline constexpr std::u16string_view kRulesBackupFileName = u"quietquill-rules.json";

// Entity types an imported rule may carry.
inline constexpr std::array<std::u16string_view, 27> importableRuleTypes = {u"EMAIL",
                                                                            u"PHONE",
                                                                            u"URL",
                                                                            u"URL_PARAM",
                                                                            u"PERSON",
                                                                            u"ADDRESS",
                                                                            u"COMPANY",
                                                                            u"CHINA_ID_CARD",
                                                                            u"BANK_CARD",
                                                                            u"SOCIAL_CREDIT_CODE",
                                                                            u"WECHAT_ID",
                                                                            u"QQ_ID",
                                                                            u"WECHAT_WORK_ID",
                                                                            u"CREDIT_CARD",
                                                                            u"SSN",
                                                                            u"IBAN",
                                                                            u"SECRET",
                                                                            u"API_KEY",
                                                                            u"JWT",
                                                                            u"BEARER_TOKEN",
                                                                            u"PRIVATE_KEY",
                                                                            u"DATABASE_URL",
                                                                            u"PASSWORD",
                                                                            u"IP_ADDRESS",
                                                                            u"INTERNAL_HOST",
                                                                            u"MAC_ADDRESS",
                                                                            u"CUSTOM"};

// The backup file's text: version 1, the export time and the rules, indented by two spaces.
std::u16string serializeRulesBackup(const std::vector<CustomRule>& rules);
// Takes the export time from the caller, while the overload above passes the current time. The
// text goes into "exportedAt" unchecked, and parseRulesBackup does not read it back, so its value
// cannot make an import fail.
std::u16string serializeRulesBackup(const std::vector<CustomRule>& rules,
                                    std::u16string_view exportedAt);

// All rules of a backup (a backup object or a bare array), or the first reason to refuse it.
Result<std::vector<CustomRule>> parseRulesBackup(std::u16string_view text);

// One element of a backup's rule list; `position` counts from 1 and names it in messages.
Result<CustomRule> validateImportedRule(const Json& element, std::size_t position);

}  // namespace qq

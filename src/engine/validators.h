/*
 * Declares yes-or-no checks of format, and of checksum where the kind has one, that keep nothing
 * between calls.
 */
#pragma once

#include <string_view>

namespace qq {

// Any character that is not a digit makes this false.
bool luhnValid(std::u16string_view digits);
bool isValidBirthDate(std::u16string_view yyyymmdd);

bool isCreditCard(std::u16string_view value);
bool isBankCard(std::u16string_view value);
bool isChinaMobile(std::u16string_view value);
bool isChinaIdCard(std::u16string_view value);
bool isSocialCreditCode(std::u16string_view value);
bool isChineseName(std::u16string_view value);
bool isChineseAddress(std::u16string_view value);
bool isWechatId(std::u16string_view value);
bool isQqId(std::u16string_view value);

}  // namespace qq

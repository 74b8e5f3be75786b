/*
 * Holds one section of the Chinese interface texts as pairs of English key and Chinese wording,
 * and hands it out as a view. The array is a compile-time constant with static storage, so the
 * span stays valid while the program runs and callers need not copy it.
 */
#include "ui/localisation.h"
#include "ui/messages.h"

namespace qq {

namespace {

// Keys written as constants follow the wording of the constant, while a literal key must be edited
// together with the text it stands for. Two keys may share one translation, as the first two do,
// so the Chinese can't be mapped back to a key.
constexpr TranslationEntry kChineseOptions[] = {
    // Thorough detection: switches and tooltip
    {u"Thorough", u"深度检测"},
    {u"Thorough detection", u"深度检测"},
    {kThoroughDetectionTip,
     u"还会在普通文本中查找姓名、地址、机构名称、各种格式的电话号码、分组书写的卡号和证件号以及零散"
     u"的密钥，"
     u"并找出已发现内容在别处的每一次出现。长文本扫描会更久。"},
    // Labels of the thorough detectors
    {u"Quoted secret", u"引号内密钥"},
    {u"Generic secret", u"通用密钥"},
    {u"Phone number", u"电话号码"},
    {u"Person name", u"人名（正文）"},
    {u"Chinese person name", u"中文人名（正文）"},
    {u"Street address", u"街道地址"},
    {u"Chinese street address", u"中文地址（正文）"},
    {u"Organisation", u"机构名称"},
    {u"Chinese organisation", u"中文机构名称"},
    {u"China ID card (grouped)", u"中国身份证（分组）"},
    {u"UnionPay card", u"银联卡"},
    {u"Card number", u"卡号"},
    {u"IBAN (grouped)", u"IBAN（分组）"},
    {u"WeChat ID (loose)", u"微信号（宽松匹配）"},
    // Notices and questions before deleting
    {kCleanRefusedNotice, u"尚未复制任何内容：请查看最新扫描结果，然后再次点击“清理并复制”"},
    {kSavedMappingWaitingMessage, u"有一份已保存的映射：可在“隐私”中解锁"},
    {kClearSessionQuestion, u"清空此会话？"},
    {kClearSessionDetail,
     u"文本、清理后提示词、回复和映射都会清除，本设备上保存的加密映射也会一并删除。"},
    {kClearLocalDataQuestion, u"清除所有本地数据？"},
    {kClearLocalDataDetail,
     u"这会删除你的自定义规则、设置和本设备上保存的加密映射，并清空工作区。"},
    {kReplaceEditedSourceQuestion, u"替换已编辑的原文？"},
    {kReplaceEditedSourceDetail, u"载入此文件会替换你在原文窗格中编辑的文本。"},
    {u"Native desktop app, on this device only", u"原生桌面应用，仅在本设备上运行"},
};

}  // namespace

std::span<const TranslationEntry> chineseOptionsTable() {
  return kChineseOptions;
}

}  // namespace qq

/*
 * Checks the finders for Chinese person names, street addresses and organisations on short texts,
 * and then how their hits fare in a full scan. Tables of texts and expected values go through
 * expectCases, which runs one finder on each text, compares every hit with the source and then
 * compares the list of values. Rows with an empty list demand that nothing is found, and many of
 * them resemble the rows that must match. The closing tests call scanText with the thorough option
 * on and at its default, to show which detector reports a value and that unlabelled values are
 * left alone without the option.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scan.h"
#include "engine/thorough/chinese_addresses.h"
#include "engine/thorough/chinese_names.h"
#include "engine/thorough/chinese_organisations.h"
#include "test_text.h"

namespace qq {
namespace {

using test::u8;

using Finder = std::vector<Entity> (*)(std::u16string_view);

// The expected values stand in the order the finder returns them; an empty list means the text
// must give no hit.
struct Case {
  std::u16string text;
  std::vector<std::u16string> values;
};

// Keeps order and repeats, so a value reported twice shows up as a difference.
std::vector<std::u16string> valuesOf(const std::vector<Entity>& hits) {
  std::vector<std::u16string> out;
  for (const auto& h : hits) out.push_back(h.value);
  return out;
}

// The brackets keep boundaries visible: two hits give [王伟][李娜], which differs from one hit [王伟李娜].
// No values give an empty string. Comparing UTF-8 text also makes a failure readable.
std::string joined(const std::vector<std::u16string>& values) {
  std::string out;
  for (const auto& v : values) out += "[" + u8(v) + "]";
  return out;
}

// Every hit's value matches its span, and the values are the expected ones in order.
void expectCases(Finder find, std::u16string_view id, const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    const auto hits = find(c.text);
    for (const auto& h : hits) {
      EXPECT_EQ(h.detectorId, id);
      // Offsets count UTF-16 code units and the end is exclusive: in 抄送张伟。 the name has start 2
      // and end 4.
      EXPECT_EQ(c.text.substr(h.start, h.end - h.start), h.value) << u8(c.text);
    }
    // The whole list is compared, so an extra hit fails just as a missing one does.
    EXPECT_EQ(joined(valuesOf(hits)), joined(c.values)) << u8(c.text);
  }
}

// The expected values also fix where a name ends: 李秀英表示 must stop before the verb, and 王小明先生
// before the title. Lengths run from two characters to the four of 欧阳娜娜, and names with a middle
// dot stay in one piece.
TEST(ThoroughChineseNames, FindsNamesByCueTitleAndStructure) {
  expectCases(&findChinesePersonNames, u"chinese-person-name",
              {
                  {u"我叫张伟，来自北京。", {u"张伟"}},
                  {u"请联系王小明先生。", {u"王小明"}},
                  {u"王伟先生和李娜女士都到了", {u"王伟", u"李娜"}},
                  {u"参会人员：王建国、李秀英、欧阳娜娜", {u"王建国", u"李秀英", u"欧阳娜娜"}},
                  {u"法务部的李娜沟通过了", {u"李娜"}},
                  {u"抄送张伟。", {u"张伟"}},
                  {u"李秀英表示周末前完成", {u"李秀英"}},
                  {u"谢谢！\n刘洋", {u"刘洋"}},
                  {u"清华大学教授周明华", {u"周明华"}},
                  {u"@王小明 明天上午十点开会", {u"王小明"}},
                  {u"和张伟明天见", {u"张伟"}},
                  {u"處理人：許文博", {u"許文博"}},
                  {u"我叫阿卜杜拉·买买提，来自新疆", {u"阿卜杜拉·买买提"}},
                  {u"感谢玛丽·居里女士", {u"玛丽·居里"}},
              });
}

// Here the evidence is a role, a relative, a following word or the place at the head of a line.
// The chat row expects three hits from one text, in line order, though the names carry no surname.
TEST(ThoroughChineseNames, FindsNamesByRoleSpeakerAndFollower) {
  expectCases(&findChinesePersonNames, u"chinese-person-name",
              {
                  // A role before a colon, or a cue word before it.
                  {u"车主：俞国梁\n驾驶证号：略", {u"俞国梁"}},
                  {u"出租方：傅建平", {u"傅建平"}},
                  {u"负责人签字：洪丽君", {u"洪丽君"}},
                  // Role and kin words in running text.
                  {u"快递员赵勇，电话见下", {u"赵勇"}},
                  {u"物业经理韦国庆", {u"韦国庆"}},
                  {u"我奶奶莫桂英走失了", {u"莫桂英"}},
                  // Verbs, time words and parents after a name.
                  {u"会上，邱涛下周休假", {u"邱涛"}},
                  {u"周梓萱妈妈：收到", {u"周梓萱"}},
                  // Given names and nicknames heading a chat line or a letter.
                  {u"雨婷：明天几点到？\n阿杰：十点\n萌萌：好", {u"雨婷", u"阿杰", u"萌萌"}},
                  {u"晓彤：\n\n见字如面。", {u"晓彤"}},
              });
}

// These rows share shapes with names that must be found. 中文： and 妹妹： head a line just as 雨婷： and
// 萌萌： do, and 张 in 打印5张表 is a counter, not a surname.
TEST(ThoroughChineseNames, LeavesLabelsCountersAndWords) {
  expectCases(&findChinesePersonNames, u"chinese-person-name",
              {
                  {u"英文：流利\n中文：母语\n地址：略\n小计：80元", {}},
                  {u"下午在 3 楼大会议室开会，打印5张表", {}},
                  {u"妹妹：好的", {}},
                  {u"他说：明天见", {}},
                  {u"平台已上线，群里通知了", {}},
              });
}

// Characters such as 周, 王, 黄, 方 and 高 are common surnames but start ordinary words here. A surname
// with only a title, as in 李经理 or 王总, gives no hit, and the middle dot in 中国·北京 is not enough to
// make a name.
TEST(ThoroughChineseNames, LeavesWordsThatStartWithASurname) {
  expectCases(&findChinesePersonNames, u"chinese-person-name",
              {
                  {u"周末王国的黄金时间", {}},
                  {u"方案已基本确定，方面高速发展。", {}},
                  {u"马上万一于是向上成功。", {}},
                  {u"江苏林业常用钱包程序", {}},
                  {u"白色轿车，金额为5000元。", {}},
                  {u"东方红太阳升", {}},
                  {u"李经理说明天再处理。王总您好", {}},
                  {u"清华大学教授", {}},
                  {u"中国·北京", {}},
                  {u"我们常说安全第一，石油价格上涨。", {}},
              });
}

// A value starts at the place or road, without words such as 住在 or 寄到, and runs to the last house,
// unit or room number: 他住在南京西路1788号 gives 南京西路1788号. A housing estate with numbers but no road or
// district gives nothing. Full-width digits are kept as written.
TEST(ThoroughChineseAddresses, FindsAddressesFromPlaceOrRoad) {
  expectCases(
      &findChineseAddresses, u"chinese-street-address",
      {
          {u"办公地址在广东省深圳市南山区高新南七道18号。", {u"广东省深圳市南山区高新南七道18号"}},
          {u"我在北京市朝阳区建国路88号SOHO现代城A座1201室上班",
           {u"北京市朝阳区建国路88号SOHO现代城A座1201室"}},
          {u"寄到四川省成都市武侯区人民南路四段12号6栋1单元803。",
           {u"四川省成都市武侯区人民南路四段12号6栋1单元803"}},
          {u"他住在南京西路1788号。", {u"南京西路1788号"}},
          {u"住在朝阳区建国路88号", {u"朝阳区建国路88号"}},
          {u"另外广州市天河区华夏路10号的场地", {u"广州市天河区华夏路10号"}},
          {u"北京市东城区东四十条甲22号", {u"北京市东城区东四十条甲22号"}},
          {u"幸福小区3号楼2单元502室", {}},
          {u"台北市信義區信義路五段7號", {u"台北市信義區信義路五段7號"}},
          {u"香港九龍旺角彌敦道688號", {u"香港九龍旺角彌敦道688號"}},
          {u"中山路１２３号", {u"中山路１２３号"}},
      });
}

// A place name alone is too little: 上海市浦东新区 has no road, and 北京路步行街 has no house number. In 上海市场
// the characters 上海市 are only the start of another word.
TEST(ThoroughChineseAddresses, NeedsAStreetLevelPart) {
  expectCases(&findChineseAddresses, u"chinese-street-address",
              {
                  {u"上海市场很大。广东省的经济发展很快。", {}},
                  {u"北京路步行街很热闹。", {}},
                  {u"上海市浦东新区", {}},
                  {u"高速公路上发生了事故", {}},
                  {u"北京大学第三医院", {}},
                  {u"南京鼓楼医院，苏州工业园区星光电子有限公司", {}},
              });
}

// Words leading up to a name, such as 就职于 or 2016年加入, must be cut off, while a branch after it
// stays, as in 招商银行上海分行. The word 和 separates two companies in one row but belongs to the name 中和
// in another.
TEST(ThoroughChineseOrganisations, FindsNamesBeforeOrganisationWords) {
  expectCases(&findChineseOrganisations, u"chinese-organisation",
              {
                  {u"深圳市腾云科技有限公司的对接人", {u"深圳市腾云科技有限公司"}},
                  {u"需要与招商银行上海分行确认", {u"招商银行上海分行"}},
                  {u"2016年加入华为技术有限公司", {u"华为技术有限公司"}},
                  {u"就职于北京字节跳动科技有限公司。", {u"北京字节跳动科技有限公司"}},
                  {u"去复旦大学附属华山医院看病", {u"复旦大学附属华山医院"}},
                  {u"腾讯科技（深圳）有限公司", {u"腾讯科技（深圳）有限公司"}},
                  {u"中国工商银行股份有限公司北京分行", {u"中国工商银行股份有限公司北京分行"}},
                  {u"就诊医院：北京协和医院", {u"北京协和医院"}},
                  {u"韩雪跟进上海浦东发展银行的贷款", {u"上海浦东发展银行"}},
                  {u"腾讯公司和阿里巴巴集团", {u"腾讯公司", u"阿里巴巴集团"}},
                  {u"在IBM公司工作", {u"IBM公司"}},
                  // Generic business words joined by 和 or a business verb stay in the name.
                  {u"我与杭州中和物业管理有限公司的纠纷", {u"杭州中和物业管理有限公司"}},
                  {u"供方：上海恒远投资管理有限公司", {u"上海恒远投资管理有限公司"}},
                  {u"供方：东莞市宏达五金制品厂", {u"东莞市宏达五金制品厂"}},
                  // A unit after a space, and a place-named branch after a Latin brand.
                  {u"浙江工业大学 机械工程学院", {u"浙江工业大学 机械工程学院"}},
                  {u"2018-2023 Acme Global 北京分公司 项目经理", {u"Acme Global 北京分公司"}},
              });
}

// An organisation word needs a real name before it. Pointing words such as 这家, 该 and 某, or a mere
// description such as 知名科技, do not count as one.
TEST(ThoroughChineseOrganisations, LeavesGenericUses) {
  expectCases(&findChineseOrganisations, u"chinese-organisation",
              {
                  {u"这家公司很不错，我们公司也在考虑。", {}},
                  {u"大学生去医院里实习，公司的福利很好。", {}},
                  {u"该银行的发展。本公司保留权利。", {}},
                  {u"他去了一家知名科技公司工作", {}},
                  {u"附近有一所小学和一所中学。三甲医院", {}},
                  {u"任何人不得泄露公司机密", {}},
                  {u"有限公司", {}},
                  {u"某国有银行省分行", {}},
                  {u"带一张本人银行卡，两家公司", {}},
                  {u"转出医院：某市医院", {}},
                  {u"我和科技公司谈了，更换物业公司", {}},
              });
}

// The first two lines of the text carry labels, so their values must be credited to the label
// detectors. The last line has none, and its three values must come from the thorough finders.
TEST(ThoroughChineseScan, ThoroughScanFindsAllThreeAndLabelsStillWin) {
  const std::u16string text =
      u"姓名：陈晓明\n地址：江苏省南京市鼓楼区中山路88号\n"
      u"我叫张伟，就职于深圳市腾云科技有限公司，住在上海市浦东新区张江路100号。";
  ScanOptions options;
  options.thorough = true;
  const auto hits = scanText(text, Profile::General, {}, {}, options);
  // Looks for a hit with exactly this value, so one with other bounds gives "none" and fails the
  // comparison. The first such hit decides.
  auto detectorOf = [&](std::u16string_view value) {
    for (const auto& h : hits)
      if (h.value == value) return u8(h.detectorId);
    return std::string("none");
  };
  EXPECT_EQ(detectorOf(u"陈晓明"), "chinese-named-person");
  EXPECT_EQ(detectorOf(u"江苏省南京市鼓楼区中山路88号"), "chinese-address");
  EXPECT_EQ(detectorOf(u"张伟"), "chinese-person-name");
  EXPECT_EQ(detectorOf(u"深圳市腾云科技有限公司"), "chinese-organisation");
  EXPECT_EQ(detectorOf(u"上海市浦东新区张江路100号"), "chinese-street-address");
}

// Much the same sentence as in the thorough scan, so the empty result also pins the default of the
// option: turning it on by default would break this test.
TEST(ThoroughChineseScan, PlainScanLeavesUnlabelledValues) {
  const std::u16string text = u"我叫张伟，住在上海市浦东新区张江路100号。";
  const auto hits = scanText(text, Profile::General, {}, {}, ScanOptions{});
  EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace qq

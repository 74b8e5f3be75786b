#include "corpus.h"

#include <random>

namespace qq::test {

namespace {

const std::vector<std::u16string> kProse = {
    u"The deployment finished without errors and the team moved on to the next ticket.",
    u"Please review the attached notes before the meeting on Thursday afternoon.",
    u"We rolled back the change because latency doubled under load in the evening.",
    u"Customer feedback suggests the onboarding flow is still too long for new users.",
    u"The cache warms up slowly, so the first requests after a restart take longer.",
    u"这是一段普通的中文说明，用于描述系统的运行情况和后续计划。",
    u"会议纪要：讨论了版本发布时间、测试范围以及上线后的监控安排。",
};

const std::vector<std::u16string> kCode = {
    u"2026-03-04T05:06:07Z INFO worker started pid=4182 queue=default",
    u"2026-03-04T05:06:09Z WARN retrying request attempt=2 backoff_ms=250",
    u"LOG_LEVEL=debug",
    u"FEATURE_FLAGS=search,export,beta-ui",
    u"server:\n  port: 8080\n  workers: 4\n  timeout: 30s",
    u"{\"name\": \"api\", \"replicas\": 3, \"image\": \"registry/app:1.4.2\"}",
    u"if (retries > maxRetries) { throw new Error(\"giving up\"); }",
    u"项目名称：数据平台\u3000负责部门：研发中心",
};

const std::vector<std::u16string> kPlanted = {
    u"contact: jane.doe@example.com",
    u"Phone: +1 415 555 0132",
    u"Authorization: Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.c2lnbmF0dXJlcGFydA",
    u"OPENAI_API_KEY=sk-proj-a1b2c3d4e5f6g7h8i9j0k1l2m3n4",
    u"DATABASE_URL=postgres://admin:opensesame@db.internal:5432/app",
    u"password: 'hunter2hunter2'",
    u"aws_key AKIAIOSFODNN7EXAMPLE",
    u"github ghp_abcdefghijklmnopqrstuvwxyz0123456789",
    u"stripe sk_test_4eC39HqLyjWDarjtT1zdp7dc",
    u"slack xoxb-1234567890-abcdefghij",
    u"reset https://app.example.com/reset?token=amber-forest-12345&utm_source=mail",
    u"server 10.20.30.40 and 203.0.113.9 via build01.corp",
    u"mac 00:1A:2B:3C:4D:5E",
    u"SSN 123-45-6789",
    u"IBAN DE89370400440532013000",
    u"card 4111 1111 1111 1111",
    u"手机号：138 1234 5678",
    u"身份证号：11010519880615106X",
    u"地址：北京市朝阳区建国路88号3号楼1201室",
    u"银行卡号：6222 0212 3456 7894",
    u"统一社会信用代码：91110105MA01R8K3TC",
    u"微信号：wangfang_2024",
    u"QQ：28461937",
    u"企业微信：corp-wangfang",
    u"姓名：王芳",
    u"联系人\u3000：\u3000李雷",
    u"-----BEGIN RSA PRIVATE KEY-----\nMIIEowIBAAKCAQEA7\n-----END RSA PRIVATE KEY-----",
};

std::u16string build(std::size_t units, std::uint32_t seed, bool plant) {
  std::mt19937 rng(seed);
  std::u16string out;
  out.reserve(units + 200);
  while (out.size() < units) {
    const auto& pool = rng() % 2 ? kProse : kCode;
    out += pool[rng() % pool.size()];
    out += u'\n';
    // After one line in three: about four planted values per thousand code units.
    if (plant && rng() % 3 == 0) {
      out += kPlanted[rng() % kPlanted.size()];
      out += u'\n';
    }
  }
  out.resize(units);
  return out;
}

}  // namespace

std::u16string mixedCorpus(std::size_t units, std::uint32_t seed) {
  return build(units, seed, true);
}

std::u16string secretFreeText(std::size_t units, std::uint32_t seed) {
  return build(units, seed, false);
}

std::vector<std::pair<std::string, std::u16string>> adversarialTexts(std::size_t units) {
  auto repeat = [units](std::u16string_view unit) {
    std::u16string s;
    while (s.size() < units) s += unit;
    s.resize(units);
    return s;
  };
  return {
      {"dotted", repeat(u"a.")},
      {"at-signs", repeat(u"a@")},
      {"long-word", repeat(u"a")},
      {"digits", repeat(u"7")},
      {"digit-groups", repeat(u"1 ")},
      {"pem-without-end", repeat(u"-----BEGIN PRIVATE KEY-----\n")},
      {"parentheses", repeat(u"(")},
      {"dotted-at-end", repeat(u"a.") + u"@x"},
      {"dotted-host-suffix", repeat(u"a.") + u"devx"},
  };
}

std::u16string randomFragmentText(std::uint32_t seed, std::size_t fragments) {
  static const std::vector<std::u16string> kPieces = {
      u"a",           u".",           u"@",
      u"-",           u"_",           u" ",
      u"\n",          u"\u3000",      u"：",
      u":",           u"=",           u"?",
      u"&",           u"#",           u"1",
      u"86",          u"138",         u"12345678",
      u"0000",        u"4111",        u"X",
      u"x",           u"Z",           u"eyJ",
      u"sk-",         u"proj-",       u"Bearer ",
      u"Basic ",      u"token",       u"pwd",
      u"key",         u"https://",    u"http://h.io/p?",
      u"session_id=", u"微信",        u"企业",
      u"QQ",          u"卡号",        u"地址",
      u"北京市",      u"路",          u"号",
      u"姓名",        u"王芳",        u"公司",
      u".internal",   u".dev",        u"localhost",
      u"AKIA",        u"ghp_",        u"xoxb-",
      u"(",           u")",           u"'",
      u"\"",          u"192.168.",    u"10.",
      u"255",         u"-----BEGIN ", u"PRIVATE KEY-----",
      u"-----END ",   u"name: ",      u"Jane ",
      u"Smith",       u"client: ",    u"Acme",
      u"·",           u"postgres://", u"DE89"};
  std::mt19937 rng(seed);
  std::u16string out;
  for (std::size_t i = 0; i < fragments; ++i) out += kPieces[rng() % kPieces.size()];
  return out;
}

}  // namespace qq::test

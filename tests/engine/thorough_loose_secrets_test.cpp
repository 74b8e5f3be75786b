#include <gtest/gtest.h>

#include "detector_hits.h"
#include "engine/scan.h"
#include "engine/thorough/loose_secrets.h"
#include "test_text.h"

namespace qq {
namespace {

using test::Hit;
using test::hitsOf;
using test::u8;

std::vector<Hit> secrets(std::u16string_view text) {
  return hitsOf(text, findLooseSecrets(text));
}

const std::u16string kQuoted = u"quoted-secret";
const std::u16string kGeneric = u"generic-secret";

TEST(ThoroughLooseSecrets, FindsSecretValues) {
  const std::pair<std::u16string, Hit> cases[] = {
      {u"password = \"correct horse battery staple\"", {kQuoted, u"correct horse battery staple"}},
      {u"password=Tr0ub4dor&3xport", {kQuoted, u"Tr0ub4dor&3xport"}},
      {u"db_pass: 'hunter2#42;x'", {kQuoted, u"hunter2#42;x"}},
      {u"PASSWORD=s3cr3t!", {kQuoted, u"s3cr3t!"}},
      {u"密码：abc123456", {kQuoted, u"abc123456"}},
      {u"GITLAB_TOKEN=glpat-x9Yq2LmN8vRt4WzK7bHd", {kGeneric, u"glpat-x9Yq2LmN8vRt4WzK7bHd"}},
      {u"export DB_PASSWORD=Zr8!kq2Lm", {kQuoted, u"Zr8!kq2Lm"}},
      {u"  MYSQL_ROOT_PASSWORD: r00t!Db-77\n", {kQuoted, u"r00t!Db-77"}},
      {u"the vpn password is still Autumn2031! right?", {kQuoted, u"Autumn2031!"}},
      {u"wifi pw is maple7731. see you", {kQuoted, u"maple7731"}},
      {u"Temporary password set to Hello-9Xz3!, change it", {kQuoted, u"Hello-9Xz3!"}},
      {u"跳板机账号 ops，密码 Jump#2031x", {kQuoted, u"Jump#2031x"}},
      {u"处理：已重置，临时密码 Tmp#77120ab，请尽快修改", {kQuoted, u"Tmp#77120ab"}},
      {u"初始密码是 Init!8842q", {kQuoted, u"Init!8842q"}},
      {u"{\"apiKey\": \"q8Fz3LmR0pXt7VbN2sYw\"}", {kGeneric, u"q8Fz3LmR0pXt7VbN2sYw"}},
      {u"api-key: 7f3k9QzL2mXv8RtB", {kGeneric, u"7f3k9QzL2mXv8RtB"}},
      {u"deploy --token a8Kd93LmQz7XvP2w --force", {kGeneric, u"a8Kd93LmQz7XvP2w"}},
      {u"mysql --password=Xk9#mQ2z", {kQuoted, u"Xk9#mQ2z"}},
      {u"  secret: mQ9xZ2LkV7pR4tWn\n", {kGeneric, u"mQ9xZ2LkV7pR4tWn"}},
      {u"\"client_secret\": \"Gx7-Kq2_Lm9vZt4RwP8s\",", {kGeneric, u"Gx7-Kq2_Lm9vZt4RwP8s"}},
      {u"Authorization: token 9f8e7d6c5b4a39281706f5e4d3c2b1a098765432",
       {kGeneric, u"9f8e7d6c5b4a39281706f5e4d3c2b1a098765432"}},
      {u"X-Api-Key: Zq8LmR3xT7vB2nWk", {kGeneric, u"Zq8LmR3xT7vB2nWk"}},
      {u"SECRET_KEY_BASE=4f9a8b7c6d5e4f3a2b1c0d9e8f7a6b5c",
       {kGeneric, u"4f9a8b7c6d5e4f3a2b1c0d9e8f7a6b5c"}},
      {u"signing_secret = \"it was a bright cold day\"", {kQuoted, u"it was a bright cold day"}},
      {u"SLACK_WEBHOOK=https://hooks.chat-service.io/services/T0A1B2/B3C4D5/x9Kq2LmN8vRt4WzK7bHd",
       {kGeneric, u"https://hooks.chat-service.io/services/T0A1B2/B3C4D5/x9Kq2LmN8vRt4WzK7bHd"}},
  };
  for (const auto& [text, hit] : cases) EXPECT_EQ(secrets(text), std::vector<Hit>{hit}) << u8(text);
}

TEST(ThoroughLooseSecrets, LeavesOrdinaryValuesAlone) {
  const std::u16string texts[] = {
      u"password = \"changeme\"",
      u"PASSWORD=${DB_PASSWORD}",
      u"api_key: <your-api-key>",
      u"token: \"***\"",
      u"password: null",
      u"secret: true",
      u"API_KEY=xxxxxxxxxxxxxxxx",
      u"password = request.form['password']",
      u"password = self.password",
      u"password: string;",
      u"pwd=abc",
      u"TOKEN=123e4567-e89b-12d3-a456-426614174000",
      u"auth: 9f8e7d6c5b4a39281706f5e4d3c2b1a098765432",
      u"auth_checksum: 9f8e7d6c5b4a39281706f5e4d3c2b1a0987654329f8e7d6c5b4a39281706f5e4",
      u"token_url: https://auth.example.com/oauth/token",
      u"SECRET_PATH=/etc/app/secrets/prod.json",
      u"token: the-session-token-name",
      u"token: MySessionTokenName",
      u"ACCESS_TOKEN_TTL=3600",
      u"https://example.com/reset?token=a8Kd93LmQz7XvP2w&x=1",
      u"if (password == other) return;",
      u"token_description: \"Used by the nightly deploy job\"",
      u"The token: see the wiki.",
      u"Password: incorrect",
      u"pwd: /home/user/projects",
      u"Run it with the --password option.",
      u"const API_KEY = process.env.API_KEY;",
      u"token = getAccessToken();",
      u"Boarding pass: AB123456",
      u"密码：请联系管理员获取新的",
      u"<input type=\"password\" name=\"password\">",
      u"Your password is incorrect, try again.",
      u"The password is required for login.",
      u"密码 错误",
  };
  for (const auto& text : texts) EXPECT_EQ(secrets(text), std::vector<Hit>{}) << u8(text);
}

TEST(ThoroughLooseSecrets, StopsAtTheEndOfTheValue) {
  EXPECT_EQ(secrets(u"pwd=s3cr3t!x; user=bob"), (std::vector<Hit>{{kQuoted, u"s3cr3t!x"}}));
  EXPECT_EQ(secrets(u"password: \"unterminated\nnext line\""), std::vector<Hit>{});
  EXPECT_EQ(secrets(u"TOKEN=aB3dE6fG9hJ2kL5m TOKEN2=zz"),
            (std::vector<Hit>{{kGeneric, u"aB3dE6fG9hJ2kL5m"}}));
}

std::vector<std::u16string> scannedValues(std::u16string_view text, std::u16string_view type) {
  ScanOptions options;
  options.thorough = true;
  std::vector<std::u16string> out;
  for (const auto& e : scanText(text, Profile::Developer, {}, {}, options))
    if (e.type == type) out.push_back(e.value);
  return out;
}

TEST(ThoroughLooseSecrets, ScanKeepsTheWholeValue) {
  EXPECT_EQ(scannedValues(u"password=Tr0ub4dor&3xport", u"PASSWORD"),
            std::vector<std::u16string>{u"Tr0ub4dor&3xport"});
  EXPECT_EQ(scannedValues(u"password = \"correct horse battery staple\"", u"PASSWORD"),
            std::vector<std::u16string>{u"correct horse battery staple"});
  // A vendor key in a secret variable stays the vendor's hit.
  const std::u16string vendor = u"GITHUB_TOKEN=ghp_abcdefghijklmnopqrstuvwxyz0123456789";
  EXPECT_EQ(scannedValues(vendor, u"API_KEY"),
            std::vector<std::u16string>{u"ghp_abcdefghijklmnopqrstuvwxyz0123456789"});
  EXPECT_EQ(scannedValues(vendor, u"SECRET"), std::vector<std::u16string>{});
}

}  // namespace
}  // namespace qq

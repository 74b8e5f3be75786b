/*
 * Checks what the workspace keeps between runs, and what it does when stored values are damaged or
 * the store refuses to write. A restart is played by destroying one store and workspace and
 * building new ones on the same ini path, often with a plain QSettings in between to plant or
 * inspect raw values. Scans, cleans and unlocking run in the background, so a test waits for
 * busy() to turn false before the next step. Where stat() is available, file and folder
 * permissions are checked too.
 */
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/settings_file_store.h"
#include "fake_platform.h"
#include "storage/key_value_store.h"
#include "storage/memory_store.h"
#include "storage/saved_session.h"
#include "storage/settings_store.h"
#include "ui/workspace.h"

namespace qq::test {
namespace {

// One-hour durations keep anything timed by them from coming due during a test, so writes and
// toasts come from the calls the test makes.
constexpr Workspace::Options kSlowTimers{std::chrono::hours(1), std::chrono::hours(1)};

class PersistenceTest : public ::testing::Test {
 protected:
  QString iniPath() const { return folder_.filePath(QStringLiteral("QuietQuill.ini")); }

  // Each test gets its own fixture and so its own folder, which is removed with it; no ini file
  // carries over from one test to another.
  QTemporaryDir folder_;
  FakePlatform platform_;
};

TEST_F(PersistenceTest, StoredValuesComeBackExactlyAsWritten) {
  // The values hold characters that have a meaning in an ini file or need escaping there: quotes,
  // backslashes, commas, line breaks, section brackets. The empty string must come back as a
  // stored value, distinct from an absent key.
  const std::string values[] = {
      R"({"a":"x, y","b":"quote \" and \\ backslash","c":"中文 🔐","d":[1,2]})",
      "line one\nline two\ttab", "", "=;#[section]"};
  for (const std::string& value : values) {
    SettingsFileStore writer(iniPath());
    ASSERT_TRUE(writer.set(kSettingsKey, value));
    // A second store on the same path does the reading, so the check does not lean on anything
    // held in the writer object.
    SettingsFileStore reader(iniPath());
    EXPECT_EQ(reader.get(kSettingsKey), value);
  }
  SettingsFileStore store(iniPath());
  EXPECT_TRUE(store.remove(kSettingsKey));
  EXPECT_FALSE(SettingsFileStore(iniPath()).get(kSettingsKey));
}

TEST_F(PersistenceTest, LanguageRulesSettingsAndTheSavedSessionSurviveARestart) {
  {
    SettingsFileStore store(iniPath());
    Workspace ws(store, platform_, kSlowTimers);
    EXPECT_EQ(ws.window().language(), Language::En);
    ws.setLanguage(Language::Zh);
    // The edit starts from the current draft, so fields the test does not name keep the values the
    // workspace gave them.
    CustomRule rule = ws.rules().draft();
    rule.name = u"Client";
    rule.pattern = u"Northwind";
    ws.setDraft(rule);
    ws.saveDraftRule();
    ws.changeSetting(SettingField::SaveHistory, true);
    ws.changeSetting(SettingField::AutoClearMapping, false);
    ws.changePassphrase(u"secret");
    ws.editSource(u"Northwind pays jane@example.com");
    // The scan has to finish before cleanAndCopy() is called, hence a wait after each of the two.
    ws.runScan(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ws.busy(); }, 20000));
    ws.cleanAndCopy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ws.busy(); }, 20000));
    ASSERT_EQ(ws.window().toast(), u"Cleaned, copied, and saved");
    // Ends the first run while its store is still alive; the workspace is destroyed before the
    // store, in reverse order of declaration.
    ws.unload();
  }
  // The file holds the same keys and values as any other store of QuietQuill.
  QSettings raw(iniPath(), QSettings::IniFormat);
  EXPECT_EQ(raw.value(QStringLiteral("quietquill.language")).toString(), QStringLiteral("zh"));
  // The whole string is compared, so the key order and the two settings left alone count as much
  // as the two that were changed.
  EXPECT_EQ(raw.value(QStringLiteral("quietquill.settings")).toString(),
            QStringLiteral(R"({"readablePlaceholders":true,"saveHistory":true,)"
                           R"("autoClearMapping":false,"localOnlyMode":true})"));

  SettingsFileStore store(iniPath());
  Workspace ws(store, platform_, kSlowTimers);
  EXPECT_EQ(ws.window().language(), Language::Zh);
  EXPECT_EQ(ws.window().documentLanguage(), u"zh-CN");
  ASSERT_EQ(ws.rules().list().size(), 1u);
  EXPECT_EQ(ws.rules().list()[0].pattern, u"Northwind");
  EXPECT_TRUE(ws.privacy().settings().saveHistory);
  EXPECT_TRUE(ws.privacy().savedSessionAvailable());
  // The passphrase does not survive the restart. It has to be given again before
  // unlockSavedMapping() can open the session.
  EXPECT_TRUE(ws.privacy().passphrase().empty());
  ws.changePassphrase(u"secret");
  ws.unlockSavedMapping();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ws.busy(); }, 20000));
  EXPECT_EQ(ws.window().toast(), u"Saved mapping unlocked");
  EXPECT_EQ(ws.cleaning().cleanedText(), u"[CUSTOM_1] pays [EMAIL_1]");
}

TEST_F(PersistenceTest, StartUpRepairsUnreadableValuesAndDropsASessionNobodyKeeps) {
  {
    // The braces matter: QSettings writes its pending changes when it is destroyed, so the planted
    // values are in the file before the store opens it.
    QSettings raw(iniPath(), QSettings::IniFormat);
    // The stored form of Chinese is "zh"; "zh-CN" is not accepted as a near match, so the language
    // falls back to English and "en" is written back.
    raw.setValue(QStringLiteral("quietquill.language"), QStringLiteral("zh-CN"));
    raw.setValue(QStringLiteral("quietquill.settings"), QStringLiteral("{not json"));
    // This is valid JSON of the wrong kind, an object where a list is expected; it is replaced by
    // "[]".
    raw.setValue(QStringLiteral("quietquill.customRules"), QStringLiteral("{\"no\":\"list\"}"));
    raw.setValue(QStringLiteral("quietquill.lastSession"), QStringLiteral("{}"));
  }
  SettingsFileStore store(iniPath());
  Workspace ws(store, platform_, kSlowTimers);
  EXPECT_EQ(ws.window().language(), Language::En);
  EXPECT_EQ(ws.privacy().settings(), Settings{});
  EXPECT_TRUE(ws.rules().list().empty());
  EXPECT_FALSE(ws.privacy().savedSessionAvailable());
  EXPECT_EQ(store.get(kLanguageKey), "en");
  EXPECT_EQ(store.get(kCustomRulesKey), "[]");
  // The key itself must be gone, not merely reported as unavailable by the workspace.
  EXPECT_FALSE(store.get(kLastSessionKey));
}

// A store that refuses writes leaves every choice in force for this session, and each refusal
// is shown instead of the usual outcome.
TEST_F(PersistenceTest, RefusedWritesAreShownAndTheChoicesStayInMemory) {
  struct Case {
    const char* name;
    std::function<void(Workspace&)> act;
    std::u16string_view toast;
    std::function<bool(const Workspace&)> keptInMemory;
  };
  const Case cases[] = {
      {"setting",
       [](Workspace& ws) { ws.changeSetting(SettingField::ReadablePlaceholders, false); },
       u"Settings could not be saved",
       [](const Workspace& ws) { return !ws.privacy().settings().readablePlaceholders; }},
      {"rule",
       [](Workspace& ws) {
         CustomRule rule = ws.rules().draft();
         rule.name = u"Project";
         rule.pattern = u"Bluebird";
         ws.setDraft(rule);
         ws.saveDraftRule();
       },
       u"Rules could not be saved",
       [](const Workspace& ws) { return ws.rules().list().size() == 1; }},
      {"saved mapping", [](Workspace& ws) { ws.clearSavedMapping(); },
       u"Saved mapping could not be cleared",
       [](const Workspace& ws) { return ws.privacy().savedSessionAvailable(); }},
      {"session", [](Workspace& ws) { ws.clearSession(); }, u"Saved mapping could not be cleared",
       [](const Workspace& ws) { return ws.scan().sourceText().empty(); }},
  };
  for (const Case& c : cases) {
    // Each case starts from a new store and workspace, so a choice kept by one case cannot satisfy
    // the check of the next.
    MemoryStore store;
    Settings kept;
    kept.saveHistory = true;
    ASSERT_TRUE(saveSettings(store, StoredSettings{kept, Json::object()}).ok());
    // The workspace only has to find a saved session here, not open it, so any text will do.
    ASSERT_TRUE(store.set(kLastSessionKey, "sealed"));
    // Refusal starts after the settings and session are planted, since those two writes must
    // succeed, and before the workspace is built.
    store.setRefuseWrites(true);
    Workspace ws(store, platform_, kSlowTimers);
    // Start-up writes the settings back in their own form: that is refused too.
    EXPECT_EQ(ws.window().toast(), u"Settings could not be saved") << c.name;
    // Gives the "session" case a source text to clear: it must be emptied even though the saved
    // mapping cannot be removed.
    ws.editSource(u"Project Bluebird");
    c.act(ws);
    EXPECT_EQ(ws.window().toast(), c.toast) << c.name;
    EXPECT_TRUE(c.keptInMemory(ws)) << c.name;
  }
}

TEST_F(PersistenceTest, AnUnreadableStoredValueIsKeptAsideAndTheStartSaysSoOnce) {
  const struct {
    const char* name;
    // The first value is valid JSON in form but nested far too deep to be read as settings; the
    // second does not parse and holds control characters and ini syntax.
    std::string value;
  } cases[] = {
      {"nested 100,000 deep", std::string(100'000, '[') + std::string(100'000, ']')},
      {"garbage", "\x01\x7f}{ \"saveHistory\": tr\u00fc\n=;#[General]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the copy set aside in the first case would be counted again in the second.
    QFile::remove(iniPath());
    ASSERT_TRUE(SettingsFileStore(iniPath()).set(kSettingsKey, c.value));
    {
      SettingsFileStore store(iniPath());
      Workspace ws(store, platform_, kSlowTimers);
      EXPECT_EQ(ws.privacy().settings(), Settings{});
      EXPECT_EQ(ws.window().toast(),
                u"Some saved settings could not be read and were reset; a copy was kept");
    }
    QSettings raw(iniPath(), QSettings::IniFormat);
    const QStringList aside =
        raw.allKeys().filter(QStringLiteral("quietquill.settings.unreadable-"));
    ASSERT_EQ(aside.size(), 1);
    // The copy must equal the unreadable value exactly, control characters included.
    EXPECT_EQ(raw.value(aside[0]).toString().toStdString(), c.value);

    SettingsFileStore store(iniPath());
    Workspace ws(store, platform_, kSlowTimers);
    // The first start replaced the bad value, so the second has nothing to report and adds no
    // further copy.
    EXPECT_EQ(ws.window().toast(), u"");
    EXPECT_EQ(QSettings(iniPath(), QSettings::IniFormat)
                  .allKeys()
                  .filter(QStringLiteral("quietquill.settings.unreadable-"))
                  .size(),
              1);
  }
}

#if !defined(_WIN32)
// A failed stat() gives 0, which matches none of the expected modes. The mask drops the file type
// bits and keeps the permissions.
mode_t modeOf(const QString& path) {
  struct stat info {};
  return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// The settings file holds the encrypted saved session and the rules: under the usual umask, and
// with a file and folder another program left open to everyone, both end up the owner's alone.
TEST_F(PersistenceTest, TheSettingsFileAndItsFolderAreTheOwnersAlone) {
  // With mask 022 a new folder would usually get 0755 and a new file 0644, so 0700 and 0600 below
  // must come from the store itself.
  const mode_t previousMask = ::umask(022);
  const QString folder = folder_.filePath(QStringLiteral("QuietQuill"));
  const QString ini = QDir(folder).filePath(QStringLiteral("QuietQuill.ini"));
  {
    SettingsFileStore fresh(ini);
    ASSERT_TRUE(fresh.set(kLanguageKey, "en"));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(ini), 0600u);
  }
  ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0755), 0);
  ASSERT_EQ(::chmod(ini.toLocal8Bit().constData(), 0644), 0);
  {
    // Opening the store is enough to tighten both modes; nothing has been written yet.
    SettingsFileStore opened(ini);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(ini), 0600u);
    // Loosened again while the store is open, to show that a write restores the mode as well.
    ASSERT_EQ(::chmod(ini.toLocal8Bit().constData(), 0644), 0);
    ASSERT_TRUE(opened.set(kSettingsKey, "{}"));
    EXPECT_EQ(modeOf(ini), 0600u);
  }
  ::umask(previousMask);
}
#endif

}  // namespace
}  // namespace qq::test

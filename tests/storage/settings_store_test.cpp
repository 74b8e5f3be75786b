/*
 * Checks how settings are read from one stored JSON text and written back to it. Loading lays the
 * stored values over the defaults and collects members it does not know in otherFields. Saving
 * writes four flags first in a fixed order, then further settings that differ from their defaults,
 * then the unknown members. The tests compare the whole text, so a change in order or spacing
 * fails them as much as a wrong value.
 */
#include "storage/settings_store.h"

#include <gtest/gtest.h>

#include "storage/memory_store.h"

namespace qq {
namespace {

// The four flags are written even at their default values, while the other settings are left out
// at theirs, so this is the whole record of untouched settings.
constexpr std::string_view kDefaultsText =
    R"({"readablePlaceholders":true,"saveHistory":false,"autoClearMapping":true,"localOnlyMode":true})";

TEST(SettingsStore, EmptyStorageGivesDefaultsAndStoresThemInOrder) {
  MemoryStore store;
  const StoredSettings loaded = loadSettings(store);
  EXPECT_EQ(loaded.settings, Settings{});
  EXPECT_TRUE(saveSettings(store, loaded).ok());
  EXPECT_EQ(store.get(kSettingsKey), kDefaultsText);
}

// Covers text that does not parse and text that parses to something other than an object. Both
// give plain defaults without unknown members, and loadSettings has no error to return, so callers
// cannot tell them from an empty store.
TEST(SettingsStore, UnreadableValuesFallBackToDefaults) {
  for (const char* stored :
       {"", "not json", "{\"saveHistory\":", "null", "5", "\"text\"", "[true]"}) {
    MemoryStore store;
    ASSERT_TRUE(store.set(kSettingsKey, stored));
    const StoredSettings loaded = loadSettings(store);
    EXPECT_EQ(loaded, StoredSettings{}) << stored;
  }
}

TEST(SettingsStore, StoredFlagsOverrideDefaultsOneByOne) {
  MemoryStore store;
  ASSERT_TRUE(store.set(kSettingsKey, R"({"saveHistory":true})"));
  Settings expected;
  expected.saveHistory = true;
  EXPECT_EQ(loadSettings(store).settings, expected);

  ASSERT_TRUE(store.set(
      kSettingsKey, R"({"localOnlyMode":0,"readablePlaceholders":null,"autoClearMapping":"yes"})"));
  // Flags go by truthiness, not by type: 0 and null switch off two flags that are on by default,
  // so null is not the same as missing, and the text "yes" leaves autoClearMapping on. saveHistory
  // is back at its default because the new record lacks it.
  expected = Settings{};
  expected.localOnlyMode = false;
  expected.readablePlaceholders = false;
  EXPECT_EQ(loadSettings(store).settings, expected);
}

// Known flags leave their old places, so saveHistory moves from behind theme to the front. Unknown
// members keep the order they were read in, also inside nested, where b stays before a.
TEST(SettingsStore, UnknownFieldsSurviveALoadSaveCycleAfterTheFourFlags) {
  MemoryStore store;
  ASSERT_TRUE(store.set(
      kSettingsKey,
      R"({"theme":"dark","saveHistory":true,"nested":{"b":[1,"x",null],"a":false},"localOnlyMode":false})"));
  StoredSettings loaded = loadSettings(store);
  loaded.settings.autoClearMapping = false;
  EXPECT_TRUE(saveSettings(store, loaded).ok());
  EXPECT_EQ(store.get(kSettingsKey),
            R"({"readablePlaceholders":true,"saveHistory":true,"autoClearMapping":false,)"
            R"("localOnlyMode":false,"theme":"dark","nested":{"b":[1,"x",null],"a":false}})");
}

// Thorough detection is written only while on, so the record of a user who never turned it on
// stays exactly as before; any truthy stored value turns it on.
TEST(SettingsStore, ThoroughDetectionIsStoredOnlyWhileOn) {
  MemoryStore store;
  ASSERT_TRUE(store.set(kSettingsKey, R"({"theme":"dark","thoroughDetection":1})"));
  StoredSettings loaded = loadSettings(store);
  EXPECT_TRUE(loaded.settings.thoroughDetection);
  // If the member stayed among the unknown fields as well, saving would carry the old value along
  // and switching it off would not last.
  EXPECT_FALSE(loaded.otherFields.contains("thoroughDetection"));
  ASSERT_TRUE(saveSettings(store, loaded).ok());
  EXPECT_EQ(store.get(kSettingsKey),
            R"({"readablePlaceholders":true,"saveHistory":false,"autoClearMapping":true,)"
            R"("localOnlyMode":true,"thoroughDetection":true,"theme":"dark"})");
  loaded.settings.thoroughDetection = false;
  ASSERT_TRUE(saveSettings(store, loaded).ok());
  EXPECT_EQ(store.get(kSettingsKey),
            R"({"readablePlaceholders":true,"saveHistory":false,"autoClearMapping":true,)"
            R"("localOnlyMode":true,"theme":"dark"})");
}

// Restoring altered placeholders is on by default, so only its off state is written.
TEST(SettingsStore, AlteredPlaceholderRestoreIsStoredOnlyWhileOff) {
  MemoryStore store;
  // A missing member must mean on, which is why the off state has to be written: without it the
  // next load would turn the setting on again.
  EXPECT_TRUE(loadSettings(store).settings.restoreAlteredPlaceholders);
  ASSERT_TRUE(store.set(kSettingsKey, R"({"restoreAlteredPlaceholders":false,"theme":"dark"})"));
  StoredSettings loaded = loadSettings(store);
  EXPECT_FALSE(loaded.settings.restoreAlteredPlaceholders);
  ASSERT_TRUE(saveSettings(store, loaded).ok());
  EXPECT_EQ(store.get(kSettingsKey),
            R"({"readablePlaceholders":true,"saveHistory":false,"autoClearMapping":true,)"
            R"("localOnlyMode":true,"restoreAlteredPlaceholders":false,"theme":"dark"})");
  // Back at the default, the member disappears from the record even though it was in the text that
  // was loaded.
  loaded.settings.restoreAlteredPlaceholders = true;
  ASSERT_TRUE(saveSettings(store, loaded).ok());
  EXPECT_EQ(store.get(kSettingsKey),
            R"({"readablePlaceholders":true,"saveHistory":false,"autoClearMapping":true,)"
            R"("localOnlyMode":true,"theme":"dark"})");
}

// Records written before the delay existed, and values that are not one of the choices, read
// as the default; a chosen value is written in seconds and read back.
TEST(SettingsStore, ClearCopiedOriginalsDelayReadsOnlyItsChoices) {
  using std::chrono::seconds;
  const struct {
    const char* stored;
    seconds read;
  } cases[] = {
      {R"({"saveHistory":true})", seconds(30)},
      {R"({"clearCopiedOriginalsAfter":0})", seconds(0)},
      {R"({"clearCopiedOriginalsAfter":10})", seconds(10)},
      {R"({"clearCopiedOriginalsAfter":120})", seconds(120)},
      {R"({"clearCopiedOriginalsAfter":45})", seconds(30)},
      {R"({"clearCopiedOriginalsAfter":-10})", seconds(30)},
      {R"({"clearCopiedOriginalsAfter":"60"})", seconds(30)},
      {R"({"clearCopiedOriginalsAfter":60.5})", seconds(30)},
      {R"({"clearCopiedOriginalsAfter":null})", seconds(30)},
  };
  // Nothing is rounded or converted to a nearby choice: 45, -10, 60.5 and the text "60" each give
  // the default of 30 seconds. A stored 0 is a choice and must not be taken for a missing value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    MemoryStore store;
    ASSERT_TRUE(store.set(kSettingsKey, c.stored));
    const StoredSettings loaded = loadSettings(store);
    EXPECT_EQ(loaded.settings.clearCopiedOriginalsAfter, c.read);
    // A value read as the default is not kept as an unknown field.
    EXPECT_FALSE(loaded.otherFields.contains("clearCopiedOriginalsAfter"));
  }

  MemoryStore store;
  StoredSettings stored;
  // Zero differs from the default of 30, so it has to be written out; leaving it out as if it were
  // unset would bring back 30 on the next load.
  stored.settings.clearCopiedOriginalsAfter = seconds(0);
  ASSERT_TRUE(saveSettings(store, stored).ok());
  EXPECT_EQ(store.get(kSettingsKey),
            R"({"readablePlaceholders":true,"saveHistory":false,"autoClearMapping":true,)"
            R"("localOnlyMode":true,"clearCopiedOriginalsAfter":0})");
  EXPECT_EQ(loadSettings(store), stored);
  // At the default the member is left out again, and the record is the same as that of untouched
  // settings.
  stored.settings.clearCopiedOriginalsAfter = seconds(30);
  ASSERT_TRUE(saveSettings(store, stored).ok());
  EXPECT_EQ(store.get(kSettingsKey), kDefaultsText);
}

TEST(SettingsStore, RefusedWriteIsReportedAndKeepsThePreviousValue) {
  MemoryStore store;
  StoredSettings settings;
  ASSERT_TRUE(saveSettings(store, settings).ok());
  // Set after the first save, so there is an accepted value in the store for the refused write to
  // leave alone.
  store.setRefuseWrites(true);
  settings.settings.saveHistory = true;
  const Status refused = saveSettings(store, settings);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), (Error{ErrorKind::Refused, u"The settings could not be stored"}));
  EXPECT_EQ(store.get(kSettingsKey), kDefaultsText);
  // A refused save does not undo the caller's change, so the settings in memory and the stored
  // record differ until a later save succeeds.
  EXPECT_TRUE(settings.settings.saveHistory);
}

}  // namespace
}  // namespace qq

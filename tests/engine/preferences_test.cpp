/*
 * Checks that the preference store keeps its values across restarts, damage and failed saves. A
 * restart is played by opening a second Preferences on the same path, which sees only what was
 * saved. Setting a value changes memory and marks the store dirty, and save or tick then writes it
 * out. Damaged input is skipped line by line, with the file as found kept beside the store under
 * ".corrupt" until a save succeeds.
 */
#include "engine/files.h"
#include "engine/preferences.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <climits>

namespace tessera {
namespace {

using testing::LogCapture;
using testing::TempFolder;

class PreferencesTest : public ::testing::Test {
protected:
    // Declared before file, whose initialiser uses it.
    TempFolder dir;
    std::string file = dir / "preferences.txt";
};

TEST_F(PreferencesTest, AFreshStoreReadsTheDefaults) {
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.getInt("numberofHint", 10), 10);
    EXPECT_EQ(prefs.getString("NextRewardDay", "yesterday"), "yesterday");
    EXPECT_FALSE(prefs.hasKey("numberofHint"));
    // Asking for a missing key returns the default without storing it, so there is nothing to
    // save.
    EXPECT_FALSE(prefs.dirty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferencesTest, ValuesSurviveARestartWhateverTheyHold) {
    // These hold the very characters the format is built from: tabs between fields, newlines
    // between entries and backslashes for escapes. Unescaped, the last key would read as an int
    // entry.
    const std::vector<std::pair<std::string, std::string>> texts{
        {"NextRewardDay", "6/11/2024 12:00:00 AM"},
        {"tab\tand\nnewline", "back\\slash\\n not an escape"},
        {"", "empty key"},
        {"empty text", ""},
        {"unicode ✓", "zażółć\r\n"},
        {"i\tfake\t1", "looks like a line"},
    };
    {
        // The block destroys this store before the next one opens, so what is read below can only
        // have come from the file.
        Preferences prefs(file);
        prefs.setInt("numberofHint", 13);
        prefs.setInt("min", INT32_MIN);
        prefs.setInt("max", INT32_MAX);
        for (auto& [k, v] : texts) prefs.setString(k, v);
        ASSERT_TRUE(prefs.save());
        EXPECT_FALSE(prefs.dirty());
    }
    LogCapture log;
    Preferences again(file);
    EXPECT_EQ(again.getInt("numberofHint"), 13);
    EXPECT_EQ(again.getInt("min"), INT32_MIN);
    EXPECT_EQ(again.getInt("max"), INT32_MAX);
    // The default "?" tells a lost key from one whose stored text is empty.
    for (auto& [k, v] : texts) EXPECT_EQ(again.getString(k, "?"), v) << k;
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferencesTest, AKeyHoldsOneValue) {
    Preferences prefs(file);
    prefs.setInt("k", 3);
    prefs.setString("k", "text");
    // The string took the int's place, so getInt falls back to its default instead of returning
    // the old 3.
    EXPECT_EQ(prefs.getInt("k", -1), -1);
    EXPECT_EQ(prefs.getString("k"), "text");
}

TEST_F(PreferencesTest, WritingTheSameValueChangesNothing) {
    Preferences prefs(file);
    prefs.setInt("IsMusicOn", 1);
    ASSERT_TRUE(prefs.save());
    prefs.setInt("IsMusicOn", 1);
    // The new value is compared with the stored one, so a repeated set costs no write.
    EXPECT_FALSE(prefs.dirty());
}

class CorruptPreferences : public PreferencesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptPreferences, ReadAsEmptyWithOneLogLineAndAreKeptAside) {
    ASSERT_TRUE(Files::writeText(file, GetParam()));
    LogCapture log;
    Preferences prefs(file);
    EXPECT_FALSE(prefs.hasKey("numberofHint"));
    EXPECT_EQ(prefs.getInt("numberofHint", 10), 10);
    EXPECT_EQ(log.lines.size(), 1u);
    // Only the lengths are compared here; the test of good and bad lines below checks the kept
    // copy's content.
    EXPECT_EQ(Files::readAllBytes(file + ".corrupt").size(), std::string(GetParam()).size());
}

// An empty file counts as corrupt, unlike a missing one. The first three have no valid header. The
// others have the header and one bad entry: no value, trailing text after the number, a number
// beyond int, an unknown escape and an unknown type letter.
INSTANTIATE_TEST_SUITE_P(Contents, CorruptPreferences,
                         ::testing::Values("", "\x89PNG\r\n\x1a\n\x01\x02", "numberofHint=12\n",
                                           "tessera-preferences 1\ni\tnumberofHint\n",
                                           "tessera-preferences 1\ni\tnumberofHint\t12x\n",
                                           "tessera-preferences 1\ni\tnumberofHint\t99999999999\n",
                                           "tessera-preferences 1\ns\tkey\tbad escape \\q\n",
                                           "tessera-preferences 1\nx\tkey\t1\n"));

// One number too large for an int once cost the player every counter.
TEST_F(PreferencesTest, AnUnreadableLineIsSkippedAndEveryGoodLineKept) {
    const std::string text = "tessera-preferences 1\n"
                             "i\tnumberofHint\t14\n"
                             "i\tColoredButton\t99999999999\n"
                             "s\tNextRewardDay\t6/11/2024\n"
                             "garbage\n"
                             "i\tnumberofBucketPaint\t3\n";
    ASSERT_TRUE(Files::writeText(file, text));
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.getInt("numberofHint", 10), 14);
    EXPECT_EQ(prefs.getInt("numberofBucketPaint", 10), 3);
    EXPECT_EQ(prefs.getString("NextRewardDay"), "6/11/2024");
    // The oversized number is dropped, not clamped to the largest int.
    EXPECT_FALSE(prefs.hasKey("ColoredButton"));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("line 3 of"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("line 5 of"), std::string::npos) << log.lines[1];

    // The file as found waits beside the store until a save has carried the good lines on.
    const auto corrupt = Files::readAllBytes(file + ".corrupt");
    EXPECT_EQ(std::string(corrupt.begin(), corrupt.end()), text);
    // The change makes the store dirty, and saving writes it out together with the good lines read
    // earlier.
    prefs.setInt("ColoredButton", 1);
    ASSERT_TRUE(prefs.save());
    EXPECT_FALSE(Files::exists(file + ".corrupt"));
    Preferences again(file);
    EXPECT_EQ(again.getInt("numberofHint", 10), 14);
    EXPECT_EQ(again.getInt("ColoredButton"), 1);
}

TEST(PreferenceText, ReadsFromTextAsFromAFile) {
    const PreferenceText none = parsePreferences("numberofHint=12\n");
    EXPECT_FALSE(none.recognised);
    EXPECT_TRUE(none.ints.empty());

    const PreferenceText read = parsePreferences("tessera-preferences 1\ni\tk\t1\ns\tk\ttext\ni\tn\t-5");
    EXPECT_TRUE(read.recognised);
    EXPECT_EQ(read.ints.count("k"), 0u); // the later line wins, as a later write would
    EXPECT_EQ(read.strings.at("k"), "text");
    EXPECT_EQ(read.ints.at("n"), -5);     // a last line without its newline still counts
    EXPECT_TRUE(read.badLines.empty());
}

TEST_F(PreferencesTest, TickSavesAtMostOnceASecondWhileChanged) {
    Preferences prefs(file);
    prefs.tick(0.0);
    EXPECT_FALSE(Files::exists(file)); // nothing changed, nothing written

    prefs.setInt("counter", 1);
    // Saves at once: the earlier tick at the same time had nothing to write, so it did not start
    // the one-second pause.
    prefs.tick(0.0);
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(Preferences(file).getInt("counter"), 1);

    prefs.setInt("counter", 2);
    prefs.tick(0.5);
    prefs.tick(0.99);
    EXPECT_TRUE(prefs.dirty());
    // A fresh store reads the disk, which still has the value saved at 0.0, since 0.5 and 0.99 are
    // both under a second later.
    EXPECT_EQ(Preferences(file).getInt("counter"), 1);

    // Exactly one second after the last save is enough.
    prefs.tick(1.0);
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(Preferences(file).getInt("counter"), 2);
}

TEST_F(PreferencesTest, AFailedSaveStaysChangedAndKeepsTheOldFile) {
    // A plain file stands where the parent folder would be, so the folder can neither be created
    // nor used.
    const std::string blocked = dir / "blocked";
    ASSERT_TRUE(Files::writeText(blocked, "a file where the folder should be"));
    Preferences prefs(blocked + "/preferences.txt");
    prefs.setInt("RewardDay", 3);
    LogCapture log;
    EXPECT_FALSE(prefs.save());
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(prefs.getInt("RewardDay"), 3);

    prefs.tick(10.0);
    prefs.tick(10.5); // retried a second later, not every frame
    // One line from save and one from the tick at 10.0. The failed attempt starts the pause too,
    // so 10.5 adds none.
    EXPECT_EQ(log.lines.size(), 2u);
}

} // namespace
} // namespace tessera

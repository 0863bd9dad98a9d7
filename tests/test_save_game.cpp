// test_save_game.cpp -- the save file: its parser and writer, a kill while saving, the files of a
// player's game, and the saves the real game makes at a clear and a game over and continues from.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/end_sequence.h"
#include "app/game_state.h"
#include "app/player_game.h"
#include "app/save_game.h"
#include "headless_game.h"
#include "player_data.h"
#include "player/player_graphics.h"
#include "test_folder.h"
#include "text_files.h"
#include "weapons/weapon_names.h"
#include "weapons/weapon_system.h"

namespace {

// A player's game with its data folder in a fresh test folder.
class PlayerSaves : public ::testing::Test {
protected:
    std::string savePath() const { return data.file("save"); }
    // The sevenarms folder is made here because the game has not yet had a reason to make it. The
    // result of mkdir is ignored, so a test may call this several times: from the second call on
    // the folder exists and only the text changes.
    void writeSave(const std::string& text) {
        mkdir((dir / "sevenarms").c_str(), 0755);
        writeText(savePath(), text);
    }
    bool exists(const std::string& path) const { return access(path.c_str(), F_OK) == 0; }

    PlayerDataFolder data{"saves"};
    // Refers into data, so data must stay declared above it: members are initialised in the order
    // they are declared.
    const TestFolder& dir = data.folder;
};

// Passes the length along with the bytes, so a text with a zero byte inside reaches the parser
// whole.
SaveParse parse(const std::string& text, SaveGame& g) {
    return saveParse(text.data(), text.size(), g);
}

// Each weapon has a level of its own, 1 to 7, so a level that lands in another weapon's slot shows
// up as a wrong number.
const char* const kGood =
    "version = 1\n"
    "band = 3\n"
    "weapon = bow\n"
    "points = 12\n"
    "level.knife = 1\nlevel.lance = 2\nlevel.sword = 3\nlevel.bomb = 4\n"
    "level.reflector = 5\nlevel.bow = 6\nlevel.secret = 7\n";

struct ParseCase {
    const char* what;
    std::string text;
    SaveParse expected;
    // Compared only for a row that expects Read. The test checks two of the levels, bow and knife,
    // as samples of the level lines.
    int band, weapon, points, bowLevel, knifeLevel;  // when Read
};

// GoogleTest finds this by argument lookup and names a failing row with it; without it the report
// would show the struct as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

// The zeros fill the fields that hold a read save's values. They are never compared, since the
// test returns right after the refusal is checked.
ParseCase Refused(const char* what, const std::string& text, SaveParse why) {
    return ParseCase{what, text, why, 0, 0, 0, 0, 0};
}

class SaveParser : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SaveParser, ReadsWhatASaveSaysAndRefusesTheRest) {
    const ParseCase& c = GetParam();
    SaveGame g;
    // No row expects band -7, so a parser that wrote into the record before it had accepted the
    // whole file would be caught by the check below.
    g.band = -7;
    ASSERT_EQ(parse(c.text, g), c.expected);
    if (c.expected != SaveParse::Read) {
        EXPECT_EQ(g.band, -7) << "a refused file leaves the record as it was";
        return;
    }
    EXPECT_EQ(g.band, c.band);
    EXPECT_EQ(g.weapon, c.weapon);
    EXPECT_EQ(g.points, c.points);
    EXPECT_EQ(g.levels[proficiencySlot(Bow)], c.bowLevel);
    EXPECT_EQ(g.levels[proficiencySlot(Knife)], c.knifeLevel);
}

// The least a save may hold: version, band, weapon and points, without any level. Rows add one
// line to it, so that line alone decides between Read and Damaged.
const std::string kHead = "version = 1\nband = 2\nweapon = sword\npoints = 0\n";

// Some rows depend on details. The repeated band line holds a valid 3, so the repeat itself is
// what is refused. The newer version comes with a band and a weapon that version 1 refuses, so the
// answer Newer may not depend on the later lines. The junk row gives its length, 24, as 20 bytes
// of text and 4 of junk; without it the string would end before the zero byte. The row with
// carriage returns also ends without a line break.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveParser,
    ::testing::Values(
        ParseCase{"good", kGood, SaveParse::Read, 3, Bow, 12, 6, 1},
        ParseCase{"missing levels are 0", kHead, SaveParse::Read, 2, Sword, 0, 0, 0},
        ParseCase{"unknown lines are ignored",
                  kHead + "colour = blue\nlevel.heart = 3\nlevel.axe = 2\n# note\n\n",
                  SaveParse::Read, 2, Sword, 0, 0, 0},
        ParseCase{"blanks and carriage returns",
                  "  version=1\r\n\tband =  4 \r\nweapon= secret\r\npoints =19\r\nlevel.bow = 9",
                  SaveParse::Read, 4, Secret, 19, 9, 0},
        Refused("bad band", "version = 1\nband = 6\nweapon = knife\npoints = 0\n",
                SaveParse::Damaged),
        Refused("the tutorial band", "version = 1\nband = 0\nweapon = knife\npoints = 0\n",
                SaveParse::Damaged),
        Refused("band not a number", "version = 1\nband = two\nweapon = knife\npoints = 0\n",
                SaveParse::Damaged),
        Refused("bad weapon", "version = 1\nband = 2\nweapon = axe\npoints = 0\n",
                SaveParse::Damaged),
        Refused("the heart is never held", "version = 1\nband = 2\nweapon = heart\npoints = 0\n",
                SaveParse::Damaged),
        Refused("a level out of range", kHead + "level.bow = 100\n", SaveParse::Damaged),
        Refused("negative points", "version = 1\nband = 2\nweapon = bow\npoints = -1\n",
                SaveParse::Damaged),
        Refused("a repeated line", kHead + "band = 3\n", SaveParse::Damaged),
        Refused("no weapon", "version = 1\nband = 2\npoints = 0\n", SaveParse::Damaged),
        Refused("newer version", "version = 2\nband = 9\nweapon = ray gun\n", SaveParse::Newer),
        Refused("version not first", "band = 2\nversion = 1\nweapon = bow\npoints = 0\n",
                SaveParse::Damaged),
        Refused("version 0", "version = 0\nband = 2\nweapon = bow\npoints = 0\n",
                SaveParse::Damaged),
        Refused("empty", "", SaveParse::Damaged),
        Refused("a line without a value", kHead + "band\n", SaveParse::Damaged),
        Refused("junk bytes", std::string("version = 1\nband = 2\0\x01\xff\x7f", 24),
                SaveParse::Damaged),
        Refused("cut short by a full disk", "version = 1\nband = 2\nwea", SaveParse::Damaged)));

// What the writer writes reads back to the same record, for every kind that can be in hand.
TEST(SaveFormat, WritesWhatTheParserReadsBack) {
    for (int kind = Knife; kind <= Secret; ++kind) {
        SaveGame g;
        // Stays within 1 to 5, below the 6 that both parser and writer refuse. The bow, kind 6,
        // gets band 2 and points 18.
        g.band = 1 + kind % 5;
        g.weapon = kind;
        g.points = kind * 3;
        // Neighbouring slots differ by 7, so swapped slots are noticed, and the remainder keeps
        // each level below the refused 100. For kind 6, slot 0 holds 6 and slot 1 holds 13.
        for (int s = 0; s < kSaveLevelSlots; ++s) g.levels[s] = (s * 7 + kind) % 100;
        char text[kSaveFileMax];
        const int n = saveFormat(g, text, sizeof text);
        if (kind == Heart) {
            EXPECT_EQ(n, -1) << "the heart is never saved in hand";
            continue;
        }
        ASSERT_GT(n, 0);
        // The parser refuses a save whose first line is not the version, so the writer has to
        // begin with these 12 characters.
        EXPECT_EQ(std::string(text, 12), "version = 1\n");
        SaveGame back;
        ASSERT_EQ(saveParse(text, (size_t)n, back), SaveParse::Read) << text;
        EXPECT_EQ(back.band, g.band);
        EXPECT_EQ(back.weapon, g.weapon);
        EXPECT_EQ(back.points, g.points);
        for (int s = 0; s < kSaveLevelSlots; ++s) EXPECT_EQ(back.levels[s], g.levels[s]) << s;
    }
    // A round trip cannot show a slot mistake that writer and parser share, so the slots in the
    // name table are compared with proficiencySlot directly.
    for (int k = Knife; k <= Secret; ++k)
        EXPECT_EQ(kWeaponNames[k].slot, proficiencySlot(k)) << kWeaponNames[k].name;
    SaveGame tooFar;
    tooFar.band = 6;
    char text[kSaveFileMax];
    EXPECT_EQ(saveFormat(tooFar, text, sizeof text), -1);
    // The version line alone takes 12 of the 20 bytes, which leaves too little for the other
    // lines. The writer has to report that with -1 rather than hand back a save cut short.
    EXPECT_EQ(saveFormat(SaveGame(), text, 20), -1) << "a buffer too small";
}

// A child saves over and over and is killed at random instants; the file is always a whole save.
TEST_F(PlayerSaves, AKillWhileSavingAlwaysLeavesAWholeFile) {
    // A fixed seed gives the same list of delays in each run. Where in a save the kill falls still
    // depends on the machine's timing.
    std::mt19937 random(20270102);
    int whole = 0;
    for (int round = 0; round < 40; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SaveGame g;
            // The loop has no end of its own: the child leaves it by the kill or by a save that
            // fails. The band stays within 1 to 4 because storing kSaveLastBand would remove the
            // file. Weapon names and numbers vary in length, so a shorter save written over a
            // longer one in place would leave a tail behind.
            for (int i = 0;; ++i) {
                g.band = 1 + i % 4;
                g.weapon = i % 2 ? Bow : Knife;
                g.points = i % 20;
                g.levels[i % kSaveLevelSlots] = i % 100;
                // _exit skips the exit handlers and buffered output that the child copied from the
                // test program at the fork. The parent sees a normal exit with status 3 and fails
                // the check on WIFSIGNALED.
                if (!storeSave(g)) _exit(3);
            }
        }
        // Waits between 500 and 20499 microseconds, so the kills fall at many different points of
        // a save.
        usleep(500 + random() % 20000);
        kill(pid, SIGKILL);
        int status = 0;
        // The file is read only once the child is gone, so no save can be under way during the
        // check. The wait also keeps 40 dead children from piling up.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving by itself: " << status;
        const std::string text = readText(savePath());
        // Possible only until some round has completed a save; from then on the file of the
        // earlier rounds is there when a child starts, and a missing file would mean it was lost.
        if (text.empty() && !exists(savePath())) continue;  // killed before its first save
        SaveGame g;
        ASSERT_EQ(parse(text, g), SaveParse::Read) << "round " << round << ":\n" << text;
        // The parser takes missing levels as 0, so a save cut off after a complete line could
        // still read. Looking for the last line rules that out.
        ASSERT_NE(text.find("\nlevel.secret = "), std::string::npos) << "the last line is there";
        ++whole;
    }
    // Without this the test would pass even if each child were killed before it had written
    // anything.
    EXPECT_GT(whole, 0) << "no save was made before any kill";
}

// A damaged save is set aside and the game starts as if there were none; a newer game's save is
// neither read nor replaced; the ending band removes the save; a game that is not a player's
// reads and writes nothing.
TEST_F(PlayerSaves, DamagedNewerEndingAndNotAPlayersGame) {
    SaveGame g;
    // Band 9 is refused as Damaged. The load has to report failure, move the bytes unchanged to
    // the .bad name and say so in a single line on stderr.
    writeSave("version = 1\nband = 9\n");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(loadSave(g));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(exists(savePath()));
    EXPECT_EQ(readText(savePath() + ".bad"), "version = 1\nband = 9\n");
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_NE(said.find("set aside as"), std::string::npos) << said;

    writeSave("version = 7\nband = 3\n");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(loadSave(g));
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
    // An ordinary band would replace the file and the last band would remove it. Both are tried,
    // since a newer game's save must survive either way.
    g.band = 2;
    EXPECT_FALSE(storeSave(g));
    g.band = kSaveLastBand;
    EXPECT_FALSE(storeSave(g));
    EXPECT_EQ(readText(savePath()), "version = 7\nband = 3\n") << "the newer save stays";

    writeSave(kGood);
    ASSERT_TRUE(loadSave(g));
    EXPECT_EQ(g.band, 3);
    EXPECT_TRUE(storeSave(g));
    g.band = kSaveLastBand;
    EXPECT_TRUE(storeSave(g));
    EXPECT_FALSE(exists(savePath())) << "the game is won: no save to continue";
    // Removing a save that is already gone counts as success, so storing the ending band twice
    // does no harm.
    EXPECT_TRUE(storeSave(g)) << "and none to remove";

    writeSave(kGood);
    playerGame = false;
    EXPECT_FALSE(loadSave(g));
    // The record held kSaveLastBand, which removes instead of writing. With band 2 a store would
    // write, so only playerGame can be the cause of the refusal.
    g.band = 2;
    EXPECT_FALSE(storeSave(g));
    saveAtStageClear(2);
    EXPECT_EQ(readText(savePath()), kGood);
}

// The hand-overs save inside the game scene's frame body, which allocates nothing.
TEST_F(PlayerSaves, SavingAndLoadingAllocateNothing) {
    writeSave(kGood);
    SaveGame g;
    // Band 4 differs from the 3 in the file and the 2 of the stage clear. Finding 4 at the end
    // proves that the game-over save really wrote, after the other one.
    endSequence->savedBand = 4;
    // Only the three calls under test may stand between here and the switch-off. The checks and
    // the strings they build can allocate, so the results are kept in locals and looked at
    // afterwards.
    countAllocationsOnThisThread(true);
    resetCountedAllocations();
    const bool loaded = loadSave(g);
    saveAtStageClear(2);
    saveAtGameOver();
    const long counted = countedAllocations();
    countAllocationsOnThisThread(false);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(counted, 0);
    ASSERT_EQ(parse(readText(savePath()), g), SaveParse::Read) << readText(savePath());
    EXPECT_EQ(g.band, 4);
}

// Goes through a real file so that the movie passes the same loader as a recorded one. EXPECT is
// used because ASSERT needs a function that returns void; after a failure the caller still gets a
// Movie.
Movie movieOf(const std::string& text) {
    Movie m;
    std::string error;
    const std::string path = testPath("save-movie.txt");
    writeText(path, text);
    EXPECT_TRUE(loadMovie(path.c_str(), m, error)) << error;
    std::remove(path.c_str());
    return m;
}

Movie movieFile(const char* name) {
    Movie m;
    std::string error;
    const std::string path = std::string(SEVENARMS_TEST_DATA) + "/movies/" + name;
    EXPECT_TRUE(loadMovie(path.c_str(), m, error)) << error;
    return m;
}

// The pointer leads into the caller's trace, so the trace must be kept in a variable for as long
// as the line is used. Null means that no line has the value.
const std::string* firstLineOf(const std::vector<std::string>& trace, const std::string& key,
                               const std::string& value) {
    for (const std::string& l : trace)
        if (field(l, key) == value) return &l;
    return nullptr;
}

// Band 1 cleared through the real frame body: the save holds band 2 and the weapon state of the
// hand-over; only a player's game saves.
TEST_F(PlayerSaves, AClearSavesTheNextBandWithTheWeapons) {
    const Movie m = movieFile("clear_band1.txt");
    playerGame = false;
    headlessTrace(m);
    EXPECT_FALSE(exists(savePath())) << "a game that is not a player's saves nothing";

    // The first run has already played the movie, so the state is reset before the second. The
    // levels are set after the reset and before the run that has to save them.
    ASSERT_TRUE(resetGameState());
    playerGame = true;
    weaponSystem->proficiencyLevels[proficiencySlot(Knife)] = 3;
    weaponSystem->proficiencyLevels[proficiencySlot(Secret)] = 5;
    const std::vector<std::string> trace = headlessTrace(m);
    // The first line of band 2 shows the weapon state at the hand-over. Later lines may have moved
    // on, so they would not do for the comparison with the save.
    const std::string* first = firstLineOf(trace, "band", "2");
    ASSERT_NE(first, nullptr) << "the movie clears band 1";
    SaveGame g;
    ASSERT_EQ(parse(readText(savePath()), g), SaveParse::Read) << readText(savePath());
    EXPECT_EQ(g.band, 2);
    EXPECT_EQ(std::to_string(g.weapon), field(*first, "kind"));
    EXPECT_EQ(std::to_string(g.points), field(*first, "pts"));
    EXPECT_EQ(std::to_string(g.levels[proficiencySlot(g.weapon)]), field(*first, "lvl"));
    EXPECT_EQ(g.levels[proficiencySlot(Knife)], 3);
    EXPECT_EQ(g.levels[proficiencySlot(Secret)], 5);
}

// Death in band 3 with the sword at level 4: the save is band 3 with every level the penalty
// left (the hidden weapon's kept) and no points, what CONTINUE starts from.
TEST_F(PlayerSaves, AGameOverSavesWhatContinueStartsFrom) {
    const Movie m = movieOf("band 3\nweapon 2\nlevel 4\n0014*600\n");
    // Together with the sword at 4 these levels show the penalty's rule: sword 4 to 3, knife 2 to
    // 1 and bow 1 to 0, while the lance stays at 0 and the secret weapon keeps its 5.
    weaponSystem->proficiencyLevels[proficiencySlot(Knife)] = 2;
    weaponSystem->proficiencyLevels[proficiencySlot(Bow)] = 1;
    weaponSystem->proficiencyLevels[proficiencySlot(Secret)] = 5;
    const std::vector<std::string> trace = headlessTrace(m);
    ASSERT_NE(firstLineOf(trace, "scene", "gameover"), nullptr) << "the hero dies";
    SaveGame g;
    ASSERT_EQ(parse(readText(savePath()), g), SaveParse::Read) << readText(savePath());
    EXPECT_EQ(g.band, 3);
    EXPECT_EQ(g.weapon, Sword);
    EXPECT_EQ(g.points, 0);
    EXPECT_EQ(g.levels[proficiencySlot(Sword)], 3);
    EXPECT_EQ(g.levels[proficiencySlot(Knife)], 1);
    EXPECT_EQ(g.levels[proficiencySlot(Bow)], 0);
    EXPECT_EQ(g.levels[proficiencySlot(Secret)], 5);
    EXPECT_EQ(g.levels[proficiencySlot(Lance)], 0);
}

struct TitleCase {
    const char* what;
    bool save;
    const char* keys;   // movie lines after the skip, once the prompt works
    const char* scene;  // the scene after the title
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.what; }

// Takes WithParamInterface rather than TestWithParam, because PlayerSaves is already a
// ::testing::Test and a second such base would make the class ambiguous.
class TitleWithSave : public PlayerSaves, public ::testing::WithParamInterface<TitleCase> {};

// From the title: CONTINUE (chosen first) starts the saved band with the saved weapons, by X or
// by Enter; Down then X is NEW GAME, the tutorial prompt; without a save X starts as ever.
TEST_P(TitleWithSave, TakesTheChoice) {
    const TitleCase& c = GetParam();
    if (c.save) writeSave(kGood);
    const Movie m = movieOf(std::string("2000\n0000*3\n") + c.keys + "\n0000*3\n");
    const std::vector<std::string> trace = headlessTrace(m);
    ASSERT_FALSE(trace.empty());
    const std::string* next = nullptr;
    // Keeps the first line that is not the title's, which shows the state the choice led to before
    // play can change it.
    for (const std::string& l : trace)
        if (field(l, "scene") != "title" && !next) next = &l;
    ASSERT_NE(next, nullptr) << trace.back();
    EXPECT_EQ(field(*next, "scene"), c.scene) << *next;
    // The cases that end at the prompt stop here; the values below come from kGood and hold only
    // when the saved game was continued.
    if (std::strcmp(c.scene, "game")) return;
    EXPECT_EQ(field(*next, "band"), "3");
    EXPECT_EQ(field(*next, "kind"), std::to_string(Bow));
    EXPECT_EQ(field(*next, "lvl"), "6");
    EXPECT_EQ(field(*next, "pts"), "12");
    EXPECT_EQ(weaponSystem->proficiencyLevels[proficiencySlot(Knife)], 1);
    EXPECT_EQ(weaponSystem->proficiencyLevels[proficiencySlot(Secret)], 7);
    EXPECT_EQ(playerGraphics->skipTutorial, 0);
}

// The row that goes down and up again ends on the first entry, so it must continue like a plain X.
// The last row presses the same key as the first and differs only in having no save.
INSTANTIATE_TEST_SUITE_P(
    Choices, TitleWithSave,
    ::testing::Values(TitleCase{"continue by X", true, "0020", "game"},
                      TitleCase{"continue by Enter", true, "0000 enter", "game"},
                      TitleCase{"down, up, continue", true, "0001\n0000\n0008\n0000\n0020", "game"},
                      TitleCase{"new game", true, "0001\n0000\n0020", "prompt"},
                      TitleCase{"no save: X starts", false, "0020", "prompt"}));

}  // namespace

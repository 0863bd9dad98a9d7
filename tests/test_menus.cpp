// test_menus.cpp -- the title, the tutorial prompt and the game-over screen, run through their
// loops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/end_sequence.h"
#include "app/entry.h"
#include "app/frame_loop.h"
#include "app/game_scene.h"
#include "app/scenes.h"
#include "app/singletons.h"
#include "app/tool_hooks.h"
#include "app/tutorial_prompt.h"
#include "picture_fixture.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player_graphics.h"

namespace {

// Input held over frame bodies first..last (1 = the scene's first body).
struct Hold {
    // Both ends are inclusive: {5, 5, ...} holds the input in body 5 alone.
    int first, last;
    // PAD_ bits or'ed together; holds that overlap in time add their bits in scriptedInput.
    int32_t bits;
    bool enter;
};

// What one frame body drew and which scene ran it.
struct Body {
    std::string scene;
    std::vector<HeadlessDraw> draws;
};

// Read by scriptedInput for the input word and by enterFor for the Enter key, so one table drives
// both.
std::vector<Hold> script;
// Body k is bodies[k - 1]. The numbering runs on across scenes when gameEntry chains them.
std::vector<Body> bodies;

bool enterFor(int body) {
    for (const Hold& h : script)
        if (body >= h.first && body <= h.last && h.enter) return true;
    return false;
}

// Body k reads its input after the k-th flip.
int32_t scriptedInput(int flip, void*) {
    int32_t bits = 0;
    for (const Hold& h : script)
        if (flip >= h.first && flip <= h.last) bits |= h.bits;
    return bits;
}

// Installed as afterFrameBody. The finished body is pushed before Enter is set, so size() + 1 is
// the body to come: after body 4 the size is 4 and enterFor(5) decides the key. The draws are
// copied, so each body keeps its own list.
void recordBody() {
    int n = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    // A null scene name becomes an empty string, since a std::string must not be built from a null
    // pointer.
    bodies.push_back(
        {runningSceneName ? runningSceneName : "", std::vector<HeadlessDraw>(d, d + n)});
    // The Enter key is polled, not part of the input word: set it for the next body.
    headlessSetKey(KEY_ENTER, enterFor((int)bodies.size() + 1));
}

// A test calls run or gameEntry, then reads the outcome from bodies, currentScene and the headless
// sound log. Table tests call SetUp again for each case on top of the framework's own call, so
// SetUp has to work when repeated.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        createSingletons();
        // Sizes that tell the pictures apart.
        definePictures({PIC_STAGE_1, PIC_TITLE02, PIC_PRESS_X_KEY, PIC_PRESS_A_BUTTON, PIC_SKIP_KEY,
                        PIC_SKIP_B_BUTTON, PIC_HAND02, PIC_OK_KEY, PIC_OK_B_BUTTON});
        for (const char* s : {"sound/Title_Vell02.wav", "sound/Tutrial_Select.wav",
                              "sound/Cursor.wav", "sound/OK.wav", "sound/GameOver_BGM.mp3"})
            headlessDefineSound(s);
        script.clear();
        bodies.clear();
        // More than the 700 bodies the flip limit below allows, so the vector does not grow while
        // a scene runs.
        bodies.reserve(1000);
        afterFrameBody = recordBody;
        headlessSetInputFunction(scriptedInput, nullptr);
        // Ends a scene whose script never leads out of it. Tests that set a shorter limit must do
        // so after SetUp, or this line overwrites it.
        headlessSetFlipLimit(700);
    }
    // The hook and the key state outlive the fixture: a hook left in place would go on recording,
    // and a held Enter could confirm in a later scene.
    void TearDown() override {
        afterFrameBody = nullptr;
        headlessSetKey(KEY_ENTER, false);
    }

    // Runs one scene as the entry would, with the script's input.
    bool run(SceneFunction scene, std::vector<Hold> holds) {
        script = std::move(holds);
        headlessSetKey(KEY_ENTER, enterFor(1));
        currentScene = scene;
        return scene();
    }

    // The draws in a body of a picture drawn w x h.
    static std::vector<HeadlessDraw> drawsOf(const Body& b, float w, float h) {
        std::vector<HeadlessDraw> out;
        for (const HeadlessDraw& d : b.draws)
            if (d.w == w && d.h == h) out.push_back(d);
        return out;
    }

    // The paths started in one body, in log order, so back() is the latest. Body k's sounds carry
    // flip k; plays(0) gives what a scene started before its first flip, such as its music.
    static std::vector<std::string> plays(int body) {
        int n = 0;
        const HeadlessSound* log = headlessSounds(&n);
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i)
            if (log[i].flip == body && log[i].op == HSOUND_PLAY) out.push_back(log[i].path);
        return out;
    }

    // Looks through the whole log, so it tells that the sound was stopped at some time, not when.
    static bool stopped(const char* path) {
        int n = 0;
        const HeadlessSound* log = headlessSounds(&n);
        for (int i = 0; i < n; ++i)
            if (log[i].op == HSOUND_STOP && !std::strcmp(log[i].path, path)) return true;
        return false;
    }
};

// The title picture is the only one drawn scaled; its centre and width tell its height and scale.
const HeadlessDraw* titleDraw(const Body& b) {
    for (const HeadlessDraw& d : b.draws)
        if (d.h > 0 && std::fabs(d.w / d.h - 680.0f / 230.0f) < 0.01f && d.w != 800) return &d;
    return nullptr;
}

// With no input the title rests at 300 up to body 182, then rises one pixel a body: body 301 gives
// 300 - 119 = 181, and body 302 reaches 180. The prompt's alpha is the body number less 362 until
// it is full: 616 gives 254, 617 gives 255, and in that same body the skip hint goes.
TEST_F(MenuTest, TitleSlidesBreathesAndFadesInThePromptOnItsTimeline) {
    EXPECT_FALSE(run(TitleScene, {}));
    ASSERT_EQ(bodies.size(), 700u);
    const struct {
        int body;
        int titleY;
        int promptAlpha;
        bool skipHint;
    } rows[] = {{1, 300, 0, true},      {182, 300, 0, true},   {183, 299, 0, true},
                {301, 181, 0, true},    {302, 180, 0, true},   {362, 180, 0, true},
                {363, 180, 1, true},    {616, 180, 254, true}, {617, 180, 255, false},
                {618, 180, 255, false}, {700, 180, 255, false}};
    for (const auto& r : rows) {
        const Body& b = bodies[r.body - 1];
        const HeadlessDraw* t = titleDraw(b);
        ASSERT_TRUE(t) << r.body;
        // The centre is compared because the top edge also moves with the changing scale.
        EXPECT_NEAR(t->y + t->h / 2, (float)r.titleY, 0.01f) << r.body;
        auto prompt = drawsOf(b, 300, 56);
        // One draw is expected even at alpha 0: the prompt is drawn invisibly rather than left
        // out.
        ASSERT_EQ(prompt.size(), 1u) << r.body;
        EXPECT_EQ(prompt[0].blendMode, 1) << r.body;
        EXPECT_EQ(prompt[0].blendParam, r.promptAlpha) << r.body;
        EXPECT_EQ(drawsOf(b, 300, 36).size(), r.skipHint ? 1u : 0u) << r.body;
    }
    // Breathing: smallest near frame 181, back to full size at frame 361.
    auto scaleIn = [&](int body) { return titleDraw(bodies[body - 1])->w / 680.0f; };
    EXPECT_FLOAT_EQ(scaleIn(1), 1.0f);
    EXPECT_NEAR(scaleIn(181), 0.427f, 0.002f);
    EXPECT_NEAR(scaleIn(361), 1.0f, 0.001f);
    // The music loops from the start at volume 200.
    int n = 0;
    const HeadlessSound* log = headlessSounds(&n);
    ASSERT_GE(n, 2);
    EXPECT_EQ(log[0].op, HSOUND_PLAY);
    EXPECT_STREQ(log[0].path, "sound/Title_Vell02.wav");
    EXPECT_EQ(log[0].playType, PLAY_LOOP);
    EXPECT_EQ(log[1].op, HSOUND_VOLUME);
    EXPECT_EQ(log[1].volume, 200);
}

// X counts only when it goes down in a body after the prompt has filled. Filling happens in 617,
// so a press there is lost and one in 618 starts. A hold from 600 to 650 needs the release in 651
// before 652 is a new press. With skip and X both down in body 5, X is already old in body 6.
TEST_F(MenuTest, TitleStartsOnANewXOnceThePromptIsFull) {
    const struct {
        const char* name;
        std::vector<Hold> holds;
        int endsInBody;  // 0 = never, within 700 bodies
    } cases[] = {
        {"X in the intro", {{100, 100, PAD_X, false}}, 0},
        {"X in frame 617, when the prompt fills", {{617, 617, PAD_X, false}}, 0},
        {"X in frame 618", {{618, 618, PAD_X, false}}, 618},
        {"X held from before the prompt is full", {{600, 700, PAD_X, false}}, 0},
        {"X again after holding", {{600, 650, PAD_X, false}, {652, 652, PAD_X, false}}, 652},
        {"skip with Z, then X", {{5, 5, PAD_Z, false}, {6, 6, PAD_X, false}}, 6},
        {"skip with C, then X", {{5, 5, PAD_C, false}, {9, 9, PAD_X, false}}, 9},
        {"skip with Space, then X", {{5, 5, PAD_SPACE, false}, {7, 7, PAD_X, false}}, 7},
        {"skip and X together", {{5, 6, PAD_Z | PAD_X, false}}, 0},
        {"Enter does not skip", {{5, 5, 0, true}, {6, 6, PAD_X, false}}, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        bool changed = run(TitleScene, c.holds);
        if (c.endsInBody) {
            EXPECT_TRUE(changed) << c.name;
            EXPECT_EQ(currentScene, &TutorialPromptScene) << c.name;
            // The body that starts the game is recorded too, so the count equals its number.
            EXPECT_EQ((int)bodies.size(), c.endsInBody) << c.name;
            EXPECT_TRUE(stopped("sound/Title_Vell02.wav")) << c.name;
        } else {
            EXPECT_FALSE(changed) << c.name;
            EXPECT_EQ(currentScene, &TitleScene) << c.name;
            EXPECT_EQ(bodies.size(), 700u) << c.name;
            EXPECT_FALSE(stopped("sound/Title_Vell02.wav")) << c.name;
        }
        TearDown();
    }
}

// The skip is pressed in body 5, which is bodies[4]; bodies[3] is the last one before it and still
// shows the hint.
TEST_F(MenuTest, SkipPutsTheTitleAtRestAndThePromptAtFullInTheSameFrame) {
    run(TitleScene, {{5, 5, PAD_SPACE, false}});
    const Body& before = bodies[3];
    EXPECT_EQ(drawsOf(before, 300, 36).size(), 1u);
    const Body& b = bodies[4];
    const HeadlessDraw* t = titleDraw(b);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->y + t->h / 2, 180.0f, 0.01f);
    auto prompt = drawsOf(b, 300, 56);
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_EQ(prompt[0].blendParam, 255);
    EXPECT_TRUE(drawsOf(b, 300, 36).empty()) << "skip hint after the skip";
}

// One pad and two give the same button pictures; with none the keyboard ones are drawn. Three
// bodies are enough, as the first is the one examined.
TEST_F(MenuTest, ButtonPicturesFollowTheConnectedPads) {
    const struct {
        int pads;
        float promptW, skipW, okW;
    } cases[] = {{0, 300, 300, 240}, {1, 340, 160, 140}, {2, 340, 160, 140}};
    for (const auto& c : cases) {
        const struct {
            SceneFunction scene;
            float w, h;
        } pictures[] = {{TitleScene, c.promptW, 56},
                        {TitleScene, c.skipW, 36},
                        {TutorialPromptScene, c.okW, 36},
                        {GameOverScene, c.okW, 36}};
        for (const auto& p : pictures) {
            SetUp();
            headlessSetPadCount(c.pads);
            headlessSetFlipLimit(3);
            run(p.scene, {});
            ASSERT_FALSE(bodies.empty());
            EXPECT_EQ(drawsOf(bodies[0], p.w, p.h).size(), 1u) << c.pads << " pads, " << p.w;
            TearDown();
        }
    }
}

// The hand beside the chosen entry: its top-left corner, or none drawn.
struct HandAt {
    bool drawn;
    float x, y;
};

// The hand is the 48 x 48 draw. Without one, x and y are 0, so callers check drawn before they
// compare positions.
HandAt handIn(const Body& b) {
    for (const HeadlessDraw& d : b.draws)
        if (d.w == 48 && d.h == 48) return {true, d.x, d.y};
    return {false, 0, 0};
}

// Confirm acts on a key that is merely down, so Z held over from the title chooses YES in body 1.
// Down and Up act on a new press: Down held from 2 to 40 moves once. Both in one frame cancel out,
// back on YES, with a single cursor sound.
TEST_F(MenuTest, PromptChoosesBandZeroOrOneOnHeldConfirm) {
    const struct {
        const char* name;
        std::vector<Hold> holds;
        int endsInBody;
        // The value expected in playerGraphics: 0 for YES, 1 for NO.
        uint8_t skipTutorial;
        int cursorSounds;
    } cases[] = {
        {"Z still held from the title", {{1, 5, PAD_Z, false}}, 1, 0, 0},
        {"C held", {{3, 3, PAD_C, false}}, 3, 0, 0},
        {"Space held", {{4, 9, PAD_SPACE, false}}, 4, 0, 0},
        {"Enter held", {{2, 2, 0, true}}, 2, 0, 0},
        {"Down, then confirm: NO", {{3, 3, PAD_DOWN, false}, {5, 5, PAD_Z, false}}, 5, 1, 1},
        {"Up wraps to NO", {{3, 3, PAD_UP, false}, {4, 4, 0, true}}, 4, 1, 1},
        {"Down held for frames moves once",
         {{2, 40, PAD_DOWN, false}, {41, 41, PAD_C, false}},
         41,
         1,
         1},
        {"Down and Up in one frame",
         {{3, 3, PAD_DOWN | PAD_UP, false}, {5, 5, PAD_Z, false}},
         5,
         0,
         1},
        {"Down, then Up",
         {{3, 3, PAD_DOWN, false}, {4, 4, PAD_UP, false}, {6, 6, PAD_Z, false}},
         6,
         0,
         2},
        {"X does not confirm", {{3, 3, PAD_X, false}}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // This loop calls no TearDown between cases: SetUp and run set the hook, the script and
        // the Enter key anew, and the framework's TearDown follows the last case.
        SetUp();
        headlessSetFlipLimit(60);
        // Neither 0 nor 1, so a choice that is not written shows up in the comparison below.
        playerGraphics->skipTutorial = 7;
        bool changed = run(TutorialPromptScene, c.holds);
        int cursor = 0;
        for (int body = 1; body <= (int)bodies.size(); ++body)
            for (const std::string& p : plays(body)) cursor += p == "sound/Cursor.wav";
        EXPECT_EQ(cursor, c.cursorSounds) << c.name;
        if (!c.endsInBody) {
            EXPECT_FALSE(changed) << c.name;
            EXPECT_EQ(bodies.size(), 60u) << c.name;
            continue;
        }
        EXPECT_TRUE(changed) << c.name;
        EXPECT_EQ(currentScene, &GameScene) << c.name;
        ASSERT_EQ((int)bodies.size(), c.endsInBody) << c.name;
        EXPECT_TRUE(bodies.back().draws.empty())
            << c.name << ": the confirming frame draws nothing";
        EXPECT_EQ(plays(c.endsInBody).back(), "sound/OK.wav") << c.name;
        EXPECT_TRUE(stopped("sound/Tutrial_Select.wav")) << c.name;
        EXPECT_EQ(playerGraphics->skipTutorial, c.skipTutorial) << c.name;
        // The OK sound is heard for a quarter second before the game loads.
        EXPECT_EQ(PlatNowMs(), (int32_t)((c.endsInBody) * 1000.0 / 60.0) + 250) << c.name;

        // YES plays the tutorial band, NO the first stage.
        auto game = std::make_unique<GameSceneState>();
        // With no saved band, the band the scene starts in follows from skipTutorial.
        endSequence->savedBand = 0;
        setUpGameScene(*game);
        EXPECT_EQ(game->band, c.skipTutorial ? 1 : 0) << c.name;
    }
}

// The hand moves one pixel a body between 150 and 170, a cycle of 40 bodies. Down in body 30
// changes y from 325 to 475, while x goes on to 170 - 9 = 161: the swing does not restart with the
// choice.
TEST_F(MenuTest, PromptHandSwingsBesideTheChoice) {
    headlessSetFlipLimit(60);
    run(TutorialPromptScene, {{30, 30, PAD_DOWN, false}});
    // Starts still at 150, moves right in the first frame, turns at 170 and 150.
    const struct {
        int body;
        float x, y;
    } rows[] = {{1, 150, 325},  {2, 151, 325},  {21, 170, 325}, {22, 169, 325},
                {29, 162, 325}, {30, 161, 475}, {41, 150, 475}, {42, 151, 475}};
    for (const auto& r : rows) {
        HandAt h = handIn(bodies[r.body - 1]);
        ASSERT_TRUE(h.drawn) << r.body;
        EXPECT_EQ(h.x, r.x) << r.body;
        EXPECT_EQ(h.y, r.y) << r.body;
    }
    EXPECT_EQ(plays(0).size(), 1u);
    EXPECT_EQ(plays(0)[0], "sound/Tutrial_Select.wav");
}

// Continue returns true with GameScene next. Exit returns false and leaves currentScene on the
// game-over screen, which is how the entry can tell the two apart.
TEST_F(MenuTest, GameOverContinuesOrExits) {
    const struct {
        const char* name;
        std::vector<Hold> holds;
        int endsInBody;
        bool continues;
        int cursorSounds;
    } cases[] = {
        {"confirm still held: Continue", {{1, 3, PAD_Z, false}}, 1, true, 0},
        {"Down, Enter: Exit", {{2, 2, PAD_DOWN, false}, {4, 4, 0, true}}, 4, false, 1},
        {"Down, Up, Space: Continue",
         {{2, 2, PAD_DOWN, false}, {3, 3, PAD_UP, false}, {5, 5, PAD_SPACE, false}},
         5,
         true,
         2},
        {"Down and Up together, C: Continue",
         {{2, 2, PAD_DOWN | PAD_UP, false}, {4, 4, PAD_C, false}},
         4,
         true,
         1},
        {"Up wraps to Exit", {{2, 2, PAD_UP, false}, {3, 3, PAD_Z, false}}, 3, false, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        headlessSetFlipLimit(60);
        bool changed = run(GameOverScene, c.holds);
        // Has to hold before the checks below, which take the last sound of exactly this body.
        ASSERT_EQ((int)bodies.size(), c.endsInBody) << c.name;
        int cursor = 0;
        for (int body = 1; body <= c.endsInBody; ++body)
            for (const std::string& p : plays(body)) cursor += p == "sound/Cursor.wav";
        EXPECT_EQ(cursor, c.cursorSounds) << c.name;
        EXPECT_EQ(plays(c.endsInBody).back(), "sound/OK.wav") << c.name;
        EXPECT_EQ(PlatNowMs(), (int32_t)(c.endsInBody * 1000.0 / 60.0) + 250) << c.name;
        EXPECT_EQ(changed, c.continues) << c.name;
        EXPECT_EQ(currentScene, c.continues ? &GameScene : &GameOverScene) << c.name;
        // Continue stops the music; Exit leaves it playing to the end.
        EXPECT_EQ(stopped("sound/GameOver_BGM.mp3"), c.continues) << c.name;
        TearDown();
    }
}

// The swing runs from 60 to 80 and carries on through changes of choice: body 30 is at 80 - 9 = 71
// on the lower entry, body 50 at 60 + 9 = 69 back on the upper one.
TEST_F(MenuTest, GameOverHandsBobInStepAndOnlyTheChosenShows) {
    run(GameOverScene, {{30, 30, PAD_DOWN, false}, {50, 50, PAD_UP, false}});
    const struct {
        int body;
        float x, y;
    } rows[] = {{1, 60, 150},  {2, 61, 150},  {21, 80, 150}, {22, 79, 150},
                {30, 71, 350}, {41, 60, 350}, {50, 69, 150}};
    for (const auto& r : rows) {
        HandAt h = handIn(bodies[r.body - 1]);
        ASSERT_TRUE(h.drawn) << r.body;
        EXPECT_EQ(h.x, r.x) << r.body;
        EXPECT_EQ(h.y, r.y) << r.body;
    }
    int n = 0;
    const HeadlessSound* log = headlessSounds(&n);
    ASSERT_GE(n, 1);
    EXPECT_STREQ(log[0].path, "sound/GameOver_BGM.mp3");
    EXPECT_EQ(log[0].playType, PLAY_LOOP);
}

// Exit on the game-over screen ends the program: the entry runs no further scene.
TEST_F(MenuTest, ExitEndsTheProgram) {
    // Set directly, as gameEntry takes the place of run. No hold has Enter, so that key needs no
    // preparing for body 1.
    script = {{2, 2, PAD_DOWN, false}, {3, 3, PAD_Z, false}};
    EXPECT_EQ(gameEntry(GameOverScene), 0);
    ASSERT_EQ(bodies.size(), 3u);
    for (const Body& b : bodies) EXPECT_EQ(b.scene, "gameover");
}

// The hero dies in band 3: after the game over, Continue starts a fresh game scene in band 3.
int dieAtBody = 0;
// The band seen after each body that ran with a game scene active, before the death and after
// Continue alike.
std::vector<int> gameBands;

// recordBody comes first, so bodies.size() is already the number of the current body. The equality
// holds once in the whole run, so the hero of the second game scene lives on. Without an active
// game scene there is no state to change.
void recordBodyAndDie() {
    recordBody();
    if (!activeGameScene) return;
    GameSceneState& s = *const_cast<GameSceneState*>(activeGameScene);
    gameBands.push_back(s.band);
    if ((int)bodies.size() == dieAtBody) {
        s.playerState.dead = 1;
        s.playerState.deathTimeMs = PlatNowMs();
    }
}

// Bodies 1 to 431 are the first game, 432 to 434 the game-over screen with Z in its third body,
// and 435 to 454 the new game, where the flip limit ends the run.
TEST_F(MenuTest, ContinueAfterAGameOverPlaysTheBandOfTheDeath) {
    dieAtBody = 10;
    gameBands.clear();
    afterFrameBody = recordBodyAndDie;
    // The game over hands over in its 421st frame; Z then confirms Continue on the next screen.
    script = {{10 + 421 + 3, 10 + 421 + 3, PAD_Z, false}};
    headlessSetFlipLimit(10 + 421 + 3 + 20);
    playerGraphics->skipTutorial = 0;
    endSequence->savedBand = 3;
    EXPECT_EQ(gameEntry(GameScene), 0);
    std::vector<std::string> order;
    std::vector<int> lengths;
    // Neighbouring bodies of one scene form one entry with its length. The two game runs stay
    // separate because the game-over screen lies between them.
    for (const Body& b : bodies) {
        if (order.empty() || order.back() != b.scene) {
            order.push_back(b.scene);
            lengths.push_back(0);
        }
        ++lengths.back();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"game", "gameover", "game"}));
    EXPECT_EQ(lengths, (std::vector<int>{10 + 421, 3, 20}));
    EXPECT_EQ(endSequence->savedBand, 3);
    for (int band : gameBands) EXPECT_EQ(band, 3);
}

// From the title through the prompt into the game, as a player at the keyboard does.
TEST_F(MenuTest, EntryWalksTitlePromptGame) {
    script = {{3, 3, PAD_C, false}, {5, 5, PAD_X, false}, {7, 7, PAD_DOWN, false}, {9, 9, 0, true}};
    headlessSetFlipLimit(12);
    endSequence->savedBand = 0;
    EXPECT_EQ(gameEntry(TitleScene), 0);
    std::vector<std::string> order;
    for (const Body& b : bodies)
        if (order.empty() || order.back() != b.scene) order.push_back(b.scene);
    EXPECT_EQ(order, (std::vector<std::string>{"title", "prompt", "game"}));
}

}  // namespace

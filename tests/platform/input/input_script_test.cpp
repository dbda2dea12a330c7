// Input scripts: the lines a replay is written in, played frame by frame into the input snapshot,
// and every malformed line reported with its number.
#include <gtest/gtest.h>

#include "platform/input/input_script.h"
#include "platform/input/input_script_source.h"
#include "tests/platform/input/input_fixture.h"

namespace {

// Plays written input scripts through the real input service and compares what the game would see
// on each frame, then checks the parser's error texts and the key name table. Play parses the
// text, gives the resulting source to a service in the world, and steps frame by frame, turning
// each snapshot into one line. Parse yields either a script or an error text, and a single bad
// line is enough to lose the whole script.
class InputScriptTest : public ::testing::Test {
protected:
    // Plays `text` for `frames` frames on a 1000 x 500 screen; one line per frame with what
    // the snapshot held: touches, keys down and up, the mouse and typed text.
    std::vector<std::string> Play(const std::string& text, int frames) {
        // Fixes the scale for per cent positions: 50% 50% becomes 500,250 and 10% 100% becomes
        // 100,500.
        world.SetScreenSize(1000, 500);
        InputScript::Parsed parsed = InputScript::Parse(text);
        EXPECT_EQ(parsed.error, "");
        auto source = std::make_unique<InputScriptSource>(std::move(*parsed.script));
        // Kept because the unique_ptr is moved into the service. The world owns that service, so
        // the pointer stays valid throughout the loop.
        InputScriptSource* script = source.get();
        world.GetWorld().AddService(std::make_unique<InputService>(std::move(source)));
        Input::StartTextInput();
        std::vector<std::string> seen;
        for (int frame = 0; frame < frames; ++frame) {
            // Tells the source which script frame comes next, so it has to run before the step
            // that reads the input. Counting starts at 0.
            script->BeginFrame(frame);
            world.Step(1);
            std::string line = DescribeTouches();
            // Down and up are reported for the frame of the change, while GetKey below reports a
            // key for as long as it is held.
            if (Input::GetKeyDown(KeyCode::Escape)) line += " Escape down";
            if (Input::GetKeyUp(KeyCode::Escape)) line += " Escape up";
            if (Input::GetKey(KeyCode::W)) line += " W held";
            const Vector2 m = Input::MousePosition();
            line += " mouse " + std::to_string(int(m.x)) + "," + std::to_string(int(m.y));
            if (!Input::TextInput().empty()) line += " text '" + Input::TextInput() + "'";
            seen.push_back(line);
        }
        return seen;
    }
    TestWorld world;
};

TEST_F(InputScriptTest, PlaysTouchesKeysMouseAndTextAtTheirFrames) {
    // A leading number sets the frame, and a line without one stays on the current frame. "wait 1"
    // moves from frame 1 to 2, where the touch moves, and the Escape line shares frame 3 with the
    // end of the touch. The seven frames, 0 to 6, leave one idle frame at each end.
    const std::vector<std::string> seen = Play(
        "# a drag from the middle, a back press, a held key and a typed word\n"
        "1 touch 0 50% 50% began\n"
        "wait 1\n"
        "touch 0 600 250 moved\n"
        "3 touch 0 600 250 ended\n"
        "  key escape press\n"
        "\n"
        "4 key W down\n"
        "mouse 10% 100%\n"
        "5 key W up\n"
        "text hello world\n",
        7);
    // A frame without touches starts with a space because the touch part is empty. The move shows
    // +100 as 600 - 500, and the end at the same place shows +0. "press" gives Escape down on
    // frame 3 and up on frame 4. The mouse keeps its position on later frames, while typed text
    // lasts for one.
    const std::vector<std::string> expected = {
        " mouse 0,0",
        "0:Began@500,250+0,0 mouse 0,0",
        "0:Moved@600,250+100,0 mouse 0,0",
        "0:Ended@600,250+0,0 Escape down mouse 0,0",
        " Escape up W held mouse 100,500",
        " mouse 100,500 text 'hello world'",
        " mouse 100,500",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(InputScriptTest, ATapBeginsAndEndsOnConsecutiveFrames) {
    // 25% of the 1000 pixel width is 250, and the plain 10 is taken as pixels, so the two forms
    // can be mixed in one position. The end on frame 1 comes from "tap" alone, and frame 2 shows
    // that the touch is then gone.
    const std::vector<std::string> seen = Play("0 touch 2 25% 10 tap\n", 3);
    EXPECT_EQ(seen[0], "2:Began@250,10+0,0 mouse 0,0");
    EXPECT_EQ(seen[1], "2:Ended@250,10+0,0 mouse 0,0");
    EXPECT_EQ(seen[2], " mouse 0,0");
}

TEST(InputScriptParseTest, MalformedLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             Case{"touch 0 1 2 began\nswipe 0 1\n", "line 2: 'swipe' is not touch, key, mouse, text or wait"},
             Case{"touch 0 1 2 lifted\n", "line 1: touch phase 'lifted' is not began, moved, ended, canceled or tap"},
             Case{"touch 16 1 2 began\n", "line 1: touch takes a finger number from 0 to 15"},
             Case{"touch 0 1 began\n", "line 1: touch takes a position X Y in pixels or per cent (50%)"},
             Case{"touch 0 x% 2 began\n", "line 1: touch takes a position X Y in pixels or per cent (50%)"},
             Case{"# fine\n\nkey Hyper down\n", "line 3: no key is named 'Hyper'"},
             Case{"key A hold\n", "line 1: key phase 'hold' is not down, up, press or repeat"},
             Case{"mouse 5\n", "line 1: mouse takes a position X Y in pixels or per cent (50%)"},
             Case{"mouse 5 6 7\n", "line 1: too many words for mouse"},
             Case{"text\n", "line 1: text needs the text to type"},
             Case{"wait -2\n", "line 1: wait takes a whole number of frames"},
             Case{"wait 2 3\n", "line 1: wait takes one number"},
             Case{"20 key A down\n10 key A up\n", "line 2: frame 10 comes before frame 20"},
             Case{"wait 30\n10 key A up\n", "line 2: frame 10 comes before frame 30"},
             Case{"12b key A up\n", "line 1: '12b' is not a frame number"},
         }) {
        InputScript::Parsed parsed = InputScript::Parse(c.text);
        EXPECT_FALSE(parsed.script.has_value()) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

TEST(InputScriptParseTest, AMissingFileIsAFault) {
    InputScript::Parsed parsed = InputScript::Load("/nonexistent/replay.txt");
    EXPECT_FALSE(parsed.script.has_value());
    // The message names the path and has no line number, since no line was read.
    EXPECT_EQ(parsed.error, "cannot read /nonexistent/replay.txt");
}

TEST(KeyCodeNameTest, NamesReadBothWays) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Letter case is ignored when a name is read. An empty name and the name "None" both give
    // KeyCode::None, so the result alone does not tell them apart.
    for (const Case& c :
         {Case{"Escape", KeyCode::Escape}, Case{"space", KeyCode::Space}, Case{"ALPHA1", KeyCode::Alpha1},
          Case{"F11", KeyCode::F11}, Case{"BackQuote", KeyCode::BackQuote}, Case{"w", KeyCode::W},
          Case{"None", KeyCode::None}, Case{"", KeyCode::None}}) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    }
    EXPECT_STREQ(KeyCodeName(KeyCode::LeftShift), "LeftShift");
    // Count is the end marker of the enumeration and not a key, so it gets the same name as no
    // key.
    EXPECT_STREQ(KeyCodeName(KeyCode::Count), "None");
}

}  // namespace

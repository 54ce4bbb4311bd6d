// The script language: what each line becomes, and which lines are refused with which line
// number before anything runs.
#include "app/script_parser.h"
#include "scenes/scene_dump_json.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// Tables of script lines check the parser by itself, without an engine. A good line must become
// exactly one command with the expected fields, and a bad one must yield an error with its line
// and no commands. Fields that a command does not use are expected empty or zero, so a value that
// lands in the wrong field fails too. Checks that need a host, such as whether a clock can be set,
// belong to the runner and are not made here.
struct GoodLine {
    std::string line;
    ScriptOp op;
    std::vector<float> numbers;
    int frames;
    std::string text;
};

// Quoted and escaped, so tabs, a trailing carriage return or a byte-order mark can be seen in a
// failure message.
void PrintTo(const GoodLine& c, std::ostream* os) { *os << jsonString(c.line); }

class ScriptParseGood : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptParseGood, BecomesOneCommand) {
    const auto& c = GetParam();
    const ParsedScript script = parseScript(c.line);
    ASSERT_FALSE(script.error) << script.error->message;
    // Stops here on any other count, since the next line takes element 0.
    ASSERT_EQ(script.commands.size(), 1u);
    const ScriptCommand& cmd = script.commands[0];
    EXPECT_EQ(cmd.op, c.op);
    EXPECT_EQ(cmd.numbers, c.numbers);
    EXPECT_EQ(cmd.frames, c.frames);
    EXPECT_EQ(cmd.text, c.text);
    EXPECT_EQ(cmd.line, 1);
}

// Seconds become a Frames command at 60 frames a second, 0.4 giving 24, and the count goes into
// frames and not into numbers. Names and paths keep their inner spaces but lose those at the end,
// along with a carriage return from a Windows line ending. Zero frames is a valid count.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptParseGood, ::testing::Values(
    GoodLine{"press 540 960", ScriptOp::Press, {540, 960}, 0, ""},
    GoodLine{"  move\t-3.5   12  ", ScriptOp::Move, {-3.5f, 12}, 0, ""},
    GoodLine{"release", ScriptOp::Release, {}, 0, ""},
    GoodLine{"touches 100 200 300 400", ScriptOp::Touches, {100, 200, 300, 400}, 0, ""},
    GoodLine{"lift", ScriptOp::Lift, {}, 0, ""},
    GoodLine{"wheel -1", ScriptOp::Wheel, {-1}, 0, ""},
    GoodLine{"back", ScriptOp::Back, {}, 0, ""},
    GoodLine{"click Play Button  ", ScriptOp::Click, {}, 0, "Play Button"},
    GoodLine{"frames 0", ScriptOp::Frames, {}, 0, ""},
    GoodLine{"frames 30 # half a second", ScriptOp::Frames, {}, 30, ""},
    GoodLine{"seconds 0.4", ScriptOp::Frames, {}, 24, ""},
    GoodLine{"seconds 0.32", ScriptOp::Frames, {}, 19, ""},   // 19.2 frames: the nearest whole frame
    GoodLine{"shot out/first frame.png", ScriptOp::Shot, {}, 0, "out/first frame.png"},
    GoodLine{"dump after.json\r", ScriptOp::Dump, {}, 0, "after.json"},
    GoodLine{"quit", ScriptOp::Quit, {}, 0, ""},
    GoodLine{"\xEF\xBB\xBFquit", ScriptOp::Quit, {}, 0, ""}));   // a byte-order mark before the first line

TEST(ScriptParse, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    const ParsedScript script = parseScript("# open a picture\n\n   \npress 1 2\n  # held\nrelease");
    ASSERT_FALSE(script.error);
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 4);
    EXPECT_EQ(script.commands[1].line, 6);
}

TEST(ScriptParse, EmptyScriptHasNoCommands) {
    const ParsedScript script = parseScript("");
    EXPECT_FALSE(script.error);
    EXPECT_TRUE(script.commands.empty());
}

// messagePart need only occur somewhere in the message, so the wording around it can change
// without touching the table.
struct BadLine {
    std::string line;
    std::string messagePart;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << jsonString(c.line); }

class ScriptParseBad : public ::testing::TestWithParam<BadLine> {};

// The bad line sits on line 3 behind good ones: nothing of the script is kept.
TEST_P(ScriptParseBad, IsRefusedWithItsLineNumber) {
    const auto& c = GetParam();
    const ParsedScript script = parseScript("press 1 2\n# fine so far\n" + c.line + "\nrelease\n");
    // Has to stop the test on failure, because the checks below read through the error.
    ASSERT_TRUE(script.error) << c.line;
    EXPECT_EQ(script.error->line, 3);
    EXPECT_NE(script.error->message.find(c.messagePart), std::string::npos) << script.error->message;
    EXPECT_TRUE(script.commands.empty());
}

// Commands are case-sensitive, and nan and inf are refused although common number parsers accept
// them. The limit of an hour is 3600 seconds or 216000 frames, so 4000 seconds, which is 240000
// frames, is too long. 1e9 passes as a whole number and fails on length, unlike 2.5. A comment
// after click does not count as its name.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptParseBad, ::testing::Values(
    BadLine{"pres 1 2", "unknown command 'pres'"},
    BadLine{"PRESS 1 2", "unknown command"},
    BadLine{"press 1", "expected 'press X Y'"},
    BadLine{"press 1 2 3", "expected 'press X Y'"},
    BadLine{"press one 2", "'one' is not a number"},
    BadLine{"press 1px 2", "'1px' is not a number"},
    BadLine{"move nan 2", "'nan' is not a number"},
    BadLine{"wheel inf", "'inf' is not a number"},
    BadLine{"touches 1 2 3", "expected 'touches X1 Y1 X2 Y2'"},
    BadLine{"release now", "takes nothing after it"},
    BadLine{"quit 0", "takes nothing after it"},
    BadLine{"click", "expected 'click NAME'"},
    BadLine{"click   # no name", "expected 'click NAME'"},
    BadLine{"dump", "expected 'dump FILE'"},
    BadLine{"frames", "expected 'frames N'"},
    BadLine{"frames -1", "zero or more"},
    BadLine{"frames 2.5", "not a whole number"},
    BadLine{"frames 10 20", "expected 'frames N'"},
    BadLine{"frames 1e9", "longer than an hour"},
    BadLine{"seconds -0.1", "zero or more"},
    BadLine{"seconds 4000", "longer than an hour"}));

} // namespace
} // namespace tessera

// The lint over a small content folder that passes, broken one thing at a time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MiniContent.h"
#include "engine/core/Plist.h"
#include "tools/contentcheck/ContentChecker.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Writes the content to a scratch folder, runs the checker over it and returns the findings as
// text lines. `extra` runs after the files are written and before the check, so it can put
// something on disk that MiniContent cannot express. Without scripts the checker gets no script
// folder and looks at the content alone.
std::vector<std::string> findingsOf(const MiniContent& content, bool withScripts = true,
                                    const std::function<void(const ScratchContent&)>& extra = {}) {
    ScratchContent scratch(content);
    if (extra) extra(scratch);
    std::optional<std::string> scripts;
    if (withScripts) scripts = scratch.scriptDir();
    const Qv::Findings findings = Qv::ContentChecker(scratch.contentDir(), scripts).run();
    std::vector<std::string> lines;
    for (const Qv::Finding& finding : findings.all()) lines.push_back(finding.text());
    return lines;
}

// Puts each line on its own indented row, for failure messages that show all findings.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

// One way to spoil the valid content: a label for the trace, the change itself and the exact
// finding it must cause.
struct BrokenCase {
    const char* what;
    std::function<void(MiniContent&)> breakIt;
    const char* expected;
};

void replaceInScript(MiniContent& content, const std::string& from, const std::string& to) {
    // Replaces the first occurrence only. If `from` is not in the script, find() returns npos and
    // replace() throws std::out_of_range, so a case that no longer fits the mini script fails
    // loudly instead of testing unbroken content.
    content.script.replace(content.script.find(from), from.size(), to);
}

// The second entry of the object file, after the hero. The reference points into `content`, so it
// is valid only until that file is replaced.
const Value& chest(const MiniContent& content) { return content.files.at("object_1.plist").asValueVector()[1]; }

// Takes the new entry by value, because callers build it from chest() and the file that chest()
// refers to is replaced here.
void setChest(MiniContent& content, Value chest) {
    // The arguments of object() are id, event, column and row: the hero is object 0 with event 0
    // at (1, 1). The whole file is rewritten, so it holds just these two objects.
    content.files["object_1.plist"] = ValueVector{MiniContent::object(0, 0, 1, 1), std::move(chest)};
}

}  // namespace

// The baseline for the other tests: a finding there can be put down to the change made only
// because the untouched content gives none.
TEST(ContentCheck, TheMiniContentPassesWithAndWithoutScripts) {
    const std::vector<std::string> withScripts = findingsOf(MiniContent::valid());
    EXPECT_TRUE(withScripts.empty()) << joined(withScripts);
    const std::vector<std::string> alone = findingsOf(MiniContent::valid(), false);
    EXPECT_TRUE(alone.empty()) << joined(alone);
}

TEST(ContentCheck, EachBreakageIsReportedWithItsFileEntryAndKey) {
    // The expected texts go from file to entry to key. Positions in brackets count from 0, as in
    // terrain[2], while lines and characters of a message count from 1.
    const std::vector<BrokenCase> cases = {
        {"a half-width character",
         [](MiniContent& c) {
             // Four full-width characters stand before the mark, so it is character 5. The
             // position counts characters, not bytes: in UTF-8 the mark would be byte 13.
             c.files["message_1.plist"] = MiniContent::messages({{1, {"一个箱子!"}}});
         },
         "message_1.plist: 1: line 1: character 5 is not full-width"},
        {"a line of 15 characters",
         [](MiniContent& c) {
             // One character more than the limit of 14, the smallest text that is too long.
             c.files["message_1.plist"] = MiniContent::messages({{1, {"一二三四五六七八九十一二三四五"}}});
         },
         "message_1.plist: 1: line 1: 15 characters, more than the 14 a line holds"},
        {"a message key that is no number",
         [](MiniContent& c) {
             c.files["message_1.plist"] = MiniContent::with(c.files["message_1.plist"], "one", ValueVector{"一"});
         },
         "message_1.plist: one: a message key must be a message number"},
        {"a short terrain row",
         [](MiniContent& c) {
             ValueVector rows = c.files["floor_1.plist"]["terrain"].asValueVector();
             // The third row gets 9 cells instead of 10, and the number of rows stays right, so
             // the finding concerns that row alone.
             rows[2] = ValueVector(9, Value(1));
             c.files["floor_1.plist"] = MiniContent::with(c.files["floor_1.plist"], "terrain", rows);
         },
         "floor_1.plist: terrain[2]: 9 cells; the floor is 10 × 12 cells"},
        {"terrain one row short", [](MiniContent& c) { c.files["floor_1.plist"] = MiniContent::floor(10, 11, {}); },
         "floor_1.plist: terrain: 11 rows; the floor is 10 × 12 cells"},
        {"a terrain value that is neither 0 nor 1",
         [](MiniContent& c) {
             ValueVector rows = c.files["floor_1.plist"]["terrain"].asValueVector();
             // asValueVector() is copied at both levels, so the changed row has to be put back
             // into the rows, and the rows back into the file.
             ValueVector row = rows[4].asValueVector();
             row[6] = 2;
             rows[4] = row;
             c.files["floor_1.plist"] = MiniContent::with(c.files["floor_1.plist"], "terrain", rows);
         },
         "floor_1.plist: terrain[4][6]: 2 is neither 1 (walkable) nor 0 (blocked)"},
        {"an object without its type", [](MiniContent& c) { setChest(c, MiniContent::without(chest(c), "type")); },
         "object_1.plist: objectId 3: type: required key is missing"},
        {"an address that is no number",
         [](MiniContent& c) { setChest(c, MiniContent::with(chest(c), "addressX", "left")); },
         "object_1.plist: objectId 3: addressX: should be an integer, not string"},
        {"an object off the grid", [](MiniContent& c) { setChest(c, MiniContent::object(3, 3, 12, 3)); },
         "object_1.plist: objectId 3: addressX, addressY: (12, 3) lies outside the 10 × 12 floor"},
        {"an id used twice",
         [](MiniContent& c) {
             // The added object shares id 3 with the chest but stands elsewhere at (5, 5), so the
             // id is the only thing the two have in common besides their kind of entry.
             c.files["object_1.plist"] =
                 ValueVector{MiniContent::object(0, 0, 1, 1), chest(c), MiniContent::object(3, 0, 5, 5)};
         },
         "object_1.plist: objectId 3: objectId: the id is used twice; the game only finds the first"},
        {"an object event no block handles", [](MiniContent& c) { setChest(c, MiniContent::object(3, 7, 3, 3)); },
         "object_1.plist: objectId 3: eventId: event 7 is handled by no case of GameBlock1.cpp"},
        {"an answer event no block handles",
         [](MiniContent& c) {
             const Value question = c.files["confirm_1.plist"].asValueVector()[0];
             // The event sits two levels down: the inner call replaces eventId in the answer, the
             // outer one puts the answer back into the question.
             c.files["confirm_1.plist"] = ValueVector{
                 MiniContent::with(question, "affirmative", MiniContent::with(question["affirmative"], "eventId", 14))};
         },
         "confirm_1.plist: confirmId 1: affirmative.eventId: event 14 is handled by no case of GameBlock1.cpp"},
        {"a tapped object walled in", [](MiniContent& c) { setChest(c, MiniContent::object(3, 3, 9, 0)); },
         "object_1.plist: objectId 3: addressX, addressY: the hero cannot walk to (9, 0) or next to it to tap it"},
        {"no hero", [](MiniContent& c) { c.files["object_1.plist"] = ValueVector{chest(c)}; },
         "object_1.plist: objectId 0: the hero is not placed on the floor at the start"},
        {"a walk into the walled-in corner", [](MiniContent& c) { replaceInScript(c, "{2, 2}", "{9, 0}"); },
         "floor_1.plist: (9, 0): terrain: cannot be walked to, but GameBlock1.cpp line 13 walks object 0 there"},
        {"a script naming an object the floor lacks",
         [](MiniContent& c) { replaceInScript(c, "pushResponder(1);", "pushJump(8, 20);"); },
         "object_1.plist: objectId 8: missing; GameBlock1.cpp line 17 names it in pushJump"},
        {"a script opening a message the file lacks",
         [](MiniContent& c) { replaceInScript(c, "pushMessage(1);", "pushMessage(2);"); },
         "message_1.plist: 2: missing; GameBlock1.cpp line 9 opens this message"},
        {"a message picked from an array, one of them missing",
         [](MiniContent& c) {
             replaceInScript(c, "pushMessage(1);", "static constexpr int said[] = {1, 2}; pushMessage(said[lrand48() % 2]);");
         },
         "message_1.plist: 2: missing; GameBlock1.cpp line 9 opens this message"},
        {"a message id the lint cannot follow",
         [](MiniContent& c) { replaceInScript(c, "pushMessage(1);", "pushMessage(eventId - 2);"); },
         "GameBlock1.cpp: line 9: pushMessage: cannot tell which id eventId - 2 names; write it as a number, or "
         "pick it from an array or list of numbers"},
        {"a script opening a question the file lacks",
         [](MiniContent& c) { replaceInScript(c, "pushShowModule(6, 1)", "pushShowModule(6, 2)"); },
         "confirm_1.plist: confirmId 2: missing; GameBlock1.cpp line 10 opens this definition"},
        {"a script opening another block's file that does not exist",
         [](MiniContent& c) { replaceInScript(c, "pushShowModule(6, 1)", "pushShowModule(10, 5, 2)"); },
         "accessible_image_10.plist: missing; GameBlock1.cpp line 10 opens definition 2"},
        {"a shared message missing",
         [](MiniContent& c) { c.files["message_1.plist"] = MiniContent::without(c.files["message_1.plist"], "1005"); },
         "message_1.plist: 1005: missing; the shared events show it in every block"},
        {"definitions of a block without a script",
         [](MiniContent& c) { c.files["confirm_2.plist"] = c.files["confirm_1.plist"]; },
         "confirm_2.plist: block 2 has no script: GameBlock2.cpp is missing"},
        {"a code beyond a wheel's symbols",
         [](MiniContent& c) {
             const Value lock = c.files["gimic_code_break_1.plist"].asValueVector()[0];
             // The wheels show 0 to 9, so 10 is the first value out of range. The code has the
             // right length of 2, and the finding names its second value as code[1].
             c.files["gimic_code_break_1.plist"] = ValueVector{MiniContent::with(
                 lock, "codes", ValueVector{ValueMap{{"eventId", 12}, {"code", ValueVector{3, 10}}}})};
         },
         "gimic_code_break_1.plist: gimicId 2: codes[0].code[1]: 10 is outside 0 to 9: it never matches"},
        {"a code longer than the wheels",
         [](MiniContent& c) {
             const Value lock = c.files["gimic_code_break_1.plist"].asValueVector()[0];
             // All three values are possible symbols; only their number is wrong for a lock of two
             // wheels.
             c.files["gimic_code_break_1.plist"] = ValueVector{MiniContent::with(
                 lock, "codes", ValueVector{ValueMap{{"eventId", 12}, {"code", ValueVector{3, 1, 4}}}})};
         },
         "gimic_code_break_1.plist: gimicId 2: codes[0].code: 3 values for 2 wheels: it never matches"},
        {"a wheel point that is no point",
         [](MiniContent& c) {
             const Value lock = c.files["gimic_code_break_1.plist"].asValueVector()[0];
             ValueVector wheels = lock["reactCodes"].asValueVector();
             // The value is still a string but holds one number instead of two, which is why the
             // finding asks for the form {x,y}.
             wheels[1] = MiniContent::with(wheels[1], "point", "{120}");
             c.files["gimic_code_break_1.plist"] = ValueVector{MiniContent::with(lock, "reactCodes", wheels)};
         },
         "gimic_code_break_1.plist: gimicId 2: reactCodes[1].point: should be a point string {x,y}, not string"},
        {"an arrival whose block flag is no number",
         [](MiniContent& c) {
             // Flag 6 keeps an integer beside the faulty flag 10, so the finding must point to the
             // one entry and not to the whole map.
             c.files["arrival_4.plist"] = ValueMap{{"gold", 10},
                                                   {"items", ValueVector{42}},
                                                   {"systemFlag", 0},
                                                   {"flags", ValueMap{{"6", 4}, {"10", "all"}}}};
         },
         "arrival_4.plist: flags.10: should be an integer, not string"},
        {"an arrival without its items",
         [](MiniContent& c) {
             // The items key is left out altogether. An empty map for the flags stays in place, so
             // the two situations are not confused.
             c.files["arrival_4.plist"] = ValueMap{{"gold", 10}, {"systemFlag", 0}, {"flags", ValueMap{}}};
         },
         "arrival_4.plist: items: required key is missing"},
        {"a file of an unknown name", [](MiniContent& c) { c.files["notes.plist"] = ValueMap{}; },
         "notes.plist: the game reads no file of this name"},
    };
    for (const BrokenCase& broken : cases) {
        SCOPED_TRACE(broken.what);
        // Each case starts from fresh valid content, so the changes do not add up.
        MiniContent content = MiniContent::valid();
        broken.breakIt(content);
        const std::vector<std::string> lines = findingsOf(content);
        // Looks for the expected line among the findings and lets others stand beside it, since
        // one change can have several consequences. The failure message lists everything found.
        EXPECT_NE(std::find(lines.begin(), lines.end(), broken.expected), lines.end())
            << "expected: " << broken.expected << "\nfound:" << joined(lines);
    }
}

TEST(ContentCheck, AFileThatDoesNotParseIsReportedAndTheRestStillChecked) {
    // The file is overwritten on disk after the valid content was written, because the content map
    // holds parsed values and cannot contain broken text.
    const std::vector<std::string> lines = findingsOf(MiniContent::valid(), true, [](const ScratchContent& scratch) {
        scratch.writeRaw("confirm_1.plist", "<plist><array><dict>");
    });
    // Two findings are needed: this one for the file itself, and the next to show that the checker
    // went on to the scripts.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "confirm_1.plist: does not parse as a property list"), lines.end())
        << joined(lines);
    // The script still opens confirmation 1, which no file defines now.
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "confirm_1.plist: missing; GameBlock1.cpp line 10 opens definition 1"),
        lines.end())
        << joined(lines);
}

TEST(ContentCheck, PanelPatternsAreSolvedOnlyWhenPressesCanReachThem) {
    // Three panels of four states; the buttons turn panels 1+2, 2+3 and 1+3. The sum of the
    // panels always changes by 2, so a pattern whose sum is odd can never come about.
    const auto panels = [] {
        ValueVector list;
        // Panels 1 to 3 all start at pattern 0 and return to it after four steps.
        for (int id = 1; id <= 3; ++id)
            list.emplace_back(ValueMap{{"point", "{50,60}"}, {"panelId", id}, {"patterns", 4}, {"defaultPattern", 0}});
        return list;
    };
    // The distances belong to the panels by position: {1, 1, 0} turns panels 1 and 2 one step each
    // and leaves panel 3 alone.
    const auto button = [](int id, ValueVector distances) {
        return Value(ValueMap{{"point", "{46,170}"}, {"buttonId", id}, {"panelChangeDistance", std::move(distances)}});
    };
    const auto puzzle = [&](ValueVector pattern) {
        return ValueVector{
            ValueMap{{"gimicId", 1},
                     {"imageId", 1},
                     {"cancelEventId", 13},
                     {"SE", ""},
                     {"patterns", ValueVector{ValueMap{{"eventId", 12}, {"pattern", std::move(pattern)}}}},
                     {"buttons", ValueVector{button(1, {1, 1, 0}), button(2, {0, 1, 1}), button(3, {1, 0, 1})}},
                     {"panels", panels()}}};
    };
    MiniContent solvable = MiniContent::valid();
    // Reachable: pressing button 1 twice gives 2, 2, 0, and pressing button 2 once then gives 2,
    // 3, 1. The sum is 6, which is even.
    solvable.files["gimic_interactive_buttons_1.plist"] = puzzle({2, 3, 1});
    EXPECT_TRUE(findingsOf(solvable).empty()) << joined(findingsOf(solvable));

    MiniContent unsolvable = MiniContent::valid();
    // The sum is 7. Four states is an even number, so a panel going round to 0 does not change
    // whether the sum is odd or even, and no presses lead here.
    unsolvable.files["gimic_interactive_buttons_1.plist"] = puzzle({2, 3, 2});
    const std::vector<std::string> lines = findingsOf(unsolvable);
    // Compares the whole list, so the unreachable pattern must be the only finding.
    EXPECT_EQ(lines, std::vector<std::string>{"gimic_interactive_buttons_1.plist: gimicId 1: patterns[0].pattern: no "
                                              "sequence of presses reaches it from the start"});
}

TEST(ContentCheck, FramePuzzlesAreSolvedOnlyWhenEverySolvingFrameIsAmongTheTurnedFrames) {
    // The chest (object 3) turns through frames 2 to 6 when tapped.
    struct Row {
        // Script text declaring the lists `ids` and `frames`, which the turnFramePiece call below
        // refers to by name.
        const char* tables;
        // Every finding of the run, not just one among others. The first row expects none: its
        // frame 6 is the last one turned through, so the range includes its end. Frame 1 in the
        // second row lies just before the first frame, 2.
        std::vector<std::string> expected;
    } rows[] = {
        {"ids = {3}; frames = {6};", {}},
        {"ids = {3}; frames = {1};",
         {"object_1.plist: objectId 3: its solving frame 1 is not among the frames 2 to 6 it turns through "
          "(GameBlock1.cpp line 5): the puzzle cannot be solved"}},
        {"ids = {3, 4}; frames = {2, 2};",
         {"object_1.plist: objectId 4: missing; the frame puzzle of GameBlock1.cpp line 5 needs it"}},
        {"ids = {3}; frames = {2, 2};",
         {"GameBlock1.cpp: line 5: the frame puzzle has 1 objects and 2 solving frames: it cannot be solved"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tables);
        MiniContent content = MiniContent::valid();
        replaceInScript(content, "namespace Qv {\n",
                        std::string("namespace Qv {\n") + row.tables +
                            "\nvoid turn() { turnFramePiece({ids, frames, 2, 6, 4, false}, 3); }\n");
        const std::vector<std::string> lines = findingsOf(content);
        // An exact comparison, so a row also fails when the inserted lines cause a finding that it
        // does not list.
        EXPECT_EQ(lines, row.expected) << joined(lines);
    }
}

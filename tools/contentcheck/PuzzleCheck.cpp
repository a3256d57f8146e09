/*
 * Checks that the solutions written in a puzzle entry can actually be met. PuzzleCheck::check
 * picks a function by table name, and that function reads the entry through tolerant helpers,
 * which replace missing or mistyped values with defaults. Lock codes are compared with the wheels'
 * ranges, panel patterns with a search over all button presses, button orders with the known
 * buttons, and tile patterns with the stock of pieces. Problems go into the shared Findings, and
 * checking continues wherever the remaining data still makes sense.
 */
#include "tools/contentcheck/PuzzleCheck.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "tools/contentcheck/ValueRule.h"

namespace Qv {

namespace {

using engine::Value;

// A missing key or a value that is not an array gives a shared empty list, so callers can loop
// without testing. Otherwise the reference points into the entry and is valid only as long as the
// entry is.
const engine::ValueVector& listAt(const Value& entry, const std::string& key) {
    static const engine::ValueVector none;
    if (!entry.hasKey(key) || entry[key].getType() != Value::Type::Array) return none;
    return entry[key].asValueVector();
}

// The fallback is used both for a missing key and for a value that is not an integer.
int integerAt(const Value& entry, const std::string& key, int otherwise = 0) {
    if (!entry.hasKey(key)) return otherwise;
    return ValueRule::integerOf(entry[key]).value_or(otherwise);
}

// A value that is not an integer becomes -1 instead of being dropped, so later values keep their
// index and findings name the right position. The range checks then reject the -1.
std::vector<int> integers(const Value& entry, const std::string& key) {
    std::vector<int> values;
    for (const Value& value : listAt(entry, key)) values.push_back(ValueRule::integerOf(value).value_or(-1));
    return values;
}

std::string at(const std::string& key, size_t index) { return key + "[" + std::to_string(index) + "]"; }

// Reports values of an accepted combination that lie outside their place's range, and a
// combination longer than the places; true when it can match at all.
bool checkCombination(const std::vector<int>& combination, const std::vector<int>& ranges, const std::string& key,
                      const std::string& what, const std::string& file, const std::string& entryName,
                      Findings& findings) {
    // This has to come first, because the loop below indexes ranges by position in the
    // combination. A shorter combination is accepted, and only its leading places are checked.
    if (combination.size() > ranges.size()) {
        findings.add(file, entryName, key,
                     std::to_string(combination.size()) + " values for " + std::to_string(ranges.size()) + " " + what +
                         ": it never matches");
        return false;
    }
    bool inRange = true;
    for (size_t i = 0; i < combination.size(); ++i) {
        // A place with 3 states takes 0 to 2, so a 3 is reported. The loop goes on after a bad
        // value so that one run reports all of them.
        if (combination[i] >= 0 && combination[i] < ranges[i]) continue;
        findings.add(file, entryName, at(key, i),
                     std::to_string(combination[i]) + " is outside 0 to " + std::to_string(ranges[i] - 1) +
                         ": it never matches");
        inRange = false;
    }
    return inRange;
}

// The wheels are read first because each code value is checked against the symbol count of the
// wheel in the same position. A wheel without "patterns" counts as having 0 symbols and is
// reported.
void checkCodeBreak(const Value& entry, const std::string& file, const std::string& entryName, Findings& findings) {
    std::vector<int> symbols;
    const engine::ValueVector& wheels = listAt(entry, "reactCodes");
    for (size_t k = 0; k < wheels.size(); ++k) {
        symbols.push_back(integerAt(wheels[k], "patterns"));
        if (symbols.back() < 1)
            findings.add(file, entryName, at("reactCodes", k) + ".patterns", "a wheel needs at least one symbol");
    }
    const engine::ValueVector& codes = listAt(entry, "codes");
    if (codes.empty()) findings.add(file, entryName, "codes", "no code opens the lock");
    // The result is ignored since nothing further depends on it; the findings are already
    // recorded.
    for (size_t i = 0; i < codes.size(); ++i)
        checkCombination(integers(codes[i], "code"), symbols, at("codes", i) + ".code", "wheels", file, entryName,
                         findings);
}

// The panel states reachable by one or more presses from the start, as encoded numbers; empty
// when the space is too large to search.
std::set<long> reachablePanelStates(const std::vector<int>& start, const std::vector<int>& states,
                                    const std::vector<std::vector<int>>& buttons) {
    // The number of states is the product of the panels' counts: panels with 3, 4 and 2 states
    // give 24. Testing after each factor stops the multiplication as soon as the limit is passed.
    size_t space = 1;
    for (int count : states) {
        space *= static_cast<size_t>(std::max(count, 1));
        if (space > PuzzleCheck::maxSearchedStates) return {};
    }
    // Reads the panels as digits of a number whose base changes per place, the first panel being
    // the most significant. With counts {3, 4}, panels {2, 1} give 2 * 4 + 1 = 9. No two states
    // share a number as long as each panel stays below its count.
    const auto encode = [&](const std::vector<int>& panels) {
        long code = 0;
        for (size_t k = 0; k < panels.size(); ++k) code = code * states[k] + panels[k];
        return code;
    };
    // Works on a copy and wraps each panel around: a panel with 3 states at 2, moved by 2, ends at
    // 1. The counts must be above zero and the distances not negative, which the caller ensures
    // beforehand.
    const auto press = [&](std::vector<int> panels, const std::vector<int>& distances) {
        for (size_t k = 0; k < panels.size() && k < distances.size(); ++k)
            panels[k] = (panels[k] + distances[k]) % states[k];
        return panels;
    };
    // The start is queued but not marked as seen, so it enters the result only when presses lead
    // back to it. Without buttons the result stays empty.
    std::set<long> seen;
    std::deque<std::vector<int>> open{start};
    while (!open.empty()) {
        const std::vector<int> panels = open.front();
        open.pop_front();
        for (const std::vector<int>& distances : buttons) {
            const std::vector<int> next = press(panels, distances);
            // Only a state not seen before is queued, which is what makes the search end.
            if (seen.insert(encode(next)).second) open.push_back(next);
        }
    }
    return seen;
}

// Works in three steps that build on each other: the panels give the state counts and the start,
// the buttons are checked against those counts, and only then are the patterns tested against the
// reachable states.
void checkInteractiveButtons(const Value& entry, const std::string& file, const std::string& entryName,
                             Findings& findings) {
    std::vector<int> states;
    std::vector<int> start;
    const engine::ValueVector& panels = listAt(entry, "panels");
    for (size_t k = 0; k < panels.size(); ++k) {
        states.push_back(integerAt(panels[k], "patterns"));
        const int defaultPattern = integerAt(panels[k], "defaultPattern");
        if (states.back() < 1) {
            findings.add(file, entryName, at("panels", k) + ".patterns", "a panel needs at least one state");
            // Nothing after this can be computed, because the count serves as a divisor in the
            // search.
            return;
        }
        if (defaultPattern < 0 || defaultPattern >= states.back()) {
            findings.add(file, entryName, at("panels", k) + ".defaultPattern",
                         "outside the panel's states 0 to " + std::to_string(states.back() - 1));
            // A start outside the range would break the numbering of states, so the search is not
            // attempted.
            return;
        }
        start.push_back(defaultPattern);
    }

    std::vector<std::vector<int>> buttons;
    const engine::ValueVector& buttonList = listAt(entry, "buttons");
    bool distancesValid = true;
    for (size_t b = 0; b < buttonList.size(); ++b) {
        const std::vector<int> distances = integers(buttonList[b], "panelChangeDistance");
        const std::string key = at("buttons", b) + ".panelChangeDistance";
        // A wrong length is reported once, and the loop below still checks the distances that do
        // have a panel.
        if (distances.size() != states.size()) {
            findings.add(
                file, entryName, key,
                std::to_string(distances.size()) + " distances for " + std::to_string(states.size()) + " panels");
            distancesValid = false;
        }
        for (size_t k = 0; k < distances.size() && k < states.size(); ++k) {
            if (distances[k] >= 0 && distances[k] < states[k]) continue;
            findings.add(file, entryName, at(key, k), "outside 0 to " + std::to_string(states[k] - 1));
            distancesValid = false;
        }
        buttons.push_back(distances);
    }

    const engine::ValueVector& patterns = listAt(entry, "patterns");
    if (patterns.empty()) findings.add(file, entryName, "patterns", "no pattern solves the puzzle");
    // Invalid distances would make the search meaningless, so the check of single patterns is
    // skipped; the finding for an empty pattern list has been made by then.
    if (!distancesValid) return;
    const std::set<long> reachable = reachablePanelStates(start, states, buttons);
    // With at least one button a completed search holds at least one state, so an empty set means
    // that it was given up. Without buttons the empty set is a true answer, and the patterns are
    // reported as unreachable.
    if (reachable.empty() && !buttons.empty()) return;  // too large to search
    for (size_t i = 0; i < patterns.size(); ++i) {
        const std::vector<int> pattern = integers(patterns[i], "pattern");
        const std::string key = at("patterns", i) + ".pattern";
        if (!checkCombination(pattern, states, key, "panels", file, entryName, findings)) continue;
        // The pattern fixes its first panels; any state of the others will do.
        const bool found = std::any_of(reachable.begin(), reachable.end(), [&](long code) {
            std::vector<int> panels(states.size());
            // Undoes the encoding from the last panel back, as that is the least significant
            // digit: with counts {3, 4}, 9 gives 9 % 4 = 1, then 9 / 4 = 2 for the first panel.
            for (size_t k = states.size(); k-- > 0;) {
                panels[k] = static_cast<int>(code % states[k]);
                code /= states[k];
            }
            // Compares as many panels as the pattern has values; checkCombination has already
            // ruled out a pattern longer than the panels.
            return std::equal(pattern.begin(), pattern.end(), panels.begin());
        });
        if (!found) findings.add(file, entryName, key, "no sequence of presses reaches it from the start");
    }
}

void checkButtonOrder(const Value& entry, const std::string& file, const std::string& entryName, Findings& findings) {
    std::set<int> buttons;
    // A button without a usable id is stored as -1, which no pressed button can equal.
    for (const Value& button : listAt(entry, "reactButtons")) buttons.insert(integerAt(button, "buttonId", -1));
    const bool oneWay = integerAt(entry, "oneWay") != 0;
    const engine::ValueVector& orders = listAt(entry, "buttonIdOrders");
    if (orders.empty()) findings.add(file, entryName, "buttonIdOrders", "no order opens the puzzle");
    for (size_t i = 0; i < orders.size(); ++i) {
        const std::string key = at("buttonIdOrders", i) + ".buttonIdOrder";
        const std::vector<int> order = integers(orders[i], "buttonIdOrder");
        if (order.empty()) findings.add(file, entryName, key, "an empty order");
        // Starts afresh for each order, because the orders are alternative solutions.
        std::set<int> pressed;
        for (size_t j = 0; j < order.size(); ++j) {
            // An entry of several buttons pressed together reads b1 × 100 + b2.
            for (int chord = order[j]; chord > 0; chord /= 100) {
                // Takes two decimal digits at a time from the right: 302 gives button 2 and then
                // button 3. An id therefore has to be below 100 to be recognised.
                const int button = chord % 100;
                if (buttons.count(button) == 0)
                    findings.add(file, entryName, at(key, j),
                                 "button " + std::to_string(button) + " is not among reactButtons");
                else if (oneWay && !pressed.insert(button).second)
                    findings.add(file, entryName, at(key, j),
                                 "button " + std::to_string(button) + " pressed again in a one-way puzzle");
            }
            // The loop above does not run for zero or negative values, so they are reported here
            // and only once.
            if (order[j] <= 0) findings.add(file, entryName, at(key, j), "not a button id");
        }
    }
}

void checkPazzleTile(const Value& entry, const std::string& file, const std::string& entryName, Findings& findings) {
    const std::vector<int> pieces = integers(entry, "pieces");
    // Only the number of areas matters here, not their rectangles.
    const size_t places = listAt(entry, "areas").size();
    if (pieces.size() != places)
        findings.add(file, entryName, "pieces",
                     std::to_string(pieces.size()) + " pieces for " + std::to_string(places) + " areas");
    const engine::ValueVector& patterns = listAt(entry, "patterns");
    if (patterns.empty()) findings.add(file, entryName, "patterns", "no arrangement solves the puzzle");
    for (size_t i = 0; i < patterns.size(); ++i) {
        const std::vector<int> pattern = integers(patterns[i], "pattern");
        const std::string key = at("patterns", i) + ".pattern";
        // Patterns are measured against the pieces, not the areas, so they are still checked when
        // those two counts differ.
        if (pattern.size() > pieces.size()) {
            findings.add(file, entryName, key, "longer than the arrangement: it never matches");
            continue;
        }
        // Swapping pieces only rearranges them: the pattern must use pieces the puzzle has.
        std::map<int, int> left;
        for (int piece : pieces) ++left[piece];
        for (int piece : pattern) {
            // Each use takes one piece from the stock, and a piece the puzzle lacks starts at 0.
            // With pieces 1, 1, 2 the pattern 1, 2, 2 fails at the second 2.
            if (left[piece]-- > 0) continue;
            findings.add(file, entryName, key,
                         "needs piece " + std::to_string(piece) + " more often than the puzzle has it");
            // One finding per pattern is enough, so the rest of it is not examined.
            break;
        }
    }
}

}  // namespace

void PuzzleCheck::check(const std::string& table, const engine::Value& entry, const std::string& file,
                        const std::string& entryName, Findings& findings) {
    // A new kind of puzzle needs a row here, with a function of the same signature; the key must
    // equal the table name in ContentSchemas.
    static const std::map<std::string,
                          std::function<void(const Value&, const std::string&, const std::string&, Findings&)>>
        checks = {{"gimic_code_break", checkCodeBreak},
                  {"gimic_interactive_buttons", checkInteractiveButtons},
                  {"gimic_button_order", checkButtonOrder},
                  {"gimic_pazzle_tile", checkPazzleTile}};
    const auto found = checks.find(table);
    // Tables without a puzzle check pass silently, and so does an entry that is not a dictionary,
    // since the helpers look values up by key.
    if (found != checks.end() && entry.getType() == Value::Type::Dictionary)
        found->second(entry, file, entryName, findings);
}

}  // namespace Qv

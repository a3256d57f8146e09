/*
 * Turns the result of a search into a list of entries, one for each thing worth replaying, and a
 * list of expected endings that were not met. The constructor does all the gathering; the JSON
 * value, the summary and the replay scripts are then rendered from those two lists and the result.
 * The report keeps references to the result and the options, so both must outlive it. The path
 * built from an entry's category and name appears in the JSON, the summary and the written files,
 * and has to stay the same in all three.
 */
#include "tools/explore/ExploreReport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Json.h"
#include "tools/explore/GameProbe.h"
#include "tools/explore/ScriptCounters.h"
#include "tools/explore/Texts.h"

namespace explore {

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// The scene a game over ends in.
constexpr const char* gameOverScene = "GameOver";

Value textList(const std::vector<std::string>& texts) {
    ValueVector out;
    for (const std::string& text : texts) out.emplace_back(text);
    return out;
}

std::string safeName(const std::string& text) {
    std::string out;
    // The cast is needed because isalnum is undefined for negative char values. Letters, digits,
    // underscore and hyphen stay, so "a b/c" becomes "a_b_c"; an empty text becomes "none", so
    // that the file always has a stem.
    for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
    return out.empty() ? "none" : out;
}

}  // namespace

// Builds the names once, on the first call. The last one is a scene name while the others are
// matched against achievements, which is why the constructor marks it as reached by a rule of its
// own.
const std::vector<std::string>& ExploreReport::expectedEndings() {
    static const std::vector<std::string> endings = [] {
        std::vector<std::string> names;
        for (int n = 1; n <= 11; ++n) names.push_back("bad_end_" + std::to_string(n));
        for (const char* name : {"end_1", "end_2", "end_3", "goodend_1", "hidden_credit", gameOverScene})
            names.emplace_back(name);
        return names;
    }();
    return endings;
}

ExploreReport::ExploreReport(const ExploreResult& result, const ExploreOptions& options)
    : result_(result), options_(options) {
    // The fields that endings, exits and dead ends have in common. The summary looks up "scene",
    // "lastMove" and "moves" by these names.
    const auto stateFields = [](const ExploredState& state) {
        return ValueMap{{"state", Value(state.id)},
                        {"moves", Value(state.depth)},
                        {"lastMove", Value(state.move.label)},
                        {"scene", Value(state.scene)},
                        {"floor", Value(state.floor)}};
    };
    // Endings: one per scene and achievements of the ending move, the shortest first.
    std::set<std::string> reached;
    // Maps each ending's name to the first state that has it. Being a sorted map, it also puts the
    // entries in name order.
    std::map<std::string, int> endings;
    for (const ExploredState& state : result.states) {
        if (state.kind == Outcome::Kind::ending) {
            // The scene "GameOver" with the achievement "bad_end_3" gives "GameOver-bad_end_3";
            // without achievements the name is the scene alone.
            std::vector<std::string> parts{state.scene};
            parts.insert(parts.end(), state.achievements.begin(), state.achievements.end());
            const std::string name = joinTexts(parts, "-");
            if (!endings.count(name)) endings[name] = state.id;
            // The plain game over is one that submits no ending achievement.
            const auto& expected = expectedEndings();
            // An achievement outside the expected list does not count as naming the ending, so
            // such a game over is still the plain one.
            const bool named = std::any_of(state.achievements.begin(), state.achievements.end(), [&](const std::string& a) {
                return std::find(expected.begin(), expected.end(), a) != expected.end();
            });
            if (state.scene == gameOverScene && !named) reached.insert(gameOverScene);
        } else if (state.kind == Outcome::Kind::exit) {
            // Exits are not merged by name as endings are. The state id keeps their file names
            // apart: floor 3 and state 120 give "floor3-state120".
            Entry entry{"exits", "floor" + std::to_string(state.floor) + "-state" + std::to_string(state.id),
                        stateFields(state), result.replayTo(state.id)};
            entries_.push_back(entry);
        }
    }
    for (const auto& [name, id] : endings) {
        // The search gives every state its position in the vector as id, so the id can be used as
        // the index.
        const ExploredState& state = result.states[static_cast<size_t>(id)];
        Entry entry{"endings", safeName(name), stateFields(state), result.replayTo(id)};
        entry.fields["achievements"] = textList(state.achievements);
        entries_.push_back(entry);
    }
    for (const auto& [name, found] : result.achievements) {
        // Achievements that are not expected endings go in too; they change nothing, because the
        // set is only asked for expected names.
        reached.insert(name);
        // The stored replay already ends with the lines of the move that earned the achievement,
        // so it is used as it is. "from" is the state before that move.
        Entry entry{"achievements", safeName(name),
                    ValueMap{{"achievement", Value(name)},
                             {"from", Value(found.from)},
                             {"moves", Value(found.moves)},
                             {"lastMove", Value(found.move)}},
                    found.replay};
        entries_.push_back(entry);
    }
    int number = 0;
    // The search names only the first dead state on a way, one whose parent is not dead itself.
    // The move into it is therefore the one that lost the game.
    for (int id : result.deadEnds()) {
        const ExploredState& state = result.states[static_cast<size_t>(id)];
        Entry entry{"deadEnds", "dead-" + std::to_string(++number), stateFields(state), result.replayTo(id)};
        // A state without a parent is the start, where no move of the player can be blamed.
        entry.fields["madeDeadBy"] = Value(state.parent < 0 ? std::string("(dead from the start)") : state.move.label);
        entry.fields["key"] = Value(state.key);
        entries_.push_back(entry);
    }
    // Faults are numbered from 1 again, apart from the dead ends.
    number = 0;
    // The search merges faults with the same text, so each entry is the first occurrence and
    // "times" tells how often it came up.
    for (const ExploreFault& fault : result.faults) {
        Entry entry{"faults", "fault-" + std::to_string(++number),
                    ValueMap{{"fault", Value(fault.text)},
                             {"from", Value(fault.from)},
                             {"move", Value(fault.move)},
                             {"times", Value(fault.count)}},
                    fault.replay};
        entries_.push_back(entry);
    }
    // Keeps the order of the expected list, so reports of different searches are easy to compare.
    for (const std::string& name : expectedEndings())
        if (!reached.count(name)) notFound_.push_back(name);
}

std::string ExploreReport::scriptText(const Entry& entry) const {
    std::ostringstream text;
    // The header repeats the start floor and the seed of the search, since the recorded lines are
    // only known to lead here from that same start. The script name must match the file that write
    // creates.
    text << "# " << entry.category << ": " << entry.name << ", found by tools/explore.\n"
         << "# Run with: --headless --stage " << options_.startFloor << " --seed " << options_.seed
         << " --data-dir DIR --script " << entry.name << ".txt\n"
         << "# (DIR: a new, empty folder.)\n";
    for (const std::string& line : entry.replay) text << line << '\n';
    return text.str();
}

engine::Value ExploreReport::toValue() const {
    // The floor keeps the rates below from dividing by zero when the result holds no time. The
    // "seconds" figure itself is reported unchanged.
    const double seconds = std::max(result_.seconds, 1e-9);
    ValueMap figures{{"states", Value(static_cast<int64_t>(result_.states.size()))},
                     {"moves", Value(static_cast<int64_t>(result_.moves))},
                     {"seconds", Value(result_.seconds)},
                     {"statesPerSecond", Value(static_cast<double>(result_.states.size()) / seconds)},
                     {"movesPerSecond", Value(static_cast<double>(result_.moves) / seconds)},
                     {"workers", Value(options_.workers)},
                     {"pruned", Value(static_cast<int64_t>(result_.pruned))},
                     {"skippedItemUses", Value(static_cast<int64_t>(result_.skipped))},
                     {"freshHolders", Value(static_cast<int64_t>(result_.freshHolders))},
                     {"guidedStates", Value(static_cast<int64_t>(result_.guided))},
                     {"noveltyWidth", Value(options_.width)},
                     {"complete", Value(result_.complete)}};
    ValueVector floors;
    for (int floor : options_.floors) floors.emplace_back(floor);
    ValueVector thresholds;
    for (int threshold : GameProbe::goldThresholds()) thresholds.emplace_back(threshold);
    ValueMap counters;
    for (const ScriptCounter& counter : knownScriptCounters()) counters[counter.name] = Value(counter.abstraction);
    // Tells the reader what the state keys hold and leave out: positions that differ only in
    // something left out count as one state, which matters when judging a dead end or a missing
    // ending.
    ValueMap abstraction{
        {"gold", Value(ValueMap{{"heldAs", Value("the number of thresholds reached")}, {"thresholds", Value(thresholds)}})},
        {"heroCell", Value(options_.exactCell ? "exact" : "left out: the key holds the hero's block")},
        {"counters", Value(counters)},
        {"leftOut", textList({"the party's cells (they follow the hero)", "the scroll of the item bar",
                              "the music and sounds", "game time"})}};
    ValueMap report{{"figures", Value(figures)},
                    {"floors", Value(floors)},
                    {"restore", Value(options_.replayRestore ? "replay" : "fork")},
                    {"freshEvery", Value(options_.freshEvery)},
                    {"order", Value(options_.width > 0 ? "novelty first" : "breadth first")},
                    {"abstraction", Value(abstraction)},
                    {"notFound", textList(notFound_)}};
    ValueVector states;
    // Writes the whole graph: "parent" is the state a state was first reached from, while "next"
    // lists the states its moves led to, including ones already known.
    for (const ExploredState& state : result_.states) {
        ValueVector next;
        for (int id : state.next) next.emplace_back(id);
        states.emplace_back(ValueMap{{"id", Value(state.id)},
                                     {"parent", Value(state.parent)},
                                     {"move", Value(state.move.label)},
                                     {"kind", Value(Outcome::kindName(state.kind))},
                                     {"searched", Value(state.expanded)},
                                     {"pruned", Value(state.pruned)},
                                     {"usesSkipped", Value(state.usesSkipped)},
                                     {"key", Value(state.key)},
                                     {"next", Value(next)}});
    }
    report["states"] = Value(states);
    // A category without entries still gets an empty list, so readers can rely on every key being
    // there. A new category must be added here and in the summary to be shown.
    for (const char* category : {"endings", "achievements", "exits", "deadEnds", "faults"}) {
        ValueVector list;
        for (const Entry& entry : entries_) {
            if (entry.category != category) continue;
            // Works on a copy, so that the added path does not end up in the entry.
            ValueMap fields = entry.fields;
            fields["replay"] = Value(entry.category + "/" + entry.name + ".txt");
            list.emplace_back(fields);
        }
        report[category] = Value(list);
    }
    return report;
}

std::string ExploreReport::summary() const {
    std::ostringstream text;
    const double seconds = std::max(result_.seconds, 1e-9);
    text << "explore: " << result_.states.size() << " states, " << result_.moves << " moves in " << result_.seconds
         << " s (" << static_cast<double>(result_.states.size()) / seconds << " states/s), "
         << (result_.complete ? "every state searched" : "cut by the limits");
    if (result_.pruned) text << ", " << result_.pruned << " pruned by novelty";
    if (result_.skipped) text << ", " << result_.skipped << " item uses skipped";
    if (result_.guided) text << ", " << result_.guided << " states expanded first on known ways";
    text << '\n';
    // Prints one category: the number of its entries, then a line for each with the chosen field,
    // the moves and the script path. Faults have no "moves" field, so that part is left out for
    // them.
    const auto list = [&](const char* category, const char* title, const char* field) {
        size_t count = 0;
        // Each comparison adds 1 or 0.
        for (const Entry& entry : entries_) count += entry.category == category;
        text << title << ": " << count << '\n';
        for (const Entry& entry : entries_) {
            if (entry.category != category) continue;
            const auto found = entry.fields.find(field);
            text << "  " << entry.name;
            if (found != entry.fields.end()) text << "  " << found->second.asString();
            const auto moves = entry.fields.find("moves");
            if (moves != entry.fields.end()) text << "  (" << moves->second.asString() << " moves)";
            text << "  " << entry.category << "/" << entry.name << ".txt\n";
        }
    };
    list("endings", "endings", "scene");
    list("achievements", "achievements", "lastMove");
    list("exits", "exits", "lastMove");
    list("deadEnds", "dead ends", "madeDeadBy");
    list("faults", "faults", "fault");
    text << "not found: " << (notFound_.empty() ? "none" : joinTexts(notFound_, ", ")) << '\n';
    return text.str();
}

bool ExploreReport::write(const std::string& folder) const {
    namespace fs = std::filesystem;
    std::error_code error;
    // The form with an error code does not throw. A failure only clears the result, and the
    // remaining files are still tried.
    fs::create_directories(folder, error);
    bool ok = !error;
    for (const Entry& entry : entries_) {
        // The error is not looked at here: if the folder is missing, the file below does not open
        // and the stream's state tells.
        fs::create_directories(fs::path(folder) / entry.category, error);
        // Files of the same name are replaced, but scripts that an earlier search left under other
        // names stay in the folder.
        std::ofstream out(fs::path(folder) / entry.category / (entry.name + ".txt"), std::ios::trunc);
        out << scriptText(entry);
        ok = ok && static_cast<bool>(out);
    }
    std::ofstream json(fs::path(folder) / "report.json", std::ios::trunc);
    json << engine::toJson(toValue()) << '\n';
    std::ofstream summaryFile(fs::path(folder) / "summary.txt", std::ios::trunc);
    summaryFile << summary();
    return ok && static_cast<bool>(json) && static_cast<bool>(summaryFile);
}

}  // namespace explore

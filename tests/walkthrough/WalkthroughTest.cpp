// Every replay script under tests/walkthrough/<group>/ runs through the whole desktop host,
// headless, with the options its "Run with:" line names (a line "restart" ends the game there and
// plays the rest in a new run on the same data folder); its NAME.expect file lists the facts
// the dumps and the run log must show. Any warning or error in the run log fails the run,
// except what an "allow KIND [TEXT]" line names: warnings and errors of that kind whose message
// holds TEXT (content of later floors, not written yet).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "host/desktop/GameHost.h"
#include "host/desktop/ReplayCommands.h"
#include "host/desktop/ReplayScript.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

const fs::path walkthroughDir = fs::path(KELVARO_SOURCE_DIR) / "tests" / "walkthrough";

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The words after "Run with:" in the script's comments, with DIR and LOG left for the runner.
std::vector<std::string> runOptions(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("Run with:");
        if (line.rfind("#", 0) != 0 || at == std::string::npos) continue;
        std::istringstream words(line.substr(at + 9));
        std::vector<std::string> options;
        for (std::string word; words >> word;) options.push_back(word);
        return options;
    }
    return {"--headless"};
}

// A value as the expectation files write it: scalars as text, containers as JSON.
std::string textOf(const engine::Value& value) {
    switch (value.getType()) {
        case engine::Value::Type::Array:
        case engine::Value::Type::Dictionary:
        case engine::Value::Type::Null: return engine::toJson(value);
        default: return value.asString();
    }
}

const engine::Value& at(const engine::Value& root, const std::string& path) {
    const engine::Value* node = &root;
    std::istringstream steps(path);
    for (std::string step; std::getline(steps, step, '/');) {
        if (node->getType() == engine::Value::Type::Array) {
            const auto& items = node->asValueVector();
            const size_t index = static_cast<size_t>(std::stoul(step));
            node = index < items.size() ? &items[index] : &engine::Value::Null;
        } else {
            node = &(*node)[step];
        }
    }
    return *node;
}

struct WalkthroughRun {
    int status = -1;
    std::map<std::string, engine::Value> dumps;  // by the dump's file name; "end" at the end
    std::vector<engine::LogEntry> log;
};

// The parts of a script between its "restart" lines: each is played by a new run of the game
// on the same data folder, as when the player closes the game and opens it again.
std::vector<std::string> scriptParts(const std::string& script) {
    std::vector<std::string> parts(1);
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line == "restart")
            parts.emplace_back();
        else
            parts.back() += line + "\n";
    }
    return parts;
}

WalkthroughRun runWalkthrough(const fs::path& scriptPath) {
    const fs::path work = fs::temp_directory_path() /
                          ("walkthrough-" + std::to_string(::getpid()) + "-" + scriptPath.stem().string());
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string script = readFile(scriptPath);

    std::vector<std::string> args;
    for (const std::string& word : runOptions(script)) {
        if (word == "DIR") args.push_back((work / "data").string());
        else if (word == "LOG") args.push_back((work / "run.jsonl").string());
        else if (word.size() > 4 && word.substr(word.size() - 4) == ".txt") args.push_back((work / "script.txt").string());
        else args.push_back(word);
    }
    host::ParsedCommandLine parsed = host::parseCommandLine(args);
    EXPECT_EQ(parsed.error, "") << scriptPath;
    parsed.options.headless = true;
    parsed.options.scriptFile = (work / "script.txt").string();
    if (parsed.options.dataDir.empty()) parsed.options.dataDir = (work / "data").string();
    parsed.options.resourceDir = KELVARO_RESOURCE_DIR;

    WalkthroughRun run;
    testsupport::LogCapture log;
    host::GameHooks hooks = host::GameHooks::ofTheGame();
    hooks.registerReplay = [&run, game = hooks.registerReplay](host::ReplayRunner& runner,
                                                               engine::testing::Harness& harness,
                                                               host::StateDump& dump) {
        game(runner, harness, dump);
        // Dumps are kept in memory by name; the end of the script is the dump "end".
        runner.registerCommand("dump", {1}, [&run, &dump](const host::ReplayCommand& c) {
            run.dumps[c.args[0]] = engine::Value(dump.collect());
            return std::string();
        });
        runner.registerCommand("quit", {0}, [&run, &dump, &runner](const host::ReplayCommand&) {
            run.dumps["end"] = engine::Value(dump.collect());
            runner.requestStop();
            return std::string();
        });
    };
    for (const std::string& part : scriptParts(script)) {
        std::ofstream(work / "script.txt") << part << "\nquit\n";
        run.status = host::GameHost(parsed.options, hooks).run();
        if (run.status != 0) break;
    }
    run.log = log.entries();
    fs::remove_all(work);
    return run;
}

// Checks one line of an expectation file; "" when it holds.
std::string check(const WalkthroughRun& run, const std::string& line) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "state") {
        std::string dumpName, path, expected, rest;
        words >> dumpName >> path;
        std::getline(words, rest);
        expected = rest.substr(rest.find_first_not_of(' ') == std::string::npos ? rest.size() : rest.find_first_not_of(' '));
        auto it = run.dumps.find(dumpName);
        if (it == run.dumps.end()) return "no dump named " + dumpName;
        const std::string actual = textOf(at(it->second, path));
        return actual == expected ? "" : dumpName + " " + path + " is " + actual + ", expected " + expected;
    }
    if (kind == "log" || kind == "nolog" || kind == "count") {
        std::string entryKind, text, word;
        long expectedCount = kind == "count" ? -1 : 0;
        words >> entryKind;
        if (kind == "count") words >> expectedCount;
        while (words >> word) text += (text.empty() ? "" : " ") + word;
        long found = 0;
        for (const auto& entry : run.log)
            if (entry.kind == entryKind && (entry.message + engine::toJson(engine::Value(entry.fields))).find(text) != std::string::npos)
                ++found;
        if (kind == "log") return found > 0 ? "" : "no " + entryKind + " entry with " + text;
        if (kind == "nolog") return found == 0 ? "" : "an unexpected " + entryKind + " entry with " + text;
        return found == expectedCount ? "" : std::to_string(found) + " " + entryKind + " entries with " + text;
    }
    return "unknown expectation: " + line;
}

std::vector<fs::path> scripts() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(walkthroughDir))
        if (entry.path().extension() == ".txt") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// "allow KIND [TEXT]": warnings and errors of kind KIND whose message contains TEXT (any
// message of that kind without TEXT).
struct Allowance {
    std::string kind;
    std::string text;
};

Allowance allowanceOf(const std::string& line) {
    std::istringstream words(line.substr(6));
    Allowance allowance;
    words >> allowance.kind;
    std::getline(words, allowance.text);
    const auto start = allowance.text.find_first_not_of(' ');
    allowance.text = start == std::string::npos ? "" : allowance.text.substr(start);
    return allowance;
}

class Walkthrough : public ::testing::TestWithParam<fs::path> {};

TEST_P(Walkthrough, PlaysThroughAndShowsWhatItsExpectationsName) {
    const fs::path script = GetParam();
    const WalkthroughRun run = runWalkthrough(script);
    ASSERT_EQ(run.status, 0) << script;
    fs::path expectations = script;
    expectations.replace_extension(".expect");
    std::vector<Allowance> allowed;
    std::istringstream lines(readFile(expectations));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("allow ", 0) == 0) {
            allowed.push_back(allowanceOf(line));
            EXPECT_NE(allowed.back().kind, "") << expectations.filename().string() << ": " << line;
            continue;
        }
        EXPECT_EQ(check(run, line), "") << expectations.filename().string() << ": " << line;
    }
    for (const auto& entry : run.log) {
        if (entry.level < engine::LogLevel::Warning) continue;
        const bool isAllowed = std::any_of(allowed.begin(), allowed.end(), [&entry](const Allowance& allowance) {
            return entry.kind == allowance.kind && entry.message.find(allowance.text) != std::string::npos;
        });
        EXPECT_TRUE(isAllowed) << expectations.filename().string() << " does not allow [" << entry.kind << "] "
                               << entry.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Walkthrough, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.parent_path().filename().string() + "_" +
                                                info.param.stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace

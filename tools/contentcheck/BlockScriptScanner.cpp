#include "tools/contentcheck/BlockScriptScanner.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

namespace Qv {

namespace {

// The text with every comment blanked out; line breaks stay, so positions keep their lines.
std::string withoutComments(const std::string& source) {
    std::string text = source;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '"') {  // string literals may hold "//"
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (text[i] == '/' && text[i + 1] == '/') {
            for (; i < text.size() && text[i] != '\n'; ++i) text[i] = ' ';
        } else if (text[i] == '/' && text[i + 1] == '*') {
            for (; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] != '\n') text[i] = ' ';
            if (i + 1 < text.size()) text[i] = text[i + 1] = ' ';
        }
    }
    return text;
}

int lineAt(const std::string& text, size_t position) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

// Calls `found` with every match of `pattern` in `text` and the line it starts on.
template <class Found>
void eachMatch(const std::string& text, const std::regex& pattern, Found found) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found(*it, lineAt(text, static_cast<size_t>(it->position())));
}

int integerAt(const std::smatch& match, size_t group) { return std::stoi(match[group].str()); }

// The body of the block's launch(int), braces included; empty when there is none.
std::string launchBody(const std::string& text, int blockId) {
    const std::regex head("GameBlock" + std::to_string(blockId) + R"(::launch\s*\(\s*int\b[^)]*\))");
    std::smatch match;
    if (!std::regex_search(text, match, head)) return "";
    const size_t open = text.find('{', static_cast<size_t>(match.position()) + match.length());
    if (open == std::string::npos) return "";
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return text.substr(open, i - open + 1);
    }
    return text.substr(open);
}

// The text with every integer constant of the file ("constexpr int guard = 1;") written as its
// value, so that steps naming objects by constant are read like those naming them by number.
std::string withConstantsResolved(std::string text) {
    std::vector<std::pair<std::string, std::string>> constants;
    eachMatch(text, std::regex(R"(\bconstexpr\s+int\s+(\w+)\s*=\s*(\d+)\s*;)"),
              [&](const std::smatch& m, int) { constants.emplace_back(m[1].str(), m[2].str()); });
    for (const auto& [name, value] : constants) text = std::regex_replace(text, std::regex("\\b" + name + "\\b"), value);
    return text;
}

}  // namespace

std::optional<BlockScript> BlockScriptScanner::scan(const std::string& scriptDir, int blockId) {
    const std::string fileName = "GameBlock" + std::to_string(blockId) + ".cpp";
    std::ifstream in(scriptDir + "/" + fileName);
    if (!in) return std::nullopt;
    std::ostringstream source;
    source << in.rdbuf();
    return scanText(source.str(), blockId, fileName);
}

BlockScript BlockScriptScanner::scanText(const std::string& source, int blockId, const std::string& fileName) {
    BlockScript script;
    script.blockId = blockId;
    script.fileName = fileName;
    const std::string text = withConstantsResolved(withoutComments(source));
    const std::string argument = R"(\s*(\d+)\s*)";

    const std::string body = launchBody(text, blockId);
    eachMatch(body, std::regex(R"(\bcase\s+(\d+)\s*:)"),
              [&](const std::smatch& m, int) { script.handledEvents.insert(integerAt(m, 1)); });

    eachMatch(text, std::regex(R"(\bpushMessage\()" + argument + R"(\))"), [&](const std::smatch& m, int line) {
        script.definitions.push_back({line, blockId, 2, integerAt(m, 1)});
    });
    eachMatch(text, std::regex(R"(\bpushShowModule\()" + argument + "," + argument + R"(\))"),
              [&](const std::smatch& m, int line) {
                  script.definitions.push_back({line, blockId, integerAt(m, 1), integerAt(m, 2)});
              });
    eachMatch(text, std::regex(R"(\bpushShowModule\()" + argument + "," + argument + "," + argument + R"(\))"),
              [&](const std::smatch& m, int line) {
                  script.definitions.push_back({line, integerAt(m, 1), integerAt(m, 2), integerAt(m, 3)});
              });

    eachMatch(text,
              std::regex(R"(\bpush(AddObject|RemoveObject|AnimateObject|ChangeObjectFrame|ChangeObjectZOrder|)"
                         R"(ChangeObjectPassibility|ChangeObjectAddress|AddParty|RemoveParty|MoveTo|MoveBy|Walk|Turn|)"
                         R"(Jump|Shake|Animate)\()" +
                         argument + R"([,)])"),
              [&](const std::smatch& m, int line) {
                  script.objects.push_back({line, integerAt(m, 2), "push" + m[1].str()});
              });
    eachMatch(text, std::regex(R"(\bpushMoveTo\()" + argument + R"(,\s*\{)" + argument + "," + argument + R"(\}\s*\))"),
              [&](const std::smatch& m, int line) {
                  script.walks.push_back({line, integerAt(m, 1), integerAt(m, 2), integerAt(m, 3)});
              });
    eachMatch(text,
              std::regex(R"(\bpush(RemoveObject\()" + argument + R"(\)|ChangeObjectPassibility\()" + argument +
                         R"(,\s*true\s*\)|ChangeObjectAddress\()" + argument + ",)"),
              [&](const std::smatch& m, int) {
                  for (size_t group : {2u, 3u, 4u})
                      if (m[group].matched) script.openedObjects.insert(integerAt(m, group));
              });
    return script;
}

}  // namespace Qv

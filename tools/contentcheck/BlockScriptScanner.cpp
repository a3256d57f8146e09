#include "tools/contentcheck/BlockScriptScanner.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "game/app/ResponderId.h"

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

// Calls `found` with every match of `pattern` in `text` and its position.
template <class Found>
void eachMatch(const std::string& text, const std::regex& pattern, Found found) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found(*it, static_cast<size_t>(it->position()));
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The text between the bracket at `open` and its partner; npos as `end` when it never closes.
size_t closingOf(const std::string& text, size_t open) {
    const char opening = text[open];
    const char closing = opening == '(' ? ')' : opening == '{' ? '}' : ']';
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == opening) ++depth;
        if (text[i] == closing && --depth == 0) return i;
    }
    return std::string::npos;
}

// The arguments of a call, split at the commas outside brackets.
std::vector<std::string> splitArguments(const std::string& inside) {
    std::vector<std::string> arguments;
    int depth = 0;
    std::string current;
    for (char c : inside) {
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') --depth;
        if (c == ',' && depth == 0) {
            arguments.push_back(trimmed(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!trimmed(current).empty()) arguments.push_back(trimmed(current));
    return arguments;
}

// The body of a member function of the block, braces included; empty when there is none.
std::string functionBody(const std::string& text, const std::string& head) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(head))) return "";
    const size_t open = text.find('{', static_cast<size_t>(match.position()) + match.length());
    if (open == std::string::npos) return "";
    const size_t close = closingOf(text, open);
    return close == std::string::npos ? text.substr(open) : text.substr(open, close - open + 1);
}

const std::map<std::string, int>& responderNames() {
    static const std::map<std::string, int> names = {
        {"none", ResponderId::none},
        {"floor", ResponderId::floor},
        {"message", ResponderId::message},
        {"simpleImage", ResponderId::simpleImage},
        {"simpleAnimationImage", ResponderId::simpleAnimationImage},
        {"accessibleImage", ResponderId::accessibleImage},
        {"confirm", ResponderId::confirm},
        {"gimicInteractiveButtons", ResponderId::gimicInteractiveButtons},
        {"gimicButtonOrder", ResponderId::gimicButtonOrder},
        {"gimicCodeBreak", ResponderId::gimicCodeBreak},
        {"gimicPazzleTile", ResponderId::gimicPazzleTile},
        {"ad", ResponderId::ad},
        {"shop", ResponderId::shop},
        {"slot", ResponderId::slot},
        {"instruction", ResponderId::instruction},
    };
    return names;
}

// Works out the values an id argument may take from the text of the block's source.
class IdResolver {
public:
    explicit IdResolver(const std::string& text) : text(text) {}

    // Every value `expression` may take, or nothing when the source does not say.
    std::optional<std::set<int>> valuesOf(const std::string& expression) const {
        const std::string e = trimmed(expression);
        static const std::regex number(R"(-?\d+)");
        static const std::regex responder(R"((?:Qv::)?ResponderId::(\w+))");
        static const std::regex name(R"(([A-Za-z_]\w*)\s*(?:\[.*\])?)");
        std::smatch match;
        if (std::regex_match(e, number)) return std::set<int>{std::stoi(e)};
        if (std::regex_match(e, match, responder)) {
            const auto found = responderNames().find(match[1].str());
            if (found == responderNames().end()) return std::nullopt;
            return std::set<int>{found->second};
        }
        if (std::regex_match(e, match, name)) return valuesOfName(match[1].str(), 0);
        return std::nullopt;
    }

private:
    std::optional<std::set<int>> valuesOfName(const std::string& name, int depth) const {
        if (depth > 4) return std::nullopt;  // a name defined through itself
        std::set<int> values;
        bool unknown = false;
        const auto addLiteral = [&](const std::string& literal) {
            const std::optional<std::set<int>> found = literalValues(literal);
            if (found)
                values.insert(found->begin(), found->end());
            else
                unknown = true;
        };
        // name[] = {…}, name = {…}, name{…}
        eachMatch(text, std::regex("\\b" + name + R"(\s*(?:\[\s*\d*\s*\])?\s*=?\s*\{([^{}]*)\})"),
                  [&](const std::smatch& m, size_t) {
                      for (const std::string& item : splitArguments(m[1].str())) addLiteral(item);
                  });
        eachMatch(text, std::regex("\\b" + name + R"(\s*\.\s*(?:push_back|emplace_back)\s*\(([^()]*)\))"),
                  [&](const std::smatch& m, size_t) { addLiteral(m[1].str()); });
        eachMatch(text, std::regex("\\b" + name + R"(\s*=\s*(-?\d+)\s*;)"),
                  [&](const std::smatch& m, size_t) { addLiteral(m[1].str()); });
        // name = function(): the names the function returns.
        eachMatch(text, std::regex("\\b" + name + R"(\s*=\s*(\w+)\s*\(\s*\)\s*;)"), [&](const std::smatch& m, size_t) {
            const std::string body = functionBody(text, "::" + m[1].str() + R"(\s*\([^)]*\)\s*(?:const\s*)?(?=\{))");
            bool returns = false;
            eachMatch(body, std::regex(R"(\breturn\s+(\w+)\s*;)"), [&](const std::smatch& r, size_t) {
                returns = true;
                const std::optional<std::set<int>> found =
                    r[1].str() == name ? std::nullopt : valuesOfName(r[1].str(), depth + 1);
                if (found)
                    values.insert(found->begin(), found->end());
                else if (r[1].str() != name)
                    unknown = true;
            });
            if (!returns) unknown = true;
        });
        if (unknown || values.empty()) return std::nullopt;
        return values;
    }

    static std::optional<std::set<int>> literalValues(const std::string& literal) {
        const std::string e = trimmed(literal);
        if (std::regex_match(e, std::regex(R"(-?\d+)"))) return std::set<int>{std::stoi(e)};
        return std::nullopt;
    }

    const std::string& text;
};

int integerAt(const std::smatch& match, size_t group) { return std::stoi(match[group].str()); }

// The numbers of the list the source assigns to `name` ("name = {1, 2, 3};").
std::vector<int> listAssignedTo(const std::string& text, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("\\b" + name + R"(\s*=\s*\{([^}]*)\})"))) return {};
    std::vector<int> numbers;
    const std::string list = match[1].str();
    eachMatch(list, std::regex(R"(-?\d+)"), [&](const std::smatch& m, size_t) { numbers.push_back(std::stoi(m[0].str())); });
    return numbers;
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
    const IdResolver resolver(text);

    const std::string body =
        functionBody(text, "GameBlock" + std::to_string(blockId) + R"(::launch\s*\(\s*int\b[^)]*\))");
    eachMatch(body, std::regex(R"(\bcase\s+(\d+)\s*:)"),
              [&](const std::smatch& m, size_t) { script.handledEvents.insert(integerAt(m, 1)); });

    static const std::set<std::string> objectOperations = {
        "AddObject", "RemoveObject", "AnimateObject", "ChangeObjectFrame", "ChangeObjectZOrder",
        "ChangeObjectPassibility", "ChangeObjectAddress", "AddParty", "RemoveParty", "MoveTo", "MoveBy",
        "Walk", "Turn", "Jump", "Shake", "Animate"};
    static const std::regex call(R"(\bpush(\w+)\s*\()");
    static const std::regex address(R"(\{\s*(\d+)\s*,\s*(\d+)\s*\})");
    eachMatch(text, call, [&](const std::smatch& m, size_t position) {
        const std::string operation = m[1].str();
        const size_t open = position + static_cast<size_t>(m.length()) - 1;
        const size_t close = closingOf(text, open);
        if (close == std::string::npos) return;
        const std::vector<std::string> arguments = splitArguments(text.substr(open + 1, close - open - 1));
        const int line = lineAt(text, position);
        // The values of an id argument; an argument the lint cannot follow is recorded.
        const auto idsOf = [&](size_t index) {
            std::optional<std::set<int>> values =
                index < arguments.size() ? resolver.valuesOf(arguments[index]) : std::nullopt;
            if (!values) {
                script.unresolved.push_back(
                    {line, "push" + operation, index < arguments.size() ? arguments[index] : ""});
                return std::set<int>{};
            }
            return *values;
        };

        if (operation == "Message" || operation == "SimpleImage") {
            const int type = operation == "Message" ? static_cast<int>(ResponderId::message)
                                                    : static_cast<int>(ResponderId::simpleImage);
            for (int id : idsOf(0)) script.definitions.push_back({line, blockId, type, id});
        } else if (operation == "ShowModule" && (arguments.size() == 2 || arguments.size() == 3)) {
            const bool namesBlock = arguments.size() == 3;
            const std::set<int> groups = namesBlock ? idsOf(0) : std::set<int>{blockId};
            const std::set<int> types = idsOf(namesBlock ? 1 : 0);
            const std::set<int> ids = idsOf(namesBlock ? 2 : 1);
            for (int group : groups)
                for (int type : types)
                    for (int id : ids) script.definitions.push_back({line, group, type, id});
        } else if (objectOperations.count(operation)) {
            const std::set<int> objects = idsOf(0);
            for (int object : objects) script.objects.push_back({line, object, "push" + operation});
            std::smatch cell;
            if (operation == "MoveTo" && arguments.size() == 2 &&
                std::regex_match(arguments[1], cell, address))
                for (int object : objects)
                    script.walks.push_back({line, object, integerAt(cell, 1), integerAt(cell, 2)});
            const bool opens = operation == "RemoveObject" || operation == "ChangeObjectAddress" ||
                               (operation == "ChangeObjectPassibility" && arguments.size() == 2 &&
                                arguments[1] == "true");
            if (opens) script.openedObjects.insert(objects.begin(), objects.end());
        }
    });
    const std::string argument = R"(\s*(\d+)\s*)";
    eachMatch(text,
              std::regex(R"(\bturnFramePiece\(\s*\{\s*(\w+)\s*,\s*(\w+)\s*,)" + argument + "," + argument + ","),
              [&](const std::smatch& m, size_t position) {
                  script.framePuzzles.push_back({lineAt(text, position), listAssignedTo(text, m[1].str()),
                                                 listAssignedTo(text, m[2].str()), integerAt(m, 3), integerAt(m, 4)});
              });
    return script;
}

}  // namespace Qv

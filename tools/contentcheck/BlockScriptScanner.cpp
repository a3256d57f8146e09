/*
 * Turns the source text of a block into a BlockScript by pattern matching and bracket counting,
 * without compiling it. scan loads the file and passes it to scanText, which blanks the comments
 * and writes constants as numbers before anything else reads the text. An IdResolver then indexes
 * the functions and loops of that prepared text, and the search for push calls asks it which
 * values each id argument may take. Positions are offsets into this one string, so the resolver
 * and the line numbers have to work on the same text.
 */
#include "tools/contentcheck/BlockScriptScanner.h"

#include <algorithm>
#include <cctype>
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
        // A literal is stepped over unchanged: the inner loop stops on the closing quote, and a
        // backslash skips the character after it, so an escaped quote does not end the literal.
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

// Lines count from 1. Only line breaks are counted, so the number stays right although writing
// constants as values moves the positions within a line.
int lineAt(const std::string& text, size_t position) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

// Calls `found` with every match of `pattern` in `text` and its position.
template <class Found>
void eachMatch(const std::string& text, const std::regex& pattern, Found found) {
    // Matches do not overlap, as each search goes on behind the last match. The iterator points
    // into `text`, so `found` must not change that string.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found(*it, static_cast<size_t>(it->position()));
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text of white space alone has no first character to start from; without this return the
    // substr below would get npos as its start and throw.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The text between the bracket at `open` and its partner; npos as `end` when it never closes.
size_t closingOf(const std::string& text, size_t open) {
    // The result is the index of the partner. Only the kind of bracket found at `open` is counted:
    // in "(a{b}(c))" from 0 the depth goes 1, 2, 1, 0 and the result is 8.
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
    // "1, {2, 3}, f(4, 5)" gives three arguments, because the inner commas stand at depth 1. An
    // empty piece between two commas is kept, so later arguments keep their index; an empty last
    // piece is dropped.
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
    // `head` is a regular expression for the function's name and parameter list; the body is taken
    // from the first brace behind the match. If that brace never closes, the rest of the text
    // counts as the body.
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(head))) return "";
    const size_t open = text.find('{', static_cast<size_t>(match.position()) + match.length());
    if (open == std::string::npos) return "";
    const size_t close = closingOf(text, open);
    return close == std::string::npos ? text.substr(open) : text.substr(open, close - open + 1);
}

// Translates the names a script writes after `ResponderId::` into their numbers. A name that is
// not in this table stays unresolved.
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

// The cast is needed because isalnum has no defined result for a negative char, which a byte
// outside ASCII can be.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The partner of the closing bracket at `close`; npos when it never opens.
size_t openingOf(const std::string& text, size_t close) {
    const char closing = text[close];
    const char opening = closing == ')' ? '(' : closing == '}' ? '{' : '[';
    int depth = 0;
    // Visits `close` down to 0. The test comes before the decrement, so the unsigned index never
    // takes part in the body after passing 0.
    for (size_t i = close + 1; i-- > 0;) {
        if (text[i] == closing) ++depth;
        if (text[i] == opening && --depth == 0) return i;
    }
    return std::string::npos;
}

// The last character before `position` that is not white space; npos when there is none.
size_t previousNonSpace(const std::string& text, size_t position) {
    while (position-- > 0)
        if (!std::isspace(static_cast<unsigned char>(text[position]))) return position;
    return std::string::npos;
}

// Gives text.size() when only white space is left, so callers compare with the size before they
// read the character.
size_t nextNonSpace(const std::string& text, size_t position) {
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) ++position;
    return position;
}

// The identifier whose last character is at `last`; empty when there is none.
std::string wordEndingAt(const std::string& text, size_t last) {
    size_t first = last + 1;
    while (first > 0 && isWordChar(text[first - 1])) --first;
    return text.substr(first, last + 1 - first);
}

// The expression that starts at `start`: up to a `;` or `,` outside brackets or a bracket it
// does not open.
std::string expressionFrom(const std::string& text, size_t start) {
    int depth = 0;
    size_t i = start;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            // A closing bracket at depth 0 belongs to the surrounding call or block and ends the
            // expression: from the start of "f(a, b) + 1, c)" the result is "f(a, b) + 1".
            if (depth-- == 0) break;
        } else if ((c == ';' || c == ',') && depth == 0) {
            break;
        }
    }
    return trimmed(text.substr(start, i - start));
}

// Where `text` holds `what` outside brackets (a `:` that is half of `::` does not count).
template <class Found>
void eachTopLevel(const std::string& text, Found found) {
    // Hands over the index of each character at depth 0, brackets themselves excluded, until
    // `found` returns false. Callers compare the character themselves.
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            --depth;
        } else if (depth == 0) {
            if (c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
                ++i;
                continue;
            }
            if (!found(i)) return;
        }
    }
}

// The `?` and the `:` of a conditional `c ? a : b` outside brackets; nothing when `e` is none.
std::optional<std::pair<size_t, size_t>> conditionalIn(const std::string& e) {
    std::optional<std::pair<size_t, size_t>> split;
    size_t question = std::string::npos;
    // Counts inner `?` still waiting for their `:`. In "a ? b ? 1 : 2 : 3" the first `:` uses up
    // the inner one and the second is the split. In "a ? 1 : b ? 2 : 3" the first `:` splits at
    // once and the rest is worked out as the second arm.
    int nested = 0;
    eachTopLevel(e, [&](size_t i) {
        if (e[i] == '?') {
            if (question == std::string::npos)
                question = i;
            else
                ++nested;
        } else if (e[i] == ':' && question != std::string::npos && nested-- == 0) {
            split = std::make_pair(question, i);
            return false;
        }
        return true;
    });
    return split;
}

// The terms of a sum or difference outside brackets with their signs; one term when `e` is none.
std::vector<std::pair<int, std::string>> termsOf(const std::string& e) {
    // "7 - x + 2" becomes (1, "7"), (-1, "x"), (1, "2"). The sign found at an operator belongs to
    // the term after it, so each term is stored when the next operator or the end is reached.
    std::vector<std::pair<int, std::string>> terms;
    int sign = 1;
    size_t start = 0;
    eachTopLevel(e, [&](size_t i) {
        if (e[i] != '+' && e[i] != '-') return true;
        // Passes over `->`, `++`, `--`, `+=` and `-=`, which do not separate terms.
        if (i + 1 < e.size() && (e[i + 1] == '>' || e[i + 1] == e[i] || e[i + 1] == '=')) return true;
        const size_t before = previousNonSpace(e, i);
        // An operator separates terms only if an operand of the current term stands before it. In
        // "x - -3" the second minus has none since `start`, so the terms are (1, "x") and (-1,
        // "-3").
        const bool binary = before != std::string::npos && before >= start &&
                            (isWordChar(e[before]) || e[before] == ')' || e[before] == ']');
        if (!binary) return true;
        terms.emplace_back(sign, trimmed(e.substr(start, i - start)));
        sign = e[i] == '+' ? 1 : -1;
        start = i + 1;
        return true;
    });
    terms.emplace_back(sign, trimmed(e.substr(start)));
    return terms;
}

// The names of the parameters in the text between a function's parentheses.
std::vector<std::string> parameterNames(const std::string& list) {
    static const std::regex last(R"(([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*$)");
    std::vector<std::string> names;
    for (const std::string& parameter : splitArguments(list)) {
        const std::string declared = trimmed(parameter.substr(0, parameter.find('=')));
        std::smatch match;
        // A parameter whose name cannot be read still gets an entry, because argumentsOf uses the
        // index in this list to pick the argument of a call. The default value was cut off at `=`
        // before, so "int id = 4" gives "id".
        names.push_back(std::regex_search(declared, match, last) ? match[1].str() : "");
    }
    return names;
}

// Works out the values an id argument may take from the text of the block's source.
class IdResolver {
public:
    explicit IdResolver(const std::string& text) : text(text) {
        findFunctions();
        findLoops();
    }

    // Every value `expression`, written at `position` of the source, may take, or nothing when
    // the source does not say.
    std::optional<std::set<int>> valuesOf(const std::string& expression, size_t position) const {
        std::optional<std::set<int>> values = resolve(expression, position, 0);
        // An empty set is left when a name leads only back to itself. That tells the caller
        // nothing, so it is reported like an unknown value.
        if (values && values->empty()) return std::nullopt;
        return values;
    }

private:
    // A function or lambda of the file: its body, its parameters and where its name is written.
    struct Function {
        // `begin` is the index of the opening brace and `end` that of the closing one, or the
        // text's size if it never closes. A lambda without a variable keeps an empty name and npos
        // as its name position.
        size_t begin = 0;
        size_t end = 0;
        std::string name;
        size_t namePosition = std::string::npos;
        std::vector<std::string> parameters;
    };
    // A loop over a range, `for (int id : range)`, or counting between two numbers,
    // `for (int id = 27; id <= 32; ++id)`, and the text its variable is seen in.
    struct Loop {
        size_t begin = 0;
        size_t end = 0;
        std::string variable;
        std::string range;
        size_t rangePosition = 0;
        // Set for a counting loop, whose values are known at once. Otherwise `range` is worked out
        // when the variable is asked for.
        std::optional<std::set<int>> counted;
    };

    using Values = std::optional<std::set<int>>;
    // Working out ends with "unknown" beyond these limits: the first bounds how deep expressions
    // lead to others, the second how many values a counting loop or a sum may give.
    static constexpr int maxDepth = 12;
    static constexpr size_t maxValues = 4096;

    // Marks a name or parameter as being worked out; met again inside its own working it adds no
    // value of its own.
    class Visit {
    public:
        Visit(std::set<std::string>& open, std::string key) : open(open), key(std::move(key)) {
            // `this->key` is meant, because the parameter of the same name has already been moved
            // from.
            fresh = open.insert(this->key).second;
        }
        ~Visit() {
            // Only the visit that set the mark clears it. If a repeated visit cleared it as well,
            // the outer one, still at work, would lose its protection against endless recursion.
            if (fresh) open.erase(key);
        }
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;
        bool repeated() const { return !fresh; }

    private:
        std::set<std::string>& open;
        std::string key;
        bool fresh = false;
    };

    // Gathers the values of several sources; one source that cannot be followed spoils them.
    struct Union {
        // An empty set and nothing differ here: adding an empty set leaves the union known, while
        // adding nothing makes the whole result unknown, whatever was gathered before or after.
        std::set<int> values;
        bool known = true;
        void add(const Values& found) {
            if (found)
                values.insert(found->begin(), found->end());
            else
                known = false;
        }
        Values result() const { return known ? Values(values) : std::nullopt; }
    };

    // Looks at each `{` and keeps those that follow a parameter list. From "int pick(int n) const
    // {" it steps back over `const` to the `)`, finds the matching `(` and reads the name `pick`
    // before it.
    void findFunctions() {
        static const std::set<std::string> qualifiers = {"const", "override", "noexcept", "mutable", "final"};
        static const std::set<std::string> statements = {"if", "for", "while", "switch", "catch", "return"};
        for (size_t brace = text.find('{'); brace != std::string::npos; brace = text.find('{', brace + 1)) {
            size_t close = previousNonSpace(text, brace);
            while (close != std::string::npos && isWordChar(text[close]) &&
                   qualifiers.count(wordEndingAt(text, close)))
                close = previousNonSpace(text, close + 1 - wordEndingAt(text, close).size());
            // Braces of lists, classes and namespaces have no `)` before them and are passed over.
            if (close == std::string::npos || text[close] != ')') continue;
            const size_t open = openingOf(text, close);
            if (open == std::string::npos) continue;
            Function function;
            function.begin = brace;
            // closingOf gives npos for a body that never closes; the smaller value then lets it
            // run to the end of the text.
            function.end = std::min(closingOf(text, brace), text.size());
            function.parameters = parameterNames(text.substr(open + 1, close - open - 1));
            const size_t before = previousNonSpace(text, open);
            if (before == std::string::npos) continue;
            // For "auto pick = [&](int n) {" the steps back go from `]` to `[`, to `=`, to the
            // name `pick`. A lambda passed straight to a call is still stored, without a name, so
            // that its parameters hide outer names.
            if (text[before] == ']') {  // a lambda, named by the variable it is assigned to
                const size_t capture = openingOf(text, before);
                const size_t assign = capture == std::string::npos ? capture : previousNonSpace(text, capture);
                const size_t name = assign == std::string::npos || text[assign] != '=' ? std::string::npos
                                                                                     : previousNonSpace(text, assign);
                if (name != std::string::npos && isWordChar(text[name])) {
                    function.name = wordEndingAt(text, name);
                    function.namePosition = name + 1 - function.name.size();
                }
            } else if (isWordChar(text[before])) {
                function.name = wordEndingAt(text, before);
                // `if (...) {` and the like look the same as a function head up to this point and
                // are told apart by the word alone.
                if (statements.count(function.name)) continue;
                function.namePosition = before + 1 - function.name.size();
            } else {
                continue;
            }
            functions.push_back(function);
        }
    }

    void findLoops() {
        eachMatch(text, std::regex(R"(\bfor\s*\()"), [&](const std::smatch& m, size_t position) {
            const size_t open = position + static_cast<size_t>(m.length()) - 1;
            const size_t close = closingOf(text, open);
            if (close == std::string::npos) return;
            const std::string inside = text.substr(open + 1, close - open - 1);
            static const std::regex counting(
                R"(^\s*(?:[\w:]+\s+)*(\w+)\s*=\s*(-?\d+)\s*;\s*(\w+)\s*(<=?)\s*(-?\d+)\s*;\s*(?:\+\+\s*(\w+)|(\w+)\s*\+\+)\s*$)");
            Loop loop;
            std::smatch count;
            if (std::regex_match(inside, count, counting)) {
                loop.variable = count[1].str();
                // Of groups 6 and 7 only the one for `++id` or `id++` matched and the other is
                // empty, so joining them gives the name. All three parts of the head must speak of
                // the same variable.
                if (count[3].str() != loop.variable || (count[6].str() + count[7].str()) != loop.variable) return;
                const int first = std::stoi(count[2].str());
                // Makes the upper bound inclusive: "id < 33" and "id <= 32" both end at 32.
                const int last = std::stoi(count[5].str()) - (count[4].str() == "<" ? 1 : 0);
                // Stops before a huge set is filled: 4096 values, a difference of 4095, still
                // pass. A skipped loop is not stored, and its variable is then looked up as an
                // ordinary name.
                if (last - first >= static_cast<int>(maxValues)) return;
                loop.counted.emplace();
                for (int value = first; value <= last; ++value) loop.counted->insert(value);
            } else {
                size_t colon = std::string::npos;
                bool counted = false;
                eachTopLevel(inside, [&](size_t i) {
                    if (inside[i] == ';') counted = true;
                    if (inside[i] == ':' && colon == std::string::npos) colon = i;
                    return true;
                });
                // A `;` outside brackets shows a counting loop of a form the pattern does not
                // cover. It is not stored; its variable goes to valuesGivenTo, where the `++` in
                // its head makes it unknown.
                if (counted || colon == std::string::npos) return;
                const size_t last = previousNonSpace(inside, colon);
                // A structured binding ends in `]` before the colon and has no single variable to
                // store.
                if (last == std::string::npos || !isWordChar(inside[last])) return;
                loop.variable = wordEndingAt(inside, last);
                loop.range = trimmed(inside.substr(colon + 1));
                // `inside` starts one behind `open`, and the range starts one behind the colon.
                // This place lies before `begin`, so a name in the range is not mistaken for the
                // loop's own variable.
                loop.rangePosition = open + 1 + colon + 1;
            }
            loop.begin = close;
            const size_t body = nextNonSpace(text, close + 1);
            if (body < text.size() && text[body] == '{') {
                loop.end = std::min(closingOf(text, body), text.size());
            } else {  // a single statement
                const std::string statement = expressionFrom(text, body);
                // The extra 1 takes in the `;`. Trimming does not move the start, since `body` is
                // already at a character that is not white space.
                loop.end = body + statement.size() + 1;
            }
            loops.push_back(loop);
        });
    }

    // Tries the forms from the outside in. A conditional is split before a sum because `?:` binds
    // more loosely: "c ? 10 : 20 + n" has the arms "10" and "20 + n". Names are looked up as seen
    // from `position`, and a form that is not covered gives nothing.
    Values resolve(const std::string& expression, size_t position, int depth) const {
        if (depth > maxDepth) return std::nullopt;
        const std::string e = trimmed(expression);
        static const std::regex number(R"(-?\d+)");
        static const std::regex responder(R"((?:Qv::)?ResponderId::(\w+))");
        static const std::regex call(R"(([A-Za-z_]\w*)\s*\()");
        static const std::regex name(R"(([A-Za-z_]\w*)\s*(\[)?)");
        std::smatch match;
        if (e.empty()) return std::nullopt;
        if (std::regex_match(e, number)) return std::set<int>{std::stoi(e)};
        if (std::regex_match(e, match, responder)) {
            const auto found = responderNames().find(match[1].str());
            if (found == responderNames().end()) return std::nullopt;
            return std::set<int>{found->second};
        }
        // The first bracket must close at the very end; "(a) + (b)" also starts with one but is a
        // sum.
        if ((e.front() == '(' || e.front() == '{') && closingOf(e, 0) == e.size() - 1) {
            if (e.front() == '(') return resolve(e.substr(1, e.size() - 2), position, depth + 1);
            Union items;  // a list: every item
            for (const std::string& item : splitArguments(e.substr(1, e.size() - 2)))
                items.add(resolve(item, position, depth + 1));
            return items.result();
        }
        if (const auto conditional = conditionalIn(e)) {  // c ? a : b: either arm
            Union arms;
            arms.add(resolve(e.substr(conditional->first + 1, conditional->second - conditional->first - 1),
                             position, depth + 1));
            arms.add(resolve(e.substr(conditional->second + 1), position, depth + 1));
            return arms.result();
        }
        // A single term is the expression itself, so it goes on to the cases below; resolving it
        // as a sum would lead back here until the depth limit.
        if (const auto terms = termsOf(e); terms.size() > 1) return sumOf(terms, position, depth);
        // The call must fill the whole expression, so "f(1).x" is not taken for a call of f. The
        // arguments are not handed on: a parameter in the returned expression is worked out from
        // the calls in the file.
        if (std::regex_search(e, match, call, std::regex_constants::match_continuous) &&
            closingOf(e, static_cast<size_t>(match.length()) - 1) == e.size() - 1)
            return returnedBy(match[1].str(), depth);
        // Takes a bare name or a name with one index. The index is ignored, so "ids[i]" may be any
        // value the source gives to the elements of `ids`.
        if (std::regex_search(e, match, name, std::regex_constants::match_continuous) &&
            (match.length() == static_cast<std::ptrdiff_t>(e.size()) ||
             (match[2].matched && closingOf(e, static_cast<size_t>(match.length()) - 1) == e.size() - 1)))
            return valuesOfName(match[1].str(), position, depth);
        return std::nullopt;
    }

    Values sumOf(const std::vector<std::pair<int, std::string>>& terms, size_t position, int depth) const {
        // Starts from 0 and combines each sum so far with each value of the next term. For "10 + i
        // - 1" with i in {0, 1} the sets are {10}, {10, 11} and {9, 10}.
        std::set<int> sums = {0};
        for (const auto& [sign, term] : terms) {
            const Values values = resolve(term, position, depth + 1);
            if (!values) return std::nullopt;
            std::set<int> next;
            for (int sum : sums)
                for (int value : *values) next.insert(sum + sign * value);
            if (next.size() > maxValues) return std::nullopt;
            sums = std::move(next);
        }
        return sums;
    }

    // The values the functions of the file called `function` return.
    Values returnedBy(const std::string& function, int depth) const {
        // The words "call", "argument" and "name" in the keys keep a function and a variable of
        // the same name apart.
        const Visit visit(open, "call " + function);
        // Recursion adds no value of its own, so the empty set is returned; nothing would make the
        // other returns of the function unknown too.
        if (visit.repeated()) return std::set<int>{};
        Union returned;
        bool found = false;
        static const std::regex returnKeyword(R"(\breturn\b)");
        // Functions that share the name are taken together, since calls are matched by name and
        // not by signature.
        for (const Function& f : functions) {
            if (f.name != function) continue;
            const std::string body = text.substr(f.begin, f.end - f.begin);
            eachMatch(body, returnKeyword, [&](const std::smatch& m, size_t position) {
                found = true;
                // The match position counts from the start of the body, so f.begin is added to get
                // the place in the whole text where names are looked up.
                returned.add(resolve(expressionFrom(body, position + static_cast<size_t>(m.length())),
                                     f.begin + position, depth + 1));
            });
        }
        // Without any `return` in a function of that name, for example when it is defined
        // elsewhere, the values are unknown.
        return found ? returned.result() : std::nullopt;
    }

    Values valuesOfName(const std::string& name, size_t position, int depth) const {
        // The innermost loop or function that declares the name where it is used.
        const Loop* loop = nullptr;
        const Function* function = nullptr;
        size_t parameter = 0;
        size_t innermost = 0;
        for (const Loop& l : loops)
            if (l.variable == name && l.begin <= position && position < l.end && (!loop || l.begin > innermost)) {
                loop = &l;
                innermost = l.begin;
            }
        for (const Function& f : functions) {
            // Passes over bodies that do not contain the position, and those that start before the
            // best match so far, as the later start is the inner one.
            if (f.begin > position || position >= f.end || ((loop || function) && f.begin < innermost)) continue;
            const auto found = std::find(f.parameters.begin(), f.parameters.end(), name);
            if (found == f.parameters.end()) continue;
            // A parameter found further in hides the loop variable, so at most one of `loop` and
            // `function` is set at the end.
            loop = nullptr;
            function = &f;
            parameter = static_cast<size_t>(found - f.parameters.begin());
            innermost = f.begin;
        }
        if (loop && loop->counted) return loop->counted;
        if (loop) return resolve(loop->range, loop->rangePosition, depth + 1);
        if (function) return argumentsOf(*function, parameter, depth);
        // A name that no loop or parameter declares is looked up in the whole file. Position is
        // not passed on, so variables of the same name in different functions share their values.
        return valuesGivenTo(name, depth);
    }

    // The values of parameter `index` at every call of the function in the file.
    Values argumentsOf(const Function& function, size_t index, int depth) const {
        // Calls are found by name, so nothing can be said about the parameters of a lambda that
        // has none.
        if (function.name.empty()) return std::nullopt;
        const Visit visit(open, "argument " + std::to_string(index) + " of " + function.name);
        if (visit.repeated()) return std::set<int>{};
        // The places where the name is defined. They are also followed by a parenthesis and would
        // otherwise be read as calls.
        std::set<size_t> definitions;
        for (const Function& f : functions)
            if (f.name == function.name) definitions.insert(f.namePosition);
        static const std::set<std::string> beforeCall = {"return", "else", "do", "case"};
        Union arguments;
        bool called = false;
        eachMatch(text, std::regex("\\b" + function.name + "\\b"), [&](const std::smatch&, size_t position) {
            if (definitions.count(position)) return;
            const size_t before = previousNonSpace(text, position);
            if (before != std::string::npos) {
                const char c = text[before];
                if (c == '.' || (before > 0 && c == '>' && text[before - 1] == '-') ||
                    (before > 0 && c == ':' && text[before - 1] == ':'))
                    return;  // a member of something else
                // In "int pick(int n);" a word stands before the name, so it is a declaration. The
                // words in `beforeCall` may stand before a real call, as in "return pick(3)".
                if (isWordChar(c) && !beforeCall.count(wordEndingAt(text, before))) return;  // a declaration
            }
            const size_t open = nextNonSpace(text, position + function.name.size());
            if (open >= text.size() || text[open] != '(') {  // passed on: it may be called with anything
                arguments.add(std::nullopt);
                return;
            }
            const size_t close = closingOf(text, open);
            if (close == std::string::npos) return;
            const std::vector<std::string> given = splitArguments(text.substr(open + 1, close - open - 1));
            called = true;
            // A call with too few arguments relies on a default value, which is not read here, so
            // the parameter becomes unknown. Names in the argument are looked up from the place of
            // the call.
            arguments.add(index < given.size() ? resolve(given[index], position, depth + 1) : std::nullopt);
        });
        return called ? arguments.result() : std::nullopt;
    }

    // The values the file gives a name outside any parameter or loop: what is assigned to it or
    // to its elements, its initialiser list and what is added to it.
    Values valuesGivenTo(const std::string& name, int depth) const {
        const Visit visit(open, "name " + name);
        if (visit.repeated()) return std::set<int>{};
        Union given;
        bool found = false;
        const auto add = [&](const Values& values) {
            found = true;
            given.add(values);
        };
        const std::string word = "\\b" + name;
        // Matches "id = 5" and "ids[2] = 5" but not "id == 5". For "ids = {1, 2}" the expression
        // keeps its braces, so resolve takes it as a list.
        eachMatch(text, std::regex(word + R"(\s*(?:\[[^\]\n]*\])?\s*=(?!=))"), [&](const std::smatch& m, size_t position) {
            add(resolve(expressionFrom(text, position + static_cast<size_t>(m.length())), position, depth + 1));
        });
        eachMatch(text, std::regex(word + R"(\s*\{)"), [&](const std::smatch& m, size_t position) {
            // The pattern ends with the brace, so its last character is the opening one. The
            // braces are passed along, which makes resolve treat the text as a list.
            const size_t brace = position + static_cast<size_t>(m.length()) - 1;
            const size_t close = closingOf(text, brace);
            add(close == std::string::npos ? std::nullopt
                                           : resolve(text.substr(brace, close - brace + 1), position, depth + 1));
        });
        eachMatch(text, std::regex(word + R"(\s*(?:\.|->)\s*(push_back|emplace_back|push_front|emplace_front|insert)\s*\()"),
                  [&](const std::smatch& m, size_t position) {
                      const size_t brace = position + static_cast<size_t>(m.length()) - 1;
                      const size_t close = closingOf(text, brace);
                      const std::vector<std::string> arguments =
                          close == std::string::npos ? std::vector<std::string>{}
                                                     : splitArguments(text.substr(brace + 1, close - brace - 1));
                      // `insert` is read as a position followed by a value, the other calls as a
                      // single value. Any other number of arguments makes the name unknown.
                      const size_t count = m[1].str() == "insert" ? 2 : 1;
                      add(arguments.size() == count ? resolve(arguments.back(), position, depth + 1) : std::nullopt);
                  });
        // Changed in place: the lint cannot say to what.
        if (std::regex_search(text, std::regex(word + R"(\s*(?:[-+*/%&|^]=|<<=|>>=|\+\+|--))")) ||
            std::regex_search(text, std::regex(R"((?:\+\+|--)\s*)" + name + "\\b")))
            add(std::nullopt);
        // A name the file never gives a value, such as one set elsewhere, is unknown rather than
        // empty.
        return found ? given.result() : std::nullopt;
    }

    // Only a reference is kept, so the text must outlive the resolver and stay unchanged: the
    // stored functions and loops hold positions in it.
    const std::string& text;
    std::vector<Function> functions;
    std::vector<Loop> loops;
    // Names being worked out right now, shared by the nested calls through Visit. It is mutable
    // because the lookups are const, and it is empty again when valuesOf returns.
    mutable std::set<std::string> open;
};

int integerAt(const std::smatch& match, size_t group) { return std::stoi(match[group].str()); }

// The numbers of the list the source assigns to `name` ("name = {1, 2, 3};").
std::vector<int> listAssignedTo(const std::string& text, const std::string& name) {
    // Reads the first such assignment in the file and leaves out items that are not written as
    // numbers. The result is empty when there is no such list.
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
    // The constants are gathered first and replaced afterwards, because the search holds iterators
    // into `text` that a change would invalidate.
    std::vector<std::pair<std::string, std::string>> constants;
    eachMatch(text, std::regex(R"(\bconstexpr\s+int\s+(\w+)\s*=\s*(\d+)\s*;)"),
              [&](const std::smatch& m, int) { constants.emplace_back(m[1].str(), m[2].str()); });
    // The word boundaries keep a constant `guard` from changing a longer name such as `guardPost`.
    for (const auto& [name, value] : constants) text = std::regex_replace(text, std::regex("\\b" + name + "\\b"), value);
    return text;
}

}  // namespace

std::optional<BlockScript> BlockScriptScanner::scan(const std::string& scriptDir, int blockId) {
    const std::string fileName = "GameBlock" + std::to_string(blockId) + ".cpp";
    std::ifstream in(scriptDir + "/" + fileName);
    // Nothing means the file could not be opened; a script that was read but names nothing still
    // gives a BlockScript.
    if (!in) return std::nullopt;
    std::ostringstream source;
    source << in.rdbuf();
    return scanText(source.str(), blockId, fileName);
}

BlockScript BlockScriptScanner::scanText(const std::string& source, int blockId, const std::string& fileName) {
    BlockScript script;
    script.blockId = blockId;
    script.fileName = fileName;
    // Comments go first, so that a constant in a commented-out line is not picked up. Both steps
    // keep the line breaks that lineAt counts.
    const std::string text = withConstantsResolved(withoutComments(source));
    const IdResolver resolver(text);

    const std::string body =
        functionBody(text, "GameBlock" + std::to_string(blockId) + R"(::launch\s*\(\s*int\b[^)]*\))");
    // A label such as "case guard:" is found as well, since integer constants have already been
    // written as numbers.
    eachMatch(body, std::regex(R"(\bcase\s+(\d+)\s*:)"),
              [&](const std::smatch& m, size_t) { script.handledEvents.insert(integerAt(m, 1)); });

    // Operations whose first argument is an object id, written without the leading "push" that the
    // pattern below cuts off.
    static const std::set<std::string> objectOperations = {
        "AddObject", "RemoveObject", "AnimateObject", "ChangeObjectFrame", "ChangeObjectZOrder",
        "ChangeObjectPassibility", "ChangeObjectAddress", "AddParty", "RemoveParty", "MoveTo", "MoveBy",
        "Walk", "Turn", "Jump", "Shake", "Animate"};
    // Also matches calls such as push_back, whose operation is then "_back"; it equals none of the
    // names tested below and is passed over.
    static const std::regex call(R"(\bpush(\w+)\s*\()");
    // A cell counts only when both coordinates are plain numbers. For other cells the object use
    // is recorded but no walk.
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
                index < arguments.size() ? resolver.valuesOf(arguments[index], position) : std::nullopt;
            // The call is noted for the report and an empty set returned, so the loops over the
            // ids simply do nothing for it.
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
            // With two arguments they are type and id in the block's own group; with three the
            // group comes first, so type and id move up by one.
            const bool namesBlock = arguments.size() == 3;
            const std::set<int> groups = namesBlock ? idsOf(0) : std::set<int>{blockId};
            const std::set<int> types = idsOf(namesBlock ? 1 : 0);
            const std::set<int> ids = idsOf(namesBlock ? 2 : 1);
            // Each combination counts: groups {3}, types {2} and ids {4, 5} give two definitions.
            // If one of the three is unknown there are none, only the entry in `unresolved`.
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
            // Passibility opens a cell only when it is set to the literal `true`; the other two
            // operations count in any form.
            const bool opens = operation == "RemoveObject" || operation == "ChangeObjectAddress" ||
                               (operation == "ChangeObjectPassibility" && arguments.size() == 2 &&
                                arguments[1] == "true");
            if (opens) script.openedObjects.insert(objects.begin(), objects.end());
        }
    });
    const std::string argument = R"(\s*(\d+)\s*)";
    // Groups 1 and 2 are the names of two lists, groups 3 and 4 the first and last frame.
    // "turnFramePiece({pieces, goals, 0, 3, " looks up the numbers assigned to `pieces` and
    // `goals` and stores the frames 0 and 3.
    eachMatch(text,
              std::regex(R"(\bturnFramePiece\(\s*\{\s*(\w+)\s*,\s*(\w+)\s*,)" + argument + "," + argument + ","),
              [&](const std::smatch& m, size_t position) {
                  script.framePuzzles.push_back({lineAt(text, position), listAssignedTo(text, m[1].str()),
                                                 listAssignedTo(text, m[2].str()), integerAt(m, 3), integerAt(m, 4)});
              });
    return script;
}

}  // namespace Qv

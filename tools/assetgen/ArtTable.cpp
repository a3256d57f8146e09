/*
 * Reads text lines into a map from picture name to recipe, expanding a numbered family into one
 * entry per combination of its range values. `readFolder` passes the files to `parse` in sorted
 * order, and each file adds to the same map, so the order decides which recipe stays for a
 * repeated name. A faulty line adds an error and is skipped while the rest is still read. Only the
 * first step word is checked here; the others and their arguments are tested when ArtPainter runs
 * the recipe.
 */
#include "tools/assetgen/ArtTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

// The words of a range: "1-3,7" gives 1 2 3 7; "off,on" gives off on.
std::vector<std::string> expandRange(const std::string& range) {
    std::vector<std::string> out;
    std::stringstream parts(range);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const size_t dash = part.find('-');
        const bool numeric = !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
            return (c >= '0' && c <= '9') || c == '-';
        });
        // A leading dash does not make a range, so "-5" stays one value, and so does a word with
        // letters such as "a-b".
        if (numeric && dash != std::string::npos && dash > 0) {
            const int from = std::stoi(part.substr(0, dash)), to = std::stoi(part.substr(dash + 1));
            for (int n = from; n <= to; ++n) out.push_back(std::to_string(n));
        } else {
            out.push_back(part);
        }
    }
    return out;
}

// Each % counts together with the character after it, whatever that is: "a_%d_%s" gives 2.
size_t placeholderCount(const std::string& pattern) {
    size_t count = 0;
    for (size_t at = pattern.find('%'); at != std::string::npos; at = pattern.find('%', at + 2)) ++count;
    return count;
}

// Values go in by position, and the character after the % is dropped: "a_%d_%s" with 3 and on
// gives "a_3_on". A % for which no value is left stays as it is.
std::string fill(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// The keys count from 1, so with the values 3 and on, "{1},0" becomes "3,0". A step may use a
// value several times or not at all.
std::string substitute(std::string step, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = "{" + std::to_string(i + 1) + "}";
        for (size_t at = step.find(key); at != std::string::npos; at = step.find(key, at))
            step.replace(at, key.size(), values[i]);
    }
    return step;
}

// Has to agree with the words ArtPainter::step handles: a word missing here is refused at the
// start of a recipe even if the painter knows it. The enlargements are tested by pattern instead.
const std::set<std::string>& stepWords() {
    static const std::set<std::string> words = {
        "floor", "wall", "feat", "main", "player", "gui", "crop", "mirror",
        "tint", "outline", "pose", "at", "tile", "fill", "rect", "frame", "round", "gradient",
        "text", "later", "ellipse", "shade", "stone", "turn"};
    return words;
}

}  // namespace

bool ArtTable::isEnlargement(const std::string& word) {
    return word.size() == 2 && word[0] == 'x' && word[1] >= '2' && word[1] <= '9';
}

bool ArtTable::isStep(const std::string& word) { return stepWords().count(word) > 0 || isEnlargement(word); }

ArtTable ArtTable::readFolder(const std::string& folder) {
    ArtTable table;
    // With the error code a folder that cannot be opened gives an empty loop and one entry in the
    // errors instead of an exception.
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    if (error) table.errors_.push_back(folder + ": cannot be read: " + error.message());
    // A directory is listed in no fixed order; sorting makes it repeatable which file overrides
    // which.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        table.parse(text.str(), path.filename().string());
    }
    return table;
}

void ArtTable::parse(const std::string& text, const std::string& fileName) {
    std::stringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::stringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.empty()) continue;
        const std::string where = fileName + ":" + std::to_string(number);
        const auto colon = std::find(tokens.begin(), tokens.end(), ":");
        const size_t ranges = placeholderCount(tokens[0]);
        // The colon must stand alone between spaces. "a_%d 1-3 : main 0,0" has one placeholder, so
        // its colon has to be token 2.
        if (colon == tokens.end() || static_cast<size_t>(colon - tokens.begin()) != ranges + 1) {
            errors_.push_back(where + ": expected NAME, one range per placeholder, ':' and steps");
            continue;
        }
        std::vector<std::string> steps(colon + 1, tokens.end());
        if (steps.empty() || !isStep(steps[0])) {
            errors_.push_back(where + ": the steps must start with a step word");
            continue;
        }
        ArtRecipe recipe{steps, where, steps[0] == "later"};
        // Every combination of the ranges' values, the last range changing fastest.
        std::vector<std::vector<std::string>> combos{{}};
        // Starts from one empty combination, so a name without placeholders still gives one
        // recipe. The ranges 1-2 and off,on grow it to 1 off, 1 on, 2 off, 2 on.
        for (size_t r = 0; r < ranges; ++r) {
            std::vector<std::vector<std::string>> next;
            for (const auto& combo : combos)
                for (const auto& value : expandRange(tokens[1 + r])) {
                    next.push_back(combo);
                    next.back().push_back(value);
                }
            combos = std::move(next);
        }
        for (const auto& values : combos) {
            // Each combination needs its own copy, since the substitution overwrites the step
            // texts.
            ArtRecipe filled = recipe;
            for (auto& step : filled.steps) step = substitute(step, values);
            recipes_[fill(tokens[0], values)] = std::move(filled);
        }
    }
}

// The pointer leads into the map, so it is valid only as long as the table, and parsing the same
// name again changes the recipe behind it.
const ArtRecipe* ArtTable::find(const std::string& name) const {
    auto found = recipes_.find(name);
    return found == recipes_.end() ? nullptr : &found->second;
}

}  // namespace assetgen

/*
 * Turns catalogue text into families (a name pattern with ranges, size, look and label) and
 * expands them on request into single assets. Each line opens an atlas, closes one or describes a
 * family, which goes into the open atlas or else among the loose files. `atlasOpen_` carries this
 * state from line to line, and while it is true the open atlas is `atlases_.back()`. Problems are
 * collected with their place while reading goes on. Expansion uses the ranges as they stand at
 * that moment, so `extendFirstRange` must be called before it to have an effect.
 */
#include "tools/assetgen/AssetCatalog.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace assetgen {

namespace {

// Stands in a frame's name for the number of the atlas around it. Unlike %d it takes no range of
// its own.
constexpr const char* kAtlasNumber = "{n}";

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The whole text must be the number: "12a", an empty text and a value too large for int give
// nothing. A minus sign is accepted, a plus sign or a space is not.
std::optional<int> parseNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

// The placeholder letters of a name in order ('d' for %d, 's' for %s).
std::string placeholders(const std::string& name) {
    std::string kinds;
    for (size_t i = 0; i + 1 < name.size(); ++i)
        if (name[i] == '%' && (name[i + 1] == 'd' || name[i + 1] == 's')) kinds += name[++i];
    return kinds;
}

// Reads "1-99", "0-49,90" or "off,on"; numbers only when `numeric`. Gives nothing when the
// token is not such a list.
std::optional<std::vector<std::string>> parseRange(const std::string& token, bool numeric) {
    std::vector<std::string> values;
    std::istringstream in(token);
    for (std::string item; std::getline(in, item, ',');) {
        // The search starts at the second character so that a leading minus stays a sign: "-3-5"
        // runs from -3 to 5.
        size_t dash = item.find('-', 1);
        if (dash != std::string::npos) {
            auto first = parseNumber(std::string_view(item).substr(0, dash));
            auto last = parseNumber(std::string_view(item).substr(dash + 1));
            // Any later dash means a number range, so "on-off" is refused, as is a range that runs
            // downwards.
            if (!first || !last || *last < *first) return {};
            for (int n = *first; n <= *last; ++n) values.push_back(std::to_string(n));
        } else if (parseNumber(item)) {
            // A single number keeps its spelling, so "007" stays "007", while the range "01-03"
            // gives 1, 2 and 3.
            values.push_back(item);
        } else if (numeric || item.empty() || item.find_first_of("%{}") != std::string::npos) {
            return {};
        } else {
            values.push_back(item);
        }
    }
    if (values.empty()) return {};
    return values;
}

// "64x32" gives 64 and 32. The outputs are written only on success, so a caller may try a token
// that turns out to be something else.
bool parseSize(const std::string& token, int& width, int& height) {
    size_t x = token.find('x');
    if (x == std::string::npos) return false;
    auto w = parseNumber(std::string_view(token).substr(0, x));
    auto h = parseNumber(std::string_view(token).substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) return false;
    width = *w;
    height = *h;
    return true;
}

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The name with the placeholders replaced by `values`, in order.
std::string fillPlaceholders(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A placeholder for which no value is left stays in the name unchanged.
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == 'd' || pattern[i + 1] == 's') && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` cannot
    // loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Compares as text and adds at the end, so existing values keep their order and "01" does not
// count as 1.
void appendMissing(std::vector<std::string>& range, const std::vector<int>& numbers) {
    for (int n : numbers) {
        std::string value = std::to_string(n);
        if (std::find(range.begin(), range.end(), value) == range.end()) range.push_back(value);
    }
}

}  // namespace

// Gives 0 both for a missing position and for a word such as "on"; a caller that must tell these
// from a real 0 has to look at `values`.
int Asset::number(size_t i) const {
    if (i >= values.size()) return 0;
    return parseNumber(values[i]).value_or(0);
}

bool Asset::hasValue(const std::string& value) const {
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::string Atlas::textureName() const {
    // Cuts the six characters of ".plist": "ui.plist" becomes "ui.png".
    return endsWith(name, ".plist") ? name.substr(0, name.size() - 6) + ".png" : name + ".png";
}

AssetCatalog AssetCatalog::parse(const std::string& text, const std::string& fileName) {
    AssetCatalog catalog;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        catalog.parseLine(line, fileName + ":" + std::to_string(lineNumber));
    }
    // An atlas left open is reported but kept, with its frames.
    if (catalog.atlasOpen_)
        catalog.errors_.push_back(fileName + ": atlas " + catalog.atlases_.back().pattern +
                                  " has no \"end\"");
    return catalog;
}

// A file that cannot be opened comes back as an empty catalogue with one error, so callers check
// the errors in either case.
AssetCatalog AssetCatalog::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        AssetCatalog empty;
        empty.errors_.push_back(path + ": cannot be read");
        return empty;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

void AssetCatalog::parseLine(const std::string& line, const std::string& where) {
    // Without a # the search gives npos, and the whole line is kept.
    std::vector<std::string> tokens = splitWords(line.substr(0, line.find('#')));
    if (tokens.empty()) return;
    if (tokens[0] == "atlas" || tokens[0] == "end") {
        parseAtlasLine(tokens, where);
        return;
    }
    Family family;
    // The family is filled locally and stored only if there is no problem, so a half-read line
    // leaves nothing behind.
    std::string problem = parseFamily(tokens, atlasOpen_, family);
    if (!problem.empty()) {
        errors_.push_back(where + ": " + tokens[0] + ": " + problem);
        return;
    }
    (atlasOpen_ ? atlases_.back().frames : files_).push_back(std::move(family));
}

void AssetCatalog::parseAtlasLine(const std::vector<std::string>& tokens, const std::string& where) {
    if (tokens[0] == "end") {
        if (!atlasOpen_) errors_.push_back(where + ": \"end\" without an atlas");
        atlasOpen_ = false;
        return;
    }
    if (atlasOpen_) errors_.push_back(where + ": atlas inside atlas " + atlases_.back().pattern);
    // The earlier atlas is closed before the new header is checked, so after a bad header no atlas
    // is open.
    atlasOpen_ = false;
    if (tokens.size() < 2 || !endsWith(tokens[1], ".plist")) {
        errors_.push_back(where + ": atlas needs a NAME.plist");
        return;
    }
    AtlasFamily atlas;
    atlas.pattern = tokens[1];
    std::string kinds = placeholders(atlas.pattern);
    if (kinds.empty() && tokens.size() == 2) {
        // A single entry makes the expansion produce exactly one atlas for a name without a
        // placeholder.
        atlas.numbers = {""};
    } else if (kinds == "d" && tokens.size() == 3) {
        auto numbers = parseRange(tokens[2], true);
        if (!numbers) {
            errors_.push_back(where + ": " + atlas.pattern + ": bad range '" + tokens[2] + "'");
            return;
        }
        atlas.numbers = *numbers;
    } else {
        errors_.push_back(where + ": " + atlas.pattern +
                          ": an atlas name takes at most one %d and its range");
        return;
    }
    atlases_.push_back(std::move(atlas));
    atlasOpen_ = true;
}

// Returns the problem as text, empty when the line is good. The order is name, one range per
// placeholder, size for pictures, look, label: "man_%d.png 1-3 32x48 man Old man" gives three
// pictures of 32x48 with the look "man" and the label "Old man".
std::string AssetCatalog::parseFamily(const std::vector<std::string>& tokens, bool inAtlas,
                                      Family& family) {
    family.pattern = tokens[0];
    if (!inAtlas && family.pattern.find(kAtlasNumber) != std::string::npos)
        return "{n} is only allowed in an atlas";
    bool sound = endsWith(family.pattern, ".mp3");
    if (!sound && !endsWith(family.pattern, ".png")) return "the name must end in .png or .mp3";
    if (sound && inAtlas) return "an atlas holds pictures only";
    std::string kinds = placeholders(family.pattern);
    size_t next = 1;
    for (char kind : kinds) {
        if (next >= tokens.size()) return "a range is missing for each %d or %s";
        auto range = parseRange(tokens[next], kind == 'd');
        if (!range) return "bad range '" + tokens[next] + "'";
        family.ranges.push_back(std::move(*range));
        ++next;
    }
    // The size is tried for sounds too, so that one given by mistake is reported instead of being
    // taken as the look.
    if (next < tokens.size() && parseSize(tokens[next], family.widthPoints, family.heightPoints)) {
        if (sound) return "a sound has no size";
        ++next;
    } else if (!sound) {
        return "a picture needs a size WxH";
    }
    if (next >= tokens.size()) return "the look is missing";
    family.look = tokens[next++];
    for (; next < tokens.size(); ++next)
        family.label += (family.label.empty() ? "" : " ") + tokens[next];
    return "";
}

// Changes only the first match, searching each atlas and its frames in order and then the loose
// files. False means that no family with a range has this pattern.
bool AssetCatalog::extendFirstRange(const std::string& pattern, const std::vector<int>& numbers) {
    auto extendIn = [&](std::vector<Family>& families) {
        for (auto& family : families) {
            if (family.pattern == pattern && !family.ranges.empty()) {
                appendMissing(family.ranges.front(), numbers);
                return true;
            }
        }
        return false;
    };
    for (auto& atlas : atlases_) {
        // An atlas without a placeholder is passed over: more numbers would only repeat the same
        // name.
        if (atlas.pattern == pattern && !placeholders(pattern).empty()) {
            appendMissing(atlas.numbers, numbers);
            return true;
        }
        if (extendIn(atlas.frames)) return true;
    }
    return extendIn(files_);
}

void AssetCatalog::expandFamily(const Family& family, const std::string& atlasNumber,
                                const std::string& atlasName, std::vector<Asset>& out) {
    // The atlas number goes in first; the range values then fill the % placeholders that remain.
    std::string pattern = replaceAll(family.pattern, kAtlasNumber, atlasNumber);
    // One counter per range, all starting at 0. Each range must hold at least one value, which
    // `parseRange` ensures.
    std::vector<size_t> index(family.ranges.size(), 0);
    while (true) {
        Asset asset;
        asset.pattern = family.pattern;
        // For a frame that uses {n} the atlas number becomes value 0 and the range values move up
        // by one. Code that reads `number(i)` depends on this order.
        if (!atlasName.empty() && family.pattern.find(kAtlasNumber) != std::string::npos)
            asset.values.push_back(atlasNumber);
        std::vector<std::string> chosen;
        for (size_t i = 0; i < index.size(); ++i) chosen.push_back(family.ranges[i][index[i]]);
        asset.values.insert(asset.values.end(), chosen.begin(), chosen.end());
        asset.name = fillPlaceholders(pattern, chosen);
        asset.widthPoints = family.widthPoints;
        asset.heightPoints = family.heightPoints;
        asset.look = family.look;
        asset.label = family.label;
        asset.atlas = atlasName;
        out.push_back(std::move(asset));
        // Next combination, the last placeholder turning fastest.
        size_t i = index.size();
        while (i > 0 && ++index[i - 1] == family.ranges[i - 1].size()) index[--i] = 0;
        // Zero means that every counter has rolled over. With ranges of 2 and 3 values the
        // counters go 0,0 to 0,2, then 1,0 to 1,2, and stop after six assets. A family without
        // ranges stops after its first.
        if (i == 0) return;
    }
}

std::vector<Asset> AssetCatalog::expandFiles() const {
    std::vector<Asset> out;
    // The empty atlas name marks these assets as loose files.
    for (const auto& family : files_) expandFamily(family, "", "", out);
    return out;
}

std::vector<Atlas> AssetCatalog::expandAtlases() const {
    std::vector<Atlas> out;
    for (const auto& family : atlases_) {
        // The frame families are expanded anew for each number, so every atlas of the family gets
        // its own full set of frames.
        for (const auto& number : family.numbers) {
            Atlas atlas;
            atlas.name = fillPlaceholders(family.pattern, {number});
            for (const auto& frames : family.frames) expandFamily(frames, number, atlas.name, atlas.frames);
            out.push_back(std::move(atlas));
        }
    }
    return out;
}

}  // namespace assetgen

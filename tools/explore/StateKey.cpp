/*
 * Reads single facts back out of a state key, a text of fields parted by '|'. A field is found by
 * how it begins, and the other functions parse the numbers or lists after its name. A missing
 * field counts as zero or empty, so no caller has to check for it first.
 */
#include "tools/explore/StateKey.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string_view>

#include "game/app/ResponderId.h"
#include "tools/explore/Texts.h"

namespace explore {

std::string keyField(const std::string& key, const std::string& name) {
    for (size_t start = 0; start < key.size();) {
        const size_t end = std::min(key.find('|', start), key.size());
        // This compares a prefix, and the first match wins: "sys" finds "sys2". A name that also
        // begins an earlier field would return that one.
        if (key.compare(start, name.size(), name) == 0) return key.substr(start, end - start);
        start = end + 1;
    }
    return {};
}

std::vector<unsigned long> flagWordsOf(const std::string& flagsField) {
    std::vector<unsigned long> words;
    for (const std::string& word : splitText(flagsField, ',')) words.push_back(std::strtoul(word.c_str(), nullptr, 10));
    // The slot is kept so that indexes start at 1 for the first block: "flags,3,4" gives 0, 3, 4.
    if (!words.empty()) words[0] = 0;  // the field's name
    return words;
}

std::vector<unsigned long> flagWords(const std::string& key) { return flagWordsOf(keyField(key, "flags,")); }

int gameProgress(const std::string& key) {
    int progress = 0;
    // Counts set bits, not values: words 3 and 4 add 2 and 1, a progress of 3.
    for (unsigned long word : flagWords(key)) progress += std::popcount(word);
    return progress;
}

namespace {

// The number that follows the name of the field `name` ("sys2": 2); 0 without the field.
unsigned long numberOf(const std::string& key, std::string_view name) {
    const std::string field = keyField(key, std::string(name));
    // For a missing field the offset is cut to 0, so the parse stays inside the empty string and
    // gives 0.
    return std::strtoul(field.c_str() + std::min(name.size(), field.size()), nullptr, 10);
}

}  // namespace

unsigned long systemFlags(const std::string& key) { return numberOf(key, "sys"); }

int storyProgress(const std::string& key) {
    // Each system flag weighs as much as `systemFlagProgress` flags of the blocks.
    return systemFlagProgress * std::popcount(systemFlags(key)) + gameProgress(key);
}

bool waitsForAnswer(const std::string& key) {
    using Qv::ResponderId;
    const unsigned long responder = numberOf(key, "responder");
    return responder == ResponderId::confirm || responder == ResponderId::gimicInteractiveButtons ||
           responder == ResponderId::gimicButtonOrder || responder == ResponderId::gimicCodeBreak ||
           responder == ResponderId::gimicPazzleTile;
}

int heldItemCount(const std::string& key) {
    const std::string items = keyField(key, "items");
    // One comma precedes each item, so "items,4,4,9" counts 3, duplicates included, while
    // `heldItems` gives the set of 4 and 9.
    return static_cast<int>(std::count(items.begin(), items.end(), ','));
}

std::set<int> heldItems(const std::string& key) {
    std::vector<std::string> items = splitText(keyField(key, "items"), ',');
    std::set<int> held;
    // Starts at 1 to skip the field's name.
    for (size_t i = 1; i < items.size(); ++i) held.insert(std::atoi(items[i].c_str()));
    return held;
}

}  // namespace explore

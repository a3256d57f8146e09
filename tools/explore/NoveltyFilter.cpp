#include "tools/explore/NoveltyFilter.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "tools/explore/StateKey.h"
#include "tools/explore/Texts.h"

namespace explore {

namespace {

// The flag bits of a block that the scripts use.
constexpr int flagBits = 31;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

int NoveltyFilter::factId(const std::string& name) {
    return ids_.try_emplace(name, static_cast<int>(ids_.size())).first->second;
}

void NoveltyFilter::addPresence(const std::string& name, bool present, std::vector<int>& facts) {
    if (present) {
        seenSet_.insert(name);
        facts.push_back(factId(name + "=1"));
    } else if (seenSet_.count(name)) {
        facts.push_back(factId(name + "=0"));
    }
}

std::vector<int> NoveltyFilter::factsOf(const std::string& key, std::vector<int>& singles,
                                        std::vector<int>& counters) {
    std::vector<int> facts;
    for (const std::string& field : splitText(key, '|')) {
        if (startsWith(field, "items,") || field == "items") {
            std::vector<std::string> held = splitText(field, ',');
            held.erase(held.begin());
            std::set<std::string> heldSet(held.begin(), held.end());
            for (const std::string& item : heldSet) addPresence("item" + item, true, facts);
            // The items seen held, in order among the other names seen set.
            for (auto item = seenSet_.lower_bound("item"); item != seenSet_.end() && startsWith(*item, "item"); ++item)
                if (!heldSet.count(item->substr(4))) addPresence(*item, false, facts);
        } else if (startsWith(field, "flags,")) {
            const std::vector<unsigned long> words = flagWordsOf(field);
            for (size_t block = 1; block < words.size(); ++block) {
                const unsigned long word = words[block];
                for (int bit = 0; bit < flagBits; ++bit)
                    addPresence("flag" + std::to_string(block) + "." + std::to_string(bit), (word >> bit) & 1u, facts);
            }
        } else if (startsWith(field, "sys")) {
            const unsigned long word = std::strtoul(field.c_str() + 3, nullptr, 10);
            for (int bit = 0; bit < flagBits; ++bit) addPresence("sys." + std::to_string(bit), (word >> bit) & 1u, facts);
        } else if (startsWith(field, "objects")) {
            // What the placed objects show mostly follows from the flags; an object that walks on
            // its own would pair each of its steps with everything else.
            for (const std::string& object : splitText(field, ';'))
                if (object != "objects") singles.push_back(factId("object" + object));
        } else if (field.find('=') != std::string::npos) {
            // A script's counter: its values pair only with the other counters' (a phase of a
            // fight with the item a question waits on), not with every item and flag.
            counters.push_back(factId(field));
        } else {
            facts.push_back(factId(field));
        }
    }
    for (std::vector<int>* group : {&facts, &counters}) {
        std::sort(group->begin(), group->end());
        group->erase(std::unique(group->begin(), group->end()), group->end());
    }
    return facts;
}

std::string NoveltyFilter::storyOf(const std::string& key) {
    // The save's fields come last, from the gold on.
    const size_t gold = key.find("|gold");
    return keyField(key, "responder") + (gold == std::string::npos ? key : key.substr(gold));
}

int NoveltyFilter::novelty(const std::string& key, const std::string& fromKey) {
    if (width_ <= 0) return 0;
    const bool onlyMoved = !fromKey.empty() && storyOf(key) == storyOf(fromKey);
    std::vector<int> singles, counters;
    const std::vector<int> facts = factsOf(key, singles, counters);
    // Novelty is judged among the states of as much story progress (flag bits set), so that a
    // later stage of the story is searched afresh.
    Table& table = tables_[storyProgress(key)];
    table.facts.resize(ids_.size(), false);
    int found = 3;
    for (int single : singles) {
        if (!table.facts[static_cast<size_t>(single)]) found = 1;
        table.facts[static_cast<size_t>(single)] = true;
    }
    // Each fact new alone, then each pair of a group new together.
    for (const std::vector<int>* group : {&facts, &std::as_const(counters)})
        for (size_t i = 0; i < group->size(); ++i) {
            const auto a = static_cast<size_t>((*group)[i]);
            if (!table.facts[a]) found = 1;
            table.facts[a] = true;
            if (width_ < 2) continue;
            if (table.pairs.size() <= a) table.pairs.resize(a + 1);
            std::vector<bool>& pairs = table.pairs[a];
            if (pairs.size() < a) pairs.resize(a, false);
            for (size_t j = 0; j < i; ++j) {
                auto pair = pairs[static_cast<size_t>((*group)[j])];
                if (!pair) found = std::min(found, 2);
                pair = true;
            }
        }
    return onlyMoved ? std::min(found, width_) : found;
}

}  // namespace explore

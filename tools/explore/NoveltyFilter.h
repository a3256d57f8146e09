#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace explore {

// Prunes the search by novelty: a new state is searched on only when it makes some fact of the
// state key true for the first time (width 1), or some pair of facts true together for the
// first time (width 2). A fact is one field of the key (the scene, floor, block, open module,
// gold class, the selected item), one item held or not, one flag bit of a block or of the system
// set or clear. A placed object's cell and frame is a fact that counts alone, never in a pair; a
// script counter's value pairs only with the other counters' values. Width 0 searches every
// state.
class NoveltyFilter {
public:
    explicit NoveltyFilter(int width) : width_(width) {}

    // The novelty of the state of `key`, reached from the state of `fromKey`, and records its
    // facts: 1 when it makes a fact true for the first time, 2 when it makes a pair true together
    // for the first time (width 2), 3 when it brings nothing new; 0 with width 0. A move that
    // only takes the hero elsewhere (or lets time pass) changes nothing of the story, so its
    // state counts as new at the width: what the hero carries can then be used everywhere, not
    // only where it was first seen.
    int novelty(const std::string& key, const std::string& fromKey);
    // Whether the state is searched on: its novelty is within the width.
    bool admit(const std::string& key, const std::string& fromKey) { return novelty(key, fromKey) <= width_; }

private:

    // The facts of a key that pair with each other; `singles` gets those that count alone and
    // `counters` the scripts' counters, which pair only among themselves.
    std::vector<int> factsOf(const std::string& key, std::vector<int>& singles, std::vector<int>& counters);
    // The fields of a key that hold the story (the save and the scripts' counters) and the
    // module open.
    static std::string storyOf(const std::string& key);
    int factId(const std::string& name);
    // The facts of one bit or item that is set (held) or clear; a clear one only counts once it
    // has been seen set somewhere, as until then it is the same in every state.
    void addPresence(const std::string& name, bool present, std::vector<int>& facts);

    int width_;
    std::unordered_map<std::string, int> ids_;
    // The facts and pairs seen, for each amount of progress.
    struct Table {
        std::vector<bool> facts;
        std::vector<std::vector<bool>> pairs;  // [a][b] with b < a
    };
    std::map<int, Table> tables_;
    std::set<std::string> seenSet_;
};

}  // namespace explore

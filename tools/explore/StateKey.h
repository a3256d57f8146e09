#pragma once

#include <set>
#include <string>
#include <vector>

namespace explore {

// Reads back a state key (GameProbe::stateKey): fields separated by '|', each named by its
// leading letters ("responder1:-1", "floor2", "block3", "flags,2,0,…").

// The first field that begins with `name`; "" when there is none.
std::string keyField(const std::string& key, const std::string& name);

// The flag words of a "flags,…" field, indexed by block id (index 0 is unused).
std::vector<unsigned long> flagWordsOf(const std::string& flagsField);
// The flag words of every block in the key.
std::vector<unsigned long> flagWords(const std::string& key);
// The system flags of the key's save (kept by a new game).
unsigned long systemFlags(const std::string& key);
// How far the game of the key's save has come: the number of flag bits set.
int gameProgress(const std::string& key);
// How far the story of the key's save has come: the game's progress, and for each system flag
// set (kept by a new game, as the good ending's mark) more than any one game's flags hold.
int storyProgress(const std::string& key);
constexpr int systemFlagProgress = 1000;
// Whether the key's state waits for an answer: a yes-or-no question or a puzzle holds the
// touches.
bool waitsForAnswer(const std::string& key);
// The number of items held in the save of the key.
int heldItemCount(const std::string& key);
// The ids of the items held in the save of the key.
std::set<int> heldItems(const std::string& key);

}  // namespace explore

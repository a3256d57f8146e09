#pragma once

namespace host {

// The playtest shortcut `--stage N` on a new save: when the resources hold "arrival_N.plist",
// the player gets the gold, items, game-wide flags and block flags that the main route leaves on
// arriving at floor N. The file is a dictionary: `gold` (integer), `items` (array of item ids),
// `systemFlag` (integer), `flags` (dictionary from block id to flag word). A bad value is logged
// with the file and key and left out.
void applyArrivalSave(int floor);

}  // namespace host

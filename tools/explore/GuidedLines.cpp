/*
 * Steers a search of game states along move sequences that already reached an ending. Each
 * sequence becomes a guide, and cursors follow it from other states: place() runs a cursor through
 * expanded states until it meets an unexpanded one, where it waits and the state is queued.
 * takeWaiting() hands those states out, choose() and recordMove() advance cursors move by move,
 * and expanded() releases those left. A cursor can follow a guide label only once that move's
 * child is recorded.
 */
#include "tools/explore/GuidedLines.h"

#include <algorithm>

#include "tools/explore/StateKey.h"

namespace explore {

namespace {

// Packs a state and a label id into one number, the label in the low 24 bits, so ids must stay
// below 16777216. State 1 with label 5 gives 16777221.
long long childKey(int state, int label) { return (static_cast<long long>(state) << 24) | label; }

// What a state shows: the module holding the touches and the block.
std::string shownBy(const std::string& key) { return keyField(key, "responder") + "|" + keyField(key, "block"); }

}  // namespace

// A new label gets the next free id, and the first child recorded for a state and label is kept.
// Cursors that chose this label before its child was known now move on.
void GuidedLines::recordMove(int from, const std::string& label, int to, const std::vector<ExploredState>& states) {
    const int id = labelIds_.try_emplace(label, static_cast<int>(labelIds_.size())).first->second;
    children_.try_emplace(childKey(from, id), to);
    const auto chosen = chosen_.find(from);
    if (chosen == chosen_.end()) return;
    std::vector<Choice> taken;
    std::erase_if(chosen->second, [&](const Choice& choice) {
        if (choice.label != label) return false;
        taken.push_back(choice);
        return true;
    });
    for (const Choice& choice : taken) goOn(from, choice, to, states);
}

// Finds a move for each waiting cursor that has not chosen yet. A cursor whose move has a known
// child goes on at once; the others stay in chosen_ until recordMove() reports the child.
std::set<std::string> GuidedLines::choose(int state, const std::vector<std::string>& labels,
                                          const std::vector<ExploredState>& states) {
    std::set<std::string> labelsChosen;
    const auto waiting = waiting_.find(state);
    if (waiting == waiting_.end() || labels.empty()) return labelsChosen;
    const std::set<std::string> has(labels.begin(), labels.end());
    std::vector<Choice>& pending = chosen_[state];
    // Collected first and applied below, because goOn() erases from the waiting list this loop
    // walks.
    std::vector<Choice> choices;
    for (const Cursor& cursor : waiting->second) {
        // A line chooses once.
        if (std::any_of(pending.begin(), pending.end(), [&](const Choice& choice) { return choice.before == cursor; }))
            continue;
        if (cursor.next == newGame) {
            choices.push_back({labels.front(), cursor, {cursor.guide, 0, 0}});
            continue;
        }
        const std::vector<std::string>& guide = guides_[static_cast<size_t>(cursor.guide)].labels;
        // The earliest guide label on offer within the window wins. If label 4 is missing but 5 is
        // on offer, a cursor at 4 goes on at 6.
        for (size_t m = cursor.next; m < std::min(guide.size(), cursor.next + maxPassedOver + 1); ++m)
            if (has.count(guide[m])) {
                choices.push_back({guide[m], cursor, {cursor.guide, m + 1, 0}});
                break;
            }
    }
    for (const Choice& choice : choices) {
        labelsChosen.insert(choice.label);
        const int child = childOf(state, choice.label);
        if (child >= 0)
            goOn(state, choice, child, states);
        else
            chosen_[state].push_back(choice);
    }
    if (chosen_[state].empty()) chosen_.erase(state);
    return labelsChosen;
}

// Takes the cursor off the state before placing its successor. With no cursor left, takeWaiting()
// skips the state's queue entry.
void GuidedLines::goOn(int state, const Choice& choice, int to, const std::vector<ExploredState>& states) {
    const auto waiting = waiting_.find(state);
    if (waiting != waiting_.end()) {
        std::vector<Cursor>& lines = waiting->second;
        const auto at = std::find(lines.begin(), lines.end(), choice.before);
        if (at != lines.end()) lines.erase(at);
        if (lines.empty()) waiting_.erase(waiting);
    }
    place(to, choice.after, states);
}

int GuidedLines::childOf(int state, const std::string& label) const {
    const auto id = labelIds_.find(label);
    if (id == labelIds_.end()) return -1;
    const auto child = children_.find(childKey(state, id->second));
    return child == children_.end() ? -1 : child->second;
}

// Follows parents from the ending to the root, then stores the path in playing order. Label k
// leads from state k to k + 1, so three states give two labels.
void GuidedLines::addGuide(int ending, const std::vector<ExploredState>& states) {
    std::vector<int> chain;
    for (int at = ending; at >= 0; at = states[static_cast<size_t>(at)].parent) chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
    const int guide = static_cast<int>(guides_.size());
    Guide made;
    for (size_t k = 0; k < chain.size(); ++k) {
        made.states.push_back(chain[k]);
        made.heldAt.push_back(heldItems(states[static_cast<size_t>(chain[k])].key));
        made.items.insert(made.heldAt.back().begin(), made.heldAt.back().end());
        if (k + 1 < chain.size()) made.labels.push_back(states[static_cast<size_t>(chain[k + 1])].move.label);
    }
    guides_.push_back(std::move(made));
    const std::vector<std::set<int>>& heldAt = guides_.back().heldAt;
    // The line itself is searched already.
    for (size_t k = 0; k + 1 < chain.size(); ++k) placed_.insert({chain[k], guide, k});
    place(ending, {guide, newGame}, states);
    // Where move k changes the held items, state k also gets a cursor at k + 1, which tries the
    // rest of the guide without that move. If items differ between states 2 and 3, state 2 gets
    // one at label 3.
    for (size_t k = 0; k + 1 < chain.size(); ++k)
        if (heldAt[k] != heldAt[k + 1]) place(chain[k], {guide, k + 1}, states);
}

// Hands the parent's latest cursor to the child unless it has one. A line is also placed there for
// an item the guide never held, once per guide and item, or when the move opens a new way.
void GuidedLines::inherit(int parent, int child, const std::vector<ExploredState>& states) {
    const auto near = near_.find(parent);
    if (near == near_.end()) return;
    const Cursor cursor = near->second;
    if (cursor.next == newGame) return;  // the new game is the line's own move
    near_.try_emplace(child, cursor);
    for (int item : heldItems(states[static_cast<size_t>(child)].key))
        if (!guides_[static_cast<size_t>(cursor.guide)].items.count(item) && carried_.insert({cursor.guide, item}).second)
            place(child, {cursor.guide, cursor.next, 0}, states);
    // Only a state a line stands on leads a line a new way.
    if (placed_.count({parent, cursor.guide, cursor.next}) && opensNewWay(parent, child, cursor, states))
        place(child, cursor, states);
}

// True when the parent shows the same as the guide's state at the cursor under other system flags,
// and the move changes what is shown in a way not recorded for the guide's state.
bool GuidedLines::opensNewWay(int parent, int child, Cursor cursor, const std::vector<ExploredState>& states) const {
    const Guide& guide = guides_[static_cast<size_t>(cursor.guide)];
    if (cursor.next >= guide.states.size()) return false;
    const int guideState = guide.states[cursor.next];
    const std::string& parentKey = states[static_cast<size_t>(parent)].key;
    const std::string& guideKey = states[static_cast<size_t>(guideState)].key;
    // The two stand at the same place of their games.
    if (systemFlags(parentKey) == systemFlags(guideKey) || shownBy(parentKey) != shownBy(guideKey)) return false;
    const std::string& childKey = states[static_cast<size_t>(child)].key;
    if (shownBy(childKey) == shownBy(parentKey)) return false;
    const int guideChild = childOf(guideState, states[static_cast<size_t>(child)].move.label);
    return guideChild < 0 || shownBy(states[static_cast<size_t>(guideChild)].key) != shownBy(childKey);
}

// Counts a step without a guide label, except where the game waits for an answer. If maxOffGuide
// were 3, a fourth such step in a row would end the line.
bool GuidedLines::goOffGuide(const ExploredState& state, Cursor& cursor) {
    if (!waitsForAnswer(state.key)) ++cursor.offGuide;
    return cursor.offGuide <= maxOffGuide;
}

bool GuidedLines::mayGoOn(int from, const std::string& label) const {
    const auto waiting = waiting_.find(from);
    if (waiting == waiting_.end()) return false;
    return std::any_of(waiting->second.begin(), waiting->second.end(), [&](const Cursor& cursor) {
        if (cursor.next == newGame) return true;
        const std::vector<std::string>& labels = guides_[static_cast<size_t>(cursor.guide)].labels;
        const auto first = labels.begin() + static_cast<std::ptrdiff_t>(std::min(cursor.next, labels.size()));
        const auto last = labels.begin() + static_cast<std::ptrdiff_t>(std::min(cursor.next + maxPassedOver + 1, labels.size()));
        return std::find(first, last, label) != last;
    });
}

// Refuses an item only when lines wait here, none can take this label, and all their guides hold
// the item at the cursor.
bool GuidedLines::worthUsing(int state, const std::string& label, int item) const {
    const auto waiting = waiting_.find(state);
    if (waiting == waiting_.end() || mayGoOn(state, label)) return true;
    return std::any_of(waiting->second.begin(), waiting->second.end(), [&](const Cursor& cursor) {
        if (cursor.next == newGame) return true;
        const std::vector<std::set<int>>& heldAt = guides_[static_cast<size_t>(cursor.guide)].heldAt;
        return !heldAt[std::min(cursor.next, heldAt.size() - 1)].count(item);
    });
}

// Follows the first label in the window whose child is recorded, or returns -1. A new game takes
// the state's first child and restarts the guide at label 0.
int GuidedLines::step(int state, Cursor& cursor, const std::vector<ExploredState>& states) const {
    if (cursor.next == newGame) {
        const std::vector<int>& next = states[static_cast<size_t>(state)].next;
        cursor.next = 0;
        return next.empty() ? -1 : next.front();
    }
    const std::vector<std::string>& labels = guides_[static_cast<size_t>(cursor.guide)].labels;
    for (size_t m = cursor.next; m < std::min(labels.size(), cursor.next + maxPassedOver + 1); ++m) {
        const int child = childOf(state, labels[m]);
        if (child < 0) continue;
        cursor.next = m + 1;
        cursor.offGuide = 0;
        return child;
    }
    return -1;
}

void GuidedLines::place(int state, Cursor cursor, const std::vector<ExploredState>& states) {
    for (int at = state; at >= 0;) {
        // Each state, guide and next label is walked once, which also ends the loop when moves
        // lead in a circle.
        if (!placed_.insert({at, cursor.guide, cursor.next}).second) return;
        near_.insert_or_assign(at, cursor);
        const ExploredState& explored = states[static_cast<size_t>(at)];
        // A line ends where the game left the stage, unless it is where it begins: the ending
        // that leads into the next game.
        if (explored.kind != Outcome::Kind::state && cursor.next != newGame) return;
        if (!explored.expanded) {
            std::vector<Cursor>& lines = waiting_[at];
            if (lines.empty()) {
                // The set sorts ascending, so negated progress puts the furthest state first: -7
                // comes before -5. met_ breaks ties by arrival.
                queue_.insert({-storyProgress(explored.key), met_++, at});
                ++guided_;
            }
            lines.push_back(cursor);
            return;
        }
        at = step(at, cursor, states);
    }
}

void GuidedLines::expanded(int state, const std::vector<ExploredState>& states) {
    const auto waiting = waiting_.find(state);
    if (waiting == waiting_.end()) return;
    // Taken out before the loop, since place() can add to waiting_. The state's children must be
    // recorded by now for a line to go on.
    const std::vector<Cursor> lines = std::move(waiting->second);
    waiting_.erase(waiting);
    chosen_.erase(state);
    for (Cursor cursor : lines) {
        const int next = step(state, cursor, states);
        if (next >= 0) {
            place(next, cursor, states);
        } else if (goOffGuide(states[static_cast<size_t>(state)], cursor)) {
            for (int child : states[static_cast<size_t>(state)].next) place(child, cursor, states);
        }
    }
}

// Taken states leave the queue but keep their cursors in waiting_ until choose() or expanded()
// moves them.
std::vector<int> GuidedLines::takeWaiting(std::size_t count, const std::vector<ExploredState>& states) {
    std::vector<int> taken;
    while (!queue_.empty() && taken.size() < count) {
        const int state = std::get<2>(*queue_.begin());
        queue_.erase(queue_.begin());
        // A state the search expanded meanwhile has let its lines go on already.
        if (!states[static_cast<size_t>(state)].expanded && waiting_.count(state)) taken.push_back(state);
    }
    return taken;
}

}  // namespace explore

#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/floor/NodePool.h"

namespace Qv {

// How a search finds the node of a state on its open and closed lists. Both give the same
// routes; the index avoids scanning the lists for every successor.
enum class AStarLookup {
    ListScan,   // scan each list from the front
    CellIndex,  // a table from cell to node, kept up to date as the lists change
};

// A* search over states of type UserState, which supplies IsSameState, IsGoal,
// GoalDistanceEstimate, GetCost, GetSuccessors and cellIndex, and names the Map it reads.
// The open list is a vector kept in heap order by the standard heap procedures; nodes come from
// a fixed pool of nodePoolSize nodes.
template <class UserState>
class AStarSearch {
public:
    using Map = typename UserState::Map;
    enum class State { NotInitialised, Searching, Succeeded, Failed };
    static constexpr size_t nodePoolSize = 1000;

    // A search over `map`, which must outlive it.
    AStarSearch(const Map& map, AStarLookup lookup)
        : map_(map),
          lookup_(lookup),
          pool_(nodePoolSize),
          cells_(lookup == AStarLookup::CellIndex ? static_cast<size_t>(map.cellCount()) : 0) {}

    // Places the start on the open list and begins searching.
    void SetStartAndGoalStates(const UserState& start, const UserState& goal) {
        start_ = pool_.allocate();
        goal_ = pool_.allocate();
        start_->userState = start;
        goal_->userState = goal;
        start_->h = start.GoalDistanceEstimate(goal);
        start_->f = start_->g + start_->h;
        pushOpen(start_);
        state_ = State::Searching;
    }

    // Expands the open node with the smallest f; the state after the step.
    State SearchStep() {
        if (state_ == State::Succeeded || state_ == State::Failed) return state_;
        if (open_.empty()) return state_ = State::Failed;

        Node* n = popOpen();
        if (n->userState.IsGoal(goal_->userState)) {
            finishAtGoal(n);
            return state_ = State::Succeeded;
        }
        successors_.clear();
        n->userState.GetSuccessors(*this, n->parent ? &n->parent->userState : nullptr, map_);
        for (Node* successor : successors_) relax(n, successor);
        closed_.push_back(n);
        track(n, ListKind::Closed);
        return state_;
    }

    // Adds a successor of the node being expanded; skipped when the pool is exhausted.
    void AddSuccessor(const UserState& state) {
        Node* node = pool_.allocate();
        if (!node) return;
        node->userState = state;
        successors_.push_back(node);
    }

    // After success: the states of the route after the start, up to and including the goal.
    std::vector<UserState> GetSolution() const {
        std::vector<UserState> states;
        for (const Node* node = start_->child; node; node = node->child)
            states.push_back(node->userState);
        return states;
    }

private:
    struct Node {
        Node* parent = nullptr;
        Node* child = nullptr;
        float g = 0;
        float h = 0;
        float f = 0;
        UserState userState{};
    };
    // An open-list entry; f is cached beside the node so that heap comparisons stay local.
    struct OpenEntry {
        float f;
        Node* node;
    };
    enum class ListKind : unsigned char { None, Open, Closed };
    struct CellEntry {
        Node* node = nullptr;
        ListKind list = ListKind::None;
    };

    static bool heapCompare(const OpenEntry& a, const OpenEntry& b) { return a.f > b.f; }

    void finishAtGoal(Node* n) {
        goal_->parent = n->parent;
        goal_->g = n->g;
        if (n->userState.IsSameState(start_->userState)) return;
        pool_.release(n);
        Node* child = goal_;
        Node* parent = goal_->parent;
        do {
            parent->child = child;
            child = parent;
            parent = parent->parent;
        } while (child != start_);
    }

    // Offers `successor` of `n`: kept when no node of its cell is known with an equal or
    // smaller cost, replacing the known one.
    void relax(Node* n, Node* successor) {
        const float newG = n->g + n->userState.GetCost(successor->userState, map_);
        const CellEntry known = find(successor->userState);
        if (known.node && known.node->g <= newG) {
            pool_.release(successor);
            return;
        }
        successor->parent = n;
        successor->g = newG;
        successor->h = successor->userState.GoalDistanceEstimate(goal_->userState);
        successor->f = successor->g + successor->h;
        if (known.list == ListKind::Closed) eraseClosed(known.node);
        if (known.list == ListKind::Open) eraseOpen(known.node);
        pushOpen(successor);
    }

    // The node of the state's cell and the list it is on (front-to-back scans of the open list,
    // then the closed list, or the cell index).
    CellEntry find(const UserState& state) const {
        if (lookup_ == AStarLookup::CellIndex) {
            const int cell = state.cellIndex(map_);
            return cell < 0 ? CellEntry{} : cells_[static_cast<size_t>(cell)];
        }
        for (const OpenEntry& entry : open_)
            if (entry.node->userState.IsSameState(state)) return {entry.node, ListKind::Open};
        for (Node* node : closed_)
            if (node->userState.IsSameState(state)) return {node, ListKind::Closed};
        return {};
    }

    void track(Node* node, ListKind list) {
        if (lookup_ != AStarLookup::CellIndex) return;
        const int cell = node->userState.cellIndex(map_);
        if (cell >= 0) cells_[static_cast<size_t>(cell)] = {node, list};
    }

    void pushOpen(Node* node) {
        open_.push_back({node->f, node});
        std::push_heap(open_.begin(), open_.end(), heapCompare);
        track(node, ListKind::Open);
    }

    Node* popOpen() {
        Node* node = open_.front().node;
        std::pop_heap(open_.begin(), open_.end(), heapCompare);
        open_.pop_back();
        track(node, ListKind::None);
        return node;
    }

    void eraseOpen(Node* node) {
        open_.erase(std::find_if(open_.begin(), open_.end(),
                                 [node](const OpenEntry& entry) { return entry.node == node; }));
        std::make_heap(open_.begin(), open_.end(), heapCompare);
        track(node, ListKind::None);
        pool_.release(node);
    }

    void eraseClosed(Node* node) {
        closed_.erase(std::find(closed_.begin(), closed_.end(), node));
        track(node, ListKind::None);
        pool_.release(node);
    }

    const Map& map_;
    AStarLookup lookup_;
    NodePool<Node> pool_;
    std::vector<CellEntry> cells_;
    std::vector<OpenEntry> open_;
    std::vector<Node*> closed_;
    std::vector<Node*> successors_;
    Node* start_ = nullptr;
    Node* goal_ = nullptr;
    State state_ = State::NotInitialised;
};

}  // namespace Qv

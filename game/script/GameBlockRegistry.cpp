#include "game/script/GameBlockRegistry.h"

#include <map>

namespace Qv {

namespace {

// Filled by static initialisers of other files, so built on first use.
std::map<int, GameBlockRegistry::Factory>& factories() {
    static std::map<int, GameBlockRegistry::Factory> registered;
    return registered;
}

}  // namespace

bool GameBlockRegistry::add(int blockId, Factory factory) {
    factories()[blockId] = std::move(factory);
    return true;
}

bool GameBlockRegistry::contains(int blockId) { return factories().count(blockId) != 0; }

GameBlockAbstract* GameBlockRegistry::create(int blockId) {
    const auto found = factories().find(blockId);
    return found == factories().end() || !found->second ? nullptr : found->second();
}

}  // namespace Qv

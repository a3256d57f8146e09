/*
 * Holds one process-wide map from block id to factory, seeded from GameClasses::blocks() on first
 * use, so added classes and lookups share the same table.
 */
#include "game/script/GameBlockRegistry.h"

#include <map>

#include "game/app/GameClasses.h"

namespace Qv {

namespace {

std::map<int, GameBlockRegistry::Factory>& factories() {
    static std::map<int, GameBlockRegistry::Factory> registered = GameClasses::blocks();
    return registered;
}

}  // namespace

void GameBlockRegistry::add(int blockId, Factory factory) {
    factories()[blockId] = std::move(factory);
}

bool GameBlockRegistry::contains(int blockId) { return factories().count(blockId) != 0; }

GameBlockAbstract* GameBlockRegistry::create(int blockId) {
    const auto found = factories().find(blockId);
    // An entry holding an empty factory also gives null, since calling an empty std::function
    // throws.
    return found == factories().end() || !found->second ? nullptr : found->second();
}

}  // namespace Qv

/*
 * Keeps one set of links per process, built from the defaults on first use; references from get
 * see later set calls.
 */
#include "game/app/GameLinks.h"

namespace Qv {

namespace {

GameLinks& current() {
    static GameLinks links;
    return links;
}

}  // namespace

const GameLinks& GameLinks::get() { return current(); }

void GameLinks::set(const GameLinks& links) { current() = links; }

const std::string& GameLinks::forThisPlatform(const PlatformLink& link) { return link.android; }

}  // namespace Qv

/*
 * Reads the counters that the game's scripts keep in memory and reduces each to the class of
 * values that the state key tells apart. One table holds each counter's name, the wording of its
 * abstraction and the function that reads it. Reading the running game calls these functions and
 * drops the counters whose block or floor is not current; listing the known counters walks the
 * same table without calling them. The wording and the function are separate entries, so a changed
 * cap or step has to be changed in both.
 */
#include "tools/explore/ScriptCounters.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/app/GameProbe.h"
#include "game/app/ResponderId.h"
#include "game/floor/GameFloor4.h"
#include "game/modules/slot/GameEventModuleSlot.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/scenes/Stage.h"
#include "game/script/GameBlock1.h"
#include "game/script/GameBlock11.h"
#include "game/script/GameBlock12.h"
#include "game/script/GameBlock2.h"
#include "game/script/GameBlock3.h"
#include "game/script/GameBlock4.h"
#include "game/script/GameBlock6.h"
#include "game/script/GameBlockHandler.h"

namespace explore {

namespace {

// A counter's reader: its name, how the key abstracts it, and `read`, which gives the abstracted
// value, or false when the block that holds the counter is not current.
struct CounterReader {
    // A dot in the name marks a value of the current block or floor, which can be absent; a double
    // colon marks a static member, which can be read at any time.
    std::string name;
    std::string abstraction;
    // On false the argument is left unset, so the caller must not use it.
    std::function<bool(int&)> read;
};

// The scripts only test the counter against `cap` (equal to it, greater than the one below),
// so every value from `cap` up is one class.
int capped(int value, int cap) { return std::min(value, cap); }

// Null while another floor is current, which makes the floor's counters absent rather than zero.
const Qv::GameFloor4* floorFour() { return dynamic_cast<const Qv::GameFloor4*>(Qv::GameFloorAbstract::getInstance()); }

// A gauge from 0 to 1 held as the number of whole `step`s it has filled.
int gaugeSteps(float value, float step) { return static_cast<int>(std::floor(value / step + 1e-4f)); }

// Reads a counter of `source` (a block or floor, null when it is not current) into `out`.
template <class Source, class Value>
bool readFrom(const Source* source, int& out, Value value) {
    // `value` is called only with a source that exists, so the readers need no null check of their
    // own.
    if (source) out = value(*source);
    return source != nullptr;
}

// The cast picks the block by its class: null when the current block is of another class, or when
// there is none.
template <class Block>
Block* currentBlockAs() {
    return dynamic_cast<Block*>(Qv::GameBlockHandler::getEventInstance());
}

// The table is built once, on the first call, but its functions capture nothing and look up the
// block or floor anew each time, so they follow the running game. Readers of static members assign
// the value and then yield true through the comma operator.
const std::vector<CounterReader>& readers() {
    static const std::vector<CounterReader> all = {
        {"GameBlock1.tapCount",
         "values from 11 up are one class (the bell answers on the eleventh ring); one class once flag 2 of "
         "block 1 is set (the bell no longer answers)",
         [](int& out) {
             // This reader needs the block itself for its id as well as its count, so it makes its
             // own null check.
             const Qv::GameBlock1* block = currentBlockAs<Qv::GameBlock1>();
             if (!block) return false;
             const bool fairyAwake = Qv::ModelPlayerFlag::isFlaged(
                 static_cast<unsigned int>(Qv::ModelPlayer::find().id), block->blockId, 2);
             // With the flag set the count is pinned to 11, whatever it really is, so states that
             // differ only in rings that no longer matter share a key. Without it, 4 rings stay 4
             // and 15 become 11.
             out = fairyAwake ? 11 : capped(block->tapCount, 11);
             return true;
         }},
        {"GameBlock2::drunkCount", "values from 3 up are one class",
         [](int& out) { return out = capped(Qv::GameBlock2::drunkCount, 3), true; }},
        {"GameBlock2::airGunDamage", "values from 3 up are one class",
         [](int& out) { return out = capped(Qv::GameBlock2::airGunDamage, 3), true; }},
        {"GameBlock2::failureCount", "held modulo 5 (it only chooses the advertisement kind)",
         [](int& out) { return out = Qv::GameBlock2::failureCount % 5, true; }},
        {"GameBlock3::hintUsed", "values from 10 up are one class",
         [](int& out) { return out = capped(Qv::GameBlock3::hintUsed, 10), true; }},
        {"GameBlock4.freeHintRequests", "values from 6 up are one class",
         [](int& out) {
             // Counts 0 to 5 stay apart; 6, 7 and so on all read as 6.
             return readFrom(currentBlockAs<Qv::GameBlock4>(), out,
                             [](const Qv::GameBlock4& block) { return capped(block.freeHintRequests, 6); });
         }},
        {"GameBlock4::enchantSlot", "exact", [](int& out) { return out = Qv::GameBlock4::enchantSlot ? 1 : 0, true; }},
        {"GameBlock6::cursed", "exact", [](int& out) { return out = Qv::GameBlock6::cursed ? 1 : 0, true; }},
        {"GameBlock11.refusalCount", "values from 8 up are one class (the eighth refusal gives an achievement)",
         [](int& out) {
             return readFrom(currentBlockAs<Qv::GameBlock11>(), out,
                             [](const Qv::GameBlock11& block) { return capped(block.refusalCount, 8); });
         }},
        {"GameBlock12.phase", "exact",
         [](int& out) {
             // The phase is passed on unchanged, so each phase makes a state of its own.
             return readFrom(currentBlockAs<Qv::GameBlock12>(), out,
                             [](const Qv::GameBlock12& block) { return block.phase; });
         }},
        {"GameBlock12.pendingItemId", "exact while the question whether to use it waits, else 0",
         [](int& out) {
             return readFrom(currentBlockAs<Qv::GameBlock12>(), out, [](const Qv::GameBlock12& block) {
                 // An id left over after the question has closed would split states that are
                 // otherwise the same, so it counts only while the confirm responder is current.
                 // Without a running stage the value is 0 as well.
                 const Stage* stage = Qv::GameProbe::runningStage();
                 return stage && stage->currentResponderId == Qv::ResponderId::confirm ? block.pendingItemId : 0;
             });
         }},
        {"GameFloor4.emblemRound", "exact",
         [](int& out) {
             return readFrom(floorFour(), out, [](const Qv::GameFloor4& floor) { return floor.getEmblemRound(); });
         }},
        {"GameFloor4.heroGauge", "in thirds (each emblem sequence fills a third)",
         [](int& out) {
             // Thirds added up as floats can end just below a whole step, which the small margin
             // in `gaugeSteps` makes good: 0.66665 divided by a third is 1.99995, and with 0.0001
             // added it rounds down to 2, not 1.
             return readFrom(floorFour(), out,
                             [](const Qv::GameFloor4& floor) { return gaugeSteps(floor.getHeroGauge(), 1.0f / 3); });
         }},
        {"GameFloor4.bossGauge",
         "in quarters (a wrong emblem from three quarters on, and a full gauge, let the boss win)",
         [](int& out) {
             // A gauge of 0.8 is 3.2 steps and reads as 3; a full one reads as 4, and the cap
             // keeps anything above full in that same class.
             return readFrom(floorFour(), out, [](const Qv::GameFloor4& floor) {
                 return std::min(gaugeSteps(floor.getBossGauge(), 0.25f), 4);
             });
         }},
        {"GameEventModuleSlot::seenEffects", "exact",
         [](int& out) { return out = static_cast<int>(Qv::GameEventModuleSlot::seenEffects), true; }},
    };
    return all;
}

}  // namespace

std::vector<ScriptCounter> readScriptCounters() {
    std::vector<ScriptCounter> counters;
    for (const CounterReader& reader : readers()) {
        int value = 0;
        // A counter that cannot be read is left out instead of being reported as 0, which would
        // look like a real value.
        if (reader.read(value)) counters.push_back({reader.name, value, reader.abstraction});
    }
    return counters;
}

std::vector<ScriptCounter> knownScriptCounters() {
    std::vector<ScriptCounter> counters;
    // The 0 only fills the field; no counter is read here, so no game needs to be running.
    for (const CounterReader& reader : readers()) counters.push_back({reader.name, 0, reader.abstraction});
    return counters;
}

}  // namespace explore

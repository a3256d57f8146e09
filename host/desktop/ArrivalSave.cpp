/*
 * Seeds saved data from a floor's plist in two stages: gold, system flags and items go through the
 * player record, then each listed block's flag word is saved separately. An absent key leaves its
 * stored value alone, and an id out of range is logged and skipped while the rest still applies.
 */
#include "host/desktop/ArrivalSave.h"

#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"

namespace host {

namespace {

constexpr int lastItemId = 95;
constexpr int lastBlockId = 12;

void reportBadValue(const std::string& file, const std::string& key) {
    engine::logWarning("bad-value", file + ": key " + key + ": not a usable value; left out");
}

}  // namespace

void applyArrivalSave(int floor) {
    const std::string file = "arrival_" + std::to_string(floor) + ".plist";
    // Without a file for the floor, the save stays untouched.
    if (!engine::FileUtils::getInstance().isFileExist(file)) return;
    const engine::ValueMap arrival = engine::Plist::readDictionary(file);

    Qv::PlayerDef player = Qv::ModelPlayer::find();
    if (auto it = arrival.find("gold"); it != arrival.end()) player.gold = it->second.asInt();
    // Read as 64 bits because a word with its top bit set, such as 2147483648, does not fit a
    // signed 32-bit integer.
    if (auto it = arrival.find("systemFlag"); it != arrival.end())
        player.systemFlag = static_cast<uint32_t>(it->second.asInt64());
    if (auto it = arrival.find("items"); it != arrival.end()) {
        for (const engine::Value& item : it->second.asValueVector()) {
            const int id = item.asInt();
            if (id < 0 || id > lastItemId)
                reportBadValue(file, "items");
            else
                Qv::ModelPlayer::addItem(player, id);
        }
    }
    Qv::ModelPlayer::save(player);

    if (auto it = arrival.find("flags"); it != arrival.end()) {
        for (const auto& [blockKey, word] : it->second.asValueMap()) {
            const int block = engine::Value(blockKey).asInt();
            if (block < 1 || block > lastBlockId) {
                reportBadValue(file, "flags/" + blockKey);
                continue;
            }
            Qv::PlayerFlagDef flags = Qv::ModelPlayerFlag::find(static_cast<unsigned int>(player.id),
                                                                 static_cast<unsigned int>(block));
            // Replaces the block's whole word rather than merging bits into it.
            flags.flag = static_cast<uint32_t>(word.asInt64());
            Qv::ModelPlayerFlag::save(flags);
        }
    }
}

}  // namespace host

#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "tests/game/script/ScriptFixture.h"
#include "tests/support/GameReset.h"

// A story block made current with the recording receivers of the script tests, on a fresh
// save. Scripts are played to their end: every waiting step (a message, a picture, a wait, a
// walk) is resumed at once, as its module or timer would. `Block` is the block's class.
template <class Block>
class StoryScript : public ScriptFixture {
protected:
    explicit StoryScript(unsigned int blockId) : storyBlock(blockId) {}

    Block& story() { return static_cast<Block&>(*block(static_cast<int>(storyBlock))); }

    void setFlags(const std::vector<unsigned int>& flags) const { setFlagsOf(storyBlock, flags); }
    void setFlagsOf(unsigned int blockId, const std::vector<unsigned int>& flags) const {
        for (unsigned int flag : flags) Qv::ModelPlayerFlag::enFlag(playerId_, blockId, flag);
    }
    // Back to a fresh story for the next row of a table: no flag, no item, no script, a new
    // block.
    void startOver() {
        Qv::ModelPlayerFlag::resetAllFlags(playerId_);
        Qv::PlayerDef player = Qv::ModelPlayer::find();
        player.items1 = player.items2 = player.items3 = 0;
        Qv::ModelPlayer::save(player);
        testsupport::resetGame();
        itemBar_.selectedItemId = -1;
        calls_.clear();
    }
    bool flagged(unsigned int flag) const { return Qv::ModelPlayerFlag::isFlaged(playerId_, storyBlock, flag); }
    void giveItem(int item) const {
        Qv::PlayerDef player = Qv::ModelPlayer::find();
        Qv::ModelPlayer::addItem(player, item);
    }

    // Launches an event of the block on a fresh call log and plays its script to the end.
    void play(int eventId) {
        calls_.clear();
        story().launch(eventId);
        playToEnd();
    }
    void playToEnd() {
        for (int step = 0; step < 1000 && !steps().empty(); ++step) resume();
    }

    // The message numbers the script showed, in order.
    std::vector<int> messages() const {
        std::vector<int> shown;
        const std::string prefix = "showResponderModule 2 ";
        for (const std::string& call : calls_)
            if (call.rfind(prefix, 0) == 0) shown.push_back(std::stoi(call.substr(prefix.size())));
        return shown;
    }
    bool called(const std::string& call) const { return std::find(calls_.begin(), calls_.end(), call) != calls_.end(); }
    // How many times the call was made.
    long timesCalled(const std::string& call) const { return std::count(calls_.begin(), calls_.end(), call); }
    // The responder of the script's last responder step.
    std::string lastResponder() const {
        for (auto call = calls_.rbegin(); call != calls_.rend(); ++call)
            if (call->rfind("assignResponder ", 0) == 0) return *call;
        return "";
    }

    const unsigned int storyBlock;
};

#pragma once

#include <string>
#include <vector>

#include "../persistence/SaveFolder.h"
#include "FixtureBlock.h"
#include "RecordingReceivers.h"
#include "engine/core/AutoreleasePool.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/script/GameBlockHandler.h"
#include "game/script/GameBlockRegistry.h"
#include "tests/support/GameReset.h"

// A save created as the title creates it, fixture blocks registered under ids 13 to 15, no
// current block, an empty step list, and the four recording receivers sharing one call log.
class ScriptFixture : public SaveFolder {
protected:
    static constexpr int fixtureBlock = 13;
    static constexpr int otherFixtureBlock = 14;
    static constexpr int extendedBlock = 15;

    void SetUp() override {
        SaveFolder::SetUp();
        ASSERT_TRUE(Qv::Sqlite::getInstance()->initDbIfNeeded());
        Qv::ModelPlayer::createDefaultPlayer();
        playerId_ = static_cast<unsigned int>(Qv::ModelPlayer::find().id);
        Qv::ModelPlayerFlag::createDefaultFlags(playerId_, 16);

        for (int id : {fixtureBlock, otherFixtureBlock})
            Qv::GameBlockRegistry::add(id, [id] { return FixtureBlock::create(id); });
        Qv::GameBlockRegistry::add(extendedBlock,
                                   [] { return ExtendedExecutorBlock::create(extendedBlock); });
        ExtendedExecutorBlock::journal = &calls_;
        FixtureBlock::made = FixtureBlock::destroyed = 0;
        FixtureBlock::launches.clear();
        resetScript();
    }
    void TearDown() override {
        resetScript();
        SaveFolder::TearDown();
    }

    // The block of the id, made current and given every receiver, as the stage does.
    Qv::GameBlockAbstract* block(int id) {
        Qv::GameBlockAbstract* current = Qv::GameBlockHandler::getEventInstance(id);
        current->eventDelegate = &stage_;
        current->floorDelegate = &floor_;
        current->itemDelegate = &itemBar_;
        current->soundDelegate = &sound_;
        return current;
    }
    // What a waiting step's module or timer does when it is done.
    static void resume() {
        Qv::GameBlockHandler::getEventModuleDelegateReceiver()->launchNextEventOrFinish();
    }
    // Runs the end of the frame, where blocks nobody holds any more are destroyed.
    static void endFrame() { engine::AutoreleasePool::getInstance().drain(); }

    static const std::vector<Qv::GameEventSequence>& steps() {
        return Qv::GameBlockAbstract::eventSequence;
    }
    static int cursor() { return Qv::GameBlockAbstract::currentSequence; }
    // Appends a step of an opcode with no push operation of its own.
    static void appendRaw(int type) {
        Qv::GameEventSequence step;
        step.type = type;
        Qv::GameBlockAbstract::eventSequence.push_back(step);
    }

    // The steps of the list in a short notation: "R n" responder, "show t d" or
    // "show t d of b", "hide t", "detail t item", "W s", "SE n", "+item n", "-item n",
    // "move o (c,r)", "lines …", anything else "op type".
    static std::vector<std::string> notation() {
        std::vector<std::string> written;
        for (const Qv::GameEventSequence& step : steps()) written.push_back(notationOf(step));
        return written;
    }

    std::vector<std::string> calls_;
    RecordingStage stage_{calls_};
    RecordingFloor floor_{calls_};
    RecordingItemBar itemBar_{calls_};
    RecordingSoundPlayer sound_{calls_, &stage_};
    unsigned int playerId_ = 0;

private:
    static void resetScript() { testsupport::resetGame(); }
    static std::string notationOf(const Qv::GameEventSequence& step) {
        using recording::text;
        switch (step.type) {
        case 2: return "R " + text(step.target);
        case 9: return "lines " + text(step.lines);
        case 11:
            return step.values.size() >= 2
                       ? "show " + text(step.target) + " " + text(step.values[1]) + " of " +
                             text(step.values[0])
                       : "show " + text(step.target) + " " + text(step.value);
        case 12: return "hide " + text(step.target);
        case 13: return "detail " + text(step.target) + " " + text(step.value);
        case 14: return "W " + text(step.floatValue);
        case 15: return "SE " + text(step.value);
        case 101: return "+item " + text(step.target);
        case 102: return "-item " + text(step.target);
        case 211: return "move " + text(step.target) + " " + text(step.address);
        default: return "op " + text(step.type);
        }
    }
};

#include "tools/explore/MovePlayer.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/testing/Harness.h"
#include "game/app/GameProbe.h"
#include "game/app/ResponderId.h"
#include "game/cutscenes/AfterCredit.h"
#include "game/cutscenes/Credit.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/hud/StageItemList.h"
#include "game/modules/GameEventModuleAccessibleImage.h"
#include "game/scenes/Stage.h"
#include "game/script/GameBlockAbstract.h"
#include "host/desktop/GameReplayCommands.h"
#include "host/desktop/ReplayCommands.h"
#include "host/desktop/ReplayScript.h"
#include "tools/explore/GameProbe.h"
#include "tools/explore/Texts.h"

namespace explore {

namespace {

// A move is carried on through at most this many messages and pictures.
constexpr int maxReadTaps = 2000;
// A module may own the touches unseen while its script runs on for at most this many frames.
constexpr int maxHiddenFrames = 600;
// At most this many single-way modules are passed through in one move.
constexpr int maxForcedMoves = 50;
// A wait of one frame.
constexpr const char* oneFrame = "wait 0.01";
// Scenes off the stage are watched a second at a time, for at most this many game seconds.
constexpr int offStageSeconds = 600;

std::string secondsText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// The floor made current last, also while the stage that shows it is still fading in.
int currentFloorNumber() {
    const Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
    return floor ? floor->getFloorNumber() : 0;
}

// The running scene's name; the credits with their kind.
std::string sceneLabel() {
    const std::string name = host::runningSceneName();
    return name == "Credit" ? name + " " + std::to_string(Credit::type) : name;
}

// The scenes that wait for the player: the stage, and those where an ending rests until the
// player chooses what next.
bool sceneWaitsForPlayer(const std::string& scene) {
    return scene == "Stage" || scene == "GameOver" || scene == "Review" || scene == "Title";
}

// The running scene is the epilogue, waiting for the boot to be picked up.
bool epilogueWaitsForTap() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return false;
    const auto* epilogue = dynamic_cast<const AfterCredit*>(scene->getChildren().front());
    return epilogue && epilogue->waitsForBootTap();
}

}  // namespace

// Collects the achievements and the warnings and errors logged while it lives; those of the
// frame in which the hero left the searched floors are dropped, as they belong to the floor
// that is not searched.
class MoveLog {
public:
    MoveLog()
        : sink_(engine::Log::addSink([this](const engine::LogEntry& entry) {
              if (entry.kind == "bridge" && entry.message == "gameCenterAchievementSubmit") {
                  const auto arguments = entry.fields.find("arguments");
                  const engine::Value& name =
                      arguments == entry.fields.end() ? engine::Value::Null : arguments->second["name"];
                  achievements.push_back(name.asString());
              } else if (entry.level >= engine::LogLevel::Warning) {
                  problems.push_back(entry.kind + ": " + entry.message);
              }
          })) {}
    ~MoveLog() { engine::Log::removeSink(sink_); }
    MoveLog(const MoveLog&) = delete;
    MoveLog& operator=(const MoveLog&) = delete;

    std::vector<std::string> achievements;
    std::vector<std::string> problems;

private:
    int sink_;
};

MovePlayer::MovePlayer(host::ReplayRunner& runner, engine::testing::Harness& harness, std::set<int> floors,
                       double settleSeconds)
    : runner_(runner), harness_(harness), floors_(std::move(floors)), settleSeconds_(settleSeconds) {}

bool MovePlayer::floorSearched(int floor) const { return floors_.empty() || floors_.count(floor) != 0; }

bool MovePlayer::settle(Outcome& outcome) {
    engine::Director& director = engine::Director::getInstance();
    const double end = director.getTotalTime() + settleSeconds_;
    while (!Qv::GameProbe::waitsForPlayer()) {
        if (director.getTotalTime() >= end) {
            outcome.kind = Outcome::Kind::fault;
            outcome.faults.push_back("the script keeps the touches: nothing waits for the player after " +
                                     secondsText(settleSeconds_) + " s");
            return false;
        }
        harness_.step();
        if (!floorSearched(currentFloorNumber())) {
            outcome.kind = Outcome::Kind::exit;
            outcome.floor = currentFloorNumber();
            return false;
        }
    }
    outcome.lines.push_back("settle");
    return true;
}

void MovePlayer::carry(Outcome& outcome, MoveLog& log) {
    int hiddenFrames = 0;
    for (int taps = 0;; ++taps) {
        const size_t problemsBefore = log.problems.size();
        if (!settle(outcome)) {
            // What the floor outside the search logs while it is built belongs to that floor.
            if (outcome.kind == Outcome::Kind::exit) log.problems.resize(problemsBefore);
            break;
        }
        Stage* stage = Qv::GameProbe::runningStage();
        // Off the stage: an ending, or a new game's prologues on their way to the stage.
        if (!stage) {
            if (watchOffStage(outcome)) continue;
            break;
        }
        if (const unsigned int hidden = GameProbe::hiddenResponder()) {
            // A script that is still running may be about to open the module: one frame on.
            if (!Qv::GameBlockAbstract::eventSequence.empty() && hiddenFrames++ < maxHiddenFrames) {
                runner_.run(host::parseReplayScript(oneFrame));
                outcome.lines.push_back(oneFrame);
                continue;
            }
            outcome.kind = Outcome::Kind::fault;
            outcome.faults.push_back("module " + std::to_string(hidden) + " holds the touches with nothing on screen");
            break;
        }
        const bool reading = stage->currentResponderId == Qv::ResponderId::message ||
                             stage->currentResponderId == Qv::ResponderId::simpleImage;
        if (!reading) break;
        if (taps == maxReadTaps) {
            outcome.kind = Outcome::Kind::fault;
            outcome.faults.push_back("still reading after " + std::to_string(maxReadTaps) + " taps");
            break;
        }
        // The middle of the floor band, as `read` taps: above the item bar, below the top bar.
        const engine::Rect& band = Qv::GameFloorAbstract::respondableArea;
        std::ostringstream tap;
        tap << "tap " << band.getMidX() << " " << band.getMidY();
        runner_.run(host::parseReplayScript(tap.str()));
        outcome.lines.push_back(tap.str());
    }
}

bool MovePlayer::watchOffStage(Outcome& outcome) {
    engine::Director& director = engine::Director::getInstance();
    std::vector<std::string> scenes;
    int waited = 0;  // seconds waited since the last line recorded
    const auto recordWait = [&] {
        if (waited > 0) outcome.lines.push_back("wait " + std::to_string(waited));
        waited = 0;
    };
    for (int watched = 0;; ++watched) {
        const std::string scene = sceneLabel();
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        if (sceneWaitsForPlayer(scene) && !director.isInTransition()) break;
        if (watched == offStageSeconds) {
            recordWait();
            outcome.kind = Outcome::Kind::fault;
            outcome.faults.push_back("the scenes off the stage still play after " + std::to_string(offStageSeconds) +
                                     " s, in " + scene);
            return false;
        }
        if (epilogueWaitsForTap()) {
            recordWait();
            const std::string tap = "tapnode " + std::to_string(AfterCredit::tagBoot);
            if (runner_.run(host::parseReplayScript(tap)).empty()) outcome.lines.push_back(tap);
        }
        runner_.run(host::parseReplayScript("wait 1"));
        ++waited;
    }
    recordWait();
    if (scenes.back() == "Stage") return true;
    outcome.kind = Outcome::Kind::ending;
    outcome.scene = joinTexts(scenes, " > ");
    return false;
}

// The item a move leaves selected is put down again, as a player does: a tap on it, which on the
// floor opens its detail view, closed at once. A later move that needs it selects it again.
void MovePlayer::deselect(Outcome& outcome, MoveLog& log) {
    Stage* stage = Qv::GameProbe::runningStage();
    if (outcome.kind != Outcome::Kind::state || !stage || !stage->getItemList()) return;
    const int selected = stage->getItemList()->getSelectedItemId();
    if (selected < 0) return;
    const bool onFloor = stage->currentResponderId == Qv::ResponderId::floor;
    const std::string tap = "tapitem " + std::to_string(selected);
    if (!runner_.run(host::parseReplayScript(tap)).empty()) return;
    outcome.lines.push_back(tap);
    carry(outcome, log);
    if (!onFloor || outcome.kind != Outcome::Kind::state ||
        stage->currentResponderId != Qv::ResponderId::accessibleImage)
        return;
    const std::string close = "tapnode " + std::to_string(Stage::tagAccessibleImage) + "/" +
                              std::to_string(Qv::GameEventModuleAccessibleImage::tagClose);
    if (!runner_.run(host::parseReplayScript(close)).empty()) return;
    outcome.lines.push_back(close);
    carry(outcome, log);
}

bool MovePlayer::runLines(const std::vector<std::string>& lines, Outcome& outcome) {
    for (const std::string& line : lines) {
        const std::string failure = runner_.run(host::parseReplayScript(line));
        if (!failure.empty()) {
            outcome.kind = Outcome::Kind::unavailable;
            outcome.faults.push_back(line + ": " + failure);
            return false;
        }
        outcome.lines.push_back(line);
    }
    return true;
}

Outcome MovePlayer::play(const Move& move, bool exactCell) {
    Outcome outcome;
    MoveLog log;
    if (!runLines(move.lines, outcome)) return outcome;
    carry(outcome, log);
    deselect(outcome, log);
    // A module with a single way on (a picture with nothing to tap, the instructions) is no
    // choice: its move is played as part of this one.
    for (int forced = 0; outcome.kind == Outcome::Kind::state && forced < maxForcedMoves; ++forced) {
        const Stage* stage = Qv::GameProbe::runningStage();
        if (!stage || stage->currentResponderId == Qv::ResponderId::floor) break;
        const std::vector<Move> ways = GameProbe::moves();
        if (ways.size() != 1 || !runLines(ways.front().lines, outcome)) break;
        carry(outcome, log);
        deselect(outcome, log);
    }
    if (outcome.scene.empty()) outcome.scene = host::runningSceneName();
    if (outcome.kind != Outcome::Kind::exit) outcome.floor = GameProbe::floorNumber();
    outcome.key = GameProbe::stateKey(exactCell);
    outcome.achievements = log.achievements;
    for (const std::string& problem : log.problems) outcome.faults.push_back(problem);
    return outcome;
}

}  // namespace explore

/*
 * Plays replay lines through the real desktop host inside this process and lets the caller inspect
 * the game before it ends. The lines go into a temporary script beside the data folder, whose last
 * command is registered here, so the callback runs from within the replay while the runner and
 * harness are alive. Failure texts come from the log, since the host returns only a status.
 */
#include "tools/explore/GameSession.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "host/desktop/GameHooks.h"
#include "host/desktop/GameHost.h"
#include "host/desktop/ReplayScript.h"

namespace explore {

namespace {

// The command that ends every session's script and hands the running game to `atEnd`.
constexpr const char* handOverCommand = "explore-hand-over";

}  // namespace

std::string GameSession::run(const std::vector<std::string>& lines, const AtEnd& atEnd) const {
    namespace fs = std::filesystem;
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    const fs::path script = fs::path(dataDir).parent_path() / (fs::path(dataDir).filename().string() + ".txt");
    {
        // The enclosing block closes the stream, so the whole script is written out before the
        // host reads it.
        std::ofstream out(script, std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        out << handOverCommand << '\n';
    }

    host::HostOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.resourceDir = resourceDir;
    options.scriptFile = script.string();
    options.seed = seed;
    options.stage = stage;

    std::string failure;
    const int sink = engine::Log::addSink([&failure](const engine::LogEntry& entry) {
        if (entry.kind == "replay") failure = entry.message;
        if (entry.kind == "start-failed") failure = entry.message;
    });
    host::GameHooks hooks = host::GameHooks::ofTheGame();
    hooks.registerReplay = [&atEnd, game = hooks.registerReplay](host::ReplayRunner& runner,
                                                                 engine::testing::Harness& harness,
                                                                 host::StateDump& dump) {
        // The game's own commands are registered first; the wrapper only adds the closing one.
        game(runner, harness, dump);
        runner.registerCommand(handOverCommand, {0}, [&atEnd, &runner, &harness](const host::ReplayCommand&) {
            atEnd(runner, harness);
            return std::string();
        });
    };
    const int status = host::GameHost(options, hooks).run();
    // The sink writes to the local failure, so it must go before this function returns.
    engine::Log::removeSink(sink);
    fs::remove(script);
    if (status != 0 && failure.empty()) failure = "the game ended with status " + std::to_string(status);
    return status == 0 ? std::string() : failure;
}

}  // namespace explore

/*
 * Binds the host's hooks to this game's application, plugins, replay commands and stage start, so
 * that the host reaches the game through them alone; platform registration passes no country code
 * and so keeps the default.
 */
#include "host/desktop/GameHooks.h"

#include "game/app/GameApplication.h"
#include "host/desktop/DesktopPlugins.h"
#include "host/desktop/GameReplayCommands.h"

namespace host {

GameHooks GameHooks::ofTheGame() {
    GameHooks hooks;
    hooks.createApplication = [] { return std::make_unique<Qv::GameApplication>(); };
    hooks.registerPlatform = [](const HostOptions& options, const DeviceIdentity& identity,
                                std::function<void()> showExitDialog) {
        DesktopPlugins::registerAll(options, identity, std::move(showExitDialog));
    };
    hooks.registerReplay = host::registerGameReplayCommands;
    hooks.startOnStage = host::startOnStage;
    return hooks;
}

}  // namespace host

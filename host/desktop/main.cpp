// The desktop program: plays the game in a window, or headless for replays and tests.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "host/desktop/DesktopPlugins.h"
#include "host/desktop/GameHost.h"
#include "host/desktop/GameReplayCommands.h"
#include "host/desktop/HostOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    host::ParsedCommandLine parsed = host::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kelvaro2: %s\n%s", parsed.error.c_str(), host::usageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(host::usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.resourceDir.empty()) parsed.options.resourceDir = KELVARO_RESOURCE_DIR;

    host::GameHooks hooks;
    hooks.createApplication = [] { return std::make_unique<Qv::GameApplication>(); };
    hooks.registerPlatform = [](const host::HostOptions& options, const host::DeviceIdentity& identity,
                                std::function<void()> showExitDialog) {
        host::DesktopPlugins::registerAll(options, identity, std::move(showExitDialog));
    };
    hooks.registerReplay = host::registerGameReplayCommands;
    hooks.startOnStage = host::startOnStage;
    return host::GameHost(std::move(parsed.options), std::move(hooks)).run();
}

// The desktop program: plays the game in a window, or headless for replays and tests.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/curl/CurlHttpTransport.h"
#include "engine/backend/sdl/audio/SdlMixerAudioEngine.h"
#include "engine/net/HttpClient.h"
#include "host/desktop/GameHost.h"
#include "host/desktop/HostOptions.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    // Pictures are large and short-lived: a fixed threshold keeps each in its own mapping, which
    // goes back to the system when the picture is released (glibc would otherwise raise the
    // threshold after the first large release and keep later pictures in the heap).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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

    // This program talks to the machine's sound device and the network; the automation and the
    // explorer run the same host without them.
    engine::HttpClient::getInstance().setTransport(std::make_unique<engine::CurlHttpTransport>());
    return host::GameHost(std::move(parsed.options), host::GameHooks::ofTheGame(),
                          [] { return engine::SdlMixerAudioEngine::create(); })
        .run();
}

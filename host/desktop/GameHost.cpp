#include "host/desktop/GameHost.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include <SDL.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/backend/sdl/SdlEventPump.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "game/app/GameFont.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/testing/Harness.h"
#include "host/desktop/DeviceIdentity.h"
#include "host/desktop/ReplayCommands.h"
#include "host/desktop/ReplayScript.h"
#include "host/desktop/RunLog.h"

namespace host {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int) { stopSignal = 1; }

// Game seconds for the run log, readable from the HTTP worker's thread too.
std::atomic<double> gameClock{0};

using Clock = std::chrono::steady_clock;

// A window shows an unchanged frame again at least this often (after being covered, resized).
constexpr auto refreshInterval = std::chrono::milliseconds(250);

}  // namespace

struct GameHost::Impl {
    HostOptions options;
    GameHooks hooks;
    GameHost::OpenAudio openAudio;
    std::unique_ptr<RunLog> runLog;
    std::unique_ptr<DeviceIdentity> identity;
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlEventPump> pump;
    std::unique_ptr<engine::testing::Harness> harness;
    std::unique_ptr<engine::Application> application;
    bool quitRequested = false;
    bool scripting = false;
    const engine::Scene* lastScene = nullptr;
    // What the window shows, and since when: an unchanged frame is not painted again.
    engine::DrawList shown;
    Clock::time_point shownAt;

    bool setUp();
    bool openWindow();
    void installAudio();
    void paint();
    void showIfChanged();
    void showExitDialog();
    void afterFrame();
    void handleWindowInput(bool forwardToGame);
    int runScript();
    void runInteractive();
    void tearDown();
};

bool GameHost::Impl::setUp() {
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(options.resourceDir);
    const std::string dataDir = resolveDataDir(options);
    files.setWritablePath(dataDir);
    if (!options.logFile.empty()) {
        runLog = std::make_unique<RunLog>(options.logFile, [] { return gameClock.load(); });
        if (!runLog->isOpen()) return false;
    }
    identity = std::make_unique<DeviceIdentity>(dataDir);
    srand48(options.seed ? *options.seed : static_cast<long>(std::time(nullptr)));

    if (!openWindow()) return false;
    pump = std::make_unique<engine::SdlEventPump>(*window);
    installAudio();

    harness = std::make_unique<engine::testing::Harness>(options.frameWidth, options.frameHeight);
    harness->setFrameHook([this] { afterFrame(); });
    if (hooks.registerPlatform) hooks.registerPlatform(options, *identity, [this] { showExitDialog(); });
    if (!hooks.createApplication) return false;
    application = hooks.createApplication();
    if (!application || !application->applicationDidFinishLaunching()) {
        engine::logError("start-failed", "the game could not start");
        return false;
    }
    if (options.stage && hooks.startOnStage) hooks.startOnStage(*options.stage);
    return true;
}

bool GameHost::Impl::openWindow() {
    engine::SdlWindow::Options windowOptions;
    windowOptions.frameWidth = options.frameWidth;
    windowOptions.frameHeight = options.frameHeight;
    windowOptions.headless = options.headless;
    windowOptions.title = Qv::gameName;
    std::string failure;
    window = engine::SdlWindow::create(windowOptions, &failure);
    if (window) return true;
    if (options.headless)
        engine::logError("no-display", "cannot paint headless frames: " + failure);
    else
        engine::logError("no-display",
                         "no display to open a window on: " + failure + "; use --headless to run without one");
    return false;
}

void GameHost::Impl::installAudio() {
    if (!options.headless && openAudio) {
        if (auto device = openAudio()) {
            engine::AudioEngine::setInstance(std::move(device));
            return;
        }
    }
    engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
}

// The phone would show its exit dialog: a window asks whether to quit; headless runs go on.
void GameHost::Impl::showExitDialog() {
    if (options.headless) return;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Keep playing"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, nullptr, "kelvaro2",
                                    "Quit the game?", 2, buttons, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) == 0 && chosen == 1) quitRequested = true;
}

void GameHost::Impl::paint() { window->drawFrame(engine::Director::getInstance().getDrawList()); }

// Paints and shows the frame when it differs from what the window shows, or when the window
// has shown the same for a while.
void GameHost::Impl::showIfChanged() {
    const engine::DrawList& frame = engine::Director::getInstance().getDrawList();
    const Clock::time_point now = Clock::now();
    if (frame == shown && now - shownAt < refreshInterval) return;
    paint();
    window->present();
    shown = frame;
    shownAt = now;
}

// After every frame: the run log's clock moves on; a window shows the frame and stays
// responsive. Headless frames are painted only when a screenshot asks for one.
void GameHost::Impl::afterFrame() {
    gameClock = engine::Director::getInstance().getTotalTime();
    if (const engine::Scene* scene = engine::Director::getInstance().getRunningScene(); scene != lastScene) {
        lastScene = scene;
        const std::string name = runningSceneName();
        engine::Log::event("scene", name, {{"scene", engine::Value(name)}});
    }
    if (options.headless) return;
    showIfChanged();
    if (scripting) handleWindowInput(false);  // keep the window alive; the script plays
}

void GameHost::Impl::handleWindowInput(bool forwardToGame) {
    for (const engine::InputEvent& event : pump->poll()) {
        switch (event.type) {
            case engine::InputEvent::Type::Quit: quitRequested = true; break;
            case engine::InputEvent::Type::Background:
                if (forwardToGame) application->applicationDidEnterBackground();
                break;
            case engine::InputEvent::Type::Foreground:
                if (forwardToGame) application->applicationWillEnterForeground();
                break;
            default:
                if (forwardToGame) engine::Director::getInstance().handleInput(event);
        }
    }
}

int GameHost::Impl::runScript() {
    std::ifstream in(options.scriptFile);
    if (!in) {
        std::fprintf(stderr, "kelvaro2: cannot read the script %s\n", options.scriptFile.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();

    ReplayRunner runner;
    StateDump dump;
    registerBasicCommands(runner, *harness, dump, [this] {
        paint();
        return window->readFrame();
    });
    if (hooks.registerReplay) hooks.registerReplay(runner, *harness, dump);
    scripting = true;
    const std::string failure = runner.run(parseReplayScript(text.str()));
    scripting = false;
    if (runner.wasStopped()) quitRequested = true;  // `quit` ends the program, window or not
    if (!failure.empty()) {
        std::fprintf(stderr, "kelvaro2: %s: %s\n", options.scriptFile.c_str(), failure.c_str());
        engine::Log::event("replay", options.scriptFile + ": " + failure,
                           {{"file", engine::Value(options.scriptFile)}, {"failure", engine::Value(failure)}});
        return 2;
    }
    return 0;
}

// Headless, frames run as fast as they can. A window runs the frames that the real time owes
// and then sleeps to the next 1/60 s deadline, so that it keeps pace with the display even
// where presenting does not wait for vertical sync.
void GameHost::Impl::runInteractive() {
    engine::FrameStepper& stepper = harness->stepper();
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(engine::FrameStepper::frameTime));
    auto last = Clock::now();
    auto deadline = last + period;
    while (!quitRequested && !stopSignal) {
        if (options.headless) {
            stepper.step();
            continue;
        }
        handleWindowInput(true);
        const auto now = Clock::now();
        stepper.catchUp(std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_until(deadline);
        deadline += period;
        if (deadline < Clock::now()) deadline = Clock::now() + period;  // fell behind: no burst
    }
}

void GameHost::Impl::tearDown() {
    if (application) application->applicationWillTerminate();
    engine::HttpClient::getInstance().shutdown();
    harness.reset();  // resets the director: scenes go before the application and the audio
    application.reset();
    engine::AudioEngine::setInstance(nullptr);
    pump.reset();
    window.reset();
}

GameHost::GameHost(HostOptions options, GameHooks hooks, OpenAudio openAudio) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->hooks = std::move(hooks);
    impl_->openAudio = std::move(openAudio);
}

GameHost::~GameHost() = default;

int GameHost::run() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    int status = 0;
    if (!impl_->setUp()) {
        status = 1;
    } else if (!impl_->options.scriptFile.empty()) {
        status = impl_->runScript();
        if (status == 0 && !impl_->options.headless && !impl_->quitRequested) impl_->runInteractive();
    } else {
        impl_->runInteractive();
    }
    impl_->tearDown();
    return status;
}

}  // namespace host

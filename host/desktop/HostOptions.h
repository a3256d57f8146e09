#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// What the command line asked of the desktop host.
struct HostOptions {
    bool headless = false;
    int frameWidth = 640;
    int frameHeight = 960;
    std::string dataDir;     // empty: $XDG_DATA_HOME/kelvaro2 or ~/.local/share/kelvaro2
    std::string scriptFile;  // a replay script to run
    std::string logFile;     // the run log (JSON lines)
    std::string resourceDir; // empty: the build's resource folder
    std::string logServer;   // HOST[:PORT] of the log server; empty: nothing is sent
    std::optional<long> seed;
    std::optional<int> stage;  // start on the stage of this floor
    bool help = false;
};

// The options, or the reason the command line cannot be used.
struct ParsedCommandLine {
    HostOptions options;
    std::string error;
};

// Reads the arguments (without the program name). The log server falls back to the
// environment variable KELVARO2_LOG_SERVER.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string usageText();

// The data folder the options name, or the default one.
std::string resolveDataDir(const HostOptions& options);

}  // namespace host

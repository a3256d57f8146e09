/*
 * Turns the command line and a few environment variables into the settings the desktop host starts
 * with. parseCommandLine walks the arguments once, sending options that take a value through a
 * table of setters, which check the text with parseInt and parseFrame. The first bad argument ends
 * the walk and leaves its reason in the result's error, so a caller must look at that before it
 * uses the options. resolveDataDir is a separate step on the finished options, because an empty
 * data folder there means that the default applies.
 */
#include "host/desktop/HostOptions.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace host {

namespace {

// Takes the text only if strtol consumes it to the end, so "12abc" is refused while "-5" passes.
// `out` is written only on success, and callers keep their starting value otherwise.
bool parseInt(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first 'x': "640x960" gives "640" and "960", while "640x960x2" fails because
// "960x2" is not a number. Both sides must lie in 16 to 8192, and w and h stay untouched unless
// both pass.
bool parseFrame(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    long a = 0, b = 0;
    if (x == std::string::npos || !parseInt(text.substr(0, x), a) || !parseInt(text.substr(x + 1), b))
        return false;
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

std::string usageText() {
    return "usage: kelvaro2 [options]\n"
           "  --headless          offscreen rendering, no sound device, as fast as possible\n"
           "  --frame WxH         device frame in pixels (default 640x960; 640x1136 is tall)\n"
           "  --data-dir DIR      save data folder (default $XDG_DATA_HOME/kelvaro2)\n"
           "  --script FILE       run a replay script (see README)\n"
           "  --seed N            seed the game's random numbers\n"
           "  --log FILE          write the run log as JSON lines\n"
           "  --stage N           start on the stage of floor N (playtest shortcut)\n"
           "  --log-server H[:P]  send the install and access logs there (default: none)\n"
           "  --resources DIR     read the game's resources from DIR\n"
           "  --help              this text\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    HostOptions& o = result.options;
    // Read before the arguments, so that a --log-server option replaces the value from the
    // environment.
    if (const char* server = std::getenv("KELVARO2_LOG_SERVER")) o.logServer = server;

    using Setter = std::function<bool(const std::string&)>;
    // The setters write through references to the local result, so this table must not outlive the
    // call. Each returns false to refuse its value.
    const std::map<std::string, Setter> withValue = {
        {"--frame", [&](const std::string& v) { return parseFrame(v, o.frameWidth, o.frameHeight); }},
        {"--data-dir", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }},
        {"--script", [&](const std::string& v) { o.scriptFile = v; return !v.empty(); }},
        {"--log", [&](const std::string& v) { o.logFile = v; return !v.empty(); }},
        {"--resources", [&](const std::string& v) { o.resourceDir = v; return !v.empty(); }},
        {"--log-server", [&](const std::string& v) { o.logServer = v; return !v.empty(); }},
        {"--seed", [&](const std::string& v) { long n = 0; bool ok = parseInt(v, n); o.seed = n; return ok; }},
        {"--stage", [&](const std::string& v) {
             long n = 0;
             // The range test is part of `ok`, so 0 or 5 is reported as a bad value just like text
             // that is no number.
             bool ok = parseInt(v, n) && n >= 1 && n <= 4;
             o.stage = static_cast<int>(n);
             return ok;
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a later bad argument still sets the error.
            o.help = true;
        } else if (auto it = withValue.find(arg); it != withValue.end()) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return result;
            }
            // The next argument is taken as the value whatever it looks like: "--script
            // --headless" names a script file "--headless". The increment also keeps the loop from
            // reading the value as an option.
            if (!it->second(args[++i])) {
                result.error = "bad value for " + arg + ": " + args[i];
                return result;
            }
        } else {
            result.error = "unknown option: " + arg;
            return result;
        }
    }
    return result;
}

std::string resolveDataDir(const HostOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // A variable that is set but empty counts as unset; otherwise the folder would become
    // "/kelvaro2" at the root. With neither variable usable, the result is
    // "./.local/share/kelvaro2".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kelvaro2";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/kelvaro2";
}

}  // namespace host

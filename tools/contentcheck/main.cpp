// contentcheck [--scripts DIR] CONTENT_DIR
//
// Lints the game's content folder and, given the folder of the block scripts
// (game/script), checks the content against the scripts. Prints one finding a line
// ("file: entry: key: problem") and exits with 0 when there is none, 1 when there are
// findings, 2 for a wrong command line.
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "tools/contentcheck/ContentChecker.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: contentcheck [--scripts DIR] CONTENT_DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> scripts;
    std::optional<std::string> content;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--scripts" && i + 1 < argc)
            scripts = argv[++i];
        else if (!content && argument.rfind("--", 0) != 0)
            content = argument;
        else
            return usage();
    }
    if (!content) return usage();
    // The property-list reader's own warnings repeat what the findings say.
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    const Qv::Findings findings = Qv::ContentChecker(*content, scripts).run();
    for (const Qv::Finding& finding : findings.all()) std::printf("%s\n", finding.text().c_str());
    std::fprintf(stderr, "contentcheck: %zu finding%s in %s\n", findings.all().size(),
                 findings.all().size() == 1 ? "" : "s", content->c_str());
    return findings.empty() ? 0 : 1;
}

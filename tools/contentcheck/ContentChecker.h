#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "tools/contentcheck/BlockScript.h"
#include "tools/contentcheck/ContentSchema.h"
#include "tools/contentcheck/Findings.h"
#include "tools/contentcheck/ObjectRecord.h"

namespace Qv {

// The content lint. It reads every property list of the content folder and reports what the
// game would trip over: files that do not parse or that no loader reads, missing keys and keys
// of the wrong kind, terrain that does not fit its floor, message lines the window cannot show,
// puzzles without a solution. Given the folder of the block scripts, it also checks the content
// against them: every event id of a group is handled by its block, every message, definition
// and object a script names exists, and every object the player taps or a script walks stands
// where the hero can reach it.
class ContentChecker {
public:
    // Event ids that every block understands.
    static const std::set<int>& sharedEventIds();
    // Messages that every block's message file must define (the shared events show them).
    static const std::set<int>& sharedMessageIds();

    ContentChecker(std::string contentDir, std::optional<std::string> scriptDir);
    // Runs every check; the findings are in file-name order.
    Findings run();

private:
    struct ContentFile {
        std::string name;
        const ContentSchema* schema = nullptr;
        int group = 0;
        engine::Value root;
    };

    void loadFiles();
    void checkFile(const ContentFile& file);
    void checkEntries(const ContentFile& file);
    void checkMessages(const ContentFile& file);
    void checkFloorFile(const ContentFile& file);
    void checkObjectFile(const ContentFile& file);
    void checkAgainstScripts();
    void checkFloorAgainstScripts(int floor, const std::vector<BlockScript>& scripts);
    void checkDefinitionsNamed(const BlockScript& script);
    // A frame puzzle of a block (statues, emblems) can be solved: as many objects as solving
    // frames, every object in the floor's object file (`placed` tells), every solving frame
    // among the frames the objects turn through.
    void checkFramePuzzle(const BlockScript& script, const BlockScript::FramePuzzle& puzzle,
                          const std::string& objectFile, const std::function<bool(int)>& placed);
    void checkEventsHandled(const ContentFile& file, const std::set<int>& handled, const std::string& handlers);

    // The file of a table and group, or null.
    const ContentFile* fileOf(const std::string& table, int group) const;
    // Whether the entries of a file hold one whose id key has the value.
    bool hasEntry(const ContentFile& file, int id) const;
    // How findings name an entry: "objectId 3", or "entry 4" without an id.
    static std::string entryName(const ContentSchema& schema, const engine::Value& entry, size_t index);
    // The object records of a floor's object file.
    std::vector<ObjectRecord> objectsOf(int floor) const;
    // The terrain of a floor file, row by row; empty when the file is missing.
    std::vector<int> terrainOf(int floor) const;

    std::string contentDir;
    std::optional<std::string> scriptDir;
    std::vector<ContentFile> files;
    Findings findings;
};

}  // namespace Qv

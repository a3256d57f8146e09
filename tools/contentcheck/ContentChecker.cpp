/*
 * Loads the property lists of a folder into `files`, each paired with its schema and group number,
 * and appends what it finds wrong to `findings`. Each file is first checked by itself against its
 * schema. If a script folder was given, the scanned block scripts are then held against the loaded
 * files, first by block and then by floor, where the scripts of several blocks can share one
 * object file. The cross checks look files up by table and group, so loading has to be complete
 * before they start. Checks report and carry on where they can, so later steps must cope with
 * values of the wrong kind.
 */
#include "tools/contentcheck/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "engine/core/Plist.h"
#include "game/app/ResponderId.h"
#include "game/script/GameSharedEvent.h"
#include "tools/contentcheck/BlockScriptScanner.h"
#include "tools/contentcheck/ContentSchemas.h"
#include "tools/contentcheck/FloorLayout.h"
#include "tools/contentcheck/FloorReach.h"
#include "tools/contentcheck/MessageCheck.h"
#include "tools/contentcheck/PuzzleCheck.h"

namespace Qv {

namespace fs = std::filesystem;
using Type = engine::Value::Type;

namespace {

// Cast to int because the module types in schemas and script definitions are plain numbers.
constexpr int messageModule = static_cast<int>(ResponderId::message);

std::string cell(int column, int row) { return "(" + std::to_string(column) + ", " + std::to_string(row) + ")"; }

std::string sourceLine(const BlockScript& script, int line) {
    return script.fileName + " line " + std::to_string(line);
}

// Lets callers loop over a value that may be of the wrong kind: anything but an array gives the
// one shared empty vector, so the loop runs zero times. The result is a reference, so the value
// must outlive its use.
const engine::ValueVector& arrayOf(const engine::Value& value) {
    static const engine::ValueVector none;
    return value.getType() == Type::Array ? value.asValueVector() : none;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid.
const std::set<int>& ContentChecker::sharedEventIds() {
    static const std::set<int> ids = [] {
        std::set<int> shared;
        // The numbers between the two ends need not all be events, so `contains` filters out the
        // gaps. An id outside these ends is never tried; a shared event added beyond them needs
        // the bounds moved too.
        for (int id = GameSharedEvent::buttonOrderClosed; id <= GameSharedEvent::instructionShown; ++id)
            if (GameSharedEvent::contains(id)) shared.insert(id);
        return shared;
    }();
    return ids;
}

// Joins the solved messages with one message per picture spot; a number that comes up in both is
// kept once, as this is a set.
const std::set<int>& ContentChecker::sharedMessageIds() {
    static const std::set<int> ids = [] {
        std::set<int> shared(std::begin(GameSharedEvent::solvedMessages), std::end(GameSharedEvent::solvedMessages));
        // Spots and messages run in parallel: the first spot gives firstPictureMessage, the spot
        // two further on gives firstPictureMessage + 2.
        for (int spot = GameSharedEvent::firstPictureSpot; spot <= GameSharedEvent::lastPictureSpot; ++spot)
            shared.insert(GameSharedEvent::firstPictureMessage + spot - GameSharedEvent::firstPictureSpot);
        return shared;
    }();
    return ids;
}

// Reads nothing yet; a folder that does not exist shows up as a finding of `run`. Inside the
// initialisers the bare names mean the parameters, which are moved into the members of the same
// name.
ContentChecker::ContentChecker(std::string contentDir, std::optional<std::string> scriptDir)
    : contentDir(std::move(contentDir)), scriptDir(std::move(scriptDir)) {}

// Starts from empty findings and files, so a second call reads the folder afresh instead of adding
// to the first result. Loading comes first because the later checks search `files`.
Findings ContentChecker::run() {
    findings = {};
    files.clear();
    loadFiles();
    for (const ContentFile& file : files) checkFile(file);
    if (scriptDir) checkAgainstScripts();
    return findings;
}

// --- reading ---

void ContentChecker::loadFiles() {
    // With an error code, these filesystem calls report failure through it instead of throwing: a
    // path that is missing or cannot be examined counts as no folder, and a folder that cannot be
    // opened gives an empty iteration.
    std::error_code error;
    if (!fs::is_directory(contentDir, error)) {
        findings.add(contentDir, "", "", "not a folder");
        return;
    }
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(contentDir, error))
        if (entry.is_regular_file() && entry.path().extension() == ".plist") paths.push_back(entry.path());
    // Directory iteration has no fixed order, so sorting makes the report repeatable. The order is
    // that of text, not numbers: floor_10.plist comes before floor_2.plist.
    std::sort(paths.begin(), paths.end());

    for (const fs::path& path : paths) {
        ContentFile file;
        file.name = path.filename().string();
        const std::optional<ContentSchemas::Match> match = ContentSchemas::forFile(file.name);
        // Files without a schema are dropped here, before their contents are read. The other
        // methods use `file.schema` without a null check and rely on this.
        if (!match) {
            findings.add(file.name, "", "", "the game reads no file of this name");
            continue;
        }
        file.schema = match->schema;
        file.group = match->group;
        // Binary mode hands the parser the bytes as stored; text mode may translate line endings
        // on some platforms.
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        file.root = engine::Plist::parse(bytes.data(), bytes.size(), file.name);
        // An unparsed file is not kept, so `fileOf` treats it as absent. A script that opens a
        // definition in it therefore leads to a second finding, which calls the file missing.
        if (file.root.isNull()) {
            findings.add(file.name, "", "", "does not parse as a property list");
            continue;
        }
        files.push_back(std::move(file));
    }
}

// The pointer leads into `files`, so it holds only until that vector changes; the checks run after
// loading, when it no longer does. If two files matched, the first would win.
const ContentChecker::ContentFile* ContentChecker::fileOf(const std::string& table, int group) const {
    for (const ContentFile& file : files)
        if (file.schema->table == table && file.group == group) return &file;
    return nullptr;
}

// An id that is absent or does not read as an integer falls back to the position, counted from 0:
// the fifth entry is "entry 4". `checkEntries` recognises this fallback by its "entry " prefix, so
// the two must change together.
std::string ContentChecker::entryName(const ContentSchema& schema, const engine::Value& entry, size_t index) {
    if (!schema.idKey.empty() && entry.getType() == Type::Dictionary && entry.hasKey(schema.idKey))
        if (const std::optional<int> id = ValueRule::integerOf(entry[schema.idKey]))
            return schema.idKey + " " + std::to_string(*id);
    return "entry " + std::to_string(index);
}

// Message files are keyed by the number as text, so id 312 matches the key "312" but not "0312".
// In the other files the entries are searched one by one.
bool ContentChecker::hasEntry(const ContentFile& file, int id) const {
    if (file.schema->root == ContentSchema::Root::messages)
        return file.root.getType() == Type::Dictionary && file.root.hasKey(std::to_string(id));
    // An id that does not read as an integer gives an empty optional, which equals no number, so
    // such an entry never matches.
    for (const engine::Value& entry : arrayOf(file.root))
        if (entry.getType() == Type::Dictionary && entry.hasKey(file.schema->idKey) &&
            ValueRule::integerOf(entry[file.schema->idKey]) == id)
            return true;
    return false;
}

// Gives an empty list when the floor has no object file or its root is no array. Entries that are
// no dictionaries are skipped, and numbers that are absent or unreadable become 0, so one bad
// entry does not stop the floor checks.
std::vector<ObjectRecord> ContentChecker::objectsOf(int floor) const {
    std::vector<ObjectRecord> objects;
    const ContentFile* file = fileOf("object", floor);
    if (file == nullptr) return objects;
    const engine::ValueVector& entries = arrayOf(file->root);
    for (size_t i = 0; i < entries.size(); ++i) {
        const engine::Value& entry = entries[i];
        if (entry.getType() != Type::Dictionary) continue;
        const auto number = [&entry](const char* key) {
            return entry.hasKey(key) ? ValueRule::integerOf(entry[key]).value_or(0) : 0;
        };
        ObjectRecord record;
        // The fallback is -1 and not 0, because object 0 is the hero and an entry without a
        // readable id must not pass for him.
        record.objectId = entry.hasKey("objectId") ? ValueRule::integerOf(entry["objectId"]).value_or(-1) : -1;
        record.eventId = number("eventId");
        record.initialize = number("initialize") != 0;
        record.passable = number("passibility") != 0;
        record.column = number("addressX");
        record.row = number("addressY");
        // `i` is the position in the file, not in `objects`, so the name still fits after skipped
        // entries.
        record.entry = entryName(*file->schema, entry, i);
        objects.push_back(record);
    }
    return objects;
}

// Joins the rows into one list, where the cell at a column and row has the index row * width +
// column if all rows are full. Row lengths are lost, so the caller can compare just the total;
// `checkFloorFile` looks at single rows. Unreadable cells become 0, which is blocked.
std::vector<int> ContentChecker::terrainOf(int floor) const {
    std::vector<int> terrain;
    const ContentFile* file = fileOf("floor", floor);
    if (file == nullptr || file->root.getType() != Type::Dictionary || !file->root.hasKey("terrain")) return terrain;
    for (const engine::Value& row : arrayOf(file->root["terrain"]))
        for (const engine::Value& value : arrayOf(row)) terrain.push_back(ValueRule::integerOf(value).value_or(0));
    return terrain;
}

// --- one file at a time ---

void ContentChecker::checkFile(const ContentFile& file) {
    // The schema's root kind tells how the file is divided: into list entries, into messages by
    // key, or not at all, in which case the root is checked as one entry with an empty name.
    switch (file.schema->root) {
    case ContentSchema::Root::entries:
        checkEntries(file);
        break;
    case ContentSchema::Root::messages:
        checkMessages(file);
        break;
    case ContentSchema::Root::whole:
        file.schema->entry.check(file.root, file.name, "", "", findings);
        break;
    }
    // These come on top of the schema check, which reports a wrong root but does not stop the file
    // from getting here.
    if (file.schema->table == "floor") checkFloorFile(file);
    if (file.schema->table == "object") checkObjectFile(file);
}

void ContentChecker::checkEntries(const ContentFile& file) {
    if (file.root.getType() != Type::Array) {
        findings.add(file.name, "", "", "the root should be an array of entries");
        return;
    }
    std::set<std::string> names;
    const engine::ValueVector& entries = file.root.asValueVector();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string name = entryName(*file.schema, entries[i], i);
        file.schema->entry.check(entries[i], file.name, name, "", findings);
        PuzzleCheck::check(file.schema->table, entries[i], file.name, name, findings);
        // Names stand in for ids: two entries with objectId 3 are both "objectId 3", so the second
        // insert fails and is reported. Names made from positions are left out, as they carry no
        // id.
        if (!file.schema->idKey.empty() && !names.insert(name).second && name.rfind("entry ", 0) != 0)
            findings.add(file.name, name, file.schema->idKey, "the id is used twice; the game only finds the first");
    }
}

void ContentChecker::checkMessages(const ContentFile& file) {
    if (file.root.getType() != Type::Dictionary) {
        findings.add(file.name, "", "", "the root should be a dictionary of messages");
        return;
    }
    // Static, so the pattern is compiled once and not for each file. `regex_match` needs the whole
    // key to fit: "312" passes, "12a" does not.
    static const std::regex decimal(R"(\d+)");
    for (const auto& [key, lines] : file.root.asValueMap()) {
        // A wrong key is reported, but its lines are still checked below.
        if (!std::regex_match(key, decimal)) findings.add(file.name, key, "", "a message key must be a message number");
        file.schema->entry.check(lines, file.name, key, "", findings);
        MessageCheck::check(lines, file.name, key, file.schema->grouped, findings);
    }
}

void ContentChecker::checkFloorFile(const ContentFile& file) {
    const std::optional<FloorLayout> layout = FloorLayout::of(file.group);
    if (!layout) {
        findings.add(file.name, "", "", "the tower has no floor " + std::to_string(file.group));
        return;
    }
    // Has to come before the lookups by key below, which need a dictionary.
    if (file.root.getType() != Type::Dictionary) return;  // reported by the schema
    const std::string size = std::to_string(layout->width) + " × " + std::to_string(layout->height);
    const engine::ValueVector& terrain = arrayOf(file.root["terrain"]);
    // Terrain must have exactly the floor's height. A terrain that is present but is no array
    // counts as 0 rows; a missing one gives no finding about rows.
    if (file.root.hasKey("terrain") && terrain.size() != static_cast<size_t>(layout->height))
        findings.add(file.name, "", "terrain",
                     std::to_string(terrain.size()) + " rows; the floor is " + size + " cells");
    for (size_t r = 0; r < terrain.size(); ++r) {
        const engine::ValueVector& row = arrayOf(terrain[r]);
        const std::string key = "terrain[" + std::to_string(r) + "]";
        // A row that is no array counts as 0 cells and is reported here.
        if (row.size() != static_cast<size_t>(layout->width))
            findings.add(file.name, "", key, std::to_string(row.size()) + " cells; the floor is " + size + " cells");
        for (size_t c = 0; c < row.size(); ++c) {
            const std::optional<int> value = ValueRule::integerOf(row[c]);
            // Cells that do not read as integers are passed over by this test, which judges just
            // the number.
            if (value && *value != 0 && *value != 1)
                findings.add(file.name, "", key + "[" + std::to_string(c) + "]",
                             std::to_string(*value) + " is neither 1 (walkable) nor 0 (blocked)");
        }
    }
    // Unlike the terrain, the image may be smaller than the floor: rows and tiles are reported
    // only when there are more than fit.
    const engine::ValueVector& image = arrayOf(file.root["image"]);
    if (image.size() > static_cast<size_t>(layout->height))
        findings.add(file.name, "", "image", std::to_string(image.size()) + " rows; the floor is " + size + " cells");
    for (size_t r = 0; r < image.size(); ++r)
        if (arrayOf(image[r]).size() > static_cast<size_t>(layout->width))
            findings.add(file.name, "", "image[" + std::to_string(r) + "]",
                         std::to_string(arrayOf(image[r]).size()) + " tiles; the floor is " + size + " cells");
}

void ContentChecker::checkObjectFile(const ContentFile& file) {
    const std::optional<FloorLayout> layout = FloorLayout::of(file.group);
    if (!layout) {
        findings.add(file.name, "", "", "the tower has no floor " + std::to_string(file.group));
        return;
    }
    // Cells count from 0, so on a floor 10 wide column 9 is the last and column 10 lies outside. A
    // missing address was read as 0 and so gives no finding here.
    for (const ObjectRecord& object : objectsOf(file.group))
        if (object.column < 0 || object.row < 0 || object.column >= layout->width || object.row >= layout->height)
            findings.add(file.name, object.entry, "addressX, addressY",
                         cell(object.column, object.row) + " lies outside the " + std::to_string(layout->width) +
                             " × " + std::to_string(layout->height) + " floor");
}

// --- the content against the block scripts ---

void ContentChecker::checkEventsHandled(const ContentFile& file, const std::set<int>& handled,
                                        const std::string& handlers) {
    // Event ids are collected per list entry, so files with another root are left alone.
    if (file.schema->root != ContentSchema::Root::entries) return;
    const engine::ValueVector& entries = arrayOf(file.root);
    for (size_t i = 0; i < entries.size(); ++i) {
        std::vector<std::pair<std::string, int>> eventIds;
        file.schema->entry.collectEventIds(entries[i], "", eventIds);
        // An id passes if it is in `handled` or is a shared event. `handlers` serves just as text
        // for the finding.
        for (const auto& [key, id] : eventIds)
            if (handled.count(id) == 0 && sharedEventIds().count(id) == 0)
                findings.add(file.name, entryName(*file.schema, entries[i], i), key,
                             "event " + std::to_string(id) + " is handled by no case of " + handlers);
    }
}

void ContentChecker::checkAgainstScripts() {
    std::map<int, BlockScript> scripts;
    // A block without a source gets no key in the map, so the lookups below can tell a missing
    // script from one that handles nothing.
    for (int block = 1; block <= 12; ++block)
        if (std::optional<BlockScript> script = BlockScriptScanner::scan(*scriptDir, block))
            scripts.emplace(block, std::move(*script));

    for (const auto& [block, script] : scripts)
        for (const BlockScript::Unresolved& call : script.unresolved)
            findings.add(script.fileName, "line " + std::to_string(call.line), call.operation,
                         "cannot tell which id " + (call.expression.empty() ? std::string("(none)") : call.expression) +
                             " names; write it as a number, or pick it from an array or list of numbers");
    for (const ContentFile& file : files) {
        // For the files that remain, the group is the block number, which is how the script is
        // found. Message files have a loop of their own below, and object files are compared with
        // all the blocks of their floor.
        if (!file.schema->grouped || file.schema->moduleType == 0 || file.schema->table == "message") continue;
        const auto script = scripts.find(file.group);
        if (script == scripts.end())
            findings.add(file.name, "", "",
                         "block " + std::to_string(file.group) + " has no script: GameBlock" +
                             std::to_string(file.group) + ".cpp is missing");
        else
            checkEventsHandled(file, script->second.handledEvents, script->second.fileName);
    }
    for (const ContentFile& file : files) {
        if (file.schema->table != "message" || file.group < 1 || file.group > 12) continue;
        for (int id : sharedMessageIds())
            if (!hasEntry(file, id))
                findings.add(file.name, std::to_string(id), "", "missing; the shared events show it in every block");
    }
    // Starting from the loaded object files with a known layout guarantees what
    // `checkFloorAgainstScripts` dereferences without asking: the floor's object file and its
    // layout.
    for (const ContentFile& file : files) {
        if (file.schema->table != "object") continue;
        const std::optional<FloorLayout> layout = FloorLayout::of(file.group);
        if (!layout) continue;
        std::vector<BlockScript> floorScripts;
        for (int block : layout->blockIds)
            if (scripts.count(block)) floorScripts.push_back(scripts.at(block));
        checkFloorAgainstScripts(file.group, floorScripts);
    }
}

// Needs a floor whose object file is loaded and whose layout exists. The id checks come first
// because they need no map; the walking checks follow and are left out when the terrain or the
// hero's start is unusable.
void ContentChecker::checkFloorAgainstScripts(int floor, const std::vector<BlockScript>& scripts) {
    const ContentFile& objectFile = *fileOf("object", floor);
    if (scripts.empty()) {
        findings.add(objectFile.name, "", "", "no block of floor " + std::to_string(floor) + " has a script");
        return;
    }
    // Merged over the blocks of the floor, because they share one object file: an event is fine if
    // one of them handles it.
    std::set<int> handled;
    std::set<int> opened;
    std::string handlers;
    for (const BlockScript& script : scripts) {
        handled.insert(script.handledEvents.begin(), script.handledEvents.end());
        opened.insert(script.openedObjects.begin(), script.openedObjects.end());
        handlers += (handlers.empty() ? "" : ", ") + script.fileName;
        checkDefinitionsNamed(script);
    }
    checkEventsHandled(objectFile, handled, handlers);

    const std::vector<ObjectRecord> objects = objectsOf(floor);
    // Gives the first object with the id, or null. The pointers lead into `objects`, which is
    // const and lasts until the method returns.
    const auto findObject = [&objects](int id) {
        const auto found =
            std::find_if(objects.begin(), objects.end(), [id](const ObjectRecord& o) { return o.objectId == id; });
        return found == objects.end() ? nullptr : &*found;
    };
    // Reported per use, so an object that is missing and named on two lines gives two findings,
    // each with its own line.
    for (const BlockScript& script : scripts)
        for (const BlockScript::ObjectUse& use : script.objects)
            if (findObject(use.objectId) == nullptr)
                findings.add(objectFile.name, "objectId " + std::to_string(use.objectId), "",
                             "missing; " + sourceLine(script, use.line) + " names it in " + use.operation);

    for (const BlockScript& script : scripts)
        for (const BlockScript::FramePuzzle& puzzle : script.framePuzzles)
            checkFramePuzzle(script, puzzle, objectFile.name,
                             [&findObject](int id) { return findObject(id) != nullptr; });

    const std::vector<int> terrain = terrainOf(floor);
    const FloorLayout layout = *FloorLayout::of(floor);
    // The flat list must hold one value per cell before it is read as a grid: a 10 × 8 floor needs
    // 80. A missing floor file gives an empty list and ends here too.
    if (terrain.size() != static_cast<size_t>(layout.width * layout.height)) return;  // reported with the floor file
    const FloorReach reach(layout.width, layout.height, terrain, objects, opened);
    // Without the hero's cell there is nowhere to walk from, so one finding takes the place of the
    // reach checks.
    if (!reach.hasStart()) {
        findings.add(objectFile.name, "objectId 0", "", "the hero is not placed on the floor at the start");
        return;
    }
    // An eventId that is missing was read as 0, so objects without an event are not expected to be
    // reachable.
    for (const ObjectRecord& object : objects)
        if (object.eventId > 0 && !reach.canReach(object.column, object.row))
            findings.add(objectFile.name, object.entry, "addressX, addressY",
                         "the hero cannot walk to " + cell(object.column, object.row) + " or next to it to tap it");
    const std::string floorFile = "floor_" + std::to_string(floor) + ".plist";
    for (const BlockScript& script : scripts) {
        for (const BlockScript::Walk& walk : script.walks) {
            // Start and destination are judged separately, so one walk can give two findings. The
            // start is the cell in the object file. A walker that is not in that file is passed
            // over, but its destination is still checked.
            const ObjectRecord* walker = findObject(walk.objectId);
            if (walker != nullptr && !reach.canReach(walker->column, walker->row))
                findings.add(objectFile.name, walker->entry, "addressX, addressY",
                             "stands where nobody can walk, but " + sourceLine(script, walk.line) + " walks it");
            if (!reach.canReach(walk.column, walk.row))
                findings.add(floorFile, cell(walk.column, walk.row), "terrain",
                             "cannot be walked to, but " + sourceLine(script, walk.line) + " walks object " +
                                 std::to_string(walk.objectId) + " there");
        }
    }
}

void ContentChecker::checkFramePuzzle(const BlockScript& script, const BlockScript::FramePuzzle& puzzle,
                                      const std::string& objectFile, const std::function<bool(int)>& placed) {
    const std::string where = sourceLine(script, puzzle.line);
    const std::string frames = std::to_string(puzzle.firstFrame) + " to " + std::to_string(puzzle.lastFrame);
    // Objects and solving frames belong together by position, so lists of unequal length must end
    // the check before the loop below indexes both with `i`.
    if (puzzle.objectIds.empty() || puzzle.objectIds.size() != puzzle.solvingFrames.size()) {
        findings.add(script.fileName, "line " + std::to_string(puzzle.line), "",
                     "the frame puzzle has " + std::to_string(puzzle.objectIds.size()) + " objects and " +
                         std::to_string(puzzle.solvingFrames.size()) + " solving frames: it cannot be solved");
        return;
    }
    // Frames count from 1, and the range includes both ends: 1 to 4 is accepted, 0 to 3 and 5 to 4
    // are reported. The objects are still checked afterwards.
    if (puzzle.firstFrame < 1 || puzzle.firstFrame > puzzle.lastFrame)
        findings.add(script.fileName, "line " + std::to_string(puzzle.line), "",
                     "the frame puzzle turns through frames " + frames + ", which are no frames");
    for (size_t i = 0; i < puzzle.objectIds.size(); ++i) {
        const int id = puzzle.objectIds[i];
        const int solving = puzzle.solvingFrames[i];
        if (!placed(id))
            findings.add(objectFile, "objectId " + std::to_string(id), "",
                         "missing; the frame puzzle of " + where + " needs it");
        // Every tap turns an object one frame on, so each solving frame inside the cycle comes
        // about, whatever the object shows first; the objects turn independently.
        if (solving < puzzle.firstFrame || solving > puzzle.lastFrame)
            findings.add(objectFile, "objectId " + std::to_string(id), "",
                         "its solving frame " + std::to_string(solving) + " is not among the frames " + frames +
                             " it turns through (" + where + "): the puzzle cannot be solved");
    }
}

void ContentChecker::checkDefinitionsNamed(const BlockScript& script) {
    for (const BlockScript::Definition& named : script.definitions) {
        const ContentSchema* schema = ContentSchemas::forModule(named.moduleType);
        // Modules without a schema have no file to look in, and message 0 is never looked up.
        if (schema == nullptr || (named.moduleType == messageModule && named.id == 0)) continue;
        // Built from table and group because the file may not be loaded: table "message" with
        // group 3 gives "message_3.plist".
        const std::string fileName = schema->table + "_" + std::to_string(named.group) + ".plist";
        const ContentFile* file = fileOf(schema->table, named.group);
        const std::string what = named.moduleType == messageModule ? "message" : "definition";
        // A missing file is reported once for each definition named in it, so the report shows all
        // the script lines that need it.
        if (file == nullptr)
            findings.add(
                fileName, "", "",
                "missing; " + sourceLine(script, named.line) + " opens " + what + " " + std::to_string(named.id));
        else if (!hasEntry(*file, named.id))
            findings.add(fileName, (schema->idKey.empty() ? "" : schema->idKey + " ") + std::to_string(named.id), "",
                         "missing; " + sourceLine(script, named.line) + " opens this " + what);
    }
}

}  // namespace Qv

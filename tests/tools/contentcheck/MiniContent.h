#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Value.h"

// A small content folder of floor one that passes the lint, and the block script it goes with,
// for tests that break one thing at a time: a 10 × 12 floor, open but for a walled-in corner
// cell (9, 0); the hero at (1, 1); a chest (object 3, event 3) at (3, 3); one message, the
// shared messages, a confirmation and a code lock.
struct MiniContent {
    // Property lists by file name.
    std::map<std::string, engine::Value> files;
    // The source of GameBlock1.cpp.
    std::string script;

    static MiniContent valid();

    // An object file entry with every key.
    static engine::Value object(int objectId, int eventId, int column, int row);
    // The floor file of a width × height grid of walkable cells but the blocked ones.
    static engine::Value floor(int width, int height, const std::vector<std::pair<int, int>>& blocked);
    // A dictionary without one of its keys, or with one key set to another value.
    static engine::Value without(const engine::Value& dictionary, const std::string& key);
    static engine::Value with(const engine::Value& dictionary, const std::string& key, engine::Value value);
    // The message file with the shared messages and the given ones.
    static engine::Value messages(const std::map<int, std::vector<std::string>>& messages);
};

// A fresh folder under the system's temporary folder with a content/ and a script/ folder,
// removed with everything in it when the object goes away.
class ScratchContent {
public:
    explicit ScratchContent(const MiniContent& content);
    ~ScratchContent();
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    std::string contentDir() const { return root + "/content"; }
    std::string scriptDir() const { return root + "/script"; }
    // Writes a file of raw bytes into the content folder.
    void writeRaw(const std::string& name, const std::string& bytes) const;

private:
    std::string root;
};

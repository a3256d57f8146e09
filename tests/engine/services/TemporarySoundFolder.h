#pragma once

#include <filesystem>
#include <string>

// A fresh folder made the resource folder while the object lives, holding sound files written
// by the test: real MP3 tones (encoded with LAME) or arbitrary bytes.
class TemporarySoundFolder {
public:
    TemporarySoundFolder();
    // Restores the previous resource folder and deletes this one.
    ~TemporarySoundFolder();
    TemporarySoundFolder(const TemporarySoundFolder&) = delete;
    TemporarySoundFolder& operator=(const TemporarySoundFolder&) = delete;

    // Writes a mono 440 Hz tone of the given length as an MP3 file.
    void addTone(const std::string& name, double seconds);
    // Writes the text as the whole file.
    void addFile(const std::string& name, const std::string& contents);

private:
    std::filesystem::path folder_;
    std::string previousRoot_;
};

#pragma once

#include <string>
#include <vector>

namespace assetgen {

// One asset to make: a picture file, an atlas frame or a sound, with the values that filled the
// placeholders of its family's name (the atlas number first, for numbered atlases).
struct Asset {
    std::string name;
    std::string pattern;
    std::vector<std::string> values;
    int widthPoints = 0;
    int heightPoints = 0;
    std::string look;
    std::string label;
    std::string atlas;  // the atlas file holding this frame, "" for a file of its own

    bool isSound() const { return widthPoints == 0; }
    // The i-th placeholder value as a number (0 when it is a word or missing).
    int number(size_t i) const;
    // True when one of the placeholder values is `value` ("on" for a pressed button).
    bool hasValue(const std::string& value) const;
};

// The frames of one atlas file, packed into the texture named like the atlas with ".png".
struct Atlas {
    std::string name;
    std::vector<Asset> frames;

    std::string textureName() const;
};

// The list of every asset the game names (assets.txt): families of names with placeholder
// ranges, sizes in points and looks. Parsing never stops at a bad line: the line is reported
// (file and line number, with what is wrong) and skipped.
class AssetCatalog {
public:
    // Parses catalogue text; `fileName` names the source in error messages.
    static AssetCatalog parse(const std::string& text, const std::string& fileName);
    // Reads and parses a catalogue file; an unreadable file gives an empty catalogue and an error.
    static AssetCatalog readFile(const std::string& path);

    // The messages of the lines that could not be read, in file order.
    const std::vector<std::string>& getErrors() const { return errors_; }

    // Adds numbers to the first range of the family (or numbered atlas) named `pattern`, for
    // example the image numbers a content file uses; numbers already present are kept once.
    // Returns false when no family has that pattern.
    bool extendFirstRange(const std::string& pattern, const std::vector<int>& numbers);

    // Every picture file and sound, in catalogue order.
    std::vector<Asset> expandFiles() const;
    // Every atlas with its frames, in catalogue order.
    std::vector<Atlas> expandAtlases() const;

private:
    using Range = std::vector<std::string>;

    struct Family {
        std::string pattern;
        std::vector<Range> ranges;
        int widthPoints = 0;
        int heightPoints = 0;
        std::string look;
        std::string label;
    };

    struct AtlasFamily {
        std::string pattern;
        Range numbers;  // one entry ("") when the atlas name has no placeholder
        std::vector<Family> frames;
    };

    void parseLine(const std::string& line, const std::string& where);
    void parseAtlasLine(const std::vector<std::string>& tokens, const std::string& where);
    // Fills `family` from the tokens of a family line; gives the problem, or "" when none.
    static std::string parseFamily(const std::vector<std::string>& tokens, bool inAtlas,
                                   Family& family);
    static void expandFamily(const Family& family, const std::string& atlasNumber,
                             const std::string& atlasName, std::vector<Asset>& out);

    std::vector<Family> files_;
    std::vector<AtlasFamily> atlases_;
    bool atlasOpen_ = false;  // frame lines go into atlases_.back()
    std::vector<std::string> errors_;
};

}  // namespace assetgen

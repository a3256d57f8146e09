#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

// How one picture is made from the tile sheets: its steps (see tools/assetgen/art/README.txt)
// and the file and line that say so.
struct ArtRecipe {
    std::vector<std::string> steps;
    std::string where;
    bool later = false;  // the picture keeps its plain look until its area is illustrated
};

// The art table: every file of a folder (one file per area, read in name order), one line per
// picture or numbered family, "NAME [RANGE ...] : STEP ...". In the steps, {1}, {2}... stand for
// the values that filled the name's placeholders. A later line for the same name replaces an
// earlier one, so an area file may set a family first and then single frames.
class ArtTable {
public:
    // Reads every *.txt file of the folder; problems are collected, never fatal.
    static ArtTable readFolder(const std::string& folder);
    // Parses one file's text; `fileName` names it in messages.
    void parse(const std::string& text, const std::string& fileName);

    // The recipe of a picture, or null when the table has none.
    const ArtRecipe* find(const std::string& name) const;
    const std::vector<std::string>& getErrors() const { return errors_; }
    size_t size() const { return recipes_.size(); }

    // True when the step word starts a step the painter knows.
    static bool isStep(const std::string& word);
    // True for x2 ... x9, the nearest-neighbour enlargements.
    static bool isEnlargement(const std::string& word);

private:
    std::map<std::string, ArtRecipe> recipes_;
    std::vector<std::string> errors_;
};

}  // namespace assetgen

/*
 * Names the dictionary keys of animated pictures and declares the function that turns one
 * dictionary into a record. The class hands itself to its base template as a parameter, which
 * gives the base static access to its table, id key and modelize.
 */
#pragma once

#include "game/modules/AnimationImageDef.h"
#include "game/modules/DefinitionEntry.h"
#include "game/modules/DefinitionLoader.h"

namespace Qv {

// Reads the animated-picture files "animation_image_<group>.plist".
class DefAnimationImage : public DefinitionLoader<DefAnimationImage, AnimationImageDef> {
public:
    // The file name up to the group number: group 3 is "animation_image_3.plist".
    static constexpr const char* table = "animation_image";
    static constexpr const char* columnAnimationId = "animationId";
    static constexpr const char* columnImageId = "imageId";
    static constexpr const char* columnEventId = "eventId";
    static constexpr const char* columnCancelEventId = "cancelEventId";
    static constexpr const char* columnDefaultFrame = "defaultFrame";
    static constexpr const char* columnLoops = "loops";
    static constexpr const char* columnDelayPerUnit = "delayPerUnit";
    static constexpr const char* columnRestoreOriginalFrame = "restoreOriginalFrame";
    static constexpr const char* columnFrames = "frames";
    // An alias, so the id key keeps one spelling.
    static constexpr const char* idColumn = columnAnimationId;

    // The animated picture of one dictionary.
    static AnimationImageDef modelize(const DefinitionEntry& dictionary);
};

}  // namespace Qv

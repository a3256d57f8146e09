/*
 * Fills one animated-picture record key by key, on top of the struct's defaults such as
 * animationId −1.
 */
#include "game/modules/DefAnimationImage.h"

namespace Qv {

AnimationImageDef DefAnimationImage::modelize(const DefinitionEntry& dictionary) {
    AnimationImageDef def;
    dictionary.read(columnAnimationId, def.animationId);
    dictionary.read(columnImageId, def.imageId);
    dictionary.read(columnEventId, def.eventId);
    dictionary.read(columnCancelEventId, def.cancelEventId);
    dictionary.read(columnDefaultFrame, def.defaultFrame);
    // Stored as read, without clamping, because values below 1 carry the meaning of endless play.
    dictionary.read(columnLoops, def.loops);
    dictionary.read(columnDelayPerUnit, def.delayPerUnit);
    dictionary.read(columnRestoreOriginalFrame, def.restoreOriginalFrame);
    dictionary.read(columnFrames, def.frames);
    return def;
}

}  // namespace Qv

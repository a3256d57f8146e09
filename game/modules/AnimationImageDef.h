#pragma once

#include <string>
#include <vector>

namespace Qv {

// One animated picture: frames of the atlas "animation_images_<imageId>.plist".
struct AnimationImageDef {
    int animationId = -1;              // −1: not found
    int imageId = 0;                   // the atlas number
    int eventId = 0;                   // started by a tap on the picture
    int cancelEventId = 0;             // started by the close button
    std::string defaultFrame;          // the frame shown first
    int loops = 0;                     // times the animation plays; below 1: forever
    float delayPerUnit = 0;            // seconds per frame
    bool restoreOriginalFrame = false; // show the default frame again after the last loop
    std::vector<std::string> frames;   // frame names, in order
};

}  // namespace Qv

#pragma once

namespace Qv {

// The events every block understands (GameBlockAbstract::pushSharedEvent) and the messages and
// definitions they show. The content lint includes this header to know the same numbers.
struct GameSharedEvent {
    // The button-order puzzle of item 40 closed without a result, and solved.
    static constexpr int buttonOrderClosed = 2000;
    static constexpr int buttonOrderSolved = 2001;
    // Spots of the picture of item 46 that put another picture of block 10 in its place.
    static constexpr int firstPictureSwitch = 2002;
    static constexpr int lastPictureSwitch = 2007;
    // The picture of item 46 closed.
    static constexpr int pictureClosed = 2008;
    // Spots of the pictures of block 10 that show message firstPictureMessage + (event − 2009).
    static constexpr int firstPictureSpot = 2009;
    static constexpr int lastPictureSpot = 2014;
    // The instruction pages closed, and asked for by the header.
    static constexpr int instructionClosed = 10000;
    static constexpr int instructionShown = 10001;

    // The blocks whose definition files hold the button-order puzzle and the shared pictures.
    static constexpr int buttonOrderBlock = 9;
    static constexpr int sharedPictureBlock = 10;
    // The pictures of block 10 that events 2002, 2003, … switch to.
    static constexpr int switchedPictures[] = {2, 3, 4, 6, 5, 1};
    // The messages and the still image of the solved button-order puzzle, in the current
    // block's files.
    static constexpr int solvedMessages[] = {1001, 1002, 1003};
    static constexpr int solvedImage = 129;
    // The message of spot 2009; the next spots show the next messages.
    static constexpr int firstPictureMessage = 1004;

    // Whether `eventId` is one of the shared events.
    static constexpr bool contains(int eventId) {
        return (eventId >= buttonOrderClosed && eventId <= lastPictureSpot) || eventId == instructionClosed ||
               eventId == instructionShown;
    }
};

}  // namespace Qv

#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/app/SceneAbstract.h"
#include "game/floor/Facing.h"

// The base of the animated cut-scenes: a typewriter message window fed from the cut-scene
// message file, a linear chain of numbered sequences, and the character animations the scenes
// share. A subclass numbers its sequences from 1; each sequence ends by calling
// runNextSequence (directly or through its message window) until the last one calls skip.
class MovieSceneAbstract : public Qv::SceneAbstract {
public:
    static constexpr int tagMessageLayer = 1000;
    static constexpr int tagActionWalk = 1;
    static constexpr int tagMenu = 2;
    static constexpr int tagSkip = 8;
    static constexpr int tagObjectStartFrom = 100;
    static constexpr unsigned int imageIdHero = 0;
    static constexpr unsigned int imageIdKodora = 15;

    static constexpr const char* messageFile = "message_prologue.plist";
    // The message window: its picture's bottom edge, the text's inset from the picture's
    // top-left corner, the distance between letters and lines, and the letters' font size.
    static constexpr float windowY = 98;
    static constexpr float textInset = 10;
    static constexpr float letterPitch = 20;
    static constexpr float letterFontSize = 16;
    // Every piece of a line is taken as one character of this many bytes.
    static constexpr size_t bytesPerLetter = 3;
    // Seconds before each letter appears, and before each line on top of that.
    static constexpr float secondsPerLetter = 0.1f;
    static constexpr float secondsPerLine = 0.15f;
    // Seconds the finished message stays before onMessageEnded.
    static constexpr float secondsAfterMessage = 1.5f;
    // Frame time of the character walks.
    static constexpr float secondsPerWalkFrame = 0.5f;

    // Opens the message window with message `messageId` and returns at once; 1.5 s after its
    // last letter appeared, onMessageEnded is called (also for a message that is missing).
    virtual void playMessage(int messageId);
    // Plays the click of one revealed letter.
    virtual void playMessageSound(engine::Ref* sender);
    // The message has been shown: the subclass closes the window and goes on with its chain.
    virtual void onMessageEnded(engine::Ref* sender) = 0;

    // Advances the sequence counter and runs the sequence with the new number; past the last
    // sequence, or once the scene is leaving, it does nothing.
    void runNextSequence(engine::Ref* sender);
    // Leaves for the next scene; only the first call does anything.
    virtual void skip(engine::Ref* sender) = 0;

    // The frame animation of a character walking (frames 1, 2, 1, 3 of the image and
    // direction, a Facing), `loops` times or forever for -1, tagged tagActionWalk.
    engine::Action* createWalkAnimate(unsigned int image, unsigned int direction, int loops);
    // The character's standing frame for the direction, shown at once.
    engine::FiniteTimeAction* createTurnAnimate(unsigned int image, unsigned int direction);
    // Restarts the endless walk of the character sprite of the image.
    void animateWalk(unsigned int image, unsigned int direction);
    // Stops the walk animation of a node.
    void stopWalkCallback(engine::Node* node);
    // An action that stops the walk animation of the node it runs on.
    engine::FiniteTimeAction* createStopWalk();

    unsigned int getSequenceCounter() const { return sequenceCounter; }
    bool isSkipDone() const { return skipDone; }
    // The letters of the message window on screen, in the order they appear.
    const std::vector<engine::RefPtr<engine::Label>>& getLetterLabels() const { return letterLabels; }

protected:
    // How many sequences the chain has.
    virtual unsigned int sequenceCount() const = 0;
    // Runs sequence `number` (1 to sequenceCount()).
    virtual void runEventSequence(unsigned int number) = 0;

    // Marks the scene as leaving; true only the first time, for skip to go on.
    bool beginSkip();
    // Removes the message window and forgets its letters.
    void removeMessageWindow();
    // Adds the skip menu (tag tagMenu, disabled until enableMenu) with the skip button's tag.
    void addSkipMenu(int skipTag);
    // Lets the skip menu take taps, or not.
    void enableMenu(bool enabled);
    // The character sprite of an image, showing its standing frame for the direction, tagged
    // tagObjectStartFrom + image and added at the position; null when the frame is missing.
    engine::Sprite* addCharacter(unsigned int image, unsigned int direction, engine::Vec2 position, int zOrder);
    // The character sprite of an image, or null.
    engine::Sprite* character(unsigned int image) const;
    // A 0.2 s side-to-side shake by `distance` points that ends where it started.
    static engine::FiniteTimeAction* createShake(float distance);
    // An endless animation of whole image files, `seconds` each.
    static engine::Action* createPictureAnimate(const std::vector<std::string>& files, float seconds);
    // The frames of the object atlas named, `seconds` each, played once.
    static engine::FiniteTimeAction* createFrameAnimate(const std::vector<std::string>& frameNames, float seconds);

    unsigned int sequenceCounter = 0;
    bool skipDone = false;

private:
    // Adds the letters of one line of the window whose text area starts at `origin` (top left).
    void layOutLine(engine::Node* window, const std::string& line, engine::Vec2 origin, bool isLastLine);

    std::vector<engine::RefPtr<engine::Label>> letterLabels;
    unsigned int letterCounter = 0;
    unsigned int lineCounter = 0;
};

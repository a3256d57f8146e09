/*
 * Runs a cutscene as a chain of numbered sequences and supplies what they are built from: a
 * message window, characters, walks and small animations. playMessage reveals a text piece by
 * piece and its end calls onMessageEnded; from there a scene such as BBA calls runNextSequence,
 * which counts up and hands the number to runEventSequence. Once beginSkip has set skipDone, the
 * chain goes no further. Characters are found by tags made from their image numbers, and walks are
 * stopped through a shared action tag.
 */
#include "game/cutscenes/MovieSceneAbstract.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Plist.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "game/cutscenes/SkipButton.h"
#include "game/modules/DefMessage.h"
#include "game/scenes/ScenePicture.h"
#include "game/scenes/ScreenMenu.h"
#include "game/app/GameFont.h"

namespace {

constexpr int zMessageLayer = 800;
constexpr int zWindowPicture = 200;
constexpr int zFirstLetter = 500;
constexpr int zSkipMenu = 1001;
constexpr float turnSeconds = 0.01f;

// The frame of a character: "object_<image>_<direction>_<pose>.png" of the object atlas.
engine::SpriteFrame* characterFrame(unsigned int image, unsigned int direction, int pose) {
    return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
        "object_" + std::to_string(image) + "_" + std::to_string(direction) + "_" + std::to_string(pose) + ".png");
}

// A frame showing the whole of an image file, or null when the file is missing.
engine::SpriteFrame* wholeImageFrame(const std::string& file) {
    const engine::TexturePtr texture = engine::TextureCache::getInstance().addImage(file);
    if (!texture) return nullptr;
    return engine::SpriteFrame::create(texture, engine::Rect(0, 0, static_cast<float>(texture->getPixelWidth()),
                                                             static_cast<float>(texture->getPixelHeight())));
}

}  // namespace

// --- message window ---

void MovieSceneAbstract::playMessage(int messageId) {
    const engine::Value messages = engine::Plist::readFile(messageFile);
    const Qv::MessageDef message = Qv::DefMessage::find(Qv::DefinitionEntry(messages, messageFile, ""), messageId);

    // This also empties letterLabels, so the test for an empty message below sees this message
    // alone.
    removeMessageWindow();
    engine::Layer* window = engine::Layer::create();
    addChild(window, zMessageLayer, tagMessageLayer);
    const engine::Sprite* picture = Qv::ScenePicture::add(window, "event_message_bg.png", {0.5f, 0},
                                                          {visibleSize.width * 0.5f, windowY}, zWindowPicture);
    const engine::Size pictureSize = picture ? picture->getContentSize() : engine::Size();
    // The picture is anchored at its bottom centre, so this is its upper left corner moved inwards
    // by textInset.
    const engine::Vec2 origin(visibleSize.width * 0.5f - pictureSize.width * 0.5f + textInset,
                              windowY + pictureSize.height - textInset);

    letterCounter = 0;
    // Both counters are fields that layOutLine reads: lineCounter sets the row, while
    // letterCounter runs on through all the lines to keep the reveal in one order.
    for (lineCounter = 0; lineCounter < message.lines.size(); ++lineCounter)
        layOutLine(window, message.lines[lineCounter], origin, lineCounter + 1 == message.lines.size());
    if (letterLabels.empty())  // nothing to reveal: the chain must still go on
        window->runAction(engine::Sequence::create(
            engine::DelayTime::create(secondsAfterMessage),
            engine::CallFuncN::create([this](engine::Node* sender) { onMessageEnded(sender); })));
}

void MovieSceneAbstract::layOutLine(engine::Node* window, const std::string& line, engine::Vec2 origin,
                                    bool isLastLine) {
    const float y = origin.y - letterPitch * static_cast<float>(lineCounter);
    // The line is cut by bytes, so each of its characters must take exactly bytesPerLetter bytes,
    // or a cut would fall inside one.
    for (size_t start = 0, piece = 0; start < line.size(); start += bytesPerLetter, ++piece) {
        engine::Label* letter =
            engine::Label::createWithTTF(line.substr(start, bytesPerLetter), Qv::gameFontFile, letterFontSize);
        // A piece without a label still keeps its place in the row, as piece goes on, but takes up
        // no time, as letterCounter does not.
        if (!letter) continue;
        letter->setAnchorPoint({0, 1});
        letter->setPosition(origin.x + letterPitch * static_cast<float>(piece), y);
        letter->setOpacity(0);
        window->addChild(letter, zFirstLetter + static_cast<int>(letterCounter));

        // All letters start waiting together, each for its own time: after a first line of 10
        // letters, the first letter of the second line waits 10 * secondsPerLetter +
        // secondsPerLine. The fade of 0 s then shows it at once.
        std::vector<engine::FiniteTimeAction*> steps{
            engine::DelayTime::create(static_cast<float>(letterCounter) * secondsPerLetter +
                                      static_cast<float>(lineCounter) * secondsPerLine),
            engine::FadeTo::create(0, 255),
            engine::CallFuncN::create([this](engine::Node* sender) { playMessageSound(sender); })};
        if (isLastLine && start + bytesPerLetter >= line.size()) {
            steps.push_back(engine::DelayTime::create(secondsAfterMessage));
            steps.push_back(engine::CallFuncN::create([this](engine::Node* sender) { onMessageEnded(sender); }));
        }
        letter->runAction(engine::Sequence::create(steps));
        letterLabels.emplace_back(letter);
        ++letterCounter;
    }
}

void MovieSceneAbstract::playMessageSound(engine::Ref*) {
    engine::AudioEngine::getInstance().playEffect("se_message.mp3", false, 1.0f, 0.0f, 1.0f);
}

void MovieSceneAbstract::removeMessageWindow() {
    removeChildByTag(tagMessageLayer);
    letterLabels.clear();
}

// --- the chain ---

void MovieSceneAbstract::runNextSequence(engine::Ref*) {
    // A message or an action that ends after a skip must not start another sequence while the
    // scene is leaving.
    if (skipDone) return;
    const unsigned int number = ++sequenceCounter;
    // Past the last number nothing runs, so the last sequence has to lead out by itself, as BBA
    // does with a timer that calls skip.
    if (number <= sequenceCount()) runEventSequence(number);
}

// Returns true to the first caller alone, so a button press and a timer that both reach skip
// cannot change the scene twice.
bool MovieSceneAbstract::beginSkip() {
    if (skipDone) return false;
    skipDone = true;
    return true;
}

void MovieSceneAbstract::addSkipMenu(int skipTag) {
    engine::Menu* menu =
        Qv::ScreenMenu::create({Qv::SkipButton::create(skipTag, [this](engine::Ref* sender) { skip(sender); })});
    if (!menu) return;
    // The button stays off until the scene calls enableMenu(true), which BBA does once its
    // transition has finished.
    menu->setEnabled(false);
    addChild(menu, zSkipMenu, tagMenu);
}

void MovieSceneAbstract::enableMenu(bool enabled) { Qv::ScreenMenu::setEnabled(this, tagMenu, enabled); }

// --- pictures and characters ---

engine::Sprite* MovieSceneAbstract::addCharacter(unsigned int image, unsigned int direction, engine::Vec2 position,
                                                 int zOrder) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(characterFrame(image, direction, 1));
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setPosition(position);
    // character() finds the sprite by this tag, so an image number has to stand for one figure per
    // scene: image 2 gets tagObjectStartFrom + 2.
    addChild(sprite, zOrder, tagObjectStartFrom + static_cast<int>(image));
    return sprite;
}

engine::Sprite* MovieSceneAbstract::character(unsigned int image) const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(tagObjectStartFrom + static_cast<int>(image)));
}

engine::Action* MovieSceneAbstract::createWalkAnimate(unsigned int image, unsigned int direction, int loops) {
    std::vector<engine::SpriteFrame*> frames;
    // One cycle is four frames, 4 * secondsPerWalkFrame long, with pose 1 between the other two.
    for (int pose : {1, 2, 1, 3}) frames.push_back(characterFrame(image, direction, pose));
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(
        frames, secondsPerWalkFrame, loops > 0 ? static_cast<unsigned int>(loops) : 1);
    engine::Animate* animate = engine::Animate::create(animation);
    // A negative count walks for ever, 0 plays one cycle and 3 plays three. The endless walk has
    // no finite length, which is why the method returns a plain Action.
    engine::Action* walk = loops < 0 ? static_cast<engine::Action*>(engine::RepeatForever::create(animate)) : animate;
    if (walk) walk->setTag(tagActionWalk);
    return walk;
}

engine::FiniteTimeAction* MovieSceneAbstract::createTurnAnimate(unsigned int image, unsigned int direction) {
    // A turn is a one-frame animation of 0.01 s, so it can sit between the moves of a Sequence
    // with hardly any delay.
    return engine::Animate::create(
        engine::Animation::createWithSpriteFrames({characterFrame(image, direction, 1)}, turnSeconds));
}

void MovieSceneAbstract::animateWalk(unsigned int image, unsigned int direction) {
    engine::Sprite* sprite = character(image);
    if (!sprite) return;
    // Without this the old endless walk would go on beside the new one, and both would set the
    // sprite's frame.
    stopWalkCallback(sprite);
    if (engine::Action* walk = createWalkAnimate(image, direction, -1)) sprite->runAction(walk);
}

void MovieSceneAbstract::stopWalkCallback(engine::Node* node) {
    if (node) node->stopActionByTag(tagActionWalk);
}

engine::FiniteTimeAction* MovieSceneAbstract::createStopWalk() {
    // The node arrives when the action runs, so the step acts on whichever sprite runs the
    // Sequence.
    return engine::CallFuncN::create([this](engine::Node* node) { stopWalkCallback(node); });
}

engine::Action* MovieSceneAbstract::createPictureAnimate(const std::vector<std::string>& files, float seconds) {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& file : files) frames.push_back(wholeImageFrame(file));
    // Repeats for ever and so cannot be a step of a Sequence, unlike the finite action from
    // createFrameAnimate.
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, seconds)));
}

engine::FiniteTimeAction* MovieSceneAbstract::createFrameAnimate(const std::vector<std::string>& frameNames,
                                                                 float seconds) {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : frameNames)
        frames.push_back(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, seconds));
}

engine::FiniteTimeAction* MovieSceneAbstract::createShake(float distance) {
    const float step = 0.05f;
    // With a distance of 10 the offsets are 10, -10, 10 and 0, so the node is back where it began
    // after 4 * 0.05 = 0.2 s.
    return engine::Sequence::create(
        engine::MoveBy::create(step, {distance, 0}), engine::MoveBy::create(step, {-2 * distance, 0}),
        engine::MoveBy::create(step, {2 * distance, 0}), engine::MoveBy::create(step, {-distance, 0}));
}

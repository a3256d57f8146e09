/*
 * Types a message into its window letter by letter, one page of lines at a time. show looks the
 * message up through showLines, while showCustomeLines takes its lines from the caller; both lay
 * them out with showLine, which gives each letter its own label and a delayed action.
 * shownLineCount and lineCount say how far the message has got, and isPlaying whether a page is
 * still being typed. From these, a touch decides between completing the page, going to the next
 * one and reporting the end.
 */
#include "game/modules/GameEventModuleMessage.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "game/modules/DefMessage.h"
#include "game/modules/FixedSprite.h"
#include "game/modules/PromptArrow.h"
#include "game/app/GameFont.h"

namespace Qv {

namespace {
constexpr int bgZOrder = 200;
constexpr int promptZOrder = 500;
constexpr int firstLetterZOrder = 500;
constexpr float textInset = 10;
constexpr float promptDrop = 2;
constexpr float promptPause = 0.2f;
// Text is cut at every third byte, so it must consist of characters that take three bytes in
// UTF-8, as kana and most kanji do.
constexpr size_t bytesPerCharacter = 3;
}  // namespace

GameEventModuleMessage* GameEventModuleMessage::create() {
    return engine::createWithInit<GameEventModuleMessage>();
}

bool GameEventModuleMessage::init() {
    if (!GameEventModuleAbstract::init()) return false;
    isPlaying = false;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();

    engine::Sprite* bg = FixedSprite::create(bgFile);
    bg->setAnchorPoint({0.5f, 0});
    bg->setPosition(visible.width * 0.5f, windowBottom);
    addChild(bg, bgZOrder, tagBg);

    engine::Sprite* prompt = PromptArrow::create(promptDrop, promptPause);
    prompt->setAnchorPoint({1, 0});
    prompt->setPosition(bg->getPositionX() + bg->getContentSize().width * 0.5f - 8,
                        bg->getPositionY() + textInset);
    prompt->setVisible(false);
    addChild(prompt, promptZOrder, tagPrompt);
    return true;
}

void GameEventModuleMessage::show(int group, int messageId) {
    this->group = group;
    this->messageId = messageId;
    shownLineCount = 0;
    lineCount = 0;
    setVisible(true);
    getChildByTag(tagPrompt)->setVisible(false);
    // showLines returns false when there is no message to show, and the module is then not
    // resumed.
    if (showLines()) resume();
}

void GameEventModuleMessage::showCustomeLines(engine::ValueVector lines) {
    shownLineCount = 0;
    lineCount = 0;
    setVisible(true);
    isPlaying = true;
    getChildByTag(tagPrompt)->setVisible(false);
    // Set before the lines are laid out, because endsPage compares against it to find the last
    // line.
    lineCount = static_cast<int>(lines.size());
    int letter = 0;
    for (size_t i = 0; i < lines.size() && i < linesPerPage; ++i) showLine(lines[i].asString(), letter);
    resume();
}

void GameEventModuleMessage::dismiss() {
    isPlaying = false;
    clearLines();
    suspend();
}

void GameEventModuleMessage::respondOnTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {
    // The first touch on a page still being typed only completes it; it takes another touch to
    // move on.
    if (isPlaying) {
        fastForward();
    } else if (shownLineCount == static_cast<unsigned int>(lineCount)) {
        reportNextEventOrFinish();
    } else {
        // The old letters must go first, since the next page starts again at the top row of the
        // window.
        clearLines();
        showLines();
    }
}

bool GameEventModuleMessage::showLines() {
    const MessageDef message = DefMessage::find(group, messageId);
    // A negative messageId marks a message that was not found; it is passed over by going straight
    // to the next event.
    if (message.messageId < 0) {
        reportNextEventOrFinish();
        return false;
    }
    isPlaying = true;
    getChildByTag(tagPrompt)->setVisible(false);
    lineCount = static_cast<int>(message.lines.size());
    // Kept in a local because showLine raises shownLineCount on every pass, which would otherwise
    // push the end of the loop along.
    const unsigned int first = shownLineCount;
    int letter = 0;
    for (unsigned int i = first; i < first + linesPerPage && i < message.lines.size(); ++i)
        showLine(message.lines[i], letter);
    return true;
}

// Asks about the line being laid out, so it must be called before shownLineCount is raised for it.
// With 4 lines and 3 already counted, 4 equals 3 + 1 and the page ends; a remainder of 2 is the
// third row.
bool GameEventModuleMessage::endsPage() const {
    return static_cast<unsigned int>(lineCount) == shownLineCount + 1 || shownLineCount % linesPerPage == 2;
}

void GameEventModuleMessage::showLine(const std::string& text, int& letter) {
    const engine::Node* bg = getChildByTag(tagBg);
    const engine::Size bgSize = bg->getContentSize();
    const float left = bg->getPositionX() - bgSize.width * 0.5f + textInset;
    const float top = bg->getPositionY() + bgSize.height - textInset;
    const float y = top - static_cast<float>(shownLineCount % linesPerPage) * cellSize;

    // Letters that would start beyond the right edge of the screen are never seen: a line that
    // long is laid out up to the edge only, so its cost follows what is shown.
    const float right = engine::Director::getInstance().getVisibleSize().width;
    // With 300 units of room and a cell of 18 this gives 17, the last letter being partly visible.
    // A start at or past the edge gives 0, which also keeps a negative number out of the cast to
    // size_t.
    const size_t onScreen = left < right ? static_cast<size_t>(std::ceil((right - left) / cellSize)) : 0;
    // The division rounds up, so 7 bytes make 3 letters, the last one cut short by substr.
    const size_t letters = std::min((text.size() + bytesPerCharacter - 1) / bytesPerCharacter, onScreen);
    for (size_t column = 0; column < letters; ++column) {
        const size_t pos = column * bytesPerCharacter;
        engine::Label* label = engine::Label::createWithTTF(text.substr(pos, bytesPerCharacter), gameFontFile, fontSize);
        label->setAnchorPoint({0, 1});
        label->setPosition(left + static_cast<float>(column) * cellSize, y);
        label->setOpacity(0);
        addChild(label, firstLetterZOrder + letter);
        charLabels.push_back(label);

        // letter runs on through all lines of the page, so a second line after a first of 10
        // letters starts at 10 times secondsPerCharacter. The fade takes no time: each letter
        // appears at once, with its sound.
        std::vector<engine::FiniteTimeAction*> steps{
            engine::DelayTime::create(static_cast<float>(letter) * secondsPerCharacter),
            engine::FadeTo::create(0, 255),
            engine::CallFuncN::create([this](engine::Node* sender) { playSound(sender); })};
        // Only the last letter of a page carries the completion step, so isPlaying ends once
        // everything has appeared.
        const bool lastOfPage = column + 1 == letters && endsPage();
        if (lastOfPage)
            steps.push_back(engine::CallFuncN::create([this](engine::Node* sender) { onMessageCompleted(sender); }));
        label->runAction(engine::Sequence::create(steps));
        ++letter;
        if (lastOfPage) {
            // Raised here or after the loop, so a line is counted exactly once.
            ++shownLineCount;
            return;
        }
    }
    ++shownLineCount;
}

void GameEventModuleMessage::clearLines() {
    for (engine::Label* label : charLabels) removeChild(label);
    charLabels.clear();
}

void GameEventModuleMessage::fastForward() {
    for (engine::Label* label : charLabels) {
        // Stopping the actions also drops the pending sounds and the completion step of the last
        // letter, which is why onMessageCompleted is called directly below.
        label->stopAllActions();
        label->setOpacity(255);
    }
    onMessageCompleted(nullptr);
}

void GameEventModuleMessage::onMessageCompleted(engine::Node*) {
    // The prompt shows only while lines remain: after 3 of 5 it appears, after 5 of 5 it stays
    // hidden.
    getChildByTag(tagPrompt)->setVisible(shownLineCount != static_cast<unsigned int>(lineCount));
    isPlaying = false;
}

void GameEventModuleMessage::playSound(engine::Node*) {
    engine::AudioEngine::getInstance().playEffect(soundFile, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace Qv

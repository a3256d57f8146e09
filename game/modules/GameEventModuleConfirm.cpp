/*
 * Lays out a question box and turns a tap on one of its two answers into a report. The box and its
 * labels are created once; each show looks up the definition, refills and places the same nodes,
 * then resumes the module. A tap ends in answer, which reads the event from def, so def has to
 * stay as show left it while the box is open.
 */
#include "game/modules/GameEventModuleConfirm.h"

#include "engine/core/CreateWithInit.h"
#include "engine/nodes/Label.h"
#include "game/modules/DefConfirm.h"
#include "game/modules/FixedSprite.h"
#include "game/app/GameFont.h"

namespace Qv {

namespace {
constexpr int bgZOrder = 200;
constexpr int answerZOrder = 500;
constexpr float answerGap = 4;

engine::Label* answerLabel(engine::Node* module, int tag) {
    return static_cast<engine::Label*>(module->getChildByTag(tag));
}

void setAnswer(engine::Label* label, const ConfirmOptionDef& option) {
    label->setString(option.label);
    label->setFontSize(static_cast<float>(option.size));
}
}  // namespace

engine::Vec2 GameEventModuleConfirm::bgPosition;

GameEventModuleConfirm* GameEventModuleConfirm::create() {
    return engine::createWithInit<GameEventModuleConfirm>();
}

bool GameEventModuleConfirm::init() {
    if (!GameEventModuleAbstract::init()) return false;
    def.confirmId = 0;
    engine::Sprite* bg = FixedSprite::create(bgFile);
    // With the anchor at the top right corner, bgPosition is that corner, and show measures the
    // labels left and down from it.
    bg->setAnchorPoint({1, 1});
    addChild(bg, bgZOrder, tagBg);
    for (int tag : {tagAffirmative, tagNegative}) {
        engine::Label* label = engine::Label::createWithTTF("", gameFontFile, 12);
        label->setTextColor({255, 255, 255, 255});
        label->setAnchorPoint({0.5f, 0.5f});
        addChild(label, answerZOrder, tag);
    }
    return true;
}

void GameEventModuleConfirm::show(int group, int confirmId) {
    def = DefConfirm::find(group, confirmId);
    // The box stays closed here, so no tap could make the report later; it has to be made now.
    if (def.confirmId < 0) {
        reportNextEventOrFinish();
        return;
    }
    engine::Node* bg = getChildByTag(tagBg);
    bg->setPosition(bgPosition);
    engine::Label* upper = answerLabel(this, tagAffirmative);
    engine::Label* lower = answerLabel(this, tagNegative);
    setAnswer(upper, def.affirmative);
    setAnswer(lower, def.negative);

    const engine::Size box = bg->getContentSize();
    // For a box 90 high the upper answer sits 30 - 4 = 26 below the top edge and the lower one 26
    // + 30 + 4 = 60, two thirds down.
    upper->setPosition(bg->getPositionX() - box.width * 0.5f, bg->getPositionY() - box.height / 3 + answerGap);
    lower->setPosition(upper->getPositionX(), upper->getPositionY() - box.height / 3 - answerGap);
    resume();
}

void GameEventModuleConfirm::dismiss() {
    suspend();
    def.confirmId = 0;
}

void GameEventModuleConfirm::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    const std::optional<engine::Vec2> point = firstTouchPoint(touches);
    if (!point) return;
    if (hits(getChildByTag(tagAffirmative), *point))
        affirmative();
    else if (hits(getChildByTag(tagNegative), *point))
        negative();
}

void GameEventModuleConfirm::affirmative() { answer(def.affirmative); }

void GameEventModuleConfirm::negative() { answer(def.negative); }

void GameEventModuleConfirm::answer(const ConfirmOptionDef& option) {
    // An eventId of 0 or less means the answer starts no event.
    if (option.eventId <= 0)
        reportNextEventOrFinish();
    else
        reportLaunch(option.eventId);
}

}  // namespace Qv

/*
 * Turns an opcode into the call that carries it out. The executor looks a step's type up with
 * find(), checks the receiver, runs deliver, and asks waitsAt() whether to stop there. The base
 * table is built once and shared by every block; a block with opcodes of its own works on an
 * extended copy. The entries hold no state: all they need arrives as the block and the step.
 */
#include "game/script/GameEventStepTable.h"

#include "engine/nodes/Node.h"
#include "game/app/GameEventDelegate.h"
#include "game/app/GameEventFloorDelegate.h"
#include "game/app/GameEventItemDelegate.h"
#include "game/app/GameEventSoundDelegate.h"
#include "game/app/ResponderId.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/script/GameBlockAbstract.h"
#include "game/script/GameEventOpcode.h"

namespace Qv {

namespace {

using Op = GameEventOpcode;
using R = GameEventReceiver;
using W = GameEventWait;
using Block = GameBlockAbstract;
using Step = GameEventSequence;

// The three helpers dereference the block's delegate without a test, so they may run only after
// the executor has found that receiver present.
GameEventDelegate& stage(Block& block) { return *block.eventDelegate; }
GameEventFloorDelegate& floor(Block& block) { return *block.floorDelegate; }
GameEventSoundDelegate& sound(Block& block) { return *block.soundDelegate; }

// Flag steps name their block as (block, flag) or use the block that runs them.
void setFlag(Block& block, const Step& step, bool on) {
    // With values {3, 7} the step changes flag 7 of block 3, whatever block runs it. With empty
    // values and value 7, run by block 2, it changes flag 7 of block 2.
    const bool namesBlock = step.values.size() >= 2;
    const auto flagBlock = namesBlock ? static_cast<unsigned int>(step.values[0]) : block.blockId;
    const auto flag = static_cast<unsigned int>(namesBlock ? step.values[1] : step.value);
    // The player is looked up at each flag step, so the change goes to the player record found at
    // that moment.
    const auto playerId = static_cast<unsigned int>(ModelPlayer::find().id);
    if (on)
        ModelPlayerFlag::enFlag(playerId, flagBlock, flag);
    else
        ModelPlayerFlag::deFlag(playerId, flagBlock, flag);
}

}  // namespace

// Depends on the step as well as the opcode: two showModule steps can differ, one stopping the
// list and the other letting it run on.
bool GameEventStep::waitsAt(const GameEventSequence& step) const {
    switch (wait) {
    case GameEventWait::next: return false;
    case GameEventWait::waits: return true;
    case GameEventWait::whenModuleWaits:
        // For showModule, target holds the module type in both operand forms, so this test also
        // works when values names another block.
        return step.target == static_cast<int>(ResponderId::message) ||
               step.target == static_cast<int>(ResponderId::simpleImage) ||
               step.target == static_cast<int>(ResponderId::ad);
    }
    // Reached only if wait holds a number outside the enumeration; the list then goes on.
    return false;
}

// Opcodes must differ within one list, because the map keeps just one entry for each key.
GameEventStepTable::GameEventStepTable(Entries entries) : steps(entries) {}

const GameEventStepTable& GameEventStepTable::base() {
    // A function-local static, built at the first call. The lambdas capture nothing, which lets
    // them convert to the plain function pointer in GameEventStep::deliver.
    static const GameEventStepTable table({
        {Op::achievement, {R::stage, W::next, [](Block& b, const Step& s) {
             stage(b).achieve(s.text, s.floatValue); }}},
        {Op::responder, {R::stage, W::next, [](Block& b, const Step& s) {
             stage(b).assignResponder(static_cast<unsigned int>(s.target)); }}},
        {Op::url, {R::stage, W::next, [](Block& b, const Step& s) {
             stage(b).navigateToUrl(s.text); }}},
        {Op::adIntersticial, {R::stage, W::next, [](Block& b, const Step&) {
             stage(b).showAdIntersticial(); }}},
        {Op::adVideo, {R::stage, W::waits, [](Block& b, const Step&) {
             // Waits, unlike the interstitial above: the steps after it run only once
             // launchNextEventOrFinish is called.
             stage(b).showAdVideo(); }}},
        {Op::changeFloor, {R::stage, W::waits, [](Block& b, const Step& s) {
             stage(b).changeFloor(static_cast<unsigned int>(s.target)); }}},
        {Op::customMessage, {R::stage, W::waits, [](Block& b, const Step& s) {
             stage(b).showCustomMessage(s.lines); }}},
        // (type, definition) of the running block's files, or (block, definition) in `values`.
        {Op::showModule, {R::stage, W::whenModuleWaits, [](Block& b, const Step& s) {
             // For example, target 4 with value 12 shows definition 12 of type 4 from the running
             // block. Target 4 with values {9, 12} takes that definition from block 9, and value
             // is then ignored.
             if (s.values.size() < 2)
                 stage(b).showResponderModule(s.target, s.value);
             else
                 stage(b).showResponderModule(s.values[0], s.target, s.values[1]); }}},
        {Op::hideModule, {R::stage, W::next, [](Block& b, const Step& s) {
             stage(b).hideResponderModule(s.target); }}},
        {Op::showItemDetail, {R::stage, W::next, [](Block& b, const Step& s) {
             // The number to show is read from value, not from target as in the item bar's steps.
             stage(b).showAccessibleImageAsItem(s.value); }}},
        {Op::wait, {R::stage, W::waits, [](Block& b, const Step& s) {
             stage(b).wait(s.floatValue); }}},
        {Op::addGoldBy, {R::stage, W::next, [](Block& b, const Step& s) {
             stage(b).addGoldBy(s.value); }}},
        {Op::addGoldTo, {R::stage, W::next, [](Block& b, const Step& s) {
             stage(b).addGoldTo(s.value); }}},
        {Op::flag, {R::flagStore, W::next, [](Block& b, const Step& s) { setFlag(b, s, true); }}},
        {Op::deflag, {R::flagStore, W::next, [](Block& b, const Step& s) { setFlag(b, s, false); }}},
        {Op::gameOver, {R::stage, W::waits, [](Block& b, const Step&) {
             stage(b).enterGameOver(); }}},
        {Op::credit, {R::stage, W::waits, [](Block& b, const Step& s) {
             stage(b).enterCredit(s.value); }}},

        {Op::addItem, {R::itemBar, W::next, [](Block& b, const Step& s) {
             // Uses the delegate directly, under the same precondition as the helpers above: the
             // executor has checked it.
             b.itemDelegate->addItem(s.target); }}},
        {Op::removeItem, {R::itemBar, W::next, [](Block& b, const Step& s) {
             b.itemDelegate->removeItem(s.target); }}},

        {Op::transfer, {R::floor, W::waits, [](Block& b, const Step& s) {
             // Stops the list, so later steps that act on the floor run after the transfer has
             // reported back.
             floor(b).transfer(s.address); }}},
        {Op::addObject, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).putAdditionalObjectWithObjectId(s.target); }}},
        {Op::removeObject, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).removeObjectWithObjectId(s.target); }}},
        // Loops below 1 animate for ever.
        {Op::animateObject, {R::floor, W::next, [](Block& b, const Step& s) {
             // The delay comes before the loop count here, while animate below passes the loop
             // count first; swapping them would still compile, as int and float convert silently.
             floor(b).animateObjectWithObjectId(s.target, s.values, s.floatValue, s.value); }}},
        {Op::changeObjectFrame, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).changeObjectFrameWithObjectId(s.target, s.value); }}},
        {Op::changeObjectZOrder, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).changeObjectZOrderWithObjectId(s.target, s.value); }}},
        {Op::changeObjectPassibility, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).changeObjectPassibilityWithObjectId(s.target, s.boolValue); }}},
        {Op::changeObjectAddress, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).changeObjectAddressWithObjectId(s.target, s.address); }}},
        {Op::addParty, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).addParty(s.target); }}},
        {Op::removeParty, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).removeParty(s.target); }}},
        {Op::moveTo, {R::floor, W::waits, [](Block& b, const Step& s) {
             floor(b).moveTo(s.target, s.address); }}},
        {Op::moveBy, {R::floor, W::waits, [](Block& b, const Step& s) {
             // The address is an offset in cells here, but a destination cell in moveTo.
             floor(b).moveBy(s.target, s.address); }}},
        {Op::walk, {R::floor, W::next, [](Block& b, const Step& s) { floor(b).walk(s.target); }}},
        {Op::turn, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).turn(s.target, static_cast<unsigned int>(s.value)); }}},
        {Op::jump, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).jump(s.target, s.floatValue); }}},
        {Op::shake, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).shake(s.target, static_cast<unsigned int>(s.value)); }}},
        // Loops below 1 animate for ever.
        {Op::animate, {R::floor, W::next, [](Block& b, const Step& s) {
             // Loop count first, then delay: the reverse of animateObject.
             floor(b).animate(s.target, s.values, s.value, s.floatValue); }}},
        {Op::specificEffect, {R::floor, W::next, [](Block& b, const Step& s) {
             floor(b).runSpecificEffect(s.target, s.value); }}},

        {Op::se, {R::soundPlayer, W::next, [](Block& b, const Step& s) {
             // The opcode is numbered among the stage's, but the entry names the sound player, so
             // that is the delegate the executor has to check.
             sound(b).playSE(static_cast<unsigned int>(s.value)); }}},
        {Op::bgmPlay, {R::soundPlayer, W::next, [](Block& b, const Step& s) {
             sound(b).playBGM(static_cast<unsigned int>(s.value)); }}},
        {Op::bgmPlayBack, {R::soundPlayer, W::next, [](Block& b, const Step&) {
             sound(b).playBackBGM(); }}},
        {Op::bgmStop, {R::soundPlayer, W::next, [](Block& b, const Step&) { sound(b).stopBGM(); }}},
        // The stage's scheduler runs the fade.
        {Op::bgmFadeOut, {R::soundPlayer, W::next, [](Block& b, const Step& s) {
             // The cast crosses from the delegate interface to the node class, which works only
             // when the stage object derives from both. Otherwise it yields null, and
             // JukeBox::fadeOutBGM returns at once on a null node, leaving the music playing.
             sound(b).fadeOutBGM(dynamic_cast<engine::Node*>(b.eventDelegate), s.floatValue); }}},
    });
    return table;
}

GameEventStepTable GameEventStepTable::extendedWith(Entries entries) const {
    // Works on a copy, because base() is shared by all blocks and must not gain one block's
    // opcodes.
    GameEventStepTable extended = *this;
    // insert_or_assign lets a block override a base opcode; a plain insert would keep the old
    // entry.
    for (const auto& [opcode, step] : entries) extended.steps.insert_or_assign(opcode, step);
    return extended;
}

const GameEventStep* GameEventStepTable::find(int opcode) const {
    const auto found = steps.find(opcode);
    // Points into this table's own map, so the pointer must not outlive the table. A table
    // returned by extendedWith() therefore has to be stored before it is searched.
    return found == steps.end() ? nullptr : &found->second;
}

}  // namespace Qv

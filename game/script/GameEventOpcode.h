/*
 * Names the numbers that a step carries in GameEventSequence::type and that GameEventStepTable
 * uses as map keys. A number has to stay unique: a table keeps a single entry per opcode, so two
 * names with one number would end up on the same step. The number alone decides nothing; receiver,
 * waiting and operands come from the table entry.
 */
#pragma once

namespace Qv {

// The opcodes of GameEventSequence::type, grouped by receiver: the stage and the flag store
// (1–21), the item bar (101–102), the floor (201–218), the sound player (302–307) and floor
// two's own operations, understood only by the executors of blocks 2 (1201–1204) and 3 (1301).
struct GameEventOpcode {
    static constexpr int achievement = 1;
    static constexpr int responder = 2;
    static constexpr int url = 3;
    static constexpr int adIntersticial = 4;
    static constexpr int adVideo = 5;
    static constexpr int changeFloor = 7;
    static constexpr int customMessage = 9;
    // The one opcode whose waiting depends on its operands: the step's target decides whether the
    // list stops.
    static constexpr int showModule = 11;
    static constexpr int hideModule = 12;
    static constexpr int showItemDetail = 13;
    static constexpr int wait = 14;
    // Goes to the sound player, although its number lies among the stage's.
    static constexpr int se = 15;
    static constexpr int addGoldBy = 16;
    static constexpr int addGoldTo = 17;
    static constexpr int flag = 18;
    static constexpr int deflag = 19;
    static constexpr int gameOver = 20;
    static constexpr int credit = 21;

    static constexpr int addItem = 101;
    static constexpr int removeItem = 102;

    static constexpr int transfer = 201;
    static constexpr int addObject = 202;
    static constexpr int removeObject = 203;
    static constexpr int animateObject = 204;
    static constexpr int changeObjectFrame = 205;
    static constexpr int changeObjectZOrder = 206;
    static constexpr int changeObjectPassibility = 207;
    static constexpr int changeObjectAddress = 208;
    static constexpr int addParty = 209;
    static constexpr int removeParty = 210;
    // With transfer and moveBy, one of the three floor opcodes in the base table that hold the
    // list until a call-back.
    static constexpr int moveTo = 211;
    static constexpr int moveBy = 212;
    static constexpr int walk = 213;
    static constexpr int turn = 214;
    static constexpr int jump = 215;
    static constexpr int shake = 216;
    static constexpr int animate = 217;
    static constexpr int specificEffect = 218;

    static constexpr int bgmPlay = 302;
    static constexpr int bgmPlayBack = 303;
    static constexpr int bgmStop = 306;
    static constexpr int bgmFadeOut = 307;

    // The base table lacks these five, so a block's own table has to add them before find() knows
    // them.
    static constexpr int block2StartVanguard = 1201;
    static constexpr int block2StopVanguard = 1202;
    static constexpr int block2SwitchCharacter = 1203;
    static constexpr int block2HideWipe = 1204;
    static constexpr int block3SwitchCharacter = 1301;
};

}  // namespace Qv

#pragma once

#include <vector>

#include "game/script/GameBlockAbstract.h"

namespace Qv {

// The inner hall of floor two: two shops, the slot machine, the hint giver who knows floors two
// to four, three doors that item 26 opens, a code lock, the dancer (object 29) and the stairs
// up to floor three. Story flags: block 4.
class GameBlock4 : public GameBlockAbstract {
public:
    // Set by the sixth request for a hint without gold; the slot machine's next spin wins the
    // top prize and clears it.
    static inline bool enchantSlot = false;

    static GameBlock4* create();
    bool init();

    void launch(int eventId) override;
    // The door behind the party shuts: the way back up is closed.
    void launchOnTransfered() override;
    void launchOpeningEvent() override;
    void load() override;

    // Appends the hint giver's words: a paid hint for one gold, or a refusal; the sixth refusal
    // arms the slot machine.
    void launchHint();
    // Candidate hints of floor two, three and four.
    void _launchHint2(std::vector<int>& candidates);
    void _launchHint3(std::vector<int>& candidates);
    void _launchHint4(std::vector<int>& candidates);

    // Requests for a hint made without gold in this block instance.
    int freeHintRequests = 0;

private:
    // Appends the opening of a door with item 26: it swings open and stays so (flag n).
    void pushOpenDoor(int door, int flagNumber);
    // Appends the dancer's steps: a jump, then turns through the directions a and b twice.
    void pushDance(int a, int b);
    // Appends the door halves closing behind the party.
    void pushDoorShuts();
    // Appends the purchase of an item: its price taken, the item given, or a refusal that keeps
    // the shop open.
    void pushPurchase(int flagNumber, int intro, int price, int picture, int item, int bought,
                      int refusal, int soldOut);
};

}  // namespace Qv

#pragma once

namespace Qv {

// The numbers by which scripts and the stage name the receiver of the touches. Any other
// number names no responder; the wait timer has none.
struct ResponderId {
    static constexpr unsigned int none = 0;
    static constexpr unsigned int floor = 1;
    static constexpr unsigned int message = 2;
    static constexpr unsigned int simpleImage = 3;
    static constexpr unsigned int simpleAnimationImage = 4;
    static constexpr unsigned int accessibleImage = 5;  // also the item-detail view
    static constexpr unsigned int confirm = 6;
    static constexpr unsigned int gimicInteractiveButtons = 7;
    static constexpr unsigned int gimicButtonOrder = 8;
    static constexpr unsigned int gimicCodeBreak = 9;
    static constexpr unsigned int gimicPazzleTile = 10;
    static constexpr unsigned int ad = 11;
    static constexpr unsigned int shop = 12;
    static constexpr unsigned int slot = 13;
    static constexpr unsigned int instruction = 14;
};

}  // namespace Qv

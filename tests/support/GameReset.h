#pragma once

namespace testsupport {

// Ends the game session as the host does when the game terminates: no script, block or floor,
// no layout points, no batch nodes, no music. Fixtures call it before and after each test.
void resetGame();

}  // namespace testsupport

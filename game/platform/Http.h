#pragma once

namespace Qv {

// Fire-and-forget HTTP requests of the game.
class Http {
public:
    // Hands a GET for the URL to the engine's shared HTTP client, which sends it on its worker
    // thread and drops the answer.
    static void get(char const* url);
};

}  // namespace Qv

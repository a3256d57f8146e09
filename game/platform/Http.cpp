/*
 * Passes a non-null URL to the engine's client; null is ignored.
 */
#include "game/platform/Http.h"

#include "engine/net/HttpClient.h"

namespace Qv {

void Http::get(char const* url) {
    if (url) engine::HttpClient::getInstance().get(url);
}

}  // namespace Qv

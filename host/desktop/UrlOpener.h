#pragma once

#include <string>

namespace host {

// Opens web links with the desktop's opener (xdg-open), started without a shell. Only http and
// https links without spaces or control characters are opened; with `enabled` false (headless
// runs) nothing is started. Every request is logged.
class UrlOpener {
public:
    explicit UrlOpener(bool enabled) : enabled_(enabled) {}

    // True when the link was acceptable (and, when enabled, the opener was started).
    bool open(const std::string& url) const;
    // True for the links this opener accepts.
    static bool isAcceptable(const std::string& url);

private:
    bool enabled_;
};

}  // namespace host

#pragma once

#include <string>
#include <vector>

namespace moduletest {

// Collects the warnings logged while it exists.
class WarningCapture {
public:
    WarningCapture();
    ~WarningCapture();
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;
    // The warnings that contain every one of the pieces.
    std::vector<std::string> matching(const std::vector<std::string>& pieces) const;

private:
    int handle_;
    std::vector<std::string> lines_;
};

}  // namespace moduletest

#pragma once

#include <string>

namespace host {

// The device facts the phone's side would answer: a UUID created once and kept in the data
// folder, and the version of the running system.
class DeviceIdentity {
public:
    explicit DeviceIdentity(const std::string& dataDir);

    const std::string& uuid() const { return uuid_; }
    // The kernel release, for example "6.1.0".
    static std::string osVersion();

private:
    std::string uuid_;
};

}  // namespace host

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "game/app/GameEventModuleDelegate.h"

namespace testsupport {

// Records every report of a module as a line ("launch 7", "item 12003", "next"); `duringReport`
// runs inside each report, as a script step that acts on the module at once would.
class RecordingModuleDelegate : public Qv::GameEventModuleDelegate {
public:
    void launch(int eventId) override;
    void launchItemDetailEvent(int code) override;
    void launchAfterMoveTo(engine::Vec2 address, int objectId, int eventId) override;
    void launchNextEventOrFinish() override;

    std::vector<std::string> reports;
    std::function<void()> duringReport;

private:
    void record(std::string report);
};

}  // namespace testsupport

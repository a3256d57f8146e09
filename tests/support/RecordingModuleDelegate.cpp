/*
 * Turns each module callback into one line of text, all through record(), so tests can compare
 * plain strings.
 */
#include "tests/support/RecordingModuleDelegate.h"

namespace testsupport {

void RecordingModuleDelegate::launch(int eventId) { record("launch " + std::to_string(eventId)); }

void RecordingModuleDelegate::launchItemDetailEvent(int code) { record("item " + std::to_string(code)); }

void RecordingModuleDelegate::launchAfterMoveTo(engine::Vec2, int objectId, int eventId) {
    record("move " + std::to_string(objectId) + " " + std::to_string(eventId));
}

void RecordingModuleDelegate::launchNextEventOrFinish() { record("next"); }

void RecordingModuleDelegate::record(std::string report) {
    // Stored before the hook runs, so the hook already finds its own report last in the list.
    reports.push_back(std::move(report));
    if (duringReport) duringReport();
}

}  // namespace testsupport

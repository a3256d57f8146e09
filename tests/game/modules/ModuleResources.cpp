/*
 * Registers the "modules" resource overlay as a global environment, which GoogleTest then owns.
 */
#include "tests/support/OverlaidResources.h"

namespace {

const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::OverlaidResources("modules"));

}  // namespace

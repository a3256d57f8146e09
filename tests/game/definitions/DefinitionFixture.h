#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/FileUtils.h"
#include "tests/support/LogCapture.h"

// The definition fixtures as the resource folder, and the warnings logged while a test runs.
class DefinitionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoot(std::string(KELVARO_FIXTURE_DIR) + "/definitions");
    }

    testsupport::LogCapture log_;
};

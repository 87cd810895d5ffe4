#pragma once

// Test fixture of the session tests: the session harness as a GoogleTest fixture, with a log capture.
#include <gtest/gtest.h>

#include "core/session/SessionHarness.h"
#include "engine/io/Log.h"

namespace Game::test {

class SessionFixture : public ::testing::Test, public SessionHarness {
protected:
    engine::CapturingLogSink log;
};

}  // namespace Game::test

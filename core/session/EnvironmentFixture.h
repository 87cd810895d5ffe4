#pragma once

// Test fixture of the environment tests: the booted main scene's switcher and the chapter's stored index; the
// analytics hub and its test back ends are reset afterwards.
#include <stdexcept>

#include "core/analytics/AppAnalytics.h"
#include "core/content/Chapter.h"
#include "core/session/EnvironmentSwitcher.h"
#include "core/session/SessionFixture.h"
#include "core/shell/GlobalManager.h"

namespace Game::test {

class EnvironmentFixture : public SessionFixture {
protected:
    ~EnvironmentFixture() override {
        Stop();
        Lumbrix::Analytics::AppAnalytics::SetBackendsForTests({});
        Lumbrix::Analytics::AppAnalytics::ResetForTests();
    }
    /// Boots into the main scene and returns its switcher.
    EnvironmentSwitcher& Switcher() {
        Boot();
        auto* switcher = engine::Object::FindObjectOfType<EnvironmentSwitcher>();
        if (!switcher) throw std::runtime_error("the main scene has no EnvironmentSwitcher");
        return *switcher;
    }
    static int Stored() { return GlobalManager::Instance()->CurrentChapter()->GetChapterUserData().EnvIndex(); }
};

}  // namespace Game::test

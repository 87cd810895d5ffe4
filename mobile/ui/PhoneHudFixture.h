#pragma once

// Test fixture of the phone HUD's session tests: the booted main scene with the HUD components registered, a
// stand-in advertisement service and helpers to start a session and paint the hair. Not for the game.
#include <functional>
#include <string>
#include <vector>

#include "core/scoring/ResultEvaluator.h"
#include "core/scoring/SculptableHair.h"
#include "core/session/SessionFixture.h"
#include "engine/core/GameObject.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/PhoneEditComponents.h"

namespace Game::Mobile::test {

/// Answers advertisement requests the way the services kit does: interstitials always call back (at once with false
/// when none is ready, else when the test finishes the show); a rewarded request returns false when none is ready.
struct AdsStandIn {
    bool interstitialReady = true;
    bool rewardedReady = true;
    std::vector<std::string> requests;
    std::vector<std::function<void(bool)>> pending;
    int toasts = 0;
    int clicks = 0;

    void Install() {
        HudServices& s = HudServices::Current();
        s.showInterstitial = [this](const std::string& placement, std::function<void(bool)> done) {
            requests.push_back(placement);
            if (interstitialReady)
                pending.push_back(std::move(done));
            else
                done(false);
        };
        s.showRewardedAd = [this](const std::string& placement, std::function<void(bool)> done) {
            requests.push_back(placement);
            if (!rewardedReady) return false;
            pending.push_back(std::move(done));
            return true;
        };
        s.showNoAdsToast = [this] { ++toasts; };
        s.playClick = [this](bool) { ++clicks; };
    }
    /// Ends the oldest running show with result.
    void Finish(bool result) {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(result);
    }
};

class PhoneHudFixture : public Game::test::SessionFixture {
protected:
    PhoneHudFixture() { HudServices::Reset(); }
    ~PhoneHudFixture() override { HudServices::Reset(); }

    GameManager& BootHud() {
        GameManager& manager = Boot();
        RegisterPhoneEditComponents(GetEngine());
        ads.Install();
        return manager;
    }
    /// From the lobby or the results to a session whose hair is loaded and evaluated once.
    SculptableHair& StartSession(GameManager& manager) {
        if (manager.CurrentState() == GameManager::State::Results)
            manager.SetupNextGameSession();
        else
            manager.SetupNewGameSession();
        manager.StartGameSession(0.1f);
        StepUntil([&] {
            SculptableHair* hair = manager.CurrentActiveSculptableHair();
            return hair && hair->IsLoaded() && hair->HeightEvaluator() &&
                   hair->HeightEvaluator()->EvaluationCount() > 0 && !hair->AnyEvalInProcess();
        });
        return *manager.CurrentActiveSculptableHair();
    }
    /// The hair's evaluation counts, taken before the strokes (or the undo) that a WaitForEvaluation waits for.
    struct EvaluationMark {
        int height = 0;
        int colour = 0;
    };
    static EvaluationMark MarkEvaluations(const SculptableHair& hair) {
        return {hair.HeightEvaluator()->EvaluationCount(),
                hair.ColorEvaluator() ? hair.ColorEvaluator()->EvaluationCount() : 0};
    }
    /// Runs frames until each evaluator has started a run after the mark and none is running any more. A change
    /// starts a run at once when none runs, else one right after the current run, so this sees every change made
    /// after the mark. False when that did not happen within 30 s of game time.
    bool WaitForEvaluation(SculptableHair& hair, EvaluationMark since) {
        return StepUntil(
                [&] {
                    return hair.HeightEvaluator()->EvaluationCount() > since.height &&
                           (!hair.ColorEvaluator() || hair.ColorEvaluator()->EvaluationCount() > since.colour) &&
                           !hair.AnyEvalInProcess();
                },
                900);
    }
    template <class T>
    static T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    AdsStandIn ads;
};

}  // namespace Game::Mobile::test

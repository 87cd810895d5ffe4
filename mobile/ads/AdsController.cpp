/*
 * Turns advertisement requests into calls on the service held by BootKit, which is fetched anew
 * for each request and may be null. Interstitials pass a level gate built from the session and the
 * remote configuration, while rewarded requests only need a loaded advertisement. Both wrap the
 * requester's callback so that it runs at most once, and a successful interstitial also updates
 * the saved counter and then raises the event.
 */
#include "mobile/ads/AdsController.h"

#include "core/content/Chapters.h"
#include "core/io/Loaders.h"
#include "core/session/GameManager.h"
#include "core/session/InEditorAdsScreen.h"
#include "core/shell/BootKit.h"
#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "services_kit/ads/AdsService.h"
#include "services_kit/analytics/LevelContext.h"

namespace Game::Mobile {
namespace {

// Looked up on each call, so a configuration that arrives later takes effect; the defaults serve
// while there is no manager or no configuration.
const GameAdConfig& AdConfig() {
    static const GameAdConfig defaults;
    if (GlobalManager* global = GlobalManager::Instance())
        if (auto config = global->RemoteConfig()) return config->gameAd;
    return defaults;
}

}  // namespace

std::shared_ptr<Services::Ads::IAdsService> AdsController::Service() { return BootKit::Current().Ads(); }

// The scenario's own index is compared, not GetLevelId: with a threshold of 3, index 2 is held
// back and index 3 passes.
bool AdsController::IsInterstitialLevelReached() const {
    GameManager* manager = GameManager::Instance();
    if (!GlobalManager::IsReady() || !manager || !manager->IsReady()) return false;
    const auto scenario = manager->CurrentScenario();
    return scenario && scenario->ScenarioIndex() >= AdConfig().firstInterstitialAfterLevel;
}

int AdsController::InterstitialsShown() const { return IO::Loaders::adCounters->interstitialsShown; }

void AdsController::SetBannerVisible(bool isVisible) {
    if (!BootKit::Current().Initialized()) return;
    auto service = Service();
    if (!service) {
        SetBannerVisibleInEditor(isVisible);
        return;
    }
    if (isVisible)
        service->ShowBanner();
    else
        service->HideBanner();
}

void AdsController::SetBannerVisibleInEditor(bool isVisible) {
    if (auto* screen = engine::Object::FindObjectOfType<InEditorAdsScreen>(true)) screen->SetBannerVisible(isVisible);
}

int AdsController::GetLevelId() const {
    GameManager* manager = GameManager::Instance();
    if (!manager) return 0;
    const auto chapter = manager->CurrentChapter();
    const auto scenario = manager->CurrentScenario();
    if (!chapter || !scenario) return 0;
    return Chapters::GetLevelId(*chapter, *scenario);
}

// Level 12 gives the name "main_12"; without a session the level is 0 and the name "main_0".
Services::Analytics::LevelContext AdsController::MakeLevelContext() const {
    const int level = GetLevelId();
    return Services::Analytics::LevelContext("main", level, "main_" + std::to_string(level));
}

void AdsController::ShowInterstitial(const std::string& id, std::function<void(bool)> onComplete) {
    auto service = Service();
    if (!IsInterstitialLevelReached() || !service || !service->IsInterstitialReady()) {
        if (onComplete) onComplete(false);
        return;
    }
    // The kit calls back once; a second call (a faulty service) is ignored so the requester never goes on twice.
    auto done = std::make_shared<bool>(false);
    // The callback may outlive this controller: the requester is still answered and the counter
    // saved, and only the event is skipped.
    engine::Ref<AdsController> self(this);
    service->ShowInterstitial(id, MakeLevelContext(), [self, done, onComplete = std::move(onComplete)](bool success) {
        if (*done) return;
        *done = true;
        // The requester runs before the count rises: with 4 shown so far it still reads 4, while
        // listeners of the event read 5.
        if (onComplete) onComplete(success);
        if (!success) return;
        ++IO::Loaders::adCounters->interstitialsShown;
        IO::Loaders::SaveAdCounters();
        if (AdsController* controller = self.Get()) controller->_onInterstitialShown.Invoke();
    });
}

bool AdsController::ShowRewardedAd(const std::string& id, std::function<void(bool)> onComplete) {
    const Services::Analytics::LevelContext context = MakeLevelContext();
    auto service = Service();
    if (!service || !service->IsRewardedAdReady()) return false;
    // The flag lives on the heap because std::function can be copied, and the copies must share
    // one answer.
    auto done = std::make_shared<bool>(false);
    service->ShowRewardedAd(
            id,
            [done, onComplete = std::move(onComplete)](bool success) {
                if (*done) return;
                *done = true;
                if (onComplete) onComplete(success);
            },
            context);
    return true;
}

}  // namespace Game::Mobile

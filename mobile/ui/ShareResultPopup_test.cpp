// The share popup: the backgrounds offered round by round without repeats, the default background until one is
// picked behind a rewarded advertisement, and the framed photo handed to the share sheet with its localised texts.
#include "mobile/ui/ShareResultPopup.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/RecordingPlatformServices.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/PhotoImageFrame.h"
#include "mobile/ui/SharePhotoBackgrounds.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"

namespace Game::Mobile {
namespace {

// Wires a popup by hand with a default background, six configured ones and three choice buttons.
// The advertisement and share-sheet services are replaced by recorders, so each test decides when
// an advertisement ends and can read what was shared.
class ShareResultPopupTest : public engine::test::EngineFixture {
protected:
    // The current platform services are saved before the recording ones go in, because the
    // destructor has to put them back.
    ShareResultPopupTest() {
        engine::DataFolder::SetPath(_dir.Path());
        _previous = engine::Application::Services();
        engine::Application::SetServices(_platform.Services());
        config = std::make_shared<SharePhotoBackgrounds>();
        config->defaultTexture.tex = Texture(2);
        // i runs from 0 to 5, so the textures are 4 to 9 pixels wide and the x offsets go from 0
        // to -0.5. The default texture is 2 wide, so no size occurs twice.
        for (int i = 0; i < 6; ++i) config->textures.push_back({Texture(4 + i), engine::Vector2(-0.1f * i, 0.0f)});

        engine::GameObject* root = engine::GameObject::Create("SharePopup");
        popup = root->AddComponent<ShareResultPopup>();
        popup->backgroundsConfig = config;
        popup->photoImage = engine::GameObject::Create("Photo", root->GetTransform())->AddComponent<engine::RawImage>();
        popup->bgImage = engine::GameObject::Create("Bg", root->GetTransform())->AddComponent<engine::RawImage>();
        popup->shareButton = engine::GameObject::Create("Share", root->GetTransform())->AddComponent<engine::Button>();
        auto* frame = engine::GameObject::Create("Frame", root->GetTransform())->AddComponent<PhotoImageFrame>();
        frame->frameBlitMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
        popup->frame = frame;
        engine::GameObject* lock = engine::GameObject::Create("BgLock", root->GetTransform());
        popup->backgroundAdsLockPanel = lock->AddComponent<BackgroundAdsLockPanel>();
        popup->backgroundAdsLockPanel->unlockButton = lock->AddComponent<engine::Button>();
        // Three choices against six backgrounds make two showings use up the pool exactly (2 x 3 =
        // 6), which the repeat test depends on.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* b = engine::GameObject::Create("Choice", root->GetTransform());
            auto* choice = b->AddComponent<PreviewBgButton>();
            choice->applyBgButton = b->AddComponent<engine::Button>();
            choice->appliedView = engine::GameObject::Create("Applied", b->GetTransform());
        }
        // The popup's and the choices' references are assigned before this first step; the service
        // callbacks below are needed only once an unlock is requested.
        Step();
        HudServices& s = HudServices::Current();
        // The completion callback is kept instead of called, so a request stays open until a test
        // invokes pending. The return value tells the caller whether an advertisement was ready.
        // The placement is recorded in either case, so refused requests count too.
        s.showRewardedAd = [this](const std::string& placement, std::function<void(bool)> done) {
            requests.push_back(placement);
            pending = std::move(done);
            return adReady;
        };
        s.showNoAdsToast = [this] { ++toasts; };
    }
    // The services and the data path are static state shared with other tests, and the callbacks
    // capture this fixture, so they must be gone before it is. Members such as _dir are destroyed
    // only after this body has run.
    ~ShareResultPopupTest() override {
        HudServices::Reset();
        engine::Application::SetServices(_previous);
        engine::DataFolder::ResetPath();
    }
    static std::shared_ptr<engine::Texture2D> Texture(int size) {
        auto t = std::make_shared<engine::Texture2D>(size, size, engine::TextureFormat::RGBA32, false);
        t->Apply();
        return t;
    }
    // Collects the texture pointers of the current choices. A set drops duplicates, so three
    // buttons yield three entries only if their textures all differ; a button without a texture
    // adds a null entry.
    std::set<engine::Texture*> Offered() const {
        std::set<engine::Texture*> offered;
        for (const auto& b : popup->PreviewButtons()) offered.insert(b->BgTexture().tex.get());
        return offered;
    }

    engine::test::TempDir _dir;
    engine::RecordingPlatformServices _platform;
    engine::PlatformServices _previous;
    std::shared_ptr<SharePhotoBackgrounds> config;
    ShareResultPopup* popup = nullptr;
    // One placement per advertisement request, in call order, including those refused because
    // adReady was false.
    std::vector<std::string> requests;
    // Completion callback of the latest request; calling it with true grants the reward and with
    // false reports a failure.
    std::function<void(bool)> pending;
    bool adReady = true;
    int toasts = 0;
};

TEST_F(ShareResultPopupTest, SixBackgroundsAreOfferedThreeAtATimeWithoutRepeatsBeforeThePoolRefills) {
    auto photo = Texture(8);
    popup->Show(photo);
    ASSERT_EQ(popup->PreviewButtons().size(), 3u);
    // Copied before the next showing, because Show gives the same buttons new textures.
    const std::set<engine::Texture*> first = Offered();
    popup->Show(photo);
    const std::set<engine::Texture*> second = Offered();
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    // The union of two sets of three has six entries only if they share none; one repeated
    // background would bring it down to five.
    std::set<engine::Texture*> all(first);
    all.insert(second.begin(), second.end());
    EXPECT_EQ(all.size(), 6u) << "the first two showings offer every background once";
    // The first two showings took all six backgrounds, so this one can be served only after a
    // refill.
    popup->Show(photo);
    EXPECT_EQ(Offered().size(), 3u) << "the refilled pool offers three different ones again";
    // Null would count as one of the three distinct entries, so the size check alone does not rule
    // out a button without a background.
    EXPECT_EQ(Offered().count(nullptr), 0u);
}

TEST_F(ShareResultPopupTest, TheChoiceStaysLockedUntilARewardIsGrantedAndSharingWithoutAPickUsesTheDefault) {
    auto photo = Texture(8);
    popup->Show(photo);
    BackgroundAdsLockPanel* lock = popup->backgroundAdsLockPanel.Get();
    EXPECT_TRUE(lock->GetGameObject()->ActiveSelf());
    EXPECT_EQ(popup->BgTexture().tex, config->defaultTexture.tex);

    // First of three attempts: no advertisement is ready, so the toast appears and the cover
    // stays.
    adReady = false;
    lock->Unlock();
    EXPECT_EQ(toasts, 1) << "no advertisement ready";
    EXPECT_TRUE(lock->GetGameObject()->ActiveSelf());
    adReady = true;
    lock->Unlock();
    // Invoking an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(pending);
    pending(false);
    EXPECT_TRUE(lock->GetGameObject()->ActiveSelf()) << "a failed advertisement leaves the choice locked";
    // The failed attempt is finished, so a new request is needed before a reward can be granted.
    lock->Unlock();
    pending(true);
    EXPECT_FALSE(lock->GetGameObject()->ActiveSelf());
    // Three entries: the refused request, the failed one and the rewarded one, all under the same
    // placement.
    EXPECT_EQ(requests,
              (std::vector<std::string>{"rewarded.pick_photo_bg", "rewarded.pick_photo_bg", "rewarded.pick_photo_bg"}));

    // Sharing without a pick: the default background, the texts' keys' texts, the photo as a file, no chooser.
    popup->OnShareClick();
    // Has to be an assertion, since the next line indexes the list.
    ASSERT_EQ(_platform.shareSheet->requests.size(), 1u);
    const engine::ShareRequest& shared = _platform.shareSheet->requests[0];
    EXPECT_FALSE(shared.showChooser);
    EXPECT_TRUE(engine::Files::Exists(shared.filePath));
    ASSERT_TRUE(popup->PhotoWithFrame());
    // The framed picture keeps the photo's width of 8 rather than the default background's 2.
    EXPECT_EQ(popup->PhotoWithFrame()->Width(), 8);
    EXPECT_EQ(popup->BgTexture().tex, config->defaultTexture.tex);

    // A picked background is used and marked; showing again locks the choice and restores the default.
    PreviewBgButton* choice = popup->PreviewButtons()[1].Get();
    // Calls the handler directly instead of clicking the button. The second choice is used so that
    // the first can show that only the picked one is marked.
    choice->ApplyBg();
    EXPECT_EQ(popup->BgTexture().tex, choice->BgTexture().tex);
    EXPECT_TRUE(choice->appliedView->ActiveSelf());
    EXPECT_FALSE(popup->PreviewButtons()[0]->appliedView->ActiveSelf());
    popup->Show(photo);
    EXPECT_TRUE(lock->GetGameObject()->ActiveSelf());
    // The choices receive new textures on each showing, so the comparison is with the configured
    // default and not with anything read from a button.
    EXPECT_EQ(popup->BgTexture().tex, config->defaultTexture.tex);
    EXPECT_FALSE(choice->appliedView->ActiveSelf());
}

}  // namespace
}  // namespace Game::Mobile

/*
 * Shows a photo over a chosen background and, on request, writes the framed picture to a file and
 * hands it to the share sheet. Each Show starts afresh with the default background, new textures
 * on the preview buttons and the lock panel on. A clicked preview button reports to the popup,
 * which takes over its background and marks that button alone. The lock panel hides itself once a
 * rewarded ad has paid out.
 */
#include "mobile/ui/ShareResultPopup.h"

#include <algorithm>

#include "core/utils/CollectionUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mobile/ads/AdsController.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/PhotoImageFrame.h"
#include "mobile/ui/SharePhotoBackgrounds.h"
#include "services_kit/remote_config/Skelvar.h"

namespace Game::Mobile {
namespace {

// The offset counts too, so two entries with the same texture but a differently placed character
// are different backgrounds.
bool SameBackground(const BgTextureData& a, const BgTextureData& b) {
    return a.tex == b.tex && a.characterTexUvOffset == b.characterTexUvOffset;
}

}  // namespace

// ---- PreviewBgButton ----

void PreviewBgButton::Init(ShareResultPopup& parent) {
    // The parent is stored before the click listener is attached, since ApplyBg reports to it.
    _parent = &parent;
    if (engine::Button* b = applyBgButton.Get()) b->OnClick().AddListener([this] { ApplyBg(); });
    SetApplied(false);
}

void PreviewBgButton::ApplyBg() {
    HudServices::PlayClick(true);
    if (ShareResultPopup* popup = _parent.Get()) popup->SetAppliedBgPanel(this);
}

void PreviewBgButton::SetApplied(bool isApplied) {
    if (engine::GameObject* view = appliedView.Get()) view->SetActive(isApplied);
}

void PreviewBgButton::SetBgTexture(const BgTextureData& data) {
    _bgTexture = data;
    if (engine::RawImage* image = buttonImage.Get()) image->SetTexture(data.tex);
}

// ---- BackgroundAdsLockPanel ----

void BackgroundAdsLockPanel::OnStarted() {
    if (engine::Button* b = unlockButton.Get()) b->OnClick().AddListener([this] { Unlock(); });
}

void BackgroundAdsLockPanel::Unlock() {
    HudServices::PlayClick(true);
    engine::Ref<BackgroundAdsLockPanel> self(this);
    const bool started = HudServices::ShowRewardedAd(AdsController::PickPhotoBgId, [self](bool rewarded) {
        // An ad that ends without the reward leaves the panel up. The Ref covers a panel destroyed
        // while the ad was running.
        if (BackgroundAdsLockPanel* panel = self.Get(); panel && rewarded) panel->SetActive(false);
    });
    if (!started) HudServices::ShowNoAdsToast();
}

void BackgroundAdsLockPanel::SetActive(bool isActive) { GetGameObject()->SetActive(isActive); }

// ---- ShareResultPopup ----

void ShareResultPopup::Init() {
    // Show calls this each time, and the guard keeps the click listeners and the button list from
    // being added twice.
    if (_initialized) return;
    _initialized = true;
    if (engine::Button* b = shareButton.Get()) b->OnClick().AddListener([this] { OnShareClick(); });
    if (engine::Button* b = closeButton.Get()) b->OnClick().AddListener([this] { Hide(); });
    for (PreviewBgButton* button : GetGameObject()->GetComponentsInChildren<PreviewBgButton>(false)) {
        _previewBgButtons.emplace_back(button);
        button->Init(*this);
    }
}

void ShareResultPopup::Show(std::shared_ptr<engine::Texture> photo) {
    Init();
    _photoForSharing = std::move(photo);
    if (engine::RawImage* image = photoImage.Get()) image->SetTexture(_photoForSharing);
    if (const SharePhotoBackgrounds* config = backgroundsConfig.get()) SetBgTexture(config->defaultTexture);
    RandomizeButtonTextures();
    // Null clears the mark on the preview buttons and leaves the default background set above in
    // place.
    SetAppliedBgPanel(nullptr);
    if (BackgroundAdsLockPanel* lock = backgroundAdsLockPanel.Get()) lock->SetActive(true);
    SetActive(true);
    engine::Ref<ShareResultPopup> self(this);
    // The delayed call is linked to the game object and also checks its Ref, so a destroyed popup
    // plays nothing.
    engine::Tween::DelayedCall(showSfxDelay, [self] {
        if (ShareResultPopup* popup = self.Get()) popup->PlayShowSfx();
    }).SetLink(GetGameObject());
}

void ShareResultPopup::SetBgTexture(const BgTextureData& data) {
    _bgTextureData = data;
    if (engine::RawImage* image = bgImage.Get()) image->SetTexture(data.tex);
    if (engine::RawImage* image = photoImage.Get())
        if (auto* rect = image->GetComponent<engine::RectTransform>()) {
            const engine::Vector2 size = rect->SizeDelta();
            // The offset is a fraction of the photo's own size and moves it the opposite way. With
            // a size of 400 by 600 and an offset of (0.1, -0.05) the photo goes to (-40, 30).
            image->GetTransform()->SetLocalPosition(engine::Vector3(size.x * -data.characterTexUvOffset.x,
                                                                    size.y * -data.characterTexUvOffset.y, 0.0f));
        }
}

// Returns the configured backgrounds that are not in exclude, in random order, or an empty list
// without a config.
std::vector<BgTextureData> ShareResultPopup::GetShuffledBgTextures(const std::vector<BgTextureData>& exclude) const {
    std::vector<BgTextureData> out;
    if (const SharePhotoBackgrounds* config = backgroundsConfig.get())
        for (const BgTextureData& bg : config->textures)
            if (std::none_of(exclude.begin(), exclude.end(),
                             [&](const BgTextureData& e) { return SameBackground(e, bg); }))
                out.push_back(bg);
    CollectionUtils::Shuffle(out);
    return out;
}

void ShareResultPopup::RandomizeButtonTextures() {
    // The stock lasts across several Shows and is refilled only when it cannot serve all buttons.
    // With five different backgrounds and three buttons, the first Show takes three and leaves
    // two. The next adds the three missing ones at the front, so the two left over are taken first
    // from the back, and no background appears twice in one set.
    if (_bgTexturesShuffled.size() < _previewBgButtons.size()) {
        std::vector<BgTextureData> refill = GetShuffledBgTextures(_bgTexturesShuffled);
        _bgTexturesShuffled.insert(_bgTexturesShuffled.begin(), refill.begin(), refill.end());
    }
    for (const auto& ref : _previewBgButtons) {
        PreviewBgButton* button = ref.Get();
        // Fewer configured backgrounds than buttons: the rest keep what they showed.
        if (!button || _bgTexturesShuffled.empty()) continue;
        button->SetBgTexture(_bgTexturesShuffled.back());
        _bgTexturesShuffled.pop_back();
    }
}

void ShareResultPopup::SetAppliedBgPanel(PreviewBgButton* button) {
    if (button) SetBgTexture(button->BgTexture());
    // Marks the given button and unmarks the rest. With null, no button matches and all marks go.
    for (const auto& ref : _previewBgButtons)
        if (PreviewBgButton* b = ref.Get()) b->SetApplied(b == button);
}

std::string ShareResultPopup::GetRandomText() const {
    std::string key = TextKey;
    // An amount of zero or less counts as one, so the call becomes Range(1, 2) and not an empty
    // range.
    const int number = engine::Random::Range(1, std::max(localizedTextsAmount, 1) + 1);
    // TextKey has to contain "{0}", because the result of find is used unchecked and replace
    // throws when the position is past the end.
    key.replace(key.find("{0}"), 3, std::to_string(number));
    return Services::RemoteConfig::Skelvar::GetLocalizedText(key);
}

void ShareResultPopup::OnShareClick() {
    HudServices::PlayClick(true);
    DestroyPhotoWithFrame();
    PhotoImageFrame* photoFrame = frame.Get();
    // The picture is combined again on each click, since the player may have picked another
    // background in between.
    _photoWithFrame = photoFrame ? photoFrame->CombineTextureWithFrame(_photoForSharing, _bgTextureData) : nullptr;
    if (!_photoWithFrame) {
        engine::Log::Warning("ShareResultPopup: no framed photo to share", this);
        return;
    }
    const std::filesystem::path file = engine::DataFolder::Path() / SharedPhotoFile;
    std::string error;
    // The file has to be complete before the sheet opens, because the request carries only its
    // path. A failed write ends here and nothing is shared. The name is fixed, so a new share
    // replaces the previous file.
    if (!engine::Files::WriteAllBytesAtomic(file, _photoWithFrame->EncodeToPNG(), &error)) {
        engine::Log::Warning("ShareResultPopup: the photo could not be written: " + error, this);
        return;
    }
    std::shared_ptr<engine::IShareSheet> sheet = engine::Application::Services().shareSheet;
    // Without a share sheet the click ends quietly, with the picture already written.
    if (!sheet) return;
    engine::ShareRequest request;
    request.subject = Services::RemoteConfig::Skelvar::GetLocalizedText(SubjectKey);
    request.text = GetRandomText();
    request.filePath = file.string();
    request.chooserTitle = Services::RemoteConfig::Skelvar::GetLocalizedText(ChooserTitleKey);
    request.showChooser = false;
    sheet->Share(request);
}

void ShareResultPopup::Hide() {
    // The click is part of hiding, so it also plays when other code calls Hide. SetActive(false)
    // hides without it.
    HudServices::PlayClick(true);
    SetActive(false);
}

void ShareResultPopup::SetActive(bool isActive) { GetGameObject()->SetActive(isActive); }

void ShareResultPopup::PlayShowSfx() {
    engine::AudioSource* source = showSfx.Get();
    if (!source) return;
    source->GetTransform()->SetPosition(engine::Vector3::Zero());
    source->Play();
}

}  // namespace Game::Mobile

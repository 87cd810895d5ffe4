#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "mobile/ui/BgTextureData.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class RawImage;
class Texture;
class Texture2D;
class Transform;
}  // namespace engine

namespace Game::Mobile {

class BackgroundAdsLockPanel;
class PhotoImageFrame;
class ShareResultPopup;
class SharePhotoBackgrounds;

/// One background choice of the share popup.
class PreviewBgButton final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> applyBgButton;
    engine::Ref<engine::RawImage> buttonImage;
    engine::Ref<engine::GameObject> appliedView;

    /// Binds the button to its popup: a click applies its background. Its applied view is turned off.
    void Init(ShareResultPopup& parent);
    void ApplyBg();
    void SetApplied(bool isApplied);
    const BgTextureData& BgTexture() const { return _bgTexture; }
    void SetBgTexture(const BgTextureData& data);
    engine::Transform* Transform() const { return GetTransform(); }

    ENGINE_FIELDS(PreviewBgButton, applyBgButton, buttonImage, appliedView)

private:
    engine::Ref<ShareResultPopup> _parent;
    BgTextureData _bgTexture;
};

/// The cover over the background choices: its button asks for a rewarded advertisement that lifts it until the
/// popup is shown again.
class BackgroundAdsLockPanel final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> unlockButton;

    void Unlock();
    void SetActive(bool isActive);

    void OnStarted() override;

    ENGINE_FIELDS(BackgroundAdsLockPanel, unlockButton)
};

/// The share popup of the result screen: the photo over a background the player may pick, shared with a random
/// localised text through the operating system's share sheet.
class ShareResultPopup final : public engine::MonoBehaviour {
public:
    static constexpr const char* SubjectKey = "share.photo.subject";
    static constexpr const char* ChooserTitleKey = "share.photo.chooser.title";
    static constexpr const char* TextKey = "share.photo.text.{0}";
    /// File the framed photo is written to for the share sheet, in the data folder.
    static constexpr const char* SharedPhotoFile = "SharedPhoto.png";

    engine::Ref<engine::RawImage> photoImage;
    engine::Ref<engine::RawImage> bgImage;
    engine::Ref<engine::Button> shareButton, closeButton;
    int localizedTextsAmount = 5;
    engine::Ref<PhotoImageFrame> frame;
    engine::Ref<engine::AudioSource> showSfx;
    float showSfxDelay = 0.0f;
    std::shared_ptr<SharePhotoBackgrounds> backgroundsConfig;
    engine::Ref<BackgroundAdsLockPanel> backgroundAdsLockPanel;

    void Show(std::shared_ptr<engine::Texture> photo);
    void Hide();
    void SetActive(bool isActive);
    void OnShareClick();
    /// Applies the button's background and marks it (none: only the marks are cleared).
    void SetAppliedBgPanel(PreviewBgButton* button);
    /// Gives each choice button the next background of the pool, refilling the pool when it runs low.
    void RandomizeButtonTextures();
    /// The configured backgrounds not in exclude, in configuration order, shuffled.
    std::vector<BgTextureData> GetShuffledBgTextures(const std::vector<BgTextureData>& exclude) const;
    std::string GetRandomText() const;
    void DestroyPhotoWithFrame() { _photoWithFrame.reset(); }
    void PlayShowSfx();
    void DebugSavePhoto() {}

    const BgTextureData& BgTexture() const { return _bgTextureData; }
    void SetBgTexture(const BgTextureData& data);
    const std::shared_ptr<engine::Texture2D>& PhotoWithFrame() const { return _photoWithFrame; }
    const std::vector<engine::Ref<PreviewBgButton>>& PreviewButtons() const { return _previewBgButtons; }

    void OnStarted() override { Init(); }
    void OnDestroyed() override { DestroyPhotoWithFrame(); }

    ENGINE_FIELDS(ShareResultPopup, photoImage, bgImage, shareButton, closeButton, localizedTextsAmount, frame, showSfx,
                  showSfxDelay, backgroundsConfig, backgroundAdsLockPanel)

private:
    void Init();

    BgTextureData _bgTextureData;
    std::shared_ptr<engine::Texture> _photoForSharing;
    std::shared_ptr<engine::Texture2D> _photoWithFrame;
    std::vector<engine::Ref<PreviewBgButton>> _previewBgButtons;
    bool _initialized = false;
    std::vector<BgTextureData> _bgTexturesShuffled;
};

}  // namespace Game::Mobile

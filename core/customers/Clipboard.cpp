/*
 * Picks which picture frame of the brief shows and turns a grab into the start of a session. Both
 * SetResultTextures overloads fill one frame and then go through ShowPictureFrame, which hides the
 * others. A grab reaches TryToStartGame only while the subscribed flag is set; a successful start
 * clears the flag, so further grabs do nothing until SubscribeToEvents runs again.
 */
#include "core/customers/Clipboard.h"

#include "core/analytics/GameplayEventSenders.h"
#include "core/customers/PictureFrames.h"
#include "core/customers/PositionLerper.h"
#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"

namespace Game {

void Clipboard::Init() {
    SubscribeToEvents();
    SetVisible(false);
}

void Clipboard::SetVisible(bool visible) { GetGameObject()->SetActive(visible); }

std::array<BaseImagePictureFrame*, 3> Clipboard::AllPictureFrames() const {
    return {singleImagePictureFrame.Get(), tattooImagePictureFrame.Get(), multipleImagesPictureFrame.Get()};
}

void Clipboard::ShowPictureFrame(BaseImagePictureFrame* frame) {
    // Null entries are skipped before the comparison, so passing a null frame hides all the
    // frames.
    for (auto* f : AllPictureFrames())
        if (f) f->SetVisible(f == frame);
}

void Clipboard::SetResultTextures(std::vector<std::shared_ptr<engine::Texture>> targetTextures) {
    if (!multipleImagesPictureFrame) return;
    multipleImagesPictureFrame->Setup(std::move(targetTextures));
    ShowPictureFrame(multipleImagesPictureFrame.Get());
}

void Clipboard::SetResultTextures(std::vector<std::shared_ptr<engine::Texture>> targetTextures,
                                  std::shared_ptr<engine::Sprite> tattooSprite, engine::Color) {
    if (!tattooImagePictureFrame) return;
    tattooImagePictureFrame->Setup(std::move(targetTextures), std::move(tattooSprite));
    ShowPictureFrame(tattooImagePictureFrame.Get());
}

void Clipboard::OnGrab() {
    if (_subscribed) TryToStartGame();
}

void Clipboard::TryToStartGame() {
    if (!GameManager::CanStartGame()) return;
    // Unsubscribed before the flight and the session start, so a grab raised during either is
    // ignored.
    UnsubscribeFromEvents();
    // The lerper is optional: without one the session still starts and the brief stays where it
    // is.
    if (auto* lerper = GetPositionLerper()) {
        lerper->Unparent();
        lerper->DoLerp();
    }
    GameManager::Instance()->StartGameSession(0.5f);
    Lumbrix::Analytics::TakeClientPictureAnalytics::TrackEvent();
}

void Clipboard::Destroy() { engine::Object::Destroy(GetGameObject()); }

PositionLerper* Clipboard::GetPositionLerper() {
    if (!_positionLerper) _positionLerper = GetGameObject()->GetComponent<PositionLerper>();
    return _positionLerper.Get();
}

}  // namespace Game

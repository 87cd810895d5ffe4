#pragma once

#include <memory>

#include "core/scoring/TattooStencilPreset.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Game {

class TattooStencilSticker;
class StencilsSelector;

/// The stencil printer: prints the chosen design as a sticker that slides out of the slot in printTime seconds
/// and becomes grabbable at the end; each print clears the sticker still lying in it. The slot's width is the
/// print size, set by the knob.
class StencilPrinter : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> stencilPrefab;  ///< a template with a TattooStencilSticker on its root
    engine::Ref<engine::Transform> stencilContainer;
    engine::Ref<engine::Transform> printStencilAnchor;
    engine::Ref<engine::Transform> printHoleHolder;
    engine::Ref<engine::Transform> printHoleLeftPoint, printHoleRightPoint;
    engine::Ref<engine::AudioSource> printAudioSource;
    float stencilSizeMultiplier = 1.5f;
    float minPrintSize = 0.2f, maxPrintSize = 1.0f;
    float defaultPrintSize = 0.75f;
    float printTime = 1.0f;
    /// The selector whose chosen designs are printed (the wiring of its selection event to Print), if any.
    engine::Ref<StencilsSelector> stencilsSelector;

    bool IsPrinting() const { return _printAction.IsAlive(); }
    float PrintSize() const { return _printSize; }
    /// Clamped to [minPrintSize, maxPrintSize]; the slot takes it as its x scale.
    void SetPrintSize(float size);
    /// The slot's measured width, metres.
    float PrintSizeInMeters() const;
    /// Prints one sticker of the design; ignored while printing (nothing is queued).
    void Print(const std::shared_ptr<TattooStencilPreset>& stencilPreset);
    void SetVisible(bool isVisible) { GetGameObject()->SetActive(isVisible); }

    ENGINE_FIELDS(StencilPrinter, stencilPrefab, stencilContainer, printStencilAnchor, printHoleHolder,
                  printHoleLeftPoint, printHoleRightPoint, printAudioSource, stencilSizeMultiplier, minPrintSize,
                  maxPrintSize, defaultPrintSize, printTime, stencilsSelector)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void ClearPrinter();

    engine::Tween _printAction;
    float _printSize = 1.0f;
    engine::Ref<StencilsSelector> _listened;
    engine::SubscriptionId _selected = 0;
};

}  // namespace Game

#pragma once

#include <memory>
#include <vector>

#include "core/content/CharacterResult.h"
#include "core/scoring/Hair.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/events/Event.h"

namespace engine {
class Paintable;
}

namespace Game {

class ResultEvaluator;

/// The head hair of the customer being worked on. Binds the painting library's height and colour textures,
/// turns every finished (non-preview) stroke into evaluation requests for its result evaluators, and reports the
/// match the progress bar and the star scoring read. Owns its evaluators.
class SculptableHair : public Hair {
public:
    engine::Ref<engine::PaintableTexture> heightTexture;  ///< painted hair length (red)
    engine::Ref<engine::PaintableTexture> colorTexture;   ///< painted hair colour

    SculptableHair();
    ~SculptableHair() override;

    /// The height paint texture.
    engine::PaintableTexture* HeightTexture() const;
    void SetHeightTexture(engine::PaintableTexture* texture);
    /// The colour paint texture.
    engine::PaintableTexture* ColorTexture() const;
    void SetColorTexture(engine::PaintableTexture* texture);
    /// The paintable of the height texture (null without one).
    engine::Paintable* Paintable() const;

    /// The paintable's other renderers.
    std::vector<engine::Renderer*> SameMaterialRenderers() const override;
    /// Binds the same-material renderers to the paintable, listens for activation of both textures, then the
    /// base Init.
    void Init() override;
    /// The base setter, then the height paint layer is reset to texture (white tint).
    void UpdateHeightTexture(std::shared_ptr<engine::Texture> texture) override;
    /// The base setter, then the colour paint layer is reset to texture (white tint).
    void UpdateColorTexture(std::shared_ptr<engine::Texture> texture) override;

    /// Creates the evaluators of the effective target's height and colour and of the bald height that can be
    /// evaluated (each requests a first evaluation), then IsLoaded.
    void AssignDesiredResult(const CharacterResult& resultItem);
    /// Height stroke: requests the height and bald evaluations, HeightModified, OnHeightChanged. Previews are ignored.
    void OnHeightTextureModified(bool preview);
    /// Colour stroke: requests the colour evaluation, ColorModified, OnColorChanged. Previews are ignored.
    void OnColorTextureModified(bool preview);

    /// The evaluators were assigned.
    bool IsLoaded() const { return _isLoaded; }
    /// A non-preview height stroke happened since creation.
    bool HeightModified() const { return _heightModified; }
    /// A non-preview colour stroke happened since creation.
    bool ColorModified() const { return _colorModified; }
    /// Score of the height evaluator (0 before loading or without one).
    float HeightTextureMatchTargetPercentage() const;
    /// Score of the colour evaluator (0 before loading or without one).
    float ColorTextureMatchTargetPercentage() const;
    /// Score of the bald evaluator (0 before loading or without one).
    float BaldTextureMatchTargetPercentage() const;
    /// Mean of height and colour scores, or the one that exists; 0 before loading or with neither.
    float MatchTargetPercentage() const;
    /// Loaded with a height evaluator.
    bool IsEvaluatingHeight() const;
    /// Loaded with a colour evaluator.
    bool IsEvaluatingColor() const;
    /// The height or colour evaluator is running (the bald one is not asked).
    bool AnyEvalInProcess() const;
    /// Nothing to do before a session ends; kept for the session's call.
    void PrepareToSessionEnd() {}
    /// Flushes pending paint of the colour, then the height texture.
    void ForceExecutePaintCommands();

    /// The evaluators (null when absent).
    ResultEvaluator* HeightEvaluator() const { return _heightEvaluator.get(); }
    ResultEvaluator* ColorEvaluator() const { return _colorEvaluator.get(); }
    ResultEvaluator* BaldEvaluator() const { return _baldEvaluator.get(); }

    /// Raised after each height stroke.
    engine::Event<> OnHeightChanged;
    /// Raised after each colour stroke.
    engine::Event<> OnColorChanged;
    /// Raised after each evaluation request made for a stroke.
    engine::Event<> OnEvaluationTriggered;
    /// Raised after every finished evaluation of any of the evaluators.
    engine::Event<> OnEvaluationFinished;

    ENGINE_FIELDS_WITH_BASE(SculptableHair, Hair, heightTexture, colorTexture)

protected:
    void OnDestroyed() override;

private:
    void ListenForActivation(engine::PaintableTexture* texture, bool height);
    void Request(ResultEvaluator* evaluator);
    void ResetPaint(engine::PaintableTexture* paint, const std::shared_ptr<engine::Texture>& texture);
    std::unique_ptr<ResultEvaluator> MakeEvaluator(const CharacterResult& result, engine::PaintableTexture* texture,
                                                   const ResultTexture& target, const char* name);

    std::unique_ptr<ResultEvaluator> _heightEvaluator, _colorEvaluator, _baldEvaluator;
    std::vector<engine::ScopedSubscription> _subscriptions;
    bool _isLoaded = false;
    bool _heightModified = false;
    bool _colorModified = false;
};

}  // namespace Game

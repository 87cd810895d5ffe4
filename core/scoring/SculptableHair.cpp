/*
 * Turns strokes on two paint textures into match scores. Init hooks the strokes up once the
 * paintable is active, and AssignDesiredResult builds an evaluator for each target that can be
 * compared. From then on a finished stroke requests a new evaluation, the evaluator compares over
 * the following frames, and the percentage getters return the last completed score without
 * waiting. Strokes before activation are not heard, and strokes before assignment set the modified
 * flags but request nothing.
 */
#include "core/scoring/SculptableHair.h"

#include "core/content/CharacterResult.h"
#include "core/scoring/ResultEvaluator.h"
#include "engine/core/GameObject.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableModel.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Game {

// Defined here because the header only forward-declares ResultEvaluator, and destroying the
// unique_ptr members needs the complete type.
SculptableHair::SculptableHair() = default;
SculptableHair::~SculptableHair() = default;

engine::PaintableTexture* SculptableHair::HeightTexture() const { return heightTexture.Get(); }
void SculptableHair::SetHeightTexture(engine::PaintableTexture* texture) { heightTexture = texture; }
engine::PaintableTexture* SculptableHair::ColorTexture() const { return colorTexture.Get(); }
void SculptableHair::SetColorTexture(engine::PaintableTexture* texture) { colorTexture = texture; }

// Looked up through the height texture on each call. A hair with just a colour texture therefore
// has no paintable here, and Init binds no other renderers for it.
engine::Paintable* SculptableHair::Paintable() const {
    const engine::PaintableTexture* t = heightTexture.Get();
    return t ? t->GetGameObject()->GetComponent<engine::Paintable>() : nullptr;
}

std::vector<engine::Renderer*> SculptableHair::SameMaterialRenderers() const {
    const engine::Paintable* p = Paintable();
    return p ? p->OtherRenderers() : std::vector<engine::Renderer*>{};
}

void SculptableHair::Init() {
    if (engine::Paintable* p = Paintable()) {
        for (engine::Renderer* r : SameMaterialRenderers()) {
            if (!r) continue;
            auto* model = r->GetGameObject()->GetComponent<engine::PaintableModel>();
            // An existing model is reused, so a renderer that already carries one does not get a
            // second.
            if (!model) model = r->GetGameObject()->AddComponent<engine::PaintableModel>();
            model->SetPaintable(p);
        }
    }
    ListenForActivation(heightTexture.Get(), true);
    ListenForActivation(colorTexture.Get(), false);
    Hair::Init();
}

void SculptableHair::ListenForActivation(engine::PaintableTexture* texture, bool height) {
    if (!texture) return;
    auto* paintable = texture->GetGameObject()->GetComponent<engine::Paintable>();
    // Activation may come after the hair or the texture is gone, so both are held as Refs and
    // tested when it fires. The stroke handler inside uses a plain pointer to the hair instead;
    // that relies on OnDestroyed clearing _subscriptions.
    auto listen = [self = engine::Ref<SculptableHair>(this), height,
                   texture = engine::Ref<engine::PaintableTexture>(texture)] {
        if (!self || !texture) return;
        SculptableHair* hair = self.Get();
        hair->_subscriptions.push_back(texture->OnModified.SubscribeScoped([hair, height](bool preview) {
            height ? hair->OnHeightTextureModified(preview) : hair->OnColorTextureModified(preview);
        }));
    };
    // Strokes count only once the paintable is active; one activated before Init is listened to at once.
    if (!paintable || paintable->IsActivated()) {
        listen();
        return;
    }
    // The id is known only after Subscribe returns, so the handler reads it through this shared
    // holder. It unsubscribes on the first activation, which keeps a later one from adding a
    // second stroke listener.
    auto once = std::make_shared<engine::SubscriptionId>(0);
    *once = paintable->OnActivated.Subscribe([paintable = engine::Ref<engine::Paintable>(paintable), once, listen] {
        if (paintable) paintable->OnActivated.Unsubscribe(*once);
        listen();
    });
}

void SculptableHair::UpdateHeightTexture(std::shared_ptr<engine::Texture> texture) {
    Hair::UpdateHeightTexture(texture);
    ResetPaint(heightTexture.Get(), texture);
}

void SculptableHair::UpdateColorTexture(std::shared_ptr<engine::Texture> texture) {
    Hair::UpdateColorTexture(texture);
    ResetPaint(colorTexture.Get(), texture);
}

// Runs after the base setter so that the slot update below has the last word. With no current
// layer yet, the slot is left as the base setter made it.
void SculptableHair::ResetPaint(engine::PaintableTexture* paint, const std::shared_ptr<engine::Texture>& texture) {
    if (!paint) return;
    paint->Clear(texture, engine::Color(1, 1, 1, 1));
    // Once painting is active the slot keeps showing the paint layer, which now holds the loaded texture.
    if (paint->Current()) UpdateTexture(paint->SlotName(), paint->Current());
}

std::unique_ptr<ResultEvaluator> SculptableHair::MakeEvaluator(const CharacterResult& result,
                                                               engine::PaintableTexture* texture,
                                                               const ResultTexture& target, const char* name) {
    // The finish event is forwarded before the first request is made, so listeners on the hair
    // can't miss a result. That request gives the evaluator a score without any stroke.
    auto evaluator = std::make_unique<ResultEvaluator>(*this, result, texture, target, name);
    evaluator->OnEvaluationFinished().Subscribe([this] { OnEvaluationFinished.Invoke(); });
    evaluator->EvaluateRequest(false);
    return evaluator;
}

void SculptableHair::AssignDesiredResult(const CharacterResult& resultItem) {
    const ResultItem& target = resultItem.TargetResult();
    if (target.height.CanEvaluate())
        _heightEvaluator = MakeEvaluator(resultItem, heightTexture.Get(), target.height, "Height");
    // The bald target is compared with the same height paint as the height target, so one height
    // stroke feeds both evaluators.
    if (resultItem.baldResult.height.CanEvaluate())
        _baldEvaluator = MakeEvaluator(resultItem, heightTexture.Get(), resultItem.baldResult.height, "Height");
    if (target.color.CanEvaluate())
        _colorEvaluator = MakeEvaluator(resultItem, colorTexture.Get(), target.color, "Color");
    // Set even when no target could be evaluated; the percentages then stay 0.
    _isLoaded = true;
}

// The trigger event counts requests, not runs: a height stroke with both height and bald
// evaluators raises it twice, and a request made during a run may be merged into a later one.
void SculptableHair::Request(ResultEvaluator* evaluator) {
    if (!evaluator) return;
    evaluator->EvaluateRequest(false);
    OnEvaluationTriggered.Invoke();
}

void SculptableHair::OnHeightTextureModified(bool preview) {
    if (preview) return;
    Request(_heightEvaluator.get());
    Request(_baldEvaluator.get());
    // Set before OnHeightChanged, so its handlers already see the flag; OnEvaluationTriggered
    // handlers for the very first stroke still see false.
    _heightModified = true;
    OnHeightChanged.Invoke();
}

void SculptableHair::OnColorTextureModified(bool preview) {
    if (preview) return;
    Request(_colorEvaluator.get());
    _colorModified = true;
    OnColorChanged.Invoke();
}

float SculptableHair::HeightTextureMatchTargetPercentage() const {
    return _isLoaded && _heightEvaluator ? _heightEvaluator->Score() : 0.0f;
}

float SculptableHair::ColorTextureMatchTargetPercentage() const {
    return _isLoaded && _colorEvaluator ? _colorEvaluator->Score() : 0.0f;
}

float SculptableHair::BaldTextureMatchTargetPercentage() const {
    return _isLoaded && _baldEvaluator ? _baldEvaluator->Score() : 0.0f;
}

float SculptableHair::MatchTargetPercentage() const {
    if (!_isLoaded) return 0.0f;
    // An evaluator that has not finished a comparison counts as 0, so 0.8 for height with a
    // pending colour gives 0.4. The bald score is left out.
    if (_heightEvaluator && _colorEvaluator) return (_heightEvaluator->Score() + _colorEvaluator->Score()) * 0.5f;
    if (_heightEvaluator) return _heightEvaluator->Score();
    if (_colorEvaluator) return _colorEvaluator->Score();
    return 0.0f;
}

bool SculptableHair::IsEvaluatingHeight() const { return _isLoaded && _heightEvaluator; }

bool SculptableHair::IsEvaluatingColor() const { return _isLoaded && _colorEvaluator; }

// Stays true through the pause after a comparison, so a score can be ready while this still
// reports a run.
bool SculptableHair::AnyEvalInProcess() const {
    return (_heightEvaluator && _heightEvaluator->EvalInProcess()) ||
           (_colorEvaluator && _colorEvaluator->EvalInProcess());
}

void SculptableHair::ForceExecutePaintCommands() {
    if (colorTexture) colorTexture->Flush();
    if (heightTexture) heightTexture->Flush();
}

void SculptableHair::OnDestroyed() {
    Hair::OnDestroyed();
    // Drops the stroke handlers, which hold a plain pointer to this hair, before the evaluators
    // they would call are disposed.
    _subscriptions.clear();
    // No read-back has to be waited for: a sample copies the read-back's own bytes only when it is done, and
    // jobs still running keep their own hold on the pixels, so freeing the evaluators here is safe at once.
    if (_heightEvaluator) _heightEvaluator->Dispose();
    if (_colorEvaluator) _colorEvaluator->Dispose();
    if (_baldEvaluator) _baldEvaluator->Dispose();
}

}  // namespace Game

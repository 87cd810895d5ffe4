/*
 * Builds tweens that read a component's alpha or colour through one closure and write it through
 * another. Both closures check a Ref on each call, so a step that finds no target reads a default
 * and writes nothing. Each tween is also linked to its target, and a null target gives an empty
 * Tween.
 */
#include "engine/ui/UiTween.h"

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Tween UiTween::Fade(CanvasGroup* group, float to, float duration) {
    if (!group) return {};
    Ref<CanvasGroup> ref(group);
    Tween t = Tween::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                        [ref](float a) {
                            if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                        },
                        to, duration);
    t.SetLink(group);
    return t;
}

Tween UiTween::Fade(Graphic* graphic, float to, float duration) {
    if (!graphic) return {};
    Ref<Graphic> ref(graphic);
    Tween t = Tween::To([ref] { return ref ? ref->GetColor().a : 0.0f; },
                        [ref](float a) {
                            if (Graphic* g = ref.Get()) {
                                // Reads the colour anew on each step and replaces only alpha, so a
                                // change of red, green or blue during the fade is kept.
                                Color c = g->GetColor();
                                c.a = a;
                                g->SetColor(c);
                            }
                        },
                        to, duration);
    t.SetLink(graphic);
    return t;
}

Tween UiTween::ColorTo(Graphic* graphic, Color to, float duration) {
    if (!graphic) return {};
    Ref<Graphic> ref(graphic);
    // Blends alpha too, so a Fade on the same graphic would write the same channel.
    Tween t = Tween::To([ref] { return ref ? ref->GetColor() : Color::Clear(); },
                        [ref](Color c) {
                            if (Graphic* g = ref.Get()) g->SetColor(c);
                        },
                        to, duration);
    t.SetLink(graphic);
    return t;
}

}  // namespace engine

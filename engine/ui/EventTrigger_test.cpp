/*
 * Checks event forwarding through EventTrigger, raycasts against world objects, and UI tweens. The
 * first two add listeners at run time and then move and press a simulated pointer, so the whole
 * path from device to listener is covered. The tween test runs frames instead and looks at the end
 * values and at what happens when the target goes away.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "testing/UiTestFixture.h"
#include "engine/ui/UiTween.h"

namespace engine {
namespace {

TEST_F(UiTest, EventTriggerForwardsEnterDownUpClickExitAtRunTime) {
    Canvas* canvas = MakeCanvas(0);
    Image* image = Element(canvas->GetTransform(), "img", {400, 300}, {100, 100});
    auto* trigger = image->GetGameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    for (auto [type, name] : {std::pair{EventTriggerType::PointerEnter, "enter"},
                              {EventTriggerType::PointerDown, "down"},
                              {EventTriggerType::PointerUp, "up"},
                              {EventTriggerType::PointerClick, "click"},
                              {EventTriggerType::PointerExit, "exit"}}) {
        // A copy of its own for the listener, which outlives this loop.
        std::string n = name;
        trigger->AddListener(type, [&seen, n](BaseEventData* data) {
            // The pointer arrives as the base type; the cast proves that the full pointer data
            // came along.
            ASSERT_NE(dynamic_cast<PointerEventData*>(data), nullptr);
            seen.push_back(n);
        });
    }
    // Moving on before pressing puts the enter ahead of the down in the list.
    MoveTo({400, 300});
    Press({400, 300});
    Release();
    // The image covers 350 to 450 by 250 to 350, so this leaves it and brings the exit.
    MoveTo({10, 10});
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(UiTest, PhysicsRaycasterHitsWorldObjectsBehindOverlayUi) {
    // No canvas exists yet, so the screen size is fixed here for the camera's projection to work
    // with.
    Canvas::SetScreenSizeOverride(Vector2(800, 600));
    GameObject* camGo = GameObject::Create("cam");
    Camera* cam = camGo->AddComponent<Camera>();
    camGo->AddComponent<PhysicsRaycaster>();
    camGo->GetTransform()->SetPosition({0, 0, -10});
    GameObject* box = GameObject::Create("box");
    box->AddComponent<BoxCollider>();
    auto* trigger = box->AddComponent<EventTrigger>();
    int downs = 0;
    trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData*) { ++downs; });
    // The box was left at the origin, so the projected origin is the pixel to press.
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    Frame();  // physics picks the collider up
    Press({centre.x, centre.y});
    Release();
    EXPECT_EQ(downs, 1);

    Canvas* canvas = MakeCanvas(0);
    // Covers the pressed spot by 25 pixels each way, so the second press must end at the UI and
    // leave the count at 1.
    Element(canvas->GetTransform(), "cover", {centre.x, centre.y}, {50, 50});
    Press({centre.x, centre.y});
    Release();
    EXPECT_EQ(downs, 1) << "overlay UI is in front of the world";
}

TEST_F(UiTest, AlphaAndColourTweensEndOnTheTarget) {
    Canvas* canvas = MakeCanvas(0);
    Image* image = Element(canvas->GetTransform(), "img", {400, 300}, {100, 100});
    auto* group = image->GetGameObject()->AddComponent<CanvasGroup>();
    UiTween::Fade(group, 0.0f, 0.5f);
    UiTween::ColorTo(image, Color(1, 0, 0, 1), 0.5f);
    // 40 frames have to outlast the half second tweens, which takes frames of at least 0.5 / 40 =
    // 0.0125 seconds.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->GetColor().g, 0.0f);
    // Given a full second, so that it is still under way when its image is destroyed.
    Tween fade = UiTween::Fade(image, 0.0f, 1.0f);
    Object::Destroy(image->GetGameObject());
    Frame();
    Frame();
    EXPECT_FALSE(fade.IsAlive()) << "a tween dies with its target";
}

}  // namespace
}  // namespace engine

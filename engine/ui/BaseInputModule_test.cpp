/*
 * Drives UI clicks through a substitute input module that points a ray at a world-space canvas.
 * The test sets the module's ray and its press or release flag, Frame() lets the event system run
 * Process, and Process passes the flags on to the inherited press and hover handling. The
 * standalone module has to be disabled first, because the event system runs the first enabled
 * module on its object.
 */
#include "engine/ui/BaseInputModule.h"

#include "testing/UiTestFixture.h"

namespace engine {
namespace {

// A hand-held ray pointer, as a headset module would feed it.
class RayModule : public BaseInputModule {
public:
    Ray ray;
    bool press = false, release = false;
    void Process() override {
        bool created = false;
        PointerEventData& data = GetPointerData(100, created);
        data.worldRay = ray;
        RaycastPointer(data);
        ProcessPress(data, press, release);
        HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
        // Cleared after use, so a flag set by the test counts for one Process call.
        press = release = false;
    }
};

TEST_F(UiTest, ReplacedModuleClicksAWorldCanvasWithARay) {
    GameObject* esObject = EventSystem::Current()->GetGameObject();
    esObject->GetComponent<StandaloneInputModule>()->SetEnabled(false);
    RayModule* module = esObject->AddComponent<RayModule>();
    EXPECT_EQ(EventSystem::Current()->CurrentInputModule(), module);

    Canvas* canvas = MakeCanvas(0);
    canvas->SetRenderMode(RenderMode::WorldSpace);
    RectTransform* root = canvas->GetComponent<RectTransform>();
    root->SetSizeDelta({200, 100});
    canvas->GetTransform()->SetPosition({0, 1, 2});
    canvas->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 m by 1 m
    // The centre lies 50 units right of the canvas middle; at scale 0.01 that is world x 0.5,
    // where the first ray points.
    Button* button = Element<Button>(canvas->GetTransform(), "b", {150, 50}, {50, 50});
    button->GetGameObject()->AddComponent<Image>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });

    module->ray = Ray({0.5f, 1.0f, 0.0f}, {0, 0, 1});
    module->press = true;
    Frame();
    module->release = true;
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverGameObject(100));
    // One metre to the left the ray still crosses the canvas but misses the button.
    module->ray = Ray({-0.5f, 1.0f, 0.0f}, {0, 0, 1});
    Frame();
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject(100));
    module->ray = Ray({0.5f, 1.0f, 3.0f}, {0, 0, 1});  // behind the canvas
    module->press = true;
    Frame();
    module->release = true;
    Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine

/*
 * Builds small scenes by hand, takes a snapshot with UiTree::Take and checks what it lists, in
 * which order, and what Find lets a script tap. Elements are placed by centre and size from the
 * bottom-left, while snapshots count from the top-left, so expected y values are turned over. A
 * snapshot is a copy of one moment: after a scene change the tests take a new one. Contributors
 * run inside Take, which is how panels and scene objects come in beside the elements found on
 * canvases.
 */
#include "engine/ui/UiTree.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "testing/UiTestFixture.h"

namespace engine {
namespace {

class UiTreeTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterUiComponents();
    }
    // Makes a button from an image, with its text as a child object, so that the snapshot has
    // something to fold in. The label's centre is given within its parent: half the size puts it
    // in the middle, at 100,30 for a button of 200 x 60.
    Button* MakeButton(Transform* parent, const char* name, Vector2 centre, Vector2 size, const char* label) {
        Image* image = Element(parent, name, centre, size);
        Button* button = image->GetGameObject()->AddComponent<Button>();
        button->SetTargetGraphic(image);
        Text* text = Element<Text>(image->GetTransform(), "Label", {size.x / 2, size.y / 2}, size);
        text->SetText(label);
        return button;
    }
    // First element of that name, null for none. The pointer leads into the snapshot's own list,
    // so it holds only as long as the snapshot does; on a temporary snapshot, use it within the
    // same expression.
    static const UiTreeElement* Named(const UiTreeSnapshot& tree, std::string_view name) {
        for (const UiTreeElement& e : tree.elements)
            if (e.name == name) return &e;
        return nullptr;
    }
};

TEST_F(UiTreeTest, ListsDrawnElementsWithControlsFoldedAndTheirScreenRectanglesFromTheTopLeft) {
    Canvas* canvas = MakeCanvas(0);
    Element(canvas->GetTransform(), "Backdrop", {400, 300}, {800, 600});
    Button* ok = MakeButton(canvas->GetTransform(), "OkButton", {400, 100}, {200, 60}, "OK");
    Image* hidden = Element(canvas->GetTransform(), "Transparent", {100, 100}, {10, 10});
    hidden->SetColor(Color(1, 1, 1, 0));  // drawn with no alpha: not seen
    GameObject* off = Element(canvas->GetTransform(), "Off", {100, 100}, {10, 10})->GetGameObject();
    off->SetActive(false);
    // Ten pixels wide around x = -500, so its right edge at -495 is still left of the screen and
    // nothing of it can be seen.
    Element(canvas->GetTransform(), "OffScreen", {-500, 100}, {10, 10});

    const UiTreeSnapshot tree = UiTree::Take();
    // Five elements were placed on the canvas, but the transparent, inactive and off-screen ones
    // drop out, and the label counts as part of its button.
    ASSERT_EQ(tree.elements.size(), 2u);
    EXPECT_EQ(tree.elements[0].name, "Backdrop");
    EXPECT_EQ(tree.elements[0].type, "Image");
    EXPECT_FALSE(tree.elements[0].control);
    const UiTreeElement& button = tree.elements[1];
    EXPECT_EQ(button.name, "OkButton");
    EXPECT_EQ(button.path, "Canvas/OkButton");
    EXPECT_EQ(button.type, "Button");
    EXPECT_EQ(button.text, "OK");
    EXPECT_TRUE(button.control);
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(button.covered);
    // Centre 400,100 from the bottom-left of a 600-pixel screen: top edge 600 - 130.
    EXPECT_FLOAT_EQ(button.rect.x, 300.0f);
    EXPECT_FLOAT_EQ(button.rect.y, 470.0f);
    EXPECT_FLOAT_EQ(button.rect.width, 200.0f);
    EXPECT_FLOAT_EQ(button.rect.height, 60.0f);
    EXPECT_GT(button.order, tree.elements[0].order);
    // Asserted first, since the next line reads through the optional. The centre is the
    // rectangle's top plus half its height: 470 + 30 = 500.
    ASSERT_TRUE(tree.Find("OkButton"));
    EXPECT_FLOAT_EQ(tree.Find("OkButton")->y, 500.0f);
    EXPECT_TRUE(tree.Find("Canvas/OkButton"));  // by the end of its path
    // The text matches the end of the path "Canvas/OkButton" but begins in the middle of an object
    // name; only whole names count.
    EXPECT_FALSE(tree.Find("nvas/OkButton"));
    EXPECT_FALSE(tree.Find("Label"));  // folded into its button

    // Switched off, or behind a group that blocks raycasts: shown but not tappable, so a script cannot find it.
    ok->SetInteractable(false);
    EXPECT_FALSE(Named(UiTree::Take(), "OkButton")->interactable);
    EXPECT_FALSE(UiTree::Take().Find("OkButton"));
    // Switched on again so that the next check sees the effect of the group alone.
    ok->SetInteractable(true);
    CanvasGroup* group = ok->GetGameObject()->AddComponent<CanvasGroup>();
    // Raycasts now pass through the button, so it takes no taps although its own interactable flag
    // is on.
    group->SetBlocksRaycasts(false);
    EXPECT_FALSE(Named(UiTree::Take(), "OkButton")->interactable);
}

TEST_F(UiTreeTest, AControlUnderAnotherCanvasOrGraphicIsCovered) {
    Canvas* low = MakeCanvas(0);
    MakeButton(low->GetTransform(), "Under", {400, 300}, {100, 40}, "Under");
    Canvas* high = MakeCanvas(3);
    // The sheet spans 250 to 550 across and 150 to 450 up, so it holds the button's centre at
    // 400,300, the one point that decides whether the button is covered.
    Element(high->GetTransform(), "Sheet", {400, 300}, {300, 300});
    const UiTreeSnapshot tree = UiTree::Take();
    const UiTreeElement* under = Named(tree, "Under");
    ASSERT_NE(under, nullptr);
    // The two flags are independent: interactable tells whether the control would take a tap,
    // covered whether something else gets it first. Find needs the first without the second.
    EXPECT_TRUE(under->interactable);
    EXPECT_TRUE(under->covered);
    EXPECT_EQ(under->coveredBy, "Canvas/Sheet");
    EXPECT_FALSE(tree.Find("Under"));
    EXPECT_LT(under->order, Named(tree, "Sheet")->order);  // canvases drawn by sorting order
}

TEST_F(UiTreeTest, ContributorsAddPanelsAndObjectsAndTheTopModalPanelIsNamed) {
    Canvas* canvas = MakeCanvas(0);
    Image* hud = Element(canvas->GetTransform(), "Hud", {400, 300}, {800, 600});
    // Spans 650 to 750 across and 530 to 570 up, clear of the popup, which ends at 600 across and
    // 450 up.
    MakeButton(hud->GetTransform(), "Finish", {700, 550}, {100, 40}, "FINISH");
    Image* popup = Element(canvas->GetTransform(), "Popup", {400, 300}, {400, 300});
    MakeButton(popup->GetTransform(), "Close", {200, 50}, {100, 40}, "Close");
    Image* closed = Element(canvas->GetTransform(), "ClosedPopup", {400, 300}, {400, 300});
    closed->GetGameObject()->SetActive(false);

    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>();
    cameraObject->SetTag("MainCamera");
    GameObject* box = GameObject::Create("Box");
    // The camera stays at the origin looking along +z, so z = 5 is in front of it and z = -5
    // behind.
    box->GetTransform()->SetPosition({0, 0, 5});
    box->AddComponent<BoxCollider>();
    GameObject* behind = GameObject::Create("Behind");
    behind->GetTransform()->SetPosition({0, 0, -5});

    // Runs again in each Take while registered, so the later snapshot gets its panels and objects
    // from the state of the scene at that time. It uses the test's locals by reference, which ties
    // its use to this scope.
    const std::uint64_t id = UiTree::AddContributor([&](UiTreeSnapshot& tree) {
        tree.AddPanel(*hud->GetGameObject(), "Hud", false);
        tree.AddPanel(*popup->GetGameObject(), "Popup", true);
        tree.AddPanel(*closed->GetGameObject(), "Popup", true);
        tree.AddObject(*box, "prop", box->GetTransform()->Position());
        tree.AddObject(*behind, "prop", behind->GetTransform()->Position());
    });
    UiTreeSnapshot tree = UiTree::Take();
    // Three panels were offered, but AddPanel passes over the inactive one.
    ASSERT_EQ(tree.panels.size(), 2u);
    EXPECT_EQ(tree.panels[0].name, "Hud");
    EXPECT_FALSE(tree.panels[0].modal);
    EXPECT_TRUE(tree.panels[0].covered);  // the popup sits over its centre
    EXPECT_EQ(tree.panels[1].name, "Popup");
    // The Close button lies on the popup, yet a panel's own content does not count as covering it.
    EXPECT_FALSE(tree.panels[1].covered);
    // Only modal panels can be the top one; the Hud was registered as not modal.
    EXPECT_EQ(tree.topPanel, "Popup");
    EXPECT_EQ(Named(tree, "Finish")->panel, "Hud");
    EXPECT_EQ(Named(tree, "Close")->panel, "Popup");
    // The box is in front of the camera, but the UI takes taps there; the object behind the camera is not shown.
    ASSERT_EQ(tree.objects.size(), 2u);
    EXPECT_TRUE(tree.objects[0].onScreen);
    EXPECT_FALSE(tree.objects[0].hit);
    EXPECT_FALSE(tree.objects[1].onScreen);
    popup->GetGameObject()->SetActive(false);
    hud->GetGameObject()->SetActive(false);
    tree = UiTree::Take();
    // With both panels off no element lies over the box any more, and the tap goes through to its
    // collider. AddPanel skips the inactive panels, so no top panel remains either.
    EXPECT_TRUE(tree.objects[0].hit);
    EXPECT_TRUE(tree.Find("Box"));
    EXPECT_TRUE(tree.Find("prop"));  // by kind when no name matches
    EXPECT_EQ(tree.topPanel, "");

    // The JSON form carries the same, rectangles as [x, y, width, height].
    tree.frame = 12;
    // The parser throws on malformed text, so this line also proves that the output is valid JSON.
    const auto json = nlohmann::json::parse(tree.ToJson());
    EXPECT_EQ(json["frame"], 12);
    EXPECT_EQ(json["screen"]["height"], 600);
    EXPECT_EQ(json["objects"][0]["kind"], "prop");
    EXPECT_EQ(json["objects"][0]["hit"], true);

    UiTree::RemoveContributor(id);
    // Both objects are still in the scene; without a contributor to name them, a snapshot lists
    // none.
    EXPECT_TRUE(UiTree::Take().objects.empty());
}

TEST_F(UiTreeTest, WorldCanvasesShowThroughTheMainCameraUnderTheScreenAndNotFromBehindIt) {
    // The camera's picture is the screen the UI sees.
    Graphics::SetScreenSize(800, 600);
    // The size is shared by the whole process. A destructor puts it back, so that a failed ASSERT,
    // which returns early, cannot leave 800 x 600 to the tests that follow.
    struct Restore {
        ~Restore() { Graphics::SetScreenSize(1280, 720); }
    } restore;
    GameObject* cameraObject = GameObject::Create("Eye");
    cameraObject->AddComponent<Camera>();
    cameraObject->SetTag("MainCamera");
    auto world = [&](const char* name, Vector3 at) {
        // Sorting order 5 is above the overlay's 0 on purpose: the last check shows that a screen
        // canvas draws later whatever the sorting orders say.
        Canvas* canvas = MakeCanvas(5);
        canvas->GetGameObject()->SetName(name);
        canvas->SetRenderMode(RenderMode::WorldSpace);
        RectTransform* rect = EnsureRectTransform(*canvas->GetGameObject());
        rect->SetSizeDelta({2, 1});  // metres
        canvas->GetTransform()->SetPosition(at);
        // Placed in the canvas's own units: 1,0.5 is the middle of a 2 x 1 canvas, so the label
        // fills it.
        Text* label = Element<Text>(canvas->GetTransform(), "Label", {1, 0.5f}, {2, 1});
        label->SetText(name);
        return canvas;
    };
    world("Ahead", {0, 0, 5});
    world("Behind", {0, 0, -5});
    Element(MakeCanvas(0)->GetTransform(), "Overlay", {100, 100}, {50, 50});

    const UiTreeSnapshot tree = UiTree::Take();
    const UiTreeElement* ahead = nullptr;
    for (const UiTreeElement& e : tree.elements) {
        // Told apart by path, as both labels have the same object name and differ only in their
        // canvas.
        EXPECT_NE(e.path, "Behind/Label") << "behind the eye";
        if (e.path == "Ahead/Label") ahead = &e;
    }
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->text, "Ahead");
    EXPECT_NEAR(ahead->rect.x + ahead->rect.width / 2, 400.0f, 1.0f) << "straight ahead: the screen's middle";
    EXPECT_NEAR(ahead->rect.y + ahead->rect.height / 2, 300.0f, 1.0f);
    // Two pixels of slack for rounding: a height of 70 asks for a width above 138.
    EXPECT_GT(ahead->rect.width, 2.0f * ahead->rect.height - 2.0f) << "its 2 x 1 shape, seen face on";
    EXPECT_LT(ahead->order, Named(tree, "Overlay")->order) << "the screen's canvases draw over the world's";
}

}  // namespace
}  // namespace engine

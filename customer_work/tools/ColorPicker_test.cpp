/*
 * Checks swatches end to end against settings kept in a temporary folder. Two swatches are built,
 * one for the saved hand material and one for another, and pointer events are invoked on them
 * directly. The test then follows the marker and outline, reloads the settings from disk and
 * destroys a swatch to check that its subscriptions ended.
 */
#include "customer_work/tools/ColorPicker.h"

#include <gtest/gtest.h>

#include "core/io/Loaders.h"
#include "engine/core/GameObject.h"
#include "engine/io/DataFolder.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"
#include "vr_framework/ui/PointerEvents.h"

namespace Game {
namespace {

/// Hand-colour swatches with an outline image and a selected marker, driven through their pointer events.
class ColorPickerTest : public engine::test::EngineFixture {
protected:
    // The data folder is redirected before the settings are reset, keeping the test's saves out of
    // the real folder.
    ColorPickerTest() {
        engine::DataFolder::SetPath(_dir.Path());
        IO::Loaders::ResetInMemoryForTests();
    }
    ~ColorPickerTest() override {
        IO::Loaders::ResetInMemoryForTests();
        // The path is restored while _dir still exists, as members are destroyed after this body.
        engine::DataFolder::ResetPath();
    }
    // Builds the children in the order OnStarted expects, outline first and marker second. The id
    // is assigned after AddComponent, so callers step once before checking the marker.
    ColorPicker* Swatch(int id) {
        auto* o = engine::GameObject::Create("Swatch" + std::to_string(id));
        engine::GameObject::Create("Outline", o->GetTransform())->AddComponent<engine::Image>();
        engine::GameObject::Create("Selected", o->GetTransform());
        o->AddComponent<Voq::PointerEvents>();
        auto* picker = o->AddComponent<ColorPicker>();
        picker->handMaterialID = id;
        return picker;
    }
    static engine::Image* Outline(ColorPicker* p) {
        return p->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Image>();
    }
    static Voq::PointerEvents* Events(ColorPicker* p) { return p->GetComponent<Voq::PointerEvents>(); }

    engine::test::TempDir _dir{"color-picker-test"};
};

TEST_F(ColorPickerTest, AClickSavesTheSwatchesHandMaterialAndMovesTheMarkerHoverOutlines) {
    const int saved = IO::Loaders::settings->HandMaterialID();
    // Picks an id sure to differ from the saved one: saved 0 gives 1, and anything else gives 0.
    const int other = saved == 0 ? 1 : 0;
    ColorPicker* current = Swatch(saved);
    ColorPicker* next = Swatch(other);
    Step(1);
    EXPECT_TRUE(current->MarkerShown());
    EXPECT_FALSE(next->MarkerShown());
    EXPECT_FALSE(Outline(next)->Enabled()) << "the outline starts hidden";

    engine::PointerEventData data;
    Events(next)->OnPointerEnterEvent.Invoke(&data);
    EXPECT_TRUE(Outline(next)->Enabled());
    Events(next)->OnPointerClickEvent.Invoke(&data);
    EXPECT_EQ(IO::Loaders::settings->HandMaterialID(), other);
    EXPECT_TRUE(next->MarkerShown()) << "every swatch follows the saved settings";
    EXPECT_FALSE(current->MarkerShown());
    Events(next)->OnPointerExitEvent.Invoke(&data);
    EXPECT_FALSE(Outline(next)->Enabled());

    // Dropping the in-memory settings first makes Load prove that the click reached the disk, not
    // just the live object.
    IO::Loaders::ResetInMemoryForTests();
    IO::Loaders::Load();
    EXPECT_EQ(IO::Loaders::settings->HandMaterialID(), other) << "the choice was saved";

    engine::Object::DestroyImmediate(next->GetGameObject());
    IO::Loaders::SaveSettings();  // a destroyed swatch no longer listens (the sanitizers see a late call)
    EXPECT_FALSE(current->MarkerShown());
}

}  // namespace
}  // namespace Game

/*
 * Checks the physics registrations from the content side: each test writes small JSON files to a
 * temporary folder, loads them as a scene or prefab and looks at the components that result. Where
 * the loaded values should change behaviour, the test also steps the simulation and checks where
 * bodies end up or which callbacks fired. The fixture registers the types once, then points the
 * resource root at the folder and installs the loader anew for each test.
 */
#include "engine/physics/PhysicsComponents.h"

#include <gmock/gmock.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "testing/PhysicsTestScene.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"

namespace engine {
namespace {

using test::ContactRecorder;
using ::testing::Contains;

// Seconds per step, so 50 steps make one simulated second.
constexpr float kStep = 0.02f;

// The base fixture supplies Step and Logs; this class adds the content folder and the loader
// around each test.
class PhysicsComponentsTest : public engine::test::EngineFixture {
protected:
    // Runs once, before the first test's fixture is built, so the type names are known when a
    // scene is loaded. ContactRecorder is a test component and needs its own registration before
    // JSON can name it.
    static void SetUpTestSuite() {
        RegisterPhysicsComponents();
        ComponentRegistry::Register<ContactRecorder>("ContactRecorder");
    }
    // The root and the build settings, which list the one scene "Main", are in place before the
    // loader is installed.
    PhysicsComponentsTest() {
        Resources::SetRoot(_dir.Path());
        Write("Scenes/BuildSettings.json", R"({"scenes": ["Main"]})");
        ContentLoader::Install();
    }
    // This body runs before _dir is destroyed, so the loader and the root let go of the folder
    // while it still exists.
    ~PhysicsComponentsTest() override {
        ContentLoader::Uninstall();
        Resources::SetRoot(std::filesystem::path());
    }
    // Names are relative to the resource root, which is the same folder.
    void Write(std::string_view name, std::string_view text) { _dir.Write(name, text); }
    // Takes the text of a JSON array and wraps it into the scene "Main", replacing an earlier one.
    // A failed assertion here returns from this helper only, not from the calling test.
    void LoadScene(std::string_view objects) {
        Write("Scenes/Main.json", std::string(R"({"name": "Main", "objects": )") + std::string(objects) + "}");
        ASSERT_TRUE(SceneManager::LoadScene("Main"));
    }

    // Created before the constructor body runs, which needs its path.
    engine::test::TempDir _dir{"salon-physreg"};
};

// The drag of -1 is out of range on purpose, and the collision mode is given as a number while the
// constraints use a name, so both enum forms are covered.
TEST_F(PhysicsComponentsTest, CrateFromContentFallsOntoFloorThroughItsSetters) {
    LoadScene(R"([
      {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"size": {"x": 10, "y": 1, "z": 10}}}]},
      {"name": "Crate", "transform": {"position": {"y": 5}},
       "components": [
         {"type": "BoxCollider", "fields": {"size": {"x": 2, "y": 2, "z": 2}, "material": {"bounciness": 0}}},
         {"type": "Rigidbody", "fields": {"mass": 3, "drag": -1, "useGravity": true,
                                          "constraints": "FreezeRotation", "collisionDetectionMode": 1}}]}
    ])");
    auto* crate = GameObject::Find("Crate")->GetComponent<Rigidbody>();
    ASSERT_NE(crate, nullptr);
    EXPECT_FLOAT_EQ(crate->Mass(), 3.0f);
    EXPECT_FLOAT_EQ(crate->Drag(), 0.0f) << "the setter's clamp applies to loaded values";
    EXPECT_EQ(crate->Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(crate->GetCollisionDetectionMode(), CollisionDetectionMode::Continuous);

    // 150 steps are 3 s, enough to drop 3.5 m and settle.
    Step(150, kStep);
    // Floor top at 0.5 plus half the loaded 2 m box: the shape was built from the authored size.
    EXPECT_NEAR(crate->GetTransform()->Position().y, 1.5f, 0.05f);
    // Near-zero speed shows that the crate rests there and is not just passing that height.
    EXPECT_NEAR(crate->Velocity().y, 0.0f, 0.05f);
}

// The zone reaches up to y = 1.5 and the ball's underside starts at 4 - 0.25 = 3.75, which leaves
// a gap of 2.25 m.
TEST_F(PhysicsComponentsTest, TriggerSphereFromContentFiresEnter) {
    LoadScene(R"([
      {"name": "Zone", "components": [
         {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 1.5}}, {"type": "ContactRecorder"}]},
      {"name": "Ball", "transform": {"position": {"y": 4}},
       "components": [{"type": "SphereCollider", "fields": {"radius": 0.25}}, {"type": "Rigidbody"}]}
    ])");
    auto* zone = GameObject::Find("Zone");
    EXPECT_TRUE(zone->GetComponent<SphereCollider>()->IsTrigger());
    EXPECT_FLOAT_EQ(zone->GetComponent<SphereCollider>()->Radius(), 1.5f);
    auto* calls = zone->GetComponent<ContactRecorder>();
    // Only 0.1 s, too short to cross the gap; the next 1.2 s are for the entry.
    Step(5, kStep);
    EXPECT_TRUE(calls->calls.empty()) << "the ball starts outside the zone";
    Step(60, kStep);
    EXPECT_THAT(calls->calls, Contains("TriggerEnter:Ball"));
}

// The leaf names its parent's body, so a copy made by plain pointer assignment would stay tied to
// the template.
TEST_F(PhysicsComponentsTest, JointTemplateKeepsConnectedBodyInCopies) {
    Write("Prefabs/Door.json", R"({"name": "Door",
      "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}],
      "children": [{"name": "Leaf", "components": [
        {"type": "Rigidbody", "fields": {"mass": 4}},
        {"type": "HingeJoint", "fields": {"connectedBody": "Door", "axis": {"x": 0, "y": 1, "z": 0},
                                          "useLimits": true, "limits": {"min": -45, "max": 45}}}]}]})");
    GameObject* source = Resources::Load<GameObject>("Prefabs/Door").get();
    ASSERT_NE(source, nullptr);
    auto* sourceHinge = source->GetTransform()->Find("Leaf")->GetGameObject()->GetComponent<HingeJoint>();
    ASSERT_NE(sourceHinge, nullptr);
    // The template's own link is checked first, so a later mismatch points to the copying.
    EXPECT_EQ(sourceHinge->ConnectedBody(), source->GetComponent<Rigidbody>());

    GameObject* copy = Object::Instantiate(source);
    ASSERT_NE(copy, nullptr);
    auto* leaf = copy->GetTransform()->Find("Leaf")->GetGameObject();
    auto* hinge = leaf->GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->ConnectedBody(), copy->GetComponent<Rigidbody>()) << "the copy links to its own frame";
    EXPECT_TRUE(hinge->UseLimits());
    EXPECT_FLOAT_EQ(hinge->Limits().max, 45.0f);
    EXPECT_EQ(hinge->Axis(), Vector3(0, 1, 0));
    // The file gives no breakForce, so this is the default, passed on by the copy.
    EXPECT_TRUE(std::isinf(hinge->BreakForce())) << "an unbreakable joint stays unbreakable in copies";
    EXPECT_FLOAT_EQ(leaf->GetComponent<Rigidbody>()->Mass(), 4.0f);
    EXPECT_TRUE(copy->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(Logs().Contains(LogType::Warning, "HingeJoint")) << "copying warns about nothing";
}

// The second entry uses layer 40, outside 0..31; it must be reported without spoiling the valid
// pair. The file is written after the loader is installed, so the test relies on the settings
// being read later than that.
TEST_F(PhysicsComponentsTest, TheContentsLayerMatrixKeepsIgnoredLayersApart) {
    Write("PhysicsSettings.json", R"({"ignoredLayerCollisions": [{"a": 2, "b": 11}, {"a": 40, "b": 1}]})");
    LoadScene(R"([{"name": "Floor", "layer": 11, "components": [
                     {"type": "BoxCollider", "fields": {"size": {"x": 10, "y": 1, "z": 10}}}]},
                  {"name": "Ball", "layer": 2, "transform": {"position": {"x": 0, "y": 2, "z": 0}},
                   "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}])");
    // Asked in the opposite order to the file, because the pair has no direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 2));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(2, 0));
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "ignoredLayerCollisions entry"));
    // On a solid floor the ball would stay above y = 0.5.
    Step(60, kStep);
    EXPECT_LT(GameObject::Find("Ball")->GetTransform()->Position().y, 0.0f) << "the ball falls through the floor";
}

// Three different mistakes: a misspelt key, text where a number belongs, and an enumerator that
// does not exist (the real one is FreezeAll). Loading still succeeds and the components are still
// created.
TEST_F(PhysicsComponentsTest, UnknownOrMistypedFieldsWarnAndKeepDefaults) {
    LoadScene(R"([{"name": "Crate", "components": [
      {"type": "BoxCollider", "fields": {"sise": {"x": 3}}},
      {"type": "Rigidbody", "fields": {"mass": "heavy", "constraints": "FreezeEverything"}}]}])");
    auto* crate = GameObject::Find("Crate");
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->Size(), Vector3::One());
    EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody>()->Mass(), 1.0f);
    EXPECT_EQ(crate->GetComponent<Rigidbody>()->Constraints(), RigidbodyConstraints::None);
    // Each warning must name the culprit: the key, the field's path or the rejected value.
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "unknown key \"sise\""));
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "/mass"));
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "FreezeEverything"));
}

}  // namespace
}  // namespace engine

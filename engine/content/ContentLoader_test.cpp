/*
 * Checks the content loader from the outside: each test writes small JSON files into a temporary
 * content folder, loads them through the scene manager, the resource loader or the loader itself,
 * and then inspects the resulting objects, references and captured log. Spinner, Marker and
 * Character stand in for game types, and their registered fields and methods are what the JSON
 * names. The fixture must set the content root and write the build list before the loader is
 * installed, because installing reads that list. Warnings and errors are part of the expected
 * behaviour, so many tests count log entries or look for message text as well as looking at the
 * objects.
 */
#include "engine/content/ContentLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/events/SerializedEvent.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "testing/TempDir.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The values are fixed because the registry test expects them as numbers. Content names the
// enumerators ("Wobble"), while writing fields back gives the number (0 for Idle).
enum class Mode { Idle = 0, Spin = 1, Wobble = 2 };
ENGINE_ENUM_NAMES(Mode, Idle, Spin, Wobble)

class Spinner : public engine::MonoBehaviour {
public:
    // The constructor body runs after the member initializer, so a new Spinner has speed 2.5 and
    // not 0. Tests rely on this to tell a field that content left alone (2.5) from one that
    // content set.
    Spinner() { speed = 2.5f; }  // defaults live in the constructor, content overrides them

    float speed = 0.0f;
    Mode mode = Mode::Idle;
    Ref<GameObject> target;
    Ref<Spinner> partner;
    Ref<engine::Transform> pivot;
    // Holds references to scene objects and to templates side by side; the entries keep the order
    // and the count of the JSON array, even where an entry cannot be read.
    std::vector<Ref<GameObject>> waypoints;
    engine::SerializedEvent<int> onSpun;
    // The order here is the order in which the registry lists and writes the fields, and a test
    // compares it exactly. spins and pushed are left out, so content cannot set them and they
    // record what the called methods did.
    ENGINE_FIELDS(Spinner, speed, mode, target, partner, pivot, waypoints, onSpun)

    void Spin() { ++spins; }
    void AddSpins(int count) { spins += count; }
    // Two overloads share one name so that a call has to pick by argument type. This one stores
    // (amount, 0), which makes it visible in pushed which overload ran.
    void Push(float amount) { pushed = {amount, 0}; }
    void Push(engine::Vector2 stick) { pushed = stick; }
    // Throws so that a test can see what a registry call does with an exception from the method:
    // it returns false and logs the text.
    void Fail() { throw std::runtime_error("spin failed"); }
    int spins = 0;
    engine::Vector2 pushed;
};

// A second component type with a single text field. Its default "none" shows when an instance got
// no label from content.
class Marker : public engine::MonoBehaviour {
public:
    std::string label = "none";
    ENGINE_FIELDS(Marker, label)
};

// A data asset has no object tree of its own, so a path in a reference has nothing to be looked up
// in. prefab is given a template and resolves; stray is given a path and stays null with a
// warning.
struct Character : engine::DataAsset {
    std::string id;
    Ref<GameObject> prefab;
    Ref<GameObject> stray;
    ENGINE_FIELDS(Character, id, prefab, stray)
};

// Members are built in the order _dir, _log, _engine and destroyed in reverse, so the folder and
// the log sink outlive the engine. The test framework makes a new fixture for each test, so log
// counts and the template cache start fresh every time.
class ContentLoaderTest : public testing::Test {
protected:
    // Runs once for the whole suite, not once per test: registrations are made through static
    // calls and stay valid for the engines of the later tests.
    static void SetUpTestSuite() {
        // Push is registered twice under one name. The casts are needed because the address of an
        // overloaded method is ambiguous without a target type; both entries stay available and
        // the call chooses by argument.
        engine::ComponentRegistry::Register<Spinner>("Spinner")
                .Method("Spin", &Spinner::Spin)
                .Method("AddSpins", &Spinner::AddSpins)
                .Method("Push", static_cast<void (Spinner::*)(float)>(&Spinner::Push))
                .Method("Push", static_cast<void (Spinner::*)(engine::Vector2)>(&Spinner::Push))
                .Method("Fail", &Spinner::Fail);
        engine::ComponentRegistry::Register<Marker>("Marker");
        engine::ComponentRegistry::RegisterEnum<Mode>("Mode");
    }
    // Runs after the fixture's members are built, so the engine exists by the time Install is
    // called. The root comes first, then the build list, then Install, which would warn and use an
    // empty list if the file were not there yet.
    void SetUp() override {
        engine::Resources::SetRoot(_dir.Path());
        Write("Scenes/BuildSettings.json", R"({"scenes":["Main","Other"]})");
        engine::ContentLoader::Install();
    }
    // Runs while the engine is still alive, since the members are destroyed later. The root is
    // static state, so it is reset here to keep the next test from seeing this test's folder.
    void TearDown() override {
        engine::ContentLoader::Uninstall();
        engine::Resources::SetRoot(std::filesystem::path());
    }
    // Names are relative to the content root and carry the extension, unlike resource names:
    // "Prefabs/Bullet.json" here is loaded as "Prefabs/Bullet".
    void Write(std::string_view name, std::string_view text) { _dir.Write(name, text); }

    engine::test::TempDir _dir{"salon-content"};
    engine::CapturingLogSink _log;
    engine::Engine _engine{std::make_unique<engine::ManualClock>()};
};

// Player comes before World in the list but refers to World/Door, so the references can only be
// resolved once all objects of the file exist. The four listeners cover the event's own argument,
// a constant argument, a method without parameters, and a disabled entry.
constexpr const char* kMainScene = R"({
  "name": "Main",
  "objects": [
    {"name": "Player", "layer": 10, "tag": "Player",
     "transform": {"position": {"x": 1, "y": 2, "z": 3}, "eulerAngles": {"y": 90}, "scale": {"x": 2, "y": 2, "z": 2}},
     "components": [
       {"type": "Spinner", "fields": {
          "speed": 7, "mode": "Wobble",
          "target": "World/Door",
          "partner": {"path": "World/Door", "component": "Spinner"},
          "pivot": "Player/Hand",
          "waypoints": ["World", {"asset": "Prefabs/Bullet"}],
          "onSpun": [{"target": {"path": "World/Door", "component": "Spinner"}, "method": "AddSpins"},
                     {"target": "World/Door", "method": "AddSpins", "argument": 100},
                     {"target": "World/Door", "method": "Spin"},
                     {"target": "World/Door", "method": "SetActive", "argument": true, "enabled": false}]}}
     ],
     "children": [{"name": "Hand", "active": false}]},
    {"name": "World", "children": [
      {"name": "Door", "components": [{"type": "Spinner", "enabled": false}, {"type": "Marker", "fields": {"label": "door"}}]}
    ]}
  ]
})";

// The index counts components of the named type from 0, in file order. Pair has two Spinners, so
// index 1 is the second, no index means the first, and index 2 is past the end.
TEST_F(ContentLoaderTest, AReferenceCanNameTheNthComponentOfAType) {
    Write("Scenes/Main.json", R"({"name": "Main", "objects": [
      {"name": "Pair", "components": [{"type": "Spinner", "fields": {"speed": 1}}, {"type": "Spinner", "fields": {
         "speed": 2, "partner": {"path": "Pair", "component": "Spinner", "index": 1}}}]},
      {"name": "First", "components": [{"type": "Spinner", "fields": {"partner": {"path": "Pair", "component": "Spinner"}}}]},
      {"name": "Past", "components": [{"type": "Spinner", "fields": {
         "partner": {"path": "Pair", "component": "Spinner", "index": 2}}}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    auto spinners = GameObject::Find("Pair")->GetComponents<Spinner>();
    ASSERT_EQ(spinners.size(), 2u);
    // The second Spinner names itself: index 1 resolves to the component that holds the reference,
    // which shows that components on the same object can be told apart.
    EXPECT_EQ(spinners[1]->partner.Get(), spinners[1]);
    EXPECT_EQ(GameObject::Find("First")->GetComponent<Spinner>()->partner.Get(), spinners[0]);
    EXPECT_FALSE(GameObject::Find("Past")->GetComponent<Spinner>()->partner);  // only two: left unset, warned
    // Exactly one warning, from Past; the two valid references must resolve silently.
    EXPECT_EQ(_log.Count(engine::LogType::Warning), 1u);
}

TEST_F(ContentLoaderTest, BuildListComesFromContent) {
    EXPECT_EQ(engine::SceneManager::BuildScenes(), (std::vector<std::string>{"Main", "Other"}));
}

// Loads the large scene above and checks each kind of value once: header keys, pose, plain fields,
// enum by name, references by path, component and asset, and authored listeners.
TEST_F(ContentLoaderTest, SceneLoadsObjectsFieldsAndReferences) {
    Write("Scenes/Main.json", kMainScene);
    Write("Prefabs/Bullet.json", R"({"name": "Bullet", "components": [{"type": "Marker"}]})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));

    GameObject* player = GameObject::Find("Player");
    GameObject* door = GameObject::Find("World/Door");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(player->Layer(), 10);
    EXPECT_EQ(player->Tag(), "Player");
    EXPECT_EQ(player->GetTransform()->LocalPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(player->GetTransform()->LocalScale(), engine::Vector3(2, 2, 2));
    EXPECT_NEAR(player->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);

    auto* spinner = player->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->speed, 7.0f);
    EXPECT_EQ(spinner->mode, Mode::Wobble);
    EXPECT_EQ(spinner->target.Get(), door);
    EXPECT_EQ(spinner->partner.Get(), door->GetComponent<Spinner>());
    // The pivot field holds a Transform, yet the JSON gives just the path "Player/Hand": the
    // field's type selects the component. Hand is inactive, so path lookup must reach inactive
    // objects too.
    ASSERT_NE(spinner->pivot.Get(), nullptr);
    EXPECT_EQ(spinner->pivot->GetGameObject()->Name(), "Hand");
    EXPECT_FALSE(spinner->pivot->GetGameObject()->ActiveSelf());
    ASSERT_EQ(spinner->waypoints.size(), 2u);
    EXPECT_EQ(spinner->waypoints[0].Get(), GameObject::Find("World"));
    // Bullet was already built while the scene's waypoints were read. Loading it again gives the
    // same pointer, because a template is built once per engine.
    GameObject* bullet = engine::ContentLoader::LoadTemplate("Prefabs/Bullet");
    EXPECT_EQ(spinner->waypoints[1].Get(), bullet);
    // The file does not say "active": false; the template is inactive in its hierarchy because of
    // where it is kept, so it does not take part in the running scene.
    EXPECT_FALSE(bullet->ActiveInHierarchy());

    auto* doorSpinner = door->GetComponent<Spinner>();
    EXPECT_FALSE(doorSpinner->Enabled());
    EXPECT_EQ(doorSpinner->speed, 2.5f);  // constructor default
    EXPECT_EQ(door->GetComponent<Marker>()->label, "door");

    // Authored listeners call the registered method with the event's argument or their constant one.
    ASSERT_EQ(spinner->onSpun.PersistentListenerCount(), 4u);
    spinner->onSpun.Invoke(3);
    // The event's 3 and the constant 100 go to AddSpins and Spin adds 1: 3 + 100 + 1 = 104. The
    // disabled SetActive listener counts towards the 4 but is not called. The door's Spinner is
    // itself disabled, which does not stop listeners from calling its methods.
    EXPECT_EQ(doorSpinner->spins, 104);
    EXPECT_EQ(_log.Count(engine::LogType::Warning), 0u);
    EXPECT_EQ(_log.Count(engine::LogType::Error), 0u);
}

TEST_F(ContentLoaderTest, AnEventArgumentContentCannotNameOnlyStopsListenersOfMethodsWithParameters) {
    // A grab relay passes its hand, a type content has no name for: a method without parameters still runs.
    auto* spinner = GameObject::Create("Door")->AddComponent<Spinner>();
    // Any component would do here; what matters is that the event passes a Marker pointer, which
    // has no form that an authored listener's argument can take.
    auto* marker = GameObject::Create("Hand")->AddComponent<Marker>();
    engine::SerializedEvent<Marker*> onTouched;
    // The empty third value means there is no constant argument, so the event's own argument is
    // offered to the method. Spin takes none and ignores it; AddSpins needs one and is skipped
    // with a warning, which leaves spins at 1.
    onTouched.AddPersistentListener({spinner, "Spin", {}, true});
    onTouched.AddPersistentListener({spinner, "AddSpins", {}, true});
    onTouched.Invoke(marker);
    EXPECT_EQ(spinner->spins, 1);
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "cannot be passed by name"));
}

// The same method name is used by both events, so the argument alone decides: a Vector2 reaches
// one overload of Push and a float the other. The values used are exact in binary, so they can be
// compared for equality.
TEST_F(ContentLoaderTest, AnEventCallsTheOverloadItsArgumentFitsAndPassesAStickVector) {
    auto* spinner = GameObject::Create("Cart")->AddComponent<Spinner>();
    engine::SerializedEvent<engine::Vector2> onStick;
    onStick.AddPersistentListener({spinner, "Push", {}, true});
    onStick.Invoke(engine::Vector2(0.25f, -1.0f));
    EXPECT_EQ(spinner->pushed, engine::Vector2(0.25f, -1.0f));
    engine::SerializedEvent<float> onValue;
    onValue.AddPersistentListener({spinner, "Push", {}, true});
    onValue.Invoke(0.5f);
    // The 0 in y proves that the float overload ran: after the first call y was -1, and it would
    // still be -1 if only x had been changed.
    EXPECT_EQ(spinner->pushed, engine::Vector2(0.5f, 0));
    // onStick now has two listeners. The next Invoke still runs Push, while AddSpins takes an int,
    // does not fit a Vector2 and is skipped, so spins stays 0.
    onStick.AddPersistentListener({spinner, "AddSpins", {}, true});
    onStick.Invoke(engine::Vector2(1, 1));
    EXPECT_EQ(spinner->spins, 0);
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "do not fit")) << "no overload takes a vector";
}

// Two copies of one template must share nothing with each other or with the template. The template
// refers to its own child, to itself by path and by asset name, and to another template, so both
// remapped and kept references are covered.
TEST_F(ContentLoaderTest, TemplateInstancesAreIndependentWithInternalReferencesRemapped) {
    Write("Scenes/Main.json", R"({"objects": [{"name": "Anchor"}]})");
    Write("Prefabs/Turret.json", R"({
      "name": "Turret",
      "transform": {"position": {"x": 5}},
      "components": [{"type": "Spinner", "fields": {
          "speed": 4, "target": "Turret/Barrel", "partner": {"path": "Turret/Barrel", "component": "Spinner"},
          "waypoints": ["Turret", {"asset": "Prefabs/Turret"}, {"asset": "Prefabs/Shell"}],
          "onSpun": [{"target": "Turret/Barrel", "method": "AddSpins"}]}}],
      "children": [{"name": "Barrel", "components": [{"type": "Spinner"}]}]
    })");
    Write("Prefabs/Shell.json", R"({"name": "Shell"})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    // The returned shared_ptr does not own the object; the template stays alive through the
    // engine, and dropping this pointer destroys nothing.
    auto prefab = engine::Resources::Load<GameObject>("Prefabs/Turret");
    ASSERT_NE(prefab, nullptr);

    GameObject* anchor = GameObject::Find("Anchor");
    GameObject* first = engine::Object::Instantiate(prefab.get());
    // With a parent, the copy goes under it; the call without one above makes a root of the active
    // scene. In both cases the local position (5, 0, 0) is kept.
    GameObject* second = engine::Object::Instantiate(prefab.get(), anchor->GetTransform());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Name(), "Turret(Clone)");
    EXPECT_EQ(second->GetTransform()->Parent(), anchor->GetTransform());
    EXPECT_EQ(first->GetTransform()->LocalPosition(), engine::Vector3(5, 0, 0));
    // The template is inactive in its hierarchy, but the copy leaves the template scene and is
    // active at once.
    EXPECT_TRUE(first->ActiveInHierarchy());

    auto* a = first->GetComponent<Spinner>();
    auto* b = second->GetComponent<Spinner>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    GameObject* barrelA = first->GetTransform()->Find("Barrel")->GetGameObject();
    GameObject* barrelB = second->GetTransform()->Find("Barrel")->GetGameObject();
    EXPECT_EQ(a->target.Get(), barrelA);
    EXPECT_EQ(b->target.Get(), barrelB);
    EXPECT_EQ(a->partner.Get(), barrelA->GetComponent<Spinner>());
    ASSERT_EQ(a->waypoints.size(), 3u);
    EXPECT_EQ(a->waypoints[0].Get(), first);
    EXPECT_EQ(a->waypoints[1].Get(), first);  // the template's reference to itself is inside the copied tree
    EXPECT_EQ(a->waypoints[2].Get(), engine::ContentLoader::LoadTemplate("Prefabs/Shell"));  // outside: stays

    // Changing one copy must leave both the other copy and the template at 4, the speed from the
    // file.
    a->speed = 99;
    EXPECT_EQ(b->speed, 4.0f);
    EXPECT_EQ(prefab->GetComponent<Spinner>()->speed, 4.0f);

    a->onSpun.Invoke(2);
    // The listener's target was remapped along with the fields: the 2 arrives at the first copy's
    // barrel, and the second copy's barrel stays at 0.
    EXPECT_EQ(barrelA->GetComponent<Spinner>()->spins, 2);
    EXPECT_EQ(barrelB->GetComponent<Spinner>()->spins, 0);
}

// The first copy overrides name, part of the pose and a component; the second overrides nothing
// and shows that the first one's changes did not reach the template.
TEST_F(ContentLoaderTest, SceneObjectsCanBeTemplateCopiesWithOverrides) {
    Write("Prefabs/Turret.json", R"({
      "name": "Turret", "transform": {"position": {"x": 5}, "scale": {"x": 3, "y": 3, "z": 3}},
      "components": [{"type": "Spinner", "fields": {"speed": 4, "target": "Turret/Barrel"}}],
      "children": [{"name": "Barrel", "components": [{"type": "Marker", "fields": {"label": "barrel"}}]}]
    })");
    Write("Scenes/Main.json", R"({"objects": [
      {"template": "Prefabs/Turret", "name": "Left", "transform": {"position": {"y": 1}},
       "components": [{"type": "Spinner", "fields": {"speed": 11}}, {"type": "Marker"}]},
      {"template": "Prefabs/Turret"},
      {"name": "Aim", "components": [{"type": "Spinner", "fields": {"target": "Left/Barrel"}}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    GameObject* left = GameObject::Find("Left");
    ASSERT_NE(left, nullptr);
    // Overrides are merged per coordinate: the template gives x = 5, the scene gives y = 1, and z
    // keeps its default of 0. The scale is absent from the override, so the template's stays.
    EXPECT_EQ(left->GetTransform()->LocalPosition(), engine::Vector3(5, 1, 0));  // the template's x, the scene's y
    EXPECT_EQ(left->GetTransform()->LocalScale(), engine::Vector3(3, 3, 3));
    EXPECT_EQ(left->GetComponents<Spinner>().size(), 1u);  // changed, not added
    EXPECT_EQ(left->GetComponent<Spinner>()->speed, 11.0f);
    // The template's root has no Marker, so this entry adds one instead of changing one. Its label
    // is the default, not the "barrel" of the child's Marker.
    EXPECT_EQ(left->GetComponent<Marker>()->label, "none");
    GameObject* leftBarrel = GameObject::Find("Left/Barrel");
    // The template's file says "Turret/Barrel", and this still resolves to this copy's child
    // although the root is now called Left. Other objects of the scene use the new name,
    // "Left/Barrel", as Aim does.
    EXPECT_EQ(left->GetComponent<Spinner>()->target.Get(), leftBarrel);
    EXPECT_EQ(GameObject::Find("Aim")->GetComponent<Spinner>()->target.Get(), leftBarrel);
    GameObject* plain = GameObject::Find("Turret");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->ActiveInHierarchy());
    EXPECT_EQ(plain->GetComponent<Spinner>()->speed, 4.0f);
    EXPECT_EQ(_log.Count(engine::LogType::Warning), 0u);
}

TEST_F(ContentLoaderTest, DataAssetsReferToTemplates) {
    Write("Prefabs/Customer.json", R"({"name": "Customer"})");
    Write("Characters/Ann.json", R"({"id": "ann", "prefab": {"asset": "Prefabs/Customer"}, "stray": "Some/Path"})");
    auto ann = engine::Resources::Load<Character>("Characters/Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->prefab.Get(), engine::ContentLoader::LoadTemplate("Prefabs/Customer"));
    EXPECT_EQ(ann->stray.Get(), nullptr);
    EXPECT_TRUE(
            _log.Contains(engine::LogType::Warning, "Ann.json at /stray: a data asset can only refer to templates"));
}

// Each problem costs just the value it concerns: the load succeeds, the wrong speed leaves the
// constructor's 2.5, and layer 40 leaves the default layer 0. "Plain" does exist, but has no
// Spinner for partner to point to, which gives a different message from a path that is not found.
TEST_F(ContentLoaderTest, FileProblemsWarnWithFileAndPath) {
    Write("Scenes/Main.json", R"({"objects": [
      {"name": "A", "colour": "red", "layer": 40, "components": [
        {"type": "Spinner", "fields": {"speed": "fast", "sped": 1, "target": "Nowhere/Thing",
                                       "partner": "Plain"}},
        {"type": "Teleporter"}]},
      {"name": "Plain"}]})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    auto* spinner = GameObject::Find("A")->GetComponent<Spinner>();
    EXPECT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(GameObject::Find("A")->Layer(), 0);
    for (const char* text : {
                 "Scenes/Main.json at /objects/0/colour: unknown key \"colour\" ignored",
                 "Scenes/Main.json at /objects/0/layer: layer must be 0..31",
                 "Scenes/Main.json at /objects/0/components/0/fields/speed: expected a number, got a string",
                 "Scenes/Main.json at /objects/0/components/0/fields/sped: unknown key \"sped\"",
                 "Scenes/Main.json at /objects/0/components/0/fields/target: no object at path \"Nowhere/Thing\"",
                 "Scenes/Main.json at /objects/0/components/0/fields/partner: object \"Plain\" has nothing of the "
                 "field's type",
                 "Scenes/Main.json at /objects/0/components/1: unknown component type \"Teleporter\"",
         }) {
        EXPECT_TRUE(_log.Contains(engine::LogType::Warning, text)) << text;
    }
}

// Puts wrong JSON types in nearly every position of the format. The load must still succeed, and
// the valid parts next to the bad ones must survive.
TEST_F(ContentLoaderTest, OddlyShapedContentWarnsAndNeverBreaksTheLoad) {
    Write("Scenes/Main.json", R"({"objects": [1, "x", null,
      {"name": 5, "components": "none", "children": {}},
      {"name": "B", "transform": 3, "active": "yes", "tag": [],
       "components": [1, {"type": 5}, {"fields": {}}, {"type": "Spinner", "fields": [], "extra": 1},
                      {"type": "Spinner", "fields": {"target": 7, "waypoints": [{"path": 1}, {"asset": 2}, "B"],
                                                     "onSpun": [3, {"target": "B", "method": 4, "argument": []}]}}],
       "children": [[], {"template": 9}, {"template": "Prefabs/None"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    GameObject* b = GameObject::Find("B");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->ActiveSelf());
    auto spinners = b->GetComponents<Spinner>();
    // Two entries name a registered type. The first has an array as its fields and an extra key,
    // and still becomes a component; the others are skipped.
    ASSERT_EQ(spinners.size(), 2u);
    // Unreadable references keep their place in the list, so "B" is still at index 2. A listener
    // entry that is not an object is different: of the two in onSpun, one remains.
    ASSERT_EQ(spinners[1]->waypoints.size(), 3u);
    EXPECT_EQ(spinners[1]->waypoints[2].Get(), b);
    EXPECT_EQ(spinners[1]->onSpun.PersistentListenerCount(), 1u);
    // A lower bound, so that a further warning for the same content does not break the test.
    EXPECT_GE(_log.Count(engine::LogType::Warning), 15u);
}

TEST_F(ContentLoaderTest, MissingOrBrokenContentGivesClearErrors) {
    engine::SceneManager::SetBuildScenes({});  // any name is tried, so the loads reach the files
    Write("Scenes/Broken.json", R"({"objects": [)");
    Write("Scenes/NotAScene.json", R"([1, 2])");
    std::string error;
    for (const char* name : {"Missing", "Broken", "NotAScene"}) {
        // The log is emptied before each name so that the count of one error applies to that scene
        // alone. NotAScene is valid JSON, but an array, and is refused like the other two.
        _log.Clear();
        EXPECT_FALSE(engine::SceneManager::LoadScene(name)) << name;
        EXPECT_EQ(_log.Count(engine::LogType::Error), 1u) << name;
    }
    // Called directly, the builder reports through the error text and its return value, so the
    // reason can be checked without going through the log.
    EXPECT_FALSE(engine::ContentLoader::BuildScene(*engine::SceneManager::GetActiveScene(), "Missing", error));
    EXPECT_NE(error.find("scene \"Missing\" not found"), std::string::npos) << error;
    EXPECT_FALSE(engine::ContentLoader::BuildScene(*engine::SceneManager::GetActiveScene(), "Broken", error));
    EXPECT_NE(error.find("malformed JSON"), std::string::npos) << error;

    _log.Clear();
    EXPECT_EQ(engine::Resources::Load<GameObject>("Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "Prefabs/Nothing"));
}

// Covers self-inclusion, a cycle over two files, a chain that is too long, and children nested too
// deeply in one file. In all four the outer template is still returned; just the offending part is
// refused.
TEST_F(ContentLoaderTest, TemplateCyclesAndDeepNestingAreRefusedNamingTheFiles) {
    Write("Prefabs/Self.json", R"({"name": "Self", "children": [{"template": "Prefabs/Self"}]})");
    Write("Prefabs/Ping.json", R"({"name": "Ping", "children": [{"template": "Prefabs/Pong"}]})");
    Write("Prefabs/Pong.json", R"({"name": "Pong", "children": [{"template": "Prefabs/Ping"}]})");
    // A chain of 20 distinct templates, each including the next.
    for (int i = 0; i < 20; ++i)
        Write("Prefabs/Chain" + std::to_string(i) + ".json", R"({"name": "C)" + std::to_string(i) +
                                                                     R"(", "children": [{"template": "Prefabs/Chain)" +
                                                                     std::to_string(i + 1) + R"("}]})");
    Write("Prefabs/Chain20.json", R"({"name": "End"})");
    // Builds one object with 200 levels of children, each holding a single child: every pass opens
    // a child list and object, the second loop closes them with "}]", and the last brace closes
    // the root. 200 is well over the limit of 128.
    std::string deep = R"({"name": "Deep")";
    for (int i = 0; i < 200; ++i) deep += R"(, "children": [{"name": "D")";
    for (int i = 0; i < 200; ++i) deep += "}]";
    deep += "}";
    Write("Prefabs/Deep.json", deep);

    GameObject* self = engine::ContentLoader::LoadTemplate("Prefabs/Self");
    ASSERT_NE(self, nullptr);  // the inner inclusion is refused and built as a plain object
    EXPECT_TRUE(_log.Contains(engine::LogType::Error,
                              "Template \"Prefabs/Self\" includes itself: Prefabs/Self.json -> Prefabs/Self.json"));
    ASSERT_NE(engine::ContentLoader::LoadTemplate("Prefabs/Ping"), nullptr);
    // The message lists the whole route from the loaded file back to its repetition, so Pong
    // appears in the middle even though Ping was the name asked for.
    EXPECT_TRUE(_log.Contains(engine::LogType::Error,
                              "includes itself: Prefabs/Ping.json -> Prefabs/Pong.json -> Prefabs/Ping.json"));
    ASSERT_NE(engine::ContentLoader::LoadTemplate("Prefabs/Chain0"), nullptr);
    // Chain0 to Chain15 make up the 16 allowed levels, so Chain16 is the first one refused. The
    // files beyond it are never reached from here.
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "Template \"Prefabs/Chain16\" is nested deeper than 16"));
    ASSERT_NE(engine::ContentLoader::LoadTemplate("Prefabs/Deep"), nullptr);
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "Prefabs/Deep.json at "));
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "children nested deeper than 128 levels; skipped"));
}

// Uses the registry directly, without any content file: lookup, field order, enum values, writing
// defaults, reading one field, and calling methods with good and bad arguments.
TEST_F(ContentLoaderTest, RegistryKnowsFieldsDefaultsEnumsAndMethods) {
    const engine::ComponentType* type = engine::ComponentRegistry::Find("Spinner");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, engine::ComponentRegistry::Find<Spinner>());
    std::vector<std::string> names;
    for (const auto& field : type->Fields()) names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "mode", "target", "partner", "pivot", "waypoints", "onSpun"}));
    EXPECT_EQ(engine::ComponentRegistry::EnumValues("Mode"),
              (std::vector<std::pair<std::string, long long>>{{"Idle", 0}, {"Spin", 1}, {"Wobble", 2}}));

    GameObject* object = GameObject::Create("Host");
    // AddTo returns a base pointer; the cast is valid because this type entry was registered for
    // Spinner.
    auto* spinner = static_cast<Spinner*>(type->AddTo(*object));
    engine::Json fields;
    engine::JsonWriteContext write;
    type->WriteFields(*spinner, fields, write);
    // The text is compared as a whole, so key order matters and follows the field list. Unset
    // references are written as null and empty lists as [], not left out.
    EXPECT_EQ(fields.dump(),
              R"({"speed":2.5,"mode":0,"target":null,"partner":null,"pivot":null,"waypoints":[],"onSpun":[]})");

    // Tools set one field by name through the same mapping.
    engine::JsonReadContext read;
    type->FindField("mode")->read(*spinner, engine::Json("Spin"), read);
    EXPECT_EQ(spinner->mode, Mode::Spin);
    EXPECT_EQ(type->FindField("nope"), nullptr);

    EXPECT_TRUE(engine::ComponentRegistry::Invoke(*spinner, "Spin"));
    const engine::MethodArgument five[] = {5};
    EXPECT_TRUE(engine::ComponentRegistry::Invoke(*spinner, "AddSpins", five));
    // Spin added 1 and AddSpins added 5. The failing calls below must leave this 6 unchanged.
    EXPECT_EQ(spinner->spins, 6);

    const engine::MethodArgument text[] = {std::string("x")};
    // Three ways to fail, all answered with false: a text where an int is needed, a method name
    // that is not registered, and a method that throws. The exception does not reach the caller;
    // it is logged.
    EXPECT_FALSE(engine::ComponentRegistry::Invoke(*spinner, "AddSpins", text));
    EXPECT_FALSE(engine::ComponentRegistry::Invoke(*spinner, "Jump"));
    EXPECT_FALSE(engine::ComponentRegistry::Invoke(*spinner, "Fail"));
    EXPECT_TRUE(_log.Contains(engine::LogType::Exception, "spin failed"));
    EXPECT_EQ(spinner->spins, 6);
}

}  // namespace

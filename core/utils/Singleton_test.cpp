/*
 * Exercises three ways to reach a single instance: a component that registers itself, a component
 * found or created on demand, and a data asset looked up among the resources. Each keeps its
 * instance in a static member, so state can outlive a test. The tests therefore destroy objects,
 * reset caches and restore flags in a set order.
 */
#include "core/utils/Singleton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/utils/SingletonAsset.h"
#include "core/utils/SingletonRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"

namespace Quendal::Utils {
namespace {

struct Manager : Singleton<Manager> {
    int id = 0;
};

class SingletonTest : public engine::test::EngineFixture {};

TEST_F(SingletonTest, FirstInstanceRegistersAndASecondOneOnlyLogs) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::IsInitialized());
    // The object is active, so OnCreated runs during AddComponent and registers the component
    // before the second one is made.
    Manager* first = engine::GameObject::Create("first")->AddComponent<Manager>();
    Manager* second = engine::GameObject::Create("second")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_TRUE(Manager::IsInitialized());
    EXPECT_TRUE(Logs().Contains(engine::LogType::Error,
                                "Trying to instantiate a second instance of singleton class Quendal::Utils::"));
    EXPECT_FALSE(second->IsDestroyed());

    // The second copy never takes over, even once the first is gone.
    engine::Object::DestroyImmediate(first->GetGameObject());
    // second is still alive but has already had its OnCreated call, the only place where a
    // registration is made.
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::IsInitialized());
    Manager* third = engine::GameObject::Create("third")->AddComponent<Manager>();
    // The slot was empty when third was created, so it registers even though second exists.
    EXPECT_EQ(Manager::Instance(), third);

    // Destroying an unregistered copy leaves the registration alone.
    engine::Object::DestroyImmediate(second->GetGameObject());
    // OnDestroyed clears the slot only if it holds the object being destroyed, and here it holds
    // third.
    EXPECT_EQ(Manager::Instance(), third);
}

TEST_F(SingletonTest, InactiveObjectRegistersWhenFirstActivated) {
    engine::GameObject* go = engine::GameObject::Create();
    go->SetActive(false);
    // OnCreated waits for the first activation, so the component exists for a while without being
    // registered.
    Manager* m = go->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr);
    go->SetActive(true);
    EXPECT_EQ(Manager::Instance(), m);
}

// Lives outside the fixture and keeps its value between tests, so the test that checks it first
// sets it to 0.
int g_runtimeCreated = 0;
struct Runtime : SingletonRuntime<Runtime> {
    void OnCreated() override {
        ++g_runtimeCreated;
        EXPECT_EQ(Instance(), this);  // already registered: no second object
    }
    bool KeepAcrossScenes() const override { return keep; }
    // Static because Instance makes the object and reads the flag in one call; a test can only
    // choose the value beforehand.
    inline static bool keep = false;
};

TEST_F(SingletonTest, RuntimeSingletonIsCreatedOnceOnDemand) {
    g_runtimeCreated = 0;
    Runtime* r = Runtime::Instance();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(g_runtimeCreated, 1);
    EXPECT_EQ(r->GetGameObject()->Name(), "Quendal::Utils::(anonymous namespace)::Runtime");
    EXPECT_EQ(Runtime::Instance(), r);
    EXPECT_EQ(g_runtimeCreated, 1);
    // keep is false here, so the new object stays in the scene that was active when it was made.
    EXPECT_EQ(r->GetGameObject()->GetScene(), engine::SceneManager::GetActiveScene());
    EXPECT_EQ(engine::Object::FindObjectsOfType<Runtime>().size(), 1u);

    // The cached reference now reads as null, and the next Instance call finds no other Runtime in
    // the scenes and creates one.
    engine::Object::DestroyImmediate(r->GetGameObject());
    Runtime::keep = true;
    Runtime* again = Runtime::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->GetGameObject()->GetScene(), engine::SceneManager::DontDestroyOnLoadScene());
    // Restored so that objects created by later tests are not kept across scene loads.
    Runtime::keep = false;
}

TEST_F(SingletonTest, RuntimeSingletonPrefersAnObjectAlreadyInTheScene) {
    // OnCreated calls Instance while nothing is cached, so the scene search finds this very
    // component and caches it.
    engine::GameObject::Create("placed")->AddComponent<Runtime>();
    EXPECT_EQ(Runtime::Instance()->GetGameObject()->Name(), "placed");
}

struct Settings : engine::DataAsset {
    // The same text as the "type" entry in the JSON files written below.
    static constexpr std::string_view TypeName() { return "Settings"; }
    int volume = 3;
    ENGINE_FIELDS(Settings, volume)
};
struct SettingsAsset : SingletonAsset<Settings> {};

TEST_F(SingletonTest, SingletonAssetNeedsExactlyOneAsset) {
    engine::test::TempDir dir("salon-singleton-asset");
    engine::Resources::SetRoot(dir.Path());
    // A cached asset would be returned without any search, hiding the empty folder.
    SettingsAsset::Reset();
    EXPECT_THROW(SettingsAsset::Exists(), std::runtime_error);

    ASSERT_TRUE(engine::Files::WriteAllText(dir / "A.json", R"({"type":"Settings","fields":{"volume":7}})"));
    // The failed search cached nothing, so this call searches again and finds A.json.
    EXPECT_TRUE(SettingsAsset::Exists());
    EXPECT_EQ(SettingsAsset::Instance()->volume, 7);

    // Without this, the asset from A.json would be returned at once and the second file would go
    // unnoticed.
    SettingsAsset::Reset();
    engine::Resources::ClearCache();
    engine::Files::CreateDirectories(dir.Path() / "Sub");
    ASSERT_TRUE(engine::Files::WriteAllText(dir / "Sub/B.json", R"({"type":"Settings","fields":{"volume":1}})"));
    try {
        SettingsAsset::Instance();
        // FAIL records the failure and returns instead of throwing, so the catch below cannot
        // swallow it.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("There are multiple"));
    }
    SettingsAsset::Reset();
    engine::Resources::SetRoot({});
}

}  // namespace
}  // namespace Quendal::Utils

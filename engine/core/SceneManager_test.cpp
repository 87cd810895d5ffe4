/*
 * Checks scene loading through the public SceneManager calls, with a small builder standing in for
 * real content. The builder notes each name it is asked for, and the components it adds append
 * their lifecycle calls to one global list, so a test can compare the exact order of creation,
 * start and destruction. Tests that compare the list clear it just before the step they measure,
 * which drops the entries left by their set-up. Frames advance only through Step(), so whatever
 * happens without it is immediate.
 */
#include "engine/core/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Global because the components are default-made by AddComponent and have no way to reach the
// fixture. It outlives each test, so the fixture's constructor empties it.
std::vector<std::string> g_calls;

// Records "<object name>:<hook>" for each hook. The owner's name is read inside OnDestroyed too,
// so the owner must still be reachable at that point.
struct Noting : MonoBehaviour {
    void OnCreated() override { g_calls.push_back(GetGameObject()->Name() + ":Created"); }
    void OnStarted() override { g_calls.push_back(GetGameObject()->Name() + ":Started"); }
    void OnDestroyed() override { g_calls.push_back(GetGameObject()->Name() + ":Destroyed"); }
};

// Finds its partner at creation: only works when the whole scene exists before any OnCreated.
struct FindsPartner : MonoBehaviour {
    void OnCreated() override { found = GameObject::Find("partner") != nullptr; }
    bool found = false;
};

// Installs a three-name build list and a builder with two outcomes: "Scene_Menu" fails after
// making one object, and other names give a root with a child.
class SceneManagerTest : public test::EngineFixture {
protected:
    SceneManagerTest() {
        g_calls.clear();
        SceneManager::SetBuildScenes({"Scene_Init", "Scene_Main", "Scene_Menu"});
        SceneManager::SetSceneBuilder([this](Scene& scene, const std::string& name, std::string& error) {
            // Noted before the outcome is decided, so an empty list proves that the builder was
            // never reached.
            builds.push_back(name);
            if (name == "Scene_Menu") {
                GameObject::Create("menu_leftover")->AddComponent<Noting>();  // made before the failure
                error = "menu content is missing";
                return false;
            }
            GameObject* root = GameObject::Create(name + "_root");
            root->AddComponent<Noting>();
            root->AddComponent<FindsPartner>();
            // Created after FindsPartner is added, so that component finds it only if OnCreated
            // waits until the builder has finished.
            GameObject::Create("partner", root->GetTransform());
            // Create was given no scene, so this confirms that new objects go to the scene being
            // built rather than the active one.
            EXPECT_EQ(root->GetScene(), &scene);
            return true;
        });
        GetEngine();
    }
    // The builder and list are process-wide and the builder captures this fixture, so leaving it
    // installed would let a later call use a dead object.
    ~SceneManagerTest() override {
        SceneManager::SetSceneBuilder(nullptr);
        SceneManager::SetBuildScenes({});
    }
    std::vector<std::string> builds;
};

TEST_F(SceneManagerTest, SyncLoadReplacesTheSceneButKeepsPersistentObjects) {
    GameObject* old = GameObject::Create("old");
    old->AddComponent<Noting>();
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Noting>();
    Object::DontDestroyOnLoad(kept);
    // A weak handle can still be tested after the load, when the raw pointer may no longer be
    // used.
    Ref<GameObject> oldRef(old);
    Scene* first = SceneManager::GetActiveScene();
    std::vector<std::string> events;
    SceneManager::OnActiveSceneChanged().Subscribe(
            [&](Scene* prev, Scene* next) { events.push_back("changed " + prev->Name() + " -> " + next->Name()); });
    SceneManager::OnSceneLoaded().Subscribe([&](Scene* scene, LoadSceneMode mode) {
        events.push_back("loaded " + scene->Name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    g_calls.clear();

    ASSERT_TRUE(SceneManager::LoadScene("Scene_Main"));
    // The old object goes before the new one's OnCreated runs. No frame has run, hence no Started
    // entry, and the absence of "kept" shows that the persistent object was not touched.
    EXPECT_THAT(g_calls, ElementsAre("old:Destroyed", "Scene_Main_root:Created"));
    EXPECT_THAT(events, ElementsAre("changed Untitled -> Scene_Main", "loaded Scene_Main single"));
    EXPECT_FALSE(oldRef);
    // Reading the old scene is allowed because the engine keeps Scene objects for its whole life,
    // even once unloaded.
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_TRUE(kept->ActiveInHierarchy());
    Scene* active = SceneManager::GetActiveScene();
    EXPECT_EQ(active->Name(), "Scene_Main");
    EXPECT_EQ(active->BuildIndex(), 1);
    EXPECT_TRUE(active->IsLoaded());
    // Only the root counts; "partner" is its child.
    ASSERT_EQ(active->RootCount(), 1);
    EXPECT_TRUE(active->GetRootGameObjects()[0]->GetComponent<FindsPartner>()->found);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), active);

    g_calls.clear();
    // Index 0 maps to "Scene_Init", so this also covers the path from index to name.
    ASSERT_TRUE(SceneManager::LoadScene(0));
    EXPECT_THAT(g_calls, ElementsAre("Scene_Main_root:Destroyed", "Scene_Init_root:Created"));
    EXPECT_TRUE(kept->ActiveInHierarchy());
}

TEST_F(SceneManagerTest, BadLoadsFailClearlyAndLeaveTheSceneAlone) {
    GameObject* stays = GameObject::Create("stays");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(Logs().Contains(LogType::Error, "not in the build list"));
    // The list has three names, so index 7 is refused before any load starts.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_FALSE(stays->IsDestroyed());
    EXPECT_TRUE(builds.empty());

    auto op = SceneManager::LoadSceneAsync("Nowhere");
    ASSERT_NE(op, nullptr);
    // Already done without a Step(), since a name that is not in the list fails at once.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());

    // A scene that fails to build is reported and changes nothing: the current scene stays, active, no event
    // fires, and nothing the failed build made is left; the same through an asynchronous load.
    stays->AddComponent<Noting>();
    Scene* current = SceneManager::GetActiveScene();
    int events = 0;
    SceneManager::OnSceneLoaded().Subscribe([&](Scene*, LoadSceneMode) { ++events; });
    SceneManager::OnActiveSceneChanged().Subscribe([&](Scene*, Scene*) { ++events; });
    SceneManager::OnSceneUnloaded().Subscribe([&](Scene*) { ++events; });
    g_calls.clear();
    EXPECT_FALSE(SceneManager::LoadScene("Scene_Menu"));
    EXPECT_TRUE(Logs().Contains(LogType::Error, "Scene 'Scene_Menu' failed to build: menu content is missing"));
    // This name is in the list, so the failure only shows once a frame has run and the builder has
    // been called.
    auto failed = SceneManager::LoadSceneAsync("Scene_Menu");
    Step();
    EXPECT_TRUE(failed->IsDone());
    EXPECT_TRUE(failed->Failed());
    EXPECT_EQ(failed->GetScene(), nullptr);
    EXPECT_FALSE(stays->IsDestroyed());
    EXPECT_EQ(SceneManager::GetActiveScene(), current);
    EXPECT_EQ(SceneManager::GetSceneByName("Scene_Menu"), nullptr);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(GameObject::Find("menu_leftover"), nullptr);
    // The single entry comes from the Step() above, the first frame for "stays". Nothing is listed
    // for "menu_leftover", so the failed builds ran neither OnCreated nor OnDestroyed on it.
    EXPECT_THAT(g_calls, ElementsAre("stays:Started"));

    SceneManager::SetSceneBuilder(nullptr);
    // "Scene_Main" is a listed name that built well before, so the missing builder is the only
    // cause of failure.
    EXPECT_FALSE(SceneManager::LoadScene("Scene_Main"));
    EXPECT_TRUE(Logs().Contains(LogType::Error, "no scene builder"));
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("Scene_Main");
    op->SetAllowSceneActivation(false);
    int completed = 0;
    op->OnCompleted().Subscribe([&](AsyncOperation& done) {
        ++completed;
        EXPECT_TRUE(done.IsDone());
    });
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    Step(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    // Progress of 0.9 does not mean that content exists: the builder is not called while
    // activation is held back.
    EXPECT_TRUE(builds.empty());

    op->SetAllowSceneActivation(true);
    g_calls.clear();
    Step();  // activation happens at the start of this frame, so the new objects start in it too
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    // Counting the calls catches a completion event that fires twice as well as one that never
    // fires.
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(g_calls, ElementsAre("Scene_Main_root:Created", "Scene_Main_root:Started"));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Scene_Main");
    EXPECT_EQ(op->GetScene(), SceneManager::GetActiveScene());
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveScene) {
    Scene* first = SceneManager::GetActiveScene();
    ASSERT_TRUE(SceneManager::LoadScene("Scene_Main", LoadSceneMode::Additive));
    EXPECT_EQ(SceneManager::GetActiveScene(), first);
    // The starting scene plus "Scene_Main"; the persistent scene is not counted.
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    Scene* main = SceneManager::GetSceneByName("Scene_Main");
    ASSERT_NE(main, nullptr);
    // Activating the new scene first means the scene unloaded next is no longer the active one.
    EXPECT_TRUE(SceneManager::SetActiveScene(main));
    EXPECT_TRUE(SceneManager::UnloadScene(first));
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_FALSE(SceneManager::UnloadScene(main));  // the last one stays
}

TEST_F(SceneManagerTest, TimeSinceLevelLoadRestartsOnLoad) {
    // Ten frames of 0.1 s give 1.0 s. After the load, two more give 0.2 s since the load but 1.2 s
    // overall, so only the per-level time restarts. The comparisons use a tolerance because 0.1
    // has no exact float value.
    Step(10, 0.1f);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 1.0f, 1e-5f);
    ASSERT_TRUE(SceneManager::LoadScene("Scene_Main"));
    Step(2, 0.1f);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.2f, 1e-5f);
    EXPECT_NEAR(Time::Now(), 1.2f, 1e-5f);
}

}  // namespace
}  // namespace engine

/*
 * Checks that the kit copies the Adjust template from its settings container into the scene once,
 * and that a missing container or template costs an error line but does not stop start-up. Each
 * fixture test builds a kit through CreateKit, counts the copies by name and then steps the engine
 * until the kit reports itself initialized. The last test leaves the fixture aside and loads the
 * packaged container itself.
 */
#include "services_kit/base/NavrokSettingsContainer.h"

#include "services_kit/core/Navrok.h"
#include "services_kit/core/testing/KitFixture.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/ConstructionScope.h"
#include "testing/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

class NavrokSettingsContainerTest : public testing::KitFixture {
protected:
    // The configuration address stays on the loopback interface with a port meant to refuse
    // connections, so these tests need no configuration server.
    NavrokSettingsContainerTest() {
        WriteSettings("http://127.0.0.1:" + std::to_string(engine::test::LoopbackHttpServer::RefusedPort()) +
                      "/mobile/configs/");
        engine::ContentLoader::Install();  // Instantiate copies templates through the content loader
        WriteContent("Prefabs/AdjustSdk.json", R"({"name": "Adjust"})");
    }
    ~NavrokSettingsContainerTest() override { engine::ContentLoader::Uninstall(); }

    /// Creates the kit's object with the container set before its creation hook runs, as content does.
    void CreateKit(std::shared_ptr<NavrokSettingsContainer> container) {
        // The scope closes after the whole chain below has run, so the creation hook already finds
        // the container. The hook's log lines are there once CreateKit returns, which
        // ExpectLoggedMiss relies on.
        engine::ConstructionScope scope;
        engine::GameObject::Create("Navrok")->AddComponent<Navrok>()->SetSettingsContainer(std::move(container));
    }
    bool StartUp() {
        return StepUntil([] { return Navrok::Initialized(); }, 10.0);
    }
    // Shared body of the two failure tests: the general error line and the specific reason must
    // both be logged, no copy may exist, and the kit must still reach its initialized state within
    // the 10 seconds StartUp allows.
    void ExpectLoggedMiss(std::shared_ptr<NavrokSettingsContainer> container, const char* reason) {
        CreateKit(std::move(container));
        EXPECT_TRUE(
                log_.Contains(engine::LogType::Error, "[Navrok] Failure while instantiating the Adjust SDK object"));
        EXPECT_TRUE(log_.Contains(engine::LogType::Error, reason));
        EXPECT_EQ(AdjustObjects(), 0);
        EXPECT_TRUE(StartUp());
    }
    static int AdjustObjects() {
        int count = 0;
        // The name with the "(Clone)" suffix tells a copy from its template, which is named plain
        // "Adjust".
        for (auto* object : engine::Object::FindObjectsOfType<engine::Transform>())
            if (object->GetGameObject()->Name() == "Adjust(Clone)") ++count;
        return count;
    }
};

TEST_F(NavrokSettingsContainerTest, StartUpInstantiatesTheAdjustSdkTemplateOnce) {
    WriteContent(
            "Kit.json",
            R"({"type": "NavrokSettingsContainer", "fields": {"adjustSdkTemplate": {"asset": "Prefabs/AdjustSdk"}}})");
    // Loading through Resources resolves the {"asset": ...} reference into a real template; the
    // assertions stop the test here if that step fails, before a kit is involved.
    auto container = engine::Resources::Load<NavrokSettingsContainer>("Kit");
    ASSERT_NE(container, nullptr);
    ASSERT_TRUE(container->adjustSdkTemplate);
    CreateKit(container);
    CreateKit(container);  // a duplicate kit is destroyed before it copies anything
    Step();
    EXPECT_EQ(AdjustObjects(), 1);
    ASSERT_TRUE(StartUp());
    EXPECT_FALSE(log_.Contains(engine::LogType::Error, "Failure while instantiating the Adjust SDK object"));
}

TEST_F(NavrokSettingsContainerTest, MissingContainerIsLoggedAndStartUpGoesOn) {
    ExpectLoggedMiss(nullptr, "the kit has no settings container");
}

TEST_F(NavrokSettingsContainerTest, ContainerWithoutTemplateIsLoggedAndStartUpGoesOn) {
    // A default-made container has a null template reference, so this reaches a different reason
    // text than the null container above.
    ExpectLoggedMiss(std::make_shared<NavrokSettingsContainer>(), "has no Adjust SDK template");
}

TEST(NavrokSettingsContainerContent, ThePackagedContainerHoldsTheAdjustTemplate) {
    // Without the fixture, the test has to create the engine and install the content loader
    // itself, then uninstall it and clear the resource cache so that later tests do not see its
    // state.
    engine::Engine engine;
    engine::Resources::SetRoot({});
    engine::ContentLoader::Install();
    auto container = engine::Resources::Load<NavrokSettingsContainer>(NavrokSettingsContainer::ResourceName());
    ASSERT_NE(container, nullptr);
    ASSERT_TRUE(container->adjustSdkTemplate);
    EXPECT_EQ(container->adjustSdkTemplate->Name(), "Adjust");
    engine::ContentLoader::Uninstall();
    engine::Resources::ClearCache();
}

}  // namespace
}  // namespace Services

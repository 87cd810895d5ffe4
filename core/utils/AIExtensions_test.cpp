/*
 * Checks the path length on agents whose mesh state, path and pending flag are set by hand, so no
 * navigation mesh has to be built. One test covers paths that can be measured, the other walks
 * through the reasons for refusal.
 */
#include "core/utils/AIExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "testing/EngineFixture.h"

namespace Quendal::Utils {
namespace {

using engine::NavMeshPathStatus;
using engine::Vector3;

class AIExtensionsTest : public engine::test::EngineFixture {
protected:
    engine::NavMeshAgent* MakeAgent(bool onMesh, NavMeshPathStatus status, std::vector<Vector3> corners) {
        // The agent is returned as a plain pointer and belongs to its game object; the tests never
        // delete it.
        auto* agent = engine::GameObject::Create("Agent")->AddComponent<engine::NavMeshAgent>();
        agent->SetOnNavMesh(onMesh);
        agent->SetPath({std::move(corners), status});
        return agent;
    }
};

TEST_F(AIExtensionsTest, SumsTheLegsOfAValidPath) {
    for (NavMeshPathStatus status : {NavMeshPathStatus::PathComplete, NavMeshPathStatus::PathPartial}) {
        // The first leg is 5 long (sides 3 and 4) and the second 6, which gives 11. The straight
        // line from start to end would be shorter, so the corner must be taken into account.
        auto* agent = MakeAgent(true, status, {{0, 0, 0}, {3, 0, 4}, {3, 0, 10}});
        float distance = 0;
        EXPECT_TRUE(AIExtensions::GetPathRemainingDistance(*agent, distance));
        EXPECT_FLOAT_EQ(distance, 11.0f);
    }
}

TEST_F(AIExtensionsTest, RefusesPathsItCannotMeasure) {
    struct Case {
        const char* what;
        bool onMesh;
        bool pending;
        NavMeshPathStatus status;
        std::vector<Vector3> corners;
    };
    // Each case spoils one condition and keeps the others good, so a failure points to the single
    // check that is missing.
    const Case cases[] = {
            {"off the mesh", false, false, NavMeshPathStatus::PathComplete, {{0, 0, 0}, {1, 0, 0}}},
            {"still computing", true, true, NavMeshPathStatus::PathComplete, {{0, 0, 0}, {1, 0, 0}}},
            {"invalid", true, false, NavMeshPathStatus::PathInvalid, {{0, 0, 0}, {1, 0, 0}}},
            {"one corner", true, false, NavMeshPathStatus::PathComplete, {{0, 0, 0}}},
    };
    for (const Case& c : cases) {
        auto* agent = MakeAgent(c.onMesh, c.status, c.corners);
        agent->SetPathPending(c.pending);
        // Starts at zero so that the infinity checked below must have been written by the call.
        float distance = 0;
        EXPECT_FALSE(AIExtensions::GetPathRemainingDistance(*agent, distance)) << c.what;
        EXPECT_TRUE(std::isinf(distance)) << c.what;
    }
}

}  // namespace
}  // namespace Quendal::Utils

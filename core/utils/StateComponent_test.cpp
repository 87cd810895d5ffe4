/*
 * Records the old states given to the hook and the states raised as events, then compares both
 * lists with the expected order. The component and the plain holder share the rule that an equal
 * value does nothing. A last test covers the cached look-up, counting how often its function runs
 * as the target is missing, found and destroyed.
 */
#include "core/utils/StateComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/utils/Cacheable.h"
#include "core/utils/StateBase.h"
#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"

namespace Quendal::Utils {
namespace {

using ::testing::ElementsAre;

enum class Phase : int { None = 0, Grabbed = 10, Released = 20 };

struct Holder : StateComponent<Phase> {
    std::vector<Phase> olds;
    bool bounce = false;  // the hook may change the state again; the event reports what it left
    void UpdateState(Phase old) override {
        olds.push_back(old);
        if (bounce && CurrentState() == Phase::Released) {
            bounce = false;
            // This nested call runs the hook and raises its own event before the outer
            // SetCurrentState goes on to its event.
            SetCurrentState(Phase::None);
        }
    }
};

class StateComponentTest : public engine::test::EngineFixture {};

TEST_F(StateComponentTest, RealChangesCallTheHookThenTheEvent) {
    auto* h = engine::GameObject::Create()->AddComponent<Holder>();
    std::vector<Phase> events;
    h->OnStateChanged.Subscribe([&](Phase p) { events.push_back(p); });
    EXPECT_EQ(h->CurrentState(), Phase::None);
    // None is already the initial state, so neither hook nor event runs.
    h->SetCurrentState(Phase::None);
    h->SetCurrentState(Phase::Grabbed);
    h->SetCurrentState(Phase::Grabbed);
    // Of the three calls only the first one with Grabbed is a change, and its old state is None.
    EXPECT_THAT(h->olds, ElementsAre(Phase::None));
    EXPECT_THAT(events, ElementsAre(Phase::Grabbed));

    h->bounce = true;
    h->SetCurrentState(Phase::Released);
    EXPECT_EQ(h->CurrentState(), Phase::None);
    // The nested change raises None first; the outer call then raises the state it finds, None
    // again, so Released is never reported.
    EXPECT_THAT(events, ElementsAre(Phase::Grabbed, Phase::None, Phase::None));
}

struct Counter : StateBase<int> {
    std::vector<int> olds;
    void UpdateState(int old) override { olds.push_back(old); }
};

TEST(StateBaseTest, ChangesAndResetGoThroughTheHook) {
    Counter c;
    c.SetCurrentState(3);
    c.SetCurrentState(3);
    c.ResetState();
    c.ResetState();
    // 0 to 3 records 0 and the first reset records 3; the repeated set and the repeated reset
    // change nothing.
    EXPECT_THAT(c.olds, ElementsAre(0, 3));
    EXPECT_EQ(c.CurrentState(), 0);
}

struct Target : engine::MonoBehaviour {};

TEST_F(StateComponentTest, CacheableRetriesUntilFoundAndAgainAfterDestruction) {
    int lookUps = 0;
    Cacheable<Target> cache([&] {
        ++lookUps;
        return engine::Object::FindObjectOfType<Target>();
    });
    EXPECT_EQ(cache.Value(), nullptr);
    EXPECT_EQ(cache.Value(), nullptr);
    // A null result is not kept, so both calls ran the look-up.
    EXPECT_EQ(lookUps, 2);

    Target* t = engine::GameObject::Create()->AddComponent<Target>();
    EXPECT_EQ(cache.Value(), t);
    EXPECT_EQ(cache.Value(), t);
    // The first call after creation finds t, and the second is answered without a look-up.
    EXPECT_EQ(lookUps, 3);

    engine::Object::DestroyImmediate(t->GetGameObject());
    Target* replacement = engine::GameObject::Create()->AddComponent<Target>();
    EXPECT_EQ(cache.Value(), replacement);
    // Destroying t made the stored result unusable, which costs exactly one more look-up.
    EXPECT_EQ(lookUps, 4);

    // With no look-up function given, the value is simply null.
    Cacheable<Target> empty;
    EXPECT_EQ(empty.Value(), nullptr);
}

}  // namespace
}  // namespace Quendal::Utils

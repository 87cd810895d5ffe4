#include "engine/tween/TweenManager.h"

#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

// Counts heap allocations so the test below can prove that stepping running tweens allocates nothing.
// The sanitizer build keeps its own allocator (it checks new/delete pairs), so it only runs the count.
namespace {
thread_local long t_allocations = 0;  // this thread only: workers of earlier tests may still run
}

#ifndef SALON_SANITIZE
void* operator new(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace engine {
namespace {

TEST(TweenManagerTest, SteppingRunningTweensDoesNotAllocate) {
    TweenManager manager;
    TweenManager::SetCurrent(&manager);
    std::vector<float> values(100, 0.0f);
    Vector3 v;
    for (float& f : values)
        Tween::To([&f] { return f; }, [&f](float x) { f = x; }, 1.0f, 0.5f).SetCycles(-1, CycleMode::Yoyo).OnUpdate([] {
        });
    Tween::To([&v] { return v; }, [&v](Vector3 x) { v = x; }, Vector3(1, 2, 3), 0.3f)
            .SetCycles(-1, CycleMode::Incremental);
    Sequence s = Sequence::Create();
    s.AppendCallback([] {});
    s.Append(Tween::To([&v] { return v.x; }, [&v](float x) { v.x = x; }, 5.0f, 0.2f));
    s.AppendInterval(0.1f);
    s.SetCycles(-1, CycleMode::Restart);
    manager.Step(0.01f, 0.01f);  // first step: start values are read, lists settle

    const long before = t_allocations;
    for (int i = 0; i < 100; ++i) manager.Step(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(t_allocations - before, 0);
    EXPECT_EQ(manager.ActiveCount(), 102);
    TweenManager::SetCurrent(nullptr);
}

TEST(TweenManagerTest, KillAllEndsEverythingAndHandlesFromAnotherManagerStayOut) {
    TweenManager first, second;
    TweenManager::SetCurrent(&first);
    float x = 0.0f;
    int completes = 0;
    Tween a = Tween::To([&] { return x; }, [&](float f) { x = f; }, 2.0f, 1.0f).OnComplete([&] { ++completes; });
    TweenManager::SetCurrent(&second);
    Sequence s = Sequence::Create();
    s.Append(a);  // belongs to the first manager: ignored
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    first.KillAll(true);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(first.ActiveCount(), 0);
    TweenManager::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine

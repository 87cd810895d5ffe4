#include "core/utils/TweenPath.h"

#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"

namespace Game::Utils {
namespace {

using engine::Vector3;

// A straight line: the point equals the progress along x, so calls are easy to read back.
class LinePath : public IPath {
public:
    Vector3 Lerp(float t) const override { return Vector3(t, 0, 0); }
};

struct Recorder {
    Vector3 point;
    float progress = -1.0f;
    int calls = 0;
};

TEST(TweenPathTest, CallsBackWithTargetPointAndProgressForAnyTarget) {
    engine::TweenManager manager;
    engine::TweenManager::SetCurrent(&manager);
    Recorder rec;
    auto path = std::make_shared<LinePath>();
    TweenPath::Path<Recorder>(
            &rec, path, 1.0f,
            [](Recorder* r, Vector3 p, float progress) {
                r->point = p;
                r->progress = progress;
                ++r->calls;
            },
            engine::Ease::InQuad, 2, engine::CycleMode::Yoyo, 0.5f);
    for (int i = 0; i < 4; ++i) manager.Step(0.25f, 0.25f);  // 0.5 s delay, then half the first leg
    EXPECT_EQ(rec.calls, 3);  // from the end of the delay on: at 0, 0.25 and 0.5 s into the leg
    EXPECT_FLOAT_EQ(rec.progress, 0.25f);
    EXPECT_EQ(rec.point, Vector3(0.25f, 0, 0));
    for (int i = 0; i < 4; ++i) manager.Step(0.25f, 0.25f);  // half-way back
    EXPECT_FLOAT_EQ(rec.progress, 0.25f);
    for (int i = 0; i < 4; ++i) manager.Step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(rec.progress, 0.0f);
    engine::TweenManager::SetCurrent(nullptr);
}

TEST(TweenPathTest, CustomCurveAndMissingPath) {
    engine::TweenManager manager;
    engine::TweenManager::SetCurrent(&manager);
    Recorder rec;
    TweenPath::Path<Recorder>(
            &rec, std::make_shared<LinePath>(), 1.0f,
            [](Recorder* r, Vector3, float progress) { r->progress = progress; },
            engine::EaseCurve([](float t) { return 1.0f - t; }));
    manager.Step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(rec.progress, 0.75f);
    EXPECT_FALSE(TweenPath::Path<Recorder>(&rec, nullptr, 1.0f, {}).IsAlive());
    engine::TweenManager::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Game::Utils

// One similarity evaluation of a painted 1024² texture against its 1024² target: both resized to 128² through the
// engine's full-screen copy, read back, box-blurred at radius 4, then compared inside a mask (YUV, threshold 0.05).
// OpenCV runs the same steps on the same pixels in the same process (cv::resize INTER_LINEAR, cv::blur with
// replicated edges as our blur has, a plain compare loop); both give the same score. Then the stages alone, and
// the blur alone: radius 1, 4 and 16 on 128² (the cost must not follow the radius) and radius 4 on 256² and 512²
// (it must follow the pixel count: 4x and 16x the 128² pixels).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "core/scoring/BoxBlurColor32Job.h"
#include "core/scoring/ImageSimilarityTest.h"
#include "core/scoring/TextureUtils.h"
#include "engine/jobs/JobSystem.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::Color32;
using Zib::ImageProcessing::BoxBlurColor32Job;
using Zib::ImageProcessing::ComparisonType;
using Zib::ImageProcessing::ImageSimilarityTest;

constexpr int kSource = 1024, kSample = 128, kRadius = 4;

// A painted-looking texture: smooth bands with noise, so the blur and the test have real work.
std::shared_ptr<engine::Texture2D> MakeTexture(unsigned seed) {
    auto t = std::make_shared<engine::Texture2D>(kSource, kSource, engine::TextureFormat::RGBA32, false);
    auto& bytes = t->EditPixels().Bytes();
    std::mt19937 random(seed);
    for (int y = 0; y < kSource; ++y)
        for (int x = 0; x < kSource; ++x) {
            std::uint8_t* p = bytes.data() + (static_cast<std::size_t>(y) * kSource + x) * 4;
            p[0] = static_cast<std::uint8_t>((x / 4 + seed * 7 + random() % 24) & 0xFF);
            p[1] = static_cast<std::uint8_t>((y / 4 + random() % 24) & 0xFF);
            p[2] = static_cast<std::uint8_t>(((x + y) / 8 + random() % 24) & 0xFF);
            p[3] = 255;
        }
    return t;
}

// The mask, sampled once as the evaluator keeps it: a disc in the middle.
engine::NativeArray<Color32> MakeMask() {
    engine::NativeArray<Color32> mask(kSample * kSample, engine::Allocator::Persistent);
    for (int y = 0; y < kSample; ++y)
        for (int x = 0; x < kSample; ++x) {
            const int dx = x - kSample / 2, dy = y - kSample / 2;
            const std::uint8_t v = dx * dx + dy * dy < 50 * 50 ? 255 : 0;
            mask[static_cast<std::size_t>(y * kSample + x)] = Color32(v, v, v, 255);
        }
    return mask;
}

struct Fixture {
    std::shared_ptr<engine::Texture2D> painted = MakeTexture(1), target = MakeTexture(2);
    engine::NativeArray<Color32> mask = MakeMask();
};
Fixture& Data() {
    static Fixture f;
    return f;
}

// Resize and read back through the engine, as a sample load does; the read-back is completed at once instead of
// on the next frame.
engine::NativeArray<Color32> Sample(const std::shared_ptr<engine::Texture2D>& texture) {
    auto rt = Zib::ImageProcessing::TextureUtils::Resize(texture, kSample);
    auto request = engine::AsyncGPUReadback::Request(rt, engine::TextureFormat::RGBA32);
    engine::AsyncGPUReadback::WaitAllRequests();
    engine::NativeArray<Color32> pixels(kSample * kSample, engine::Allocator::Persistent,
                                        engine::NativeArrayOptions::UninitializedMemory);
    std::memcpy(pixels.AsSpan().data(), request->GetData().data(), request->GetData().size());
    engine::RenderTexture::ReleaseTemporary(rt);
    return pixels;
}

// The blur as a sample load schedules it: each sample keeps its scratch from load to load (scratch is that
// sample's own).
engine::JobHandle Blur(const engine::NativeArray<Color32>& pixels, int side, int radius,
                       engine::NativeArray<Color32>& scratch) {
    if (scratch.Length() != static_cast<std::size_t>(side) * side)
        scratch = engine::NativeArray<Color32>(static_cast<std::size_t>(side) * side, engine::Allocator::Persistent,
                                               engine::NativeArrayOptions::UninitializedMemory);
    BoxBlurColor32Job job;
    job.copy = scratch;
    job.w = job.h = side;
    job.r = radius;
    job.results = pixels;
    return job.Schedule();
}

float Compare(const engine::NativeArray<Color32>& result, const engine::NativeArray<Color32>& expected,
              const engine::NativeArray<Color32>& mask) {
    ImageSimilarityTest::ParallelJob job;
    job.resultPixels = result;
    job.expectedPixels = expected;
    job.maskPixels = mask;
    job.comparisonType = ComparisonType::YUV;
    job.treshold = 0.05f;
    job.Schedule(result.Length(), 128).Complete();
    return ImageSimilarityTest::ScoreFromMarks(job.result.AsSpan());
}

// Both textures through the game's path: resize, read-back, blur as jobs, masked compare as a parallel job.
void Evaluation(benchmark::State& state, bool oneCore) {
    Fixture& f = Data();
    float score = 0;
    engine::NativeArray<Color32> resultScratch, expectedScratch;
    if (oneCore) engine::JobSystem::SetWorkerLimit(0);
    for (auto _ : state) {
        // Each sample's blur is scheduled as soon as its pixels are in, as a sample's load does, so the first blur
        // runs while the second texture is resized; the pair is waited for as one.
        auto result = Sample(f.painted);
        engine::JobHandle a = Blur(result, kSample, kRadius, resultScratch);
        auto expected = Sample(f.target);
        engine::JobHandle b = Blur(expected, kSample, kRadius, expectedScratch);
        engine::JobHandle::CombineDependencies(a, b).Complete();
        score = Compare(result, expected, f.mask);
        benchmark::DoNotOptimize(score);
    }
    engine::JobSystem::SetWorkerLimit(-1);
    state.counters["score"] = score;
}
void Evaluation_Salon(benchmark::State& state) { Evaluation(state, false); }
BENCHMARK(Evaluation_Salon)->Unit(benchmark::kMicrosecond)->UseRealTime();
// The same steps with every job run on the calling thread, as OpenCV's side runs on one.
void Evaluation_SalonOneCore(benchmark::State& state) { Evaluation(state, true); }
BENCHMARK(Evaluation_SalonOneCore)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What one evaluation of the evaluator costs: the target was sampled once when the session started.
void Evaluation_SalonPaintedSideOnly(benchmark::State& state) {
    Fixture& f = Data();
    engine::NativeArray<Color32> resultScratch, expectedScratch;
    auto expected = Sample(f.target);
    Blur(expected, kSample, kRadius, expectedScratch).Complete();
    for (auto _ : state) {
        auto result = Sample(f.painted);
        Blur(result, kSample, kRadius, resultScratch).Complete();
        benchmark::DoNotOptimize(Compare(result, expected, f.mask));
    }
}
BENCHMARK(Evaluation_SalonPaintedSideOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same steps through OpenCV on the same bytes.
void Evaluation_OpenCV(benchmark::State& state) {
    Fixture& f = Data();
    cv::Mat painted(kSource, kSource, CV_8UC4, f.painted->EditPixels().Bytes().data());
    cv::Mat target(kSource, kSource, CV_8UC4, f.target->EditPixels().Bytes().data());
    const Color32* mask = f.mask.AsSpan().data();
    cv::Mat a, b, ab, bb;
    float score = 0;
    for (auto _ : state) {
        cv::resize(painted, a, cv::Size(kSample, kSample), 0, 0, cv::INTER_LINEAR);
        cv::resize(target, b, cv::Size(kSample, kSample), 0, 0, cv::INTER_LINEAR);
        cv::blur(a, ab, cv::Size(2 * kRadius + 1, 2 * kRadius + 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        cv::blur(b, bb, cv::Size(2 * kRadius + 1, 2 * kRadius + 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        const auto* pa = reinterpret_cast<const Color32*>(ab.data);
        const auto* pb = reinterpret_cast<const Color32*>(bb.data);
        int counted = 0, similar = 0;
        for (int i = 0; i < kSample * kSample; ++i) {
            if (ImageSimilarityTest::PixelRGBSum(mask[i]) <= ImageSimilarityTest::MaskMinSum) continue;
            ++counted;
            similar += ImageSimilarityTest::CompareColors(pa[i], pb[i], ComparisonType::YUV, 0.05f);
        }
        score = counted ? static_cast<float>(similar) / counted : 0.0f;
        benchmark::DoNotOptimize(score);
    }
    state.counters["score"] = score;
}
BENCHMARK(Evaluation_OpenCV)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The stages of the game's path, to see where the time goes.
void Stage_ResizeAndReadBack(benchmark::State& state) {
    Fixture& f = Data();
    for (auto _ : state) benchmark::DoNotOptimize(Sample(f.painted).AsSpan().data());
}
BENCHMARK(Stage_ResizeAndReadBack)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Stage_Resize(benchmark::State& state) {
    Fixture& f = Data();
    for (auto _ : state) {
        auto rt = Zib::ImageProcessing::TextureUtils::Resize(f.painted, kSample);
        engine::RenderTexture::ReleaseTemporary(rt);
    }
}
BENCHMARK(Stage_Resize)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Stage_Compare(benchmark::State& state) {
    Fixture& f = Data();
    auto a = Sample(f.painted), b = Sample(f.target);
    for (auto _ : state) benchmark::DoNotOptimize(Compare(a, b, f.mask));
}
BENCHMARK(Stage_Compare)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Stage_CompareOneThread(benchmark::State& state) {
    Fixture& f = Data();
    ImageSimilarityTest::Job job;
    job.resultPixels = Sample(f.painted);
    job.expectedPixels = Sample(f.target);
    job.maskPixels = f.mask;
    for (auto _ : state) {
        job.Execute();
        benchmark::DoNotOptimize(job.result);
    }
}
BENCHMARK(Stage_CompareOneThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The blur job alone on one thread: args are side and radius.
void Blur(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0)), radius = static_cast<int>(state.range(1));
    std::vector<Color32> source(static_cast<std::size_t>(side) * side);
    std::mt19937 random(3);
    for (auto& p : source) p = Color32(random() % 256, random() % 256, random() % 256, 255);
    BoxBlurColor32Job job;
    job.w = job.h = side;
    job.r = radius;
    job.results = engine::NativeArray<Color32>(std::span<const Color32>(source), engine::Allocator::Persistent);
    job.copy = engine::NativeArray<Color32>(source.size(), engine::Allocator::Persistent);
    for (auto _ : state) {
        job.Execute();
        benchmark::ClobberMemory();
    }
    state.counters["ns/px"] =
            benchmark::Counter(static_cast<double>(side) * side,
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Blur)->Args({128, 1})->Args({128, 4})->Args({128, 16})->Args({256, 4})->Args({512, 4})->Unit(
        benchmark::kMicrosecond);

// OpenCV's box blur on the same sizes, for reference.
void Blur_OpenCV(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0)), radius = static_cast<int>(state.range(1));
    cv::Mat src(side, side, CV_8UC4), dst;
    cv::randu(src, cv::Scalar::all(0), cv::Scalar::all(255));
    for (auto _ : state) {
        cv::blur(src, dst, cv::Size(2 * radius + 1, 2 * radius + 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        benchmark::DoNotOptimize(dst.data);
    }
}
BENCHMARK(Blur_OpenCV)->Args({128, 4})->Args({512, 4})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

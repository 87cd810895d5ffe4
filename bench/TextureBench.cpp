// Texture copies, resizes and read-backs beside their references on the same bytes, in one run: a 1024² RGBA
// bilinear resize to 128² through Graphics::Blit on one core (the job system held to the calling thread) and
// through OpenCV's cv::resize (INTER_LINEAR, one thread; the outputs are checked byte for byte), the same Blit with
// its rows on the workers as the game runs it, a same-size Blit and a ReadPixels of 1024² beside a memcpy of the
// 4 MiB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Rect.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;

constexpr int kSource = 1024;
constexpr int kSmall = 128;

struct Images {
    Engine engine{std::make_unique<ManualClock>()};
    std::shared_ptr<Texture2D> source = std::make_shared<Texture2D>(kSource, kSource, TextureFormat::RGBA32, false);
    Images() {
        auto& bytes = source->EditPixels().Bytes();
        std::uint32_t seed = 1;
        for (auto& b : bytes) {
            seed = seed * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(seed >> 24);
        }
        cv::setNumThreads(1);
    }
};

void BlitResize(benchmark::State& state, bool oneCore) {
    Images images;
    auto target = std::make_shared<RenderTexture>(kSmall, kSmall);
    if (oneCore) JobSystem::SetWorkerLimit(0);
    for (auto _ : state) {
        Graphics::Blit(images.source, target);
        benchmark::DoNotOptimize(target->CpuPixels().Bytes().data());
    }
    JobSystem::SetWorkerLimit(-1);
    // The reference's bytes, to show both sides compute the same picture.
    cv::Mat in(kSource, kSource, CV_8UC4, images.source->EditPixels().Bytes().data()), out;
    cv::resize(in, out, cv::Size(kSmall, kSmall), 0, 0, cv::INTER_LINEAR);
    const auto& ours = target->CpuPixels().Bytes();
    int differ = 0, most = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const int d = std::abs(int{ours[i]} - int{out.data[i]});
        differ += d != 0;
        most = std::max(most, d);
    }
    state.counters["bytesDiffering"] = differ;
    state.counters["largestDifference"] = most;
    RenderTexture::SetActive(nullptr);
}
void BM_BlitResize(benchmark::State& state) { BlitResize(state, true); }
BENCHMARK(BM_BlitResize)->Unit(benchmark::kMicrosecond);
void BM_BlitResizeOnWorkers(benchmark::State& state) { BlitResize(state, false); }
BENCHMARK(BM_BlitResizeOnWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OpenCvResize(benchmark::State& state) {
    Images images;
    cv::Mat in(kSource, kSource, CV_8UC4, images.source->EditPixels().Bytes().data());
    cv::Mat out(kSmall, kSmall, CV_8UC4);
    for (auto _ : state) {
        cv::resize(in, out, cv::Size(kSmall, kSmall), 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_OpenCvResize)->Unit(benchmark::kMicrosecond);

void BM_BlitSameSize(benchmark::State& state) {
    Images images;
    auto target = std::make_shared<RenderTexture>(kSource, kSource);
    for (auto _ : state) {
        Graphics::Blit(images.source, target);
        benchmark::DoNotOptimize(target->CpuPixels().Bytes().data());
    }
    if (target->CpuPixels().Bytes() != images.source->CpuPixels().Bytes()) state.SkipWithError("the copy differs");
    RenderTexture::SetActive(nullptr);
}
BENCHMARK(BM_BlitSameSize)->Unit(benchmark::kMicrosecond);

void BM_ReadPixels(benchmark::State& state) {
    Images images;
    auto target = std::make_shared<RenderTexture>(kSource, kSource);
    Graphics::Blit(images.source, target);
    Texture2D read(kSource, kSource, TextureFormat::RGBA32, false);
    for (auto _ : state) {
        read.ReadPixels(Rect(0, 0, kSource, kSource), 0, 0);
        benchmark::DoNotOptimize(read.CpuPixels().Bytes().data());
    }
    if (read.CpuPixels().Bytes() != images.source->CpuPixels().Bytes()) state.SkipWithError("the read-back differs");
    RenderTexture::SetActive(nullptr);
}
BENCHMARK(BM_ReadPixels)->Unit(benchmark::kMicrosecond);

void BM_Memcpy4MiB(benchmark::State& state) {
    std::vector<std::uint8_t> from(std::size_t{kSource} * kSource * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy4MiB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * Runs compute kernels written as C++ lambdas through their whole path: create a shader in code or
 * from a JSON asset, bind buffers, textures and values, dispatch, then read the results back on
 * the CPU and compare. A kernel function has to be registered by name before an asset that names
 * it is parsed, so the asset tests do that first. Refusals are checked too, both as thrown
 * exceptions and as the error text of a rejected asset.
 */
#include "engine/render/ComputeShader.h"

#include <gtest/gtest.h>

#include "engine/math/Color32.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ComputeShaderResources.h"
#include "testing/TempDir.h"

namespace engine {
namespace {

TEST(ComputeShader, KernelsRunOncePerThreadOverBuffersAndRandomWriteTextures) {
    auto shader =
            ComputeShader::Register("Test/Fill", {
                                                         {"Scale",
                                                          {64, 1, 1},
                                                          [](const ComputeContext& c, Vector3Int id) {
                                                              auto data = c.Buffer("values")->As<float>();
                                                              // Two groups of 64 give ids 0 to 127, so ids 100 to
                                                              // 127 have no element and would index past the end
                                                              // without this check.
                                                              if (id.x < static_cast<int>(data.size()))
                                                                  data[id.x] *= c.Float("factor");
                                                          }},
                                                         {"Paint",
                                                          {8, 8, 1},
                                                          [](const ComputeContext& c, Vector3Int id) {
                                                              auto* pixels = c.Texture("target");
                                                              // Texels are stored row by row, so thread (x, y)
                                                              // writes index y * width + x and no two threads
                                                              // share a texel. Dividing by 15 maps ids 0..15 of
                                                              // the 16 x 16 target onto 0..1.
                                                              if (id.x < pixels->Width() && id.y < pixels->Height())
                                                                  pixels->Set(id.y * pixels->Width() + id.x,
                                                                              Color(id.x / 15.0f, id.y / 15.0f, 0, 1));
                                                          }},
                                                 });
    EXPECT_EQ(ComputeShader::Find("Test/Fill"), shader);
    const int scale = shader->FindKernel("Scale");
    auto buffer = std::make_shared<ComputeBuffer>(100, static_cast<int>(sizeof(float)));
    std::vector<float> values(100);
    for (int i = 0; i < 100; ++i) values[i] = static_cast<float>(i);
    buffer->SetData(values);
    shader->SetBuffer(scale, "values", buffer);
    shader->SetFloat("factor", 2.0f);
    shader->Dispatch(scale, 2, 1, 1);  // 128 threads over 100 elements
    buffer->GetData(values);
    // Exact comparison is fine here, since whole numbers up to 198 are represented exactly as
    // floats.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(values[i], 2.0f * i);

    RenderTextureDescriptor d;
    d.width = d.height = 16;
    // Dispatch throws for a bound texture without this flag.
    d.enableRandomWrite = true;
    auto rt = std::make_shared<RenderTexture>(d);
    const int paint = shader->FindKernel("Paint");
    shader->SetTexture(paint, "target", rt);
    shader->Dispatch(paint, 2, 2, 1);
    // Index 255 is thread (15, 15), where 15 / 15 = 1 gives 255 in red and green. Index 3 is
    // thread (3, 0), where 3 / 15 = 0.2 gives 0.2 * 255 = 51 in red.
    EXPECT_EQ(Color32(rt->CpuPixels().Get(15 * 16 + 15)), Color32(255, 255, 0, 255));
    EXPECT_EQ(Color32(rt->CpuPixels().Get(3)), Color32(51, 0, 0, 255));
}

TEST(ComputeShader, RefusesUnknownKernelsUnwritableTexturesAndMismatchedElements) {
    ComputeShader shader("Test/Empty", {{"Main", {1, 1, 1}, [](const ComputeContext&, Vector3Int) {}}});
    EXPECT_THROW(shader.FindKernel("Missing"), std::invalid_argument);
    EXPECT_THROW(shader.Dispatch(3, 1, 1, 1), std::out_of_range);
    // Binding a texture that is not random-write succeeds; the refusal comes at dispatch, even
    // though this kernel never touches the texture.
    shader.SetTexture(0, "target", std::make_shared<RenderTexture>(4, 4));
    EXPECT_THROW(shader.Dispatch(0, 1, 1, 1), std::runtime_error);
    ComputeBuffer buffer(4, 4);
    // A double does not match the buffer's 4-byte elements. The next case has the right element
    // size but five values for four elements.
    EXPECT_THROW(buffer.SetData(std::vector<double>(4)), std::invalid_argument);
    EXPECT_THROW(buffer.SetData(std::vector<float>(5)), std::invalid_argument);
    buffer.Release();
    EXPECT_THROW(buffer.As<float>(), std::runtime_error);
}

TEST(ComputeShader, AnAssetBindsItsKernelNamesToRegisteredFunctionsAndEachCopyHasItsOwnValues) {
    ComputeShader::RegisterKernelFunction("Test/Add", [](const ComputeContext& c, Vector3Int id) {
        auto data = c.Buffer("values")->As<int>();
        if (id.x < static_cast<int>(data.size())) data[id.x] += c.Int("amount");
    });
    test::TempDir dir;
    // Only x of the group size is given; y and z are expected to become 1.
    dir.Write("Shaders/Adder.compute",
              R"({"kernels": [{"name": "AddAll", "function": "Test/Add", "threadGroupSize": {"x": 4}}]})");
    Resources::SetRoot(dir.Path());
    auto proto = Resources::Load<ComputeShader>("Shaders/Adder");
    // The root is put back before the assertion below, because a failing ASSERT leaves the test at
    // once and would keep this directory as the root for later tests.
    Resources::SetRoot({});
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(proto->Name(), "Shaders/Adder");
    EXPECT_EQ(proto->GetKernelThreadGroupSizes(0), Vector3Int(4, 1, 1));

    auto copy = std::make_shared<ComputeShader>(*proto);
    // Nothing fills this buffer before the dispatch, so the expected 0 + 3 = 3 also relies on new
    // elements starting at zero.
    auto buffer = std::make_shared<ComputeBuffer>(6, static_cast<int>(sizeof(int)));
    const int kernel = copy->FindKernel("AddAll");
    copy->SetBuffer(kernel, "values", buffer);
    // SetInt stores the value as a float, which holds 3 exactly; the kernel reads it back through
    // Int.
    copy->SetInt("amount", 3);
    copy->Dispatch(kernel, 2, 1, 1);  // 8 threads over 6 elements
    std::vector<int> values;
    // The vector starts empty, so the comparison with six elements also relies on GetData sizing
    // it.
    buffer->GetData(values);
    EXPECT_EQ(values, std::vector<int>(6, 3));
}

TEST(ComputeShader, ARangeKernelSeesEveryThreadOnceOnTheCallerOrTheWorkersAndFollowsARebinding) {
    ComputeShader::RegisterKernelFunction(
            "Test/CountRange",
            ComputeKernelRangeFunction([](const ComputeContext& c, std::size_t first, std::size_t count, Vector3Int) {
                auto data = c.Buffer("hits")->As<int>();
                // The increment needs no lock because the ranges of one dispatch do not overlap. A
                // skipped or repeated thread would show up as a wrong count in its element.
                for (std::size_t i = first; i < first + count && i < data.size(); ++i) data[i] += 1;
            }));
    std::string error;
    auto shader = ComputeShader::FromAsset(
            "Counter", R"({"kernels": [{"name": "Count", "function": "Test/CountRange", "threadGroupSize": {"x": 8}}]})",
            error);
    ASSERT_NE(shader, nullptr) << error;
    // 2 x 4 x 8 threads run on the calling thread; 64 x 2 x 2 x 8 on the job system.
    for (const Vector3Int groups : {Vector3Int(2, 4, 1), Vector3Int(64, 2, 2)}) {
        // With 8 threads per group the two cases give 2 * 8 * 4 * 1 = 64 and 64 * 8 * 2 * 2 = 2048
        // threads, on either side of kInlineThreads (1024).
        const std::size_t threads = static_cast<std::size_t>(groups.x) * 8 * groups.y * groups.z;
        auto first = std::make_shared<ComputeBuffer>(static_cast<int>(threads), static_cast<int>(sizeof(int)));
        auto second = std::make_shared<ComputeBuffer>(static_cast<int>(threads), static_cast<int>(sizeof(int)));
        shader->SetBuffer(0, "hits", first);
        shader->Dispatch(0, groups.x, groups.y, groups.z);
        shader->Dispatch(0, groups.x, groups.y, groups.z);
        // The two dispatches above let the shader reuse its prepared context; this rebinding must
        // make it stale. If it did not, the third dispatch would leave 3 in the first buffer and 0
        // in the second.
        shader->SetBuffer(0, "hits", second);
        shader->Dispatch(0, groups.x, groups.y, groups.z);
        std::vector<int> a, b;
        first->GetData(a);
        second->GetData(b);
        EXPECT_EQ(a, std::vector<int>(threads, 2)) << threads << " threads";
        EXPECT_EQ(b, std::vector<int>(threads, 1)) << "the new binding is used";
    }
}

TEST(ComputeShader, MalformedAssetsAreRefusedWithTheReason) {
    ComputeShader::RegisterKernelFunction("Test/Nothing", [](const ComputeContext&, Vector3Int) {});
    // Each reason is only a fragment of the expected message, so the wording around it can change
    // without breaking the test.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
            {"not json", "not a JSON object"},
            {R"({"kernels": 3})", "\"kernels\" is missing"},
            {R"({"kernels": [{"function": "Test/Nothing"}]})", "has no name"},
            {R"({"kernels": [{"name": "A", "function": "Test/Missing"}]})", "unregistered function \"Test/Missing\""},
            {R"({"kernels": [{"name": "A", "function": "Test/Nothing"}, {"name": "A", "function": "Test/Nothing"}]})",
             "listed twice"},
            {R"({"kernels": [{"name": "A", "function": "Test/Nothing", "threadGroupSize": {"x": 0}}]})",
             "outside 1..1024"},
    };
    for (const auto& c : cases) {
        // A fresh string per case keeps the message of an earlier case from satisfying this one.
        std::string error;
        EXPECT_EQ(ComputeShader::FromAsset("Bad", c.text, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace engine

/*
 * Checks model import end to end by building small glTF documents in memory, writing them to a
 * temporary folder and loading them through Model::Load. The builders pack float and index arrays
 * into one byte buffer and wrap it in JSON whose view offsets repeat that packing order, so the
 * arrays and the offsets have to change together. Good documents are compared as engine meshes and
 * curves, with X mirrored; damaged ones must give a null model and a message naming the offending
 * field. Two tests also change process-wide settings, the size cap and the resource root, and set
 * them again at their end.
 */
#include "engine/render/Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <fstream>

#include "engine/animation/AnimationClip.h"
#include "engine/render/MeshResources.h"
#include "engine/io/Base64.h"
#include "engine/render/Mesh.h"
#include "testing/TempDir.h"

namespace engine {
namespace {

// One triangle (0,0,0) (1,0,0) (0,1,0), counter-clockwise seen from +Z, with uvs and 16-bit indices.
std::string TriangleGltf(int badIndex = -1) {
    std::vector<std::uint8_t> bytes;
    // Appends the bytes as they lie in memory. glTF buffers are little-endian, so the result
    // matches the format on a little-endian host.
    auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float uvs[] = {0, 0, 1, 0, 0, 0.25f};
    std::uint16_t indices[] = {0, 1, 2};
    // Only the last corner is replaced. With three vertices the valid indices are 0 to 2, so
    // passing 7 gives the triangle 0, 1, 7 and leaves the rest of the document valid.
    if (badIndex >= 0) indices[2] = static_cast<std::uint16_t>(badIndex);
    // The order of these calls fixes the byteOffset values below: positions take bytes 0 to 35,
    // uvs 36 to 59 and indices 60 to 65.
    put(positions, sizeof positions);
    put(uvs, sizeof uvs);
    put(indices, sizeof indices);
    // Two padding bytes bring the buffer from 66 to 68. The index view still has byteLength 6, so
    // they are never read as an index.
    put("\0\0", 2);  // 4-byte length
    const std::string uri = "data:application/octet-stream;base64," + Base64::Encode(bytes);
    return R"({"asset": {"version": "2.0"},
      "buffers": [{"byteLength": )" +
           std::to_string(bytes.size()) + R"(, "uri": ")" + uri + R"("}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24},
                      {"buffer": 0, "byteOffset": 60, "byteLength": 6}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
                    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"},
                    {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"}],
      "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2}]}]})";
}

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// caller loads it. Opening truncates, which lets a loop reuse one file name.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// An animation-only file: nodes Rig > Head, a rotation of the root and a stepped translation of the head.
std::string AnimationGltf(int sampler = 1) {
    std::vector<std::uint8_t> bytes;
    auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    const float times[] = {0, 1};
    // Two quaternions in x, y, z, w order: no rotation, then 90 degrees about Y, where sin 45° and
    // cos 45° are both 0.7071.
    const float rotations[] = {0, 0, 0, 1, 0, 0.70710677f, 0, 0.70710677f};
    const float translations[] = {1, 2, 3, 4, 5, 6};
    // Times fill bytes 0 to 7, rotations 8 to 39 and translations 40 to 63. Both samplers share
    // the times accessor, so each output must hold two keys as well.
    put(times, sizeof times);
    put(rotations, sizeof rotations);
    put(translations, sizeof translations);
    const std::string uri = "data:application/octet-stream;base64," + Base64::Encode(bytes);
    return R"({"asset": {"version": "2.0"},
      "buffers": [{"byteLength": )" +
           std::to_string(bytes.size()) + R"(, "uri": ")" + uri + R"("}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 8}, {"buffer": 0, "byteOffset": 8, "byteLength": 32},
                      {"buffer": 0, "byteOffset": 40, "byteLength": 24}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
                    {"bufferView": 1, "componentType": 5126, "count": 2, "type": "VEC4"},
                    {"bufferView": 2, "componentType": 5126, "count": 2, "type": "VEC3"}],
      "nodes": [{"name": "Rig", "children": [1]}, {"name": "Head"}],
      "animations": [{"name": "nod",
        "samplers": [{"input": 0, "output": 1}, {"input": 0, "output": 2, "interpolation": "STEP"}],
        "channels": [{"sampler": 0, "target": {"node": 0, "path": "rotation"}},
                     {"sampler": )" +
           std::to_string(sampler) + R"(, "target": {"node": 1, "path": "translation"}}]}]})";
}

// Follows one clip from file to sampled values. The sampler argument only changes the second
// channel, so the same document serves as the good case and, with a sampler index that does not
// exist, as the broken one.
TEST(Model, ReadsAnimationsAsClipsOfNodePathsInTheEngineHandedness) {
    test::TempDir dir;
    Write(dir.Path() / "anim.gltf", AnimationGltf());
    std::string error;
    auto model = Model::Load(dir.Path() / "anim.gltf", "Animations/Anim", error);
    ASSERT_TRUE(model) << error;
    // A file without meshes still loads, because it holds an animation.
    EXPECT_TRUE(model->Meshes().empty());
    auto clip = model->FindAnimation("nod");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Length(), 1.0f);
    ASSERT_EQ(clip->Curves().size(), 2u);
    const TransformCurve& root = clip->Curves()[0];
    EXPECT_EQ(root.path, "") << "a root node is the animator's own object";
    EXPECT_EQ(root.property, TransformCurve::Property::LocalRotation);
    // A quarter turn about +Y in glTF is a quarter turn the other way here (X mirrored).
    const Vector4 end = root.Sample(1.0f);
    // Mirroring X reverses a turn about Y, so y changes sign while w stays: (0, 0.7071, 0, 0.7071)
    // becomes (0, -0.7071, 0, 0.7071).
    EXPECT_NEAR(end.y, -0.70710677f, 1e-6f);
    EXPECT_NEAR(end.w, 0.70710677f, 1e-6f);
    // Halfway is a turn of 45 degrees, so y is -sin 22.5° = -0.3827. Averaging the components
    // without normalizing would give -0.3536, well outside the tolerance.
    EXPECT_NEAR(root.Sample(0.5f).y, -0.38268343f, 1e-5f) << "rotations blend spherically";
    const TransformCurve& head = clip->Curves()[1];
    EXPECT_EQ(head.path, "Head");
    EXPECT_EQ(head.interpolation, TransformCurve::Interpolation::Step);
    // A stepped curve holds its first key right up to the next key time, so 0.99 still gives (1,
    // 2, 3) with X mirrored. The fourth component of a translation is 0.
    EXPECT_EQ(head.Sample(0.99f), Vector4(-1, 2, 3, 0));
    EXPECT_EQ(head.Sample(1.0f), Vector4(-4, 5, 6, 0));

    // The animation has samplers 0 and 1 only, so 7 points at nothing. The message counts channels
    // from zero, which makes the head's translation channel 1.
    Write(dir.Path() / "broken.gltf", AnimationGltf(7));
    EXPECT_FALSE(Model::Load(dir.Path() / "broken.gltf", "Animations/Broken", error));
    EXPECT_NE(error.find("animation \"nod\": channel 1"), std::string::npos) << error;
}

TEST(Model, ReadsGltfIntoTheEngineHandedness) {
    test::TempDir dir;
    Write(dir.Path() / "tri.gltf", TriangleGltf());
    std::string error;
    auto model = Model::Load(dir.Path() / "tri.gltf", "Meshes/Tri", error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->Meshes().size(), 1u);
    auto mesh = model->FindMesh("Tri");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Name(), "Meshes/Tri:Tri");
    // X is mirrored and two corners swapped: the glTF front face (counter-clockwise from +Z) is clockwise here.
    EXPECT_EQ(mesh->Vertices()[1], Vector3(-1, 0, 0));
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 2, 1}));
    // v runs from the bottom.
    EXPECT_FLOAT_EQ(mesh->UV()[2].y, 0.75f);
    // No normals in the file: they are worked out, facing the glTF front (+Z).
    EXPECT_GT(mesh->Normals()[0].z, 0.9f);
    EXPECT_FALSE(model->FindMesh("Other"));
}

TEST(Model, RefusesBrokenFilesWithAReason) {
    test::TempDir dir;
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {{"index past the vertices", TriangleGltf(7), "past the 3 vertices"},
                 {"not JSON", "{nope", ""},
                 {"no meshes", R"({"asset": {"version": "2.0"}})", "no mesh"}};
    for (const auto& c : cases) {
        Write(dir.Path() / "bad.gltf", c.text);
        // Declared inside the loop so that a message left by one case cannot satisfy the checks of
        // the next.
        std::string error;
        EXPECT_FALSE(Model::Load(dir.Path() / "bad.gltf", "Bad", error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// A file around one buffer of three float positions (36 bytes), with the views, accessors and mesh given as JSON,
// so a case can say exactly which number is hostile. The buffer is embedded unless uri is given.
std::string HostileGltf(
        const std::string& views, const std::string& accessors, const std::string& uri = "",
        const std::string& meshes = R"([{"name": "M", "primitives": [{"attributes": {"POSITION": 0}}]}])",
        const std::string& more = "") {
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::vector<std::uint8_t> bytes(sizeof positions);
    std::memcpy(bytes.data(), positions, sizeof positions);
    const std::string source = uri.empty() ? "data:application/octet-stream;base64," + Base64::Encode(bytes) : uri;
    return R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 36, "uri": ")" + source +
           R"("}], "bufferViews": )" + views + R"(, "accessors": )" + accessors + R"(, "meshes": )" + meshes + more +
           "}";
}

// Each number is chosen to slip past a careless 64-bit check. In the first case count is 2^63 + 1,
// so count * 2 wraps to 2 and 8 * (count - 1) wraps to 0. A count of 2^62 at 12 bytes per element
// also wraps to 0, and a view of offset 8 and length 2^64 - 1 ends at 7, apparently inside the 36
// bytes. The count of 30000000 does not wrap; it simply asks for 360 MB.
TEST(Model, RefusesHostileRangesWithTheFieldAndNeverThrows) {
    test::TempDir dir;
    const std::string view = R"([{"buffer": 0, "byteOffset": 0, "byteLength": 36}])";
    const std::string uvs = R"([{"name": "M", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}}]}])";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
            // count * 2 and stride * (count - 1) both wrap to small numbers in 64 bits.
            {"a count that wraps",
             HostileGltf(R"([{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteLength": 36, "byteStride": 8}])",
                         R"([{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                                                   {"bufferView": 1, "componentType": 5126, "count": 9223372036854775809,
                                                    "type": "VEC2"}])",
                         "", uvs),
             "accessors[1] (byteOffset 0, count 9223372036854775809) reads past bufferViews[1]"},
            {"a count of 2^62 with no view",
             HostileGltf(view, R"([{"componentType": 5126, "count": 4611686018427387904, "type": "VEC3"}])"),
             "accessors[0].count 4611686018427387904 is more than the file holds"},
            {"a count the bytes cannot hold",
             HostileGltf(view, R"([{"componentType": 5126, "count": 30000000, "type": "VEC3"}])"),
             "accessors[0].count 30000000 is more than the file holds"},
            {"a view that does not exist",
             HostileGltf(view, R"([{"bufferView": 5, "componentType": 5126, "count": 3, "type": "VEC3"}])"),
             "accessors[0].bufferView 5 does not exist"},
            {"a buffer that does not exist",
             HostileGltf(R"([{"buffer": 3, "byteLength": 36}])",
                         R"([{"bufferView": 0, "componentType": 5126, "count": 3,
                                                             "type": "VEC3"}])"),
             "bufferViews[0].buffer 3 does not exist"},
            {"a view whose end wraps",
             HostileGltf(R"([{"buffer": 0, "byteOffset": 8, "byteLength": 18446744073709551615}])",
                         R"([{"bufferView": 0, "componentType": 5126, "count": 1, "type": "VEC3"}])"),
             "bufferViews[0] (byteOffset 8, byteLength 18446744073709551615) reads past its buffer of 36 bytes"},
            {"an index accessor that does not exist",
             HostileGltf(view, R"([{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}])", "",
                         R"([{"primitives": [{"attributes": {"POSITION": 0}, "indices": 9}]}])"),
             "indices"},
    };
    for (const auto& c : cases) {
        Write(dir.Path() / "bad.gltf", c.text);
        std::string error;
        // Declared outside the macro so the result can still be checked after the no-throw
        // statement.
        std::shared_ptr<Model> model;
        EXPECT_NO_THROW(model = Model::Load(dir.Path() / "bad.gltf", "Bad", error)) << c.what;
        EXPECT_FALSE(model) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Model, RefusesKeyTimesThatAreNotFiniteOrOutOfOrder) {
    test::TempDir dir;
    // The times travel in the binary buffer because JSON has no way to write NaN or infinity. The
    // finite value 0.5 fails on order alone, since it follows 1.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.5f}) {
        // Times 0, 1, bad: the last is NaN, infinite or earlier than the one before.
        const float keys[] = {0, 1, bad, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        std::vector<std::uint8_t> bytes(sizeof keys);
        std::memcpy(bytes.data(), keys, sizeof keys);
        Write(dir.Path() / "anim.gltf",
              R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 48, "uri": "data:application/octet-stream;base64,)" +
                      Base64::Encode(bytes) + R"("}],
              "bufferViews": [{"buffer": 0, "byteLength": 12}, {"buffer": 0, "byteOffset": 12, "byteLength": 36}],
              "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "SCALAR"},
                            {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"}],
              "nodes": [{"name": "Rig"}],
              "animations": [{"name": "bad", "samplers": [{"input": 0, "output": 1}],
                              "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}}]}]})");
        std::string error;
        EXPECT_FALSE(Model::Load(dir.Path() / "anim.gltf", "Animations/Bad", error)) << bad;
        // Key times are counted from zero, so the third is key time 2. The expected text stops
        // before the value, which differs in each pass.
        EXPECT_NE(error.find("animation \"bad\": channel 0: accessors[0] key time 2 is"), std::string::npos) << error;
    }
    // A curve built in code with keys out of order, or sampled at a NaN time, stays inside its keys.
    TransformCurve curve;
    curve.times = {0.0f, 2.0f, 1.0f, 3.0f};
    curve.values = {Vector4(0, 0, 0, 0), Vector4(2, 0, 0, 0), Vector4(1, 0, 0, 0), Vector4(3, 0, 0, 0)};
    EXPECT_FALSE(curve.IsValid());
    for (const float time : {0.5f, 1.5f, 2.5f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_TRUE(std::isfinite(curve.Sample(time).x)) << time;
    // The keys are now 0, 2, NaN, 3. A test for "next is less than previous" is false for both
    // pairs around the NaN, so IsValid has to reject it by some other means than order.
    curve.times[2] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(curve.IsValid()) << "NaN compares false both ways, so it looks sorted";
}

TEST(Model, ReadsBuffersOnlyFromItsOwnFolderOrBelow) {
    test::TempDir dir;
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::string bin(reinterpret_cast<const char*>(positions), sizeof positions);
    // The file outside the folder holds the same valid positions as the one inside, so a refusal
    // below cannot be blamed on bad contents.
    dir.Write("secret.bin", bin);
    dir.Write("Meshes/Bin/tri.bin", bin);
    const std::string view = R"([{"buffer": 0, "byteLength": 36}])";
    const std::string accessor = R"([{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}])";
    std::string error;
    // The uri is resolved against the folder of the model file, so this reads Meshes/Bin/tri.bin.
    dir.Write("Meshes/Below.gltf", HostileGltf(view, accessor, "Bin/tri.bin"));
    EXPECT_TRUE(Model::Load(dir / "Meshes/Below.gltf", "Meshes/Below", error)) << error;
    // The spellings cover a plain climb, a percent-encoded one, a climb hidden behind a real
    // folder and an absolute path. The last names the very file that loaded above, so it is
    // refused for its "./" spelling and not for its location.
    for (const char* uri :
         {"../secret.bin", "%2e%2e/secret.bin", "Bin/../../secret.bin", "/etc/hostname", "./Bin/tri.bin"}) {
        dir.Write("Meshes/Out.gltf", HostileGltf(view, accessor, uri));
        error.clear();
        EXPECT_FALSE(Model::Load(dir / "Meshes/Out.gltf", "Meshes/Out", error)) << uri;
        EXPECT_FALSE(error.empty()) << uri;
    }
    // The file itself, and so every data URI in it, stays within the size cap.
    dir.Write("Meshes/Big.gltf", HostileGltf(view, accessor));
    // The cap is static and outlives this test, so the old value is kept and put back at the end.
    // The checks in between are EXPECT and not ASSERT, so a failure does not return before the
    // restore.
    const std::size_t cap = Model::MaxFileBytes();
    // The decoded buffer is only 36 bytes, under this cap; it is the whole document, JSON and
    // base64 text together, that exceeds 100.
    Model::SetMaxFileBytes(100);
    error.clear();
    EXPECT_FALSE(Model::Load(dir / "Meshes/Big.gltf", "Meshes/Big", error));
    EXPECT_NE(error.find("over the cap of 100"), std::string::npos) << error;
    Model::SetMaxFileBytes(cap);
}

// Assembles a binary file by hand: a 12-byte header, then a JSON chunk and a BIN chunk, each with
// 8 bytes of length and type in front. The buffer entry has no uri, which is what ties it to the
// BIN chunk.
TEST(Model, ReadsBinaryGlbWithItsBinChunk) {
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::string json = R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 36}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
        "meshes": [{"name": "M", "primitives": [{"attributes": {"POSITION": 0}}]}]})";
    while (json.size() % 4) json += ' ';
    std::string glb = "glTF";
    auto u32 = [&glb](std::uint32_t v) { glb.append(reinterpret_cast<const char*>(&v), 4); };
    u32(2);
    // Total file length, header included: 12 + 8 + JSON + 8 + 36, which is the padded JSON size
    // plus 64.
    u32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + sizeof positions));
    u32(static_cast<std::uint32_t>(json.size()));
    glb += "JSON" + json;
    u32(sizeof positions);
    glb += "BIN";
    // The chunk type is four bytes ending in a zero. It is added as a character because appending
    // a C string stops at the first zero.
    glb += '\0';
    glb.append(reinterpret_cast<const char*>(positions), sizeof positions);
    test::TempDir dir;
    dir.Write("tri.glb", glb);
    std::string error;
    auto model = Model::Load(dir / "tri.glb", "Meshes/Tri", error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->FindMesh("M")->Vertices()[1], Vector3(-1, 0, 0));
}

TEST(Model, MeshFieldNamesAMeshOfAModelResource) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Meshes");
    Write(dir.Path() / "Meshes" / "Tri.gltf", TriangleGltf());
    // The root is shared state. Resource names are looked up below it, so "Meshes/Tri" finds the
    // Tri.gltf written above, and the part after the colon picks the mesh.
    Resources::SetRoot(dir.Path());
    std::shared_ptr<Mesh> mesh;
    JsonReadContext context;
    ReadJsonValue(Json("Meshes/Tri:Tri"), mesh, context);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh, LoadMeshResource("Meshes/Tri"));  // the model alone: its first mesh, the same cached object
    ReadJsonValue(Json("Meshes/Tri:Missing"), mesh, context);
    // One warning in total also shows that the first, successful read added none to the same
    // context.
    EXPECT_EQ(context.warnings.size(), 1u);
    Json out;
    JsonWriteContext write;
    WriteJsonValue(out, mesh, write);
    // The field still writes the name of the earlier mesh, so a read that finds nothing warns and
    // leaves the previous value in place.
    EXPECT_EQ(out, "Meshes/Tri:Tri");
    Resources::SetRoot({});
}

}  // namespace
}  // namespace engine

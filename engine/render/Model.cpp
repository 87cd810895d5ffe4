/*
 * Turns a glTF file into engine meshes and animation clips. Model::Load wraps Read, which reads
 * the size-capped file, lets tiny_gltf parse it through callbacks confined to the model's folder,
 * and then converts meshes first and animations second. Accessor data goes through FindElements,
 * which checks the ranges before ReadFloats or ReadIndices touches a byte. Geometry and animation
 * are both mirrored in X on the way, so the two conversions have to change together. The helpers
 * return false with a reason in error, and Read then gives up the whole file.
 */
#include "engine/render/Model.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>

#include "engine/animation/AnimationClip.h"
#include "engine/content/Resources.h"
#include "engine/io/Files.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Compared with each file on its own, the model as well as every buffer beside it, so the total
// read for one model may be larger. SetMaxFileBytes changes it for all later reads in the process.
std::size_t g_maxFileBytes = 64u * 1024u * 1024u;

std::string AccessorName(int index) { return "accessors[" + std::to_string(index) + "]"; }

// Where the elements of one accessor lie: the first element's bytes and the distance between elements. Every
// index and range of the file is checked here, with arithmetic that cannot wrap, before any byte is touched.
struct ElementSpan {
    const unsigned char* first = nullptr;  ///< null when the accessor has no buffer view (all zeros)
    std::size_t stride = 0;                ///< bytes
};

// Expects an accessorIndex that exists and an elementSize above 0; both callers check these first.
// On success with span.first still null, the elements are all zero and the stride has no meaning.
bool FindElements(const tinygltf::Model& model, int accessorIndex, std::size_t elementSize, std::size_t holdBytes,
                  ElementSpan& span, std::string& error) {
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
    const std::string name = AccessorName(accessorIndex);
    // Dividing keeps a huge count from overflowing a product: with holdBytes 6000 and 12-byte
    // elements, a count of 500 passes and 501 is refused.
    if (accessor.bufferView < 0) {
        // All zeros, as the format says; still no more of them than the file could hold.
        if (accessor.count > holdBytes / elementSize) {
            error = name + ".count " + std::to_string(accessor.count) + " is more than the file holds";
            return false;
        }
        return true;
    }
    if (accessor.bufferView >= static_cast<int>(model.bufferViews.size())) {
        error = name + ".bufferView " + std::to_string(accessor.bufferView) + " does not exist";
        return false;
    }
    const std::string viewName = "bufferViews[" + std::to_string(accessor.bufferView) + "]";
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
        error = viewName + ".buffer " + std::to_string(view.buffer) + " does not exist";
        return false;
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    // The offset is tested first so that the subtraction cannot wrap below zero. In a buffer of
    // 100 bytes, a view at offset 40 may be up to 60 bytes long.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) {
        error = viewName + " (byteOffset " + std::to_string(view.byteOffset) + ", byteLength " +
                std::to_string(view.byteLength) + ") reads past its buffer of " + std::to_string(data.size()) +
                " bytes";
        return false;
    }
    // A stride of 0 means tightly packed elements. An explicit one may be larger, as when 12-byte
    // positions are interleaved with other attributes every 32 bytes.
    span.stride = view.byteStride ? view.byteStride : elementSize;
    if (span.stride < elementSize) {
        error = viewName + ".byteStride " + std::to_string(view.byteStride) + " is less than an element of " + name;
        return false;
    }
    // The last element must end inside the view: offset + stride * (count - 1) + elementSize <= byteLength.
    const bool fits = accessor.byteOffset <= view.byteLength && elementSize <= view.byteLength - accessor.byteOffset &&
                      (accessor.count == 0 ||
                       accessor.count - 1 <= (view.byteLength - accessor.byteOffset - elementSize) / span.stride);
    // For a 96-byte view, offset 12, 12-byte elements and stride 32, the division gives (96 - 12 -
    // 12) / 32 = 2, so three elements fit and the last ends at byte 88. Even a count of 0 needs
    // room for one element at the offset.
    if (!fits) {
        error = name + " (byteOffset " + std::to_string(accessor.byteOffset) + ", count " +
                std::to_string(accessor.count) + ") reads past " + viewName + " of " + std::to_string(view.byteLength) +
                " bytes";
        return false;
    }
    // Points into the buffer owned by the model, so the span is good only while that model and its
    // buffers stay unchanged.
    span.first = data.data() + view.byteOffset + accessor.byteOffset;
    return true;
}

// Reads the components of one accessor element as floats; normalised integer types map to 0..1 (or -1..1).
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, int components, std::size_t holdBytes,
                std::vector<float>& out, std::string& error) {
    // Attribute and sampler indices arrive here straight from the file and may be negative, so
    // both ends are checked before the cast to an unsigned index.
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) {
        error = AccessorName(accessorIndex) + " does not exist";
        return false;
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
    const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    // A mismatch is refused rather than padded, because callers walk the result in fixed steps of
    // this many floats.
    if (have != components) {
        error = AccessorName(accessorIndex) + ".type has " + std::to_string(have) + " components, not " +
                std::to_string(components);
        return false;
    }
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    // An unknown type has no positive size and a double has 8 bytes, so both stop here. The 32-bit
    // integers have a fitting size but no case in the switch below, where they would come out as
    // zeros.
    if (componentSize <= 0 || componentSize > 4 || accessor.componentType == TINYGLTF_COMPONENT_TYPE_INT ||
        accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        error = AccessorName(accessorIndex) + ".componentType " + std::to_string(accessor.componentType) +
                " is not a usable type";
        return false;
    }
    const std::size_t elementSize = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
    ElementSpan span;
    if (!FindElements(model, accessorIndex, elementSize, holdBytes, span, error)) return false;
    // The zero fill is already the full answer for an accessor without a buffer view. FindElements
    // has bounded the count by now, which also bounds this allocation.
    out.assign(accessor.count * static_cast<std::size_t>(components), 0.0f);
    if (!span.first) return true;
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* element = span.first + span.stride * i;
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = element + static_cast<std::size_t>(c * componentSize);
            float value = 0.0f;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied byte by byte because offset and stride may put the element at an
                    // address not aligned for a float; the 16-bit cases do the same.
                    std::memcpy(&value, p, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    value = *p / (accessor.normalized ? 255.0f : 1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: {
                    const auto v = static_cast<std::int8_t>(*p);
                    // The signed range is lopsided: -128 / 127 is about -1.008 and is clamped to
                    // -1, the same result as for -127.
                    value = accessor.normalized ? std::max(v / 127.0f, -1.0f) : v;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t v;
                    std::memcpy(&v, p, 2);
                    value = v / (accessor.normalized ? 65535.0f : 1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    std::int16_t v;
                    std::memcpy(&v, p, 2);
                    value = accessor.normalized ? std::max(v / 32767.0f, -1.0f) : v;
                    break;
                }
                default:
                    break;
            }
            // The output is packed whatever the stride of the file: component c of element i lands
            // at i * components + c.
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
        }
    }
    return true;
}

// Widens 8-, 16- or 32-bit indices to int. The accessor index must not be negative, which
// AddPrimitive ensures by calling this only for a primitive that has indices. On failure out may
// be partly filled.
bool ReadIndices(const tinygltf::Model& model, int accessorIndex, std::size_t vertexCount, std::vector<int>& out,
                 std::string& error) {
    if (accessorIndex >= static_cast<int>(model.accessors.size())) {
        error = AccessorName(accessorIndex) + " (indices) does not exist";
        return false;
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
    // Requiring a buffer view here means FindElements takes its checked-range path, so the 0
    // passed below as holdBytes plays no part and span.first is set on success.
    if (accessor.type != TINYGLTF_TYPE_SCALAR || accessor.bufferView < 0) {
        error = AccessorName(accessorIndex) + " (indices) is not a list of scalars";
        return false;
    }
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (size != 1 && size != 2 && size != 4) {
        error = AccessorName(accessorIndex) + ".componentType " + std::to_string(accessor.componentType) +
                " is not an index type";
        return false;
    }
    ElementSpan span;
    if (!FindElements(model, accessorIndex, static_cast<std::size_t>(size), 0, span, error)) return false;
    out.resize(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* p = span.first + span.stride * i;
        std::uint32_t v = 0;
        if (size == 1) v = *p;
        if (size == 2) {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            v = s;
        }
        if (size == 4) std::memcpy(&v, p, 4);
        // Compared while still unsigned, so a large 32-bit value cannot turn negative first. The
        // limit is the primitive's own vertex count, before any shift into the combined mesh: with
        // 4 vertices, 3 passes and 4 is refused.
        if (v >= vertexCount) {
            error = "index " + std::to_string(v) + " is past the " + std::to_string(vertexCount) + " vertices";
            return false;
        }
        out[i] = static_cast<int>(v);
    }
    return true;
}

// File callbacks of the loader: a file may name buffers beside it or in folders below it, by the same rule as
// resource names, and nothing else. Everything read is limited to the size cap.
struct FileAccess {
    std::string folder;  ///< the model file's folder, absolute, without a trailing '/'
};

// The name of a file the model refers to, relative to the model's folder; empty when it may not be read.
std::string NameInFolder(const std::string& path, const FileAccess& access) {
    // The closing slash is part of the comparison so that a sibling folder does not match: with
    // the folder "Meshes", a path into "MeshesOld" is refused.
    const std::string prefix = access.folder + "/";
    if (path.compare(0, prefix.size(), prefix) != 0) return {};
    std::string name = path.substr(prefix.size());
    return Resources::IsSafeName(name) ? name : std::string();
}

// Asks for the size before reading, so a file over the cap is refused without its contents being
// loaded. A file of exactly the cap is accepted. Serves both the model file and the buffers it
// names.
bool ReadCapped(const std::filesystem::path& path, std::vector<unsigned char>& out, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (size > g_maxFileBytes) {
        error = std::to_string(size) + " bytes is over the cap of " + std::to_string(g_maxFileBytes);
        return false;
    }
    auto bytes = Files::ReadAllBytes(path, &error);
    if (!bytes) return false;
    out.assign(bytes->begin(), bytes->end());
    return true;
}

// The lambdas capture nothing and get access back through their data argument, so the object
// passed in must outlive every load made with these callbacks.
tinygltf::FsCallbacks ContentFolderCallbacks(FileAccess& access) {
    tinygltf::FsCallbacks callbacks{};
    callbacks.FileExists = [](const std::string& path, void* data) {
        const std::string name = NameInFolder(path, *static_cast<FileAccess*>(data));
        // The error_code overload makes a file system failure read as "not there" instead of
        // throwing through the loader.
        std::error_code ec;
        return !name.empty() && std::filesystem::is_regular_file(path, ec);
    };
    callbacks.ExpandFilePath = [](const std::string& path, void*) { return path; };
    callbacks.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& path,
                                 void* data) {
        // Starts out as the reason for a refused name: when NameInFolder returns empty, ReadCapped
        // is skipped and this text is reported. When the size check in ReadCapped fails, its own
        // reason replaces this one.
        std::string error = "a model may only name files in its own folder or below, without \"..\"";
        if (NameInFolder(path, *static_cast<FileAccess*>(data)).empty() || !ReadCapped(path, *out, error)) {
            if (err) *err += error;
            return false;
        }
        return true;
    };
    callbacks.WriteWholeFile = [](std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
        if (err) *err += "models are never written";
        return false;
    };
    callbacks.user_data = &access;
    return callbacks;
}

// Appends one triangle primitive to the vertex and sub-mesh lists of a mesh being built.
bool AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, std::size_t holdBytes,
                  std::vector<Vector3>& vertices, std::vector<Vector3>& normals, std::vector<Vector2>& uvs,
                  std::vector<std::vector<int>>& subMeshes, std::string& error) {
    // -1 is the value a tinygltf primitive has before a mode is set; glTF takes a missing mode as
    // triangles.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
        error = "only triangle primitives are read";
        return false;
    }
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) {
        error = "a primitive has no POSITION";
        return false;
    }
    // The attributes and indices go into locals and are checked in full before anything is
    // appended, so a refused primitive leaves the shared lists at equal lengths.
    std::vector<float> p, n, t;
    if (!ReadFloats(model, position->second, 3, holdBytes, p, error)) return false;
    const std::size_t count = p.size() / 3;
    if (auto it = primitive.attributes.find("NORMAL"); it != primitive.attributes.end()) {
        if (!ReadFloats(model, it->second, 3, holdBytes, n, error)) return false;
        if (n.size() != p.size()) {
            error = "NORMAL and POSITION differ in length";
            return false;
        }
    }
    if (auto it = primitive.attributes.find("TEXCOORD_0"); it != primitive.attributes.end()) {
        if (!ReadFloats(model, it->second, 2, holdBytes, t, error)) return false;
        if (t.size() / 2 != count) {
            error = "TEXCOORD_0 and POSITION differ in length";
            return false;
        }
    }
    std::vector<int> indices;
    if (primitive.indices >= 0) {
        if (!ReadIndices(model, primitive.indices, count, indices, error)) return false;
    } else {
        // Without an index list the vertices form triangles in stored order: six vertices give 0,
        // 1, 2 and 3, 4, 5.
        indices.resize(count);
        for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<int>(i);
    }
    if (indices.size() % 3 != 0) {
        error = "a triangle list has " + std::to_string(indices.size()) + " indices, not a multiple of 3";
        return false;
    }
    // Must be taken before the loop below appends, since it is the position of this primitive's
    // first vertex in the combined mesh.
    const int base = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Negating x mirrors the model from glTF's axes to the engine's: (1, 2, 3) becomes (-1, 2,
        // 3). Normals take the same sign change, and ReadAnimation mirrors its keys to match.
        vertices.emplace_back(-p[i * 3], p[i * 3 + 1], p[i * 3 + 2]);
        // Zero normals stand in for missing ones to keep one entry per vertex, as SetNormals
        // demands; Read recalculates them once the triangles are set.
        normals.push_back(n.empty() ? Vector3::Zero() : Vector3(-n[i * 3], n[i * 3 + 1], n[i * 3 + 2]));
        // glTF counts v from the top of the image, so it is flipped: 0.25 becomes 0.75. Vertices
        // without coordinates get (0, 0).
        uvs.push_back(t.empty() ? Vector2::Zero() : Vector2(t[i * 2], 1.0f - t[i * 2 + 1]));
    }
    // The same picture seen from the same side is counter-clockwise in glTF and clockwise here: swap two corners.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    // A file triangle 0, 1, 2 is 0, 2, 1 after the swap; with a base of 4 it ends as 4, 6, 5.
    for (int& index : indices) index += base;
    subMeshes.push_back(std::move(indices));
    return true;
}

// The path of a node below the file's root node ("" for a root node itself).
std::string NodePath(const tinygltf::Model& model, const std::vector<int>& parents, int node) {
    // Climbs from the node towards the root, putting each name in front. The loop stops on
    // reaching a node without a parent, which leaves the root's own name out: for Hand under Arm
    // under Root the result is "Arm/Hand".
    std::string path;
    // The guard limits the climb to the number of nodes, so a file whose nodes are each other's
    // parents still ends the loop.
    for (std::size_t guard = 0; parents[static_cast<std::size_t>(node)] >= 0 && guard < parents.size(); ++guard) {
        const std::string& name = model.nodes[static_cast<std::size_t>(node)].name;
        path = path.empty() ? name : name + "/" + path;
        node = parents[static_cast<std::size_t>(node)];
    }
    return path;
}

// Reads one animation into a clip; false with the reason in error on a broken channel or sampler.
bool ReadAnimation(const tinygltf::Model& model, const tinygltf::Animation& source, const std::vector<int>& parents,
                   std::size_t holdBytes, std::vector<TransformCurve>& curves, std::string& error) {
    // Curves are appended channel by channel, so after a failure the list still holds the earlier
    // ones; Read discards it together with the model.
    for (std::size_t c = 0; c < source.channels.size(); ++c) {
        const tinygltf::AnimationChannel& channel = source.channels[c];
        TransformCurve curve;
        // Translation and scale have three components; only rotation, a quaternion, raises this to
        // four.
        int components = 3;
        if (channel.target_path == "translation") {
            curve.property = TransformCurve::Property::LocalPosition;
        } else if (channel.target_path == "rotation") {
            curve.property = TransformCurve::Property::LocalRotation;
            components = 4;
        } else if (channel.target_path == "scale") {
            curve.property = TransformCurve::Property::LocalScale;
        } else {
            continue;  // morph weights
        }
        // Both indices are checked before use because NodePath and the sampler lookup below index
        // their arrays without a check of their own.
        if (channel.target_node < 0 || channel.target_node >= static_cast<int>(model.nodes.size()) ||
            channel.sampler < 0 || channel.sampler >= static_cast<int>(source.samplers.size())) {
            error = "channel " + std::to_string(c) + " names no node or no sampler";
            return false;
        }
        const tinygltf::AnimationSampler& sampler = source.samplers[static_cast<std::size_t>(channel.sampler)];
        curve.path = NodePath(model, parents, channel.target_node);
        curve.interpolation = sampler.interpolation == "STEP"          ? TransformCurve::Interpolation::Step
                              : sampler.interpolation == "CUBICSPLINE" ? TransformCurve::Interpolation::CubicSpline
                                                                       : TransformCurve::Interpolation::Linear;
        std::vector<float> values;
        if (!ReadFloats(model, sampler.input, 1, holdBytes, curve.times, error) ||
            !ReadFloats(model, sampler.output, components, holdBytes, values, error))
            return false;
        // Sampling looks keys up by binary search, which needs finite times in order.
        for (std::size_t k = 0; k < curve.times.size(); ++k)
            if (!std::isfinite(curve.times[k]) || (k > 0 && curve.times[k] < curve.times[k - 1])) {
                // Equal neighbours pass: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4 is refused at
                // key 2.
                error = "channel " + std::to_string(c) + ": " + AccessorName(sampler.input) + " key time " +
                        std::to_string(k) + " is " +
                        (std::isfinite(curve.times[k]) ? "earlier than the one before" : "not a number");
                return false;
            }
        // This counts values, not keys: a glTF cubic spline stores an in-tangent, a value and an
        // out-tangent per key, so 10 keys give 30. The sign changes below suit tangents as well,
        // since mirroring is linear.
        const std::size_t count = values.size() / static_cast<std::size_t>(components);
        curve.values.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
            const float* v = values.data() + k * static_cast<std::size_t>(components);
            // Mirroring X negates x of a position and the y and z of a rotation's axis.
            switch (curve.property) {
                case TransformCurve::Property::LocalPosition:
                    // Values are stored with four components whatever the property; the last one
                    // is filled with 0 for positions and scales.
                    curve.values.emplace_back(-v[0], v[1], v[2], 0.0f);
                    break;
                case TransformCurve::Property::LocalRotation:
                    // A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707),
                    // the same turn the other way round. A turn about x keeps its sign.
                    curve.values.emplace_back(v[0], -v[1], -v[2], v[3]);
                    break;
                case TransformCurve::Property::LocalScale:
                    // Scale keeps its signs, because mirroring an axis does not change the stretch
                    // along it.
                    curve.values.emplace_back(v[0], v[1], v[2], 0.0f);
                    break;
            }
        }
        // Runs after times, values and interpolation have all been filled in, as the number of
        // values that belongs to a key depends on the interpolation.
        if (!curve.IsValid()) {
            error = "channel " + std::to_string(c) + " has keys that do not match its times";
            return false;
        }
        curves.push_back(std::move(curve));
    }
    return true;
}

}  // namespace

std::size_t Model::MaxFileBytes() { return g_maxFileBytes; }
void Model::SetMaxFileBytes(std::size_t bytes) { g_maxFileBytes = bytes; }

// Gives callers one form of failure, null with a reason in error: a std::exception from below,
// such as the std::invalid_argument of a mesh setter, is converted here instead of reaching them.
std::shared_ptr<Model> Model::Load(const std::filesystem::path& file, std::string name, std::string& error) {
    try {
        return Read(file, std::move(name), error);
    } catch (const std::exception& e) {
        // The checks above every read should leave nothing to throw; a file that still finds a way is refused too.
        error = std::string("unreadable: ") + e.what();
        return nullptr;
    }
}

std::shared_ptr<Model> Model::Read(const std::filesystem::path& file, std::string name, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadCapped(file, bytes, error)) return nullptr;
    // The folder is made absolute and normalised because NameInFolder compares text. The same
    // string goes to the loader as its base folder, so paths built from it carry the expected
    // prefix. The object lives in this frame as long as the loader that points to it.
    FileAccess access{std::filesystem::absolute(file).lexically_normal().parent_path().string()};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(ContentFolderCallbacks(access));
    // Images are the material's business, named resources of their own; the meshes are all that is read here.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*,
                             int, void*) { return true; },
                          nullptr);
    tinygltf::Model gltf;
    std::string warning;
    const auto length = static_cast<unsigned int>(bytes.size());
    const bool ok =
            file.extension() == ".glb"
                    ? loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(), length, access.folder)
                    : loader.LoadASCIIFromString(&gltf, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                 length, access.folder);
    if (!ok) {
        if (error.empty()) error = "not a glTF 2.0 file";
        return nullptr;
    }
    // No accessor may hold more than the file and its buffers: zero-filled ones have no bytes to check against.
    std::size_t holdBytes = bytes.size();
    for (const auto& buffer : gltf.buffers) holdBytes += buffer.data.size();
    auto model = std::make_shared<Model>();
    model->_name = name;
    for (std::size_t m = 0; m < gltf.meshes.size(); ++m) {
        const tinygltf::Mesh& source = gltf.meshes[m];
        // An unnamed mesh is called after its position in the file, so the third one is "mesh2".
        const std::string meshName = source.name.empty() ? "mesh" + std::to_string(m) : source.name;
        std::vector<Vector3> vertices, normals;
        std::vector<Vector2> uvs;
        std::vector<std::vector<int>> subMeshes;
        bool anyWithoutNormals = false;
        for (const auto& primitive : source.primitives) {
            if (!AddPrimitive(gltf, primitive, holdBytes, vertices, normals, uvs, subMeshes, error)) {
                error = "mesh \"" + meshName + "\": " + error;
                return nullptr;
            }
            anyWithoutNormals |= primitive.attributes.count("NORMAL") == 0;
        }
        // The colon form is what LoadMeshResource splits and what the JSON codec looks for when it
        // writes a mesh field, so a mesh named this way can be saved and found again.
        auto mesh = std::make_shared<Mesh>(name + ":" + meshName);
        // Has to come before SetVertices, which throws when the positions exceed the reach of the
        // current format. 65,535 vertices stay at 16 bits; 65,536 switch to 32.
        if (vertices.size() > 65535) mesh->SetIndexFormat(IndexFormat::UInt32);
        // The order matters from here on: normals and texture coordinates are checked against the
        // vertex count, and triangles against both the vertices and the existing sub-meshes.
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
        for (std::size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(subMeshes[s], static_cast<int>(s));
        // One primitive without normals is enough to recalculate the whole mesh, which also
        // replaces normals read for its other primitives. This needs the triangles to be in place.
        if (anyWithoutNormals) mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        model->_meshes.push_back({meshName, std::move(mesh)});
    }
    // -1 marks a root. glTF nodes list their children, while NodePath climbs upwards, so the links
    // are turned round once here. Child indices out of range are passed over, and if two nodes
    // list the same child the later one becomes its parent.
    std::vector<int> parents(gltf.nodes.size(), -1);
    for (std::size_t n = 0; n < gltf.nodes.size(); ++n)
        for (int child : gltf.nodes[n].children)
            if (child >= 0 && child < static_cast<int>(parents.size()))
                parents[static_cast<std::size_t>(child)] = static_cast<int>(n);
    for (std::size_t a = 0; a < gltf.animations.size(); ++a) {
        const tinygltf::Animation& source = gltf.animations[a];
        const std::string clipName = source.name.empty() ? "animation" + std::to_string(a) : source.name;
        std::vector<TransformCurve> curves;
        if (!ReadAnimation(gltf, source, parents, holdBytes, curves, error)) {
            error = "animation \"" + clipName + "\": " + error;
            return nullptr;
        }
        model->_animations.push_back(std::make_shared<const AnimationClip>(clipName, std::move(curves)));
    }
    // Either kind of content is enough, so a file with animations alone loads with an empty mesh
    // list.
    if (model->_meshes.empty() && model->_animations.empty()) {
        error = "the file holds no mesh and no animation";
        return nullptr;
    }
    return model;
}

// Searches in file order with an exact comparison, so the first of several clips with the same
// name is returned; null when none matches.
std::shared_ptr<const AnimationClip> Model::FindAnimation(std::string_view clipName) const {
    for (const auto& clip : _animations)
        if (clip->Name() == clipName) return clip;
    return nullptr;
}

std::shared_ptr<Mesh> Model::FindMesh(std::string_view meshName) const {
    // Compares the name without the model prefix: "Chair", not "Meshes/Salon:Chair". Of meshes
    // with equal names, the first in the file is found.
    for (const auto& entry : _meshes)
        if (entry.name == meshName) return entry.mesh;
    return nullptr;
}

}  // namespace engine

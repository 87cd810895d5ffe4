#include "engine/render/Model.h"

#include <tiny_gltf.h>

#include <cstring>

#include "engine/animation/AnimationClip.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Reads the components of one accessor element as floats; normalised integer types map to 0..1 (or -1..1).
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, int components, std::vector<float>& out,
                std::string& error) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) {
        error = "accessor " + std::to_string(accessorIndex) + " does not exist";
        return false;
    }
    const tinygltf::Accessor& accessor = model.accessors[accessorIndex];
    const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    if (have != components) {
        error = "accessor " + std::to_string(accessorIndex) + " has " + std::to_string(have) + " components, not " +
                std::to_string(components);
        return false;
    }
    out.assign(accessor.count * static_cast<std::size_t>(components), 0.0f);
    if (accessor.bufferView < 0) return true;  // all zeros, as the format says
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
    const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (componentSize <= 0) {
        error = "accessor " + std::to_string(accessorIndex) + " has an unknown component type";
        return false;
    }
    const std::size_t elementSize = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
    const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count > 0 &&
        (stride < elementSize || start + stride * (accessor.count - 1) + elementSize >
                                         std::min(buffer.data.size(), view.byteOffset + view.byteLength))) {
        error = "accessor " + std::to_string(accessorIndex) + " reads past its buffer";
        return false;
    }
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* element = buffer.data.data() + start + stride * i;
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = element + static_cast<std::size_t>(c * componentSize);
            float value = 0.0f;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    std::memcpy(&value, p, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    value = *p / (accessor.normalized ? 255.0f : 1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: {
                    const auto v = static_cast<std::int8_t>(*p);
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
                    error = "accessor " + std::to_string(accessorIndex) + " has an unusable component type";
                    return false;
            }
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
        }
    }
    return true;
}

bool ReadIndices(const tinygltf::Model& model, int accessorIndex, std::size_t vertexCount, std::vector<int>& out,
                 std::string& error) {
    const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(accessorIndex));
    if (accessor.type != TINYGLTF_TYPE_SCALAR || accessor.bufferView < 0) {
        error = "index accessor " + std::to_string(accessorIndex) + " is not a list of scalars";
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
    const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (size != 1 && size != 2 && size != 4) {
        error = "index accessor " + std::to_string(accessorIndex) + " has an unusable component type";
        return false;
    }
    const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size);
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count > 0 && start + stride * (accessor.count - 1) + static_cast<std::size_t>(size) >
                                      std::min(buffer.data.size(), view.byteOffset + view.byteLength)) {
        error = "index accessor " + std::to_string(accessorIndex) + " reads past its buffer";
        return false;
    }
    out.resize(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* p = buffer.data.data() + start + stride * i;
        std::uint32_t v = 0;
        if (size == 1) v = *p;
        if (size == 2) {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            v = s;
        }
        if (size == 4) std::memcpy(&v, p, 4);
        if (v >= vertexCount) {
            error = "index " + std::to_string(v) + " is past the " + std::to_string(vertexCount) + " vertices";
            return false;
        }
        out[i] = static_cast<int>(v);
    }
    return true;
}

// Appends one triangle primitive to the vertex and sub-mesh lists of a mesh being built.
bool AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, std::vector<Vector3>& vertices,
                  std::vector<Vector3>& normals, std::vector<Vector2>& uvs, std::vector<std::vector<int>>& subMeshes,
                  std::string& error) {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
        error = "only triangle primitives are read";
        return false;
    }
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) {
        error = "a primitive has no POSITION";
        return false;
    }
    std::vector<float> p, n, t;
    if (!ReadFloats(model, position->second, 3, p, error)) return false;
    const std::size_t count = p.size() / 3;
    if (auto it = primitive.attributes.find("NORMAL"); it != primitive.attributes.end()) {
        if (!ReadFloats(model, it->second, 3, n, error)) return false;
        if (n.size() != p.size()) {
            error = "NORMAL and POSITION differ in length";
            return false;
        }
    }
    if (auto it = primitive.attributes.find("TEXCOORD_0"); it != primitive.attributes.end()) {
        if (!ReadFloats(model, it->second, 2, t, error)) return false;
        if (t.size() / 2 != count) {
            error = "TEXCOORD_0 and POSITION differ in length";
            return false;
        }
    }
    std::vector<int> indices;
    if (primitive.indices >= 0) {
        if (!ReadIndices(model, primitive.indices, count, indices, error)) return false;
    } else {
        indices.resize(count);
        for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<int>(i);
    }
    if (indices.size() % 3 != 0) {
        error = "a triangle list has " + std::to_string(indices.size()) + " indices, not a multiple of 3";
        return false;
    }
    const int base = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        vertices.emplace_back(-p[i * 3], p[i * 3 + 1], p[i * 3 + 2]);
        normals.push_back(n.empty() ? Vector3::Zero() : Vector3(-n[i * 3], n[i * 3 + 1], n[i * 3 + 2]));
        uvs.push_back(t.empty() ? Vector2::Zero() : Vector2(t[i * 2], 1.0f - t[i * 2 + 1]));
    }
    // The same picture seen from the same side is counter-clockwise in glTF and clockwise here: swap two corners.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    for (int& index : indices) index += base;
    subMeshes.push_back(std::move(indices));
    return true;
}

// The path of a node below the file's root node ("" for a root node itself).
std::string NodePath(const tinygltf::Model& model, const std::vector<int>& parents, int node) {
    std::string path;
    for (std::size_t guard = 0; parents[static_cast<std::size_t>(node)] >= 0 && guard < parents.size(); ++guard) {
        const std::string& name = model.nodes[static_cast<std::size_t>(node)].name;
        path = path.empty() ? name : name + "/" + path;
        node = parents[static_cast<std::size_t>(node)];
    }
    return path;
}

// Reads one animation into a clip; false with the reason in error on a broken channel or sampler.
bool ReadAnimation(const tinygltf::Model& model, const tinygltf::Animation& source, const std::vector<int>& parents,
                   std::vector<TransformCurve>& curves, std::string& error) {
    for (std::size_t c = 0; c < source.channels.size(); ++c) {
        const tinygltf::AnimationChannel& channel = source.channels[c];
        TransformCurve curve;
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
        if (!ReadFloats(model, sampler.input, 1, curve.times, error) ||
            !ReadFloats(model, sampler.output, components, values, error))
            return false;
        const std::size_t count = values.size() / static_cast<std::size_t>(components);
        curve.values.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
            const float* v = values.data() + k * static_cast<std::size_t>(components);
            // Mirroring X negates x of a position and the y and z of a rotation's axis.
            switch (curve.property) {
                case TransformCurve::Property::LocalPosition:
                    curve.values.emplace_back(-v[0], v[1], v[2], 0.0f);
                    break;
                case TransformCurve::Property::LocalRotation:
                    curve.values.emplace_back(v[0], -v[1], -v[2], v[3]);
                    break;
                case TransformCurve::Property::LocalScale:
                    curve.values.emplace_back(v[0], v[1], v[2], 0.0f);
                    break;
            }
        }
        if (!curve.IsValid()) {
            error = "channel " + std::to_string(c) + " has keys that do not match its times";
            return false;
        }
        curves.push_back(std::move(curve));
    }
    return true;
}

}  // namespace

std::shared_ptr<Model> Model::Load(const std::filesystem::path& file, std::string name, std::string& error) {
    tinygltf::TinyGLTF loader;
    // Images are the material's business, named resources of their own; the meshes are all that is read here.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*,
                             int, void*) { return true; },
                          nullptr);
    tinygltf::Model gltf;
    std::string warning;
    const bool binary = file.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&gltf, &error, &warning, file.string())
                           : loader.LoadASCIIFromFile(&gltf, &error, &warning, file.string());
    if (!ok) {
        if (error.empty()) error = "not a glTF 2.0 file";
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    model->_name = name;
    for (std::size_t m = 0; m < gltf.meshes.size(); ++m) {
        const tinygltf::Mesh& source = gltf.meshes[m];
        const std::string meshName = source.name.empty() ? "mesh" + std::to_string(m) : source.name;
        std::vector<Vector3> vertices, normals;
        std::vector<Vector2> uvs;
        std::vector<std::vector<int>> subMeshes;
        bool anyWithoutNormals = false;
        for (const auto& primitive : source.primitives) {
            if (!AddPrimitive(gltf, primitive, vertices, normals, uvs, subMeshes, error)) {
                error = "mesh \"" + meshName + "\": " + error;
                return nullptr;
            }
            anyWithoutNormals |= primitive.attributes.count("NORMAL") == 0;
        }
        auto mesh = std::make_shared<Mesh>(name + ":" + meshName);
        if (vertices.size() > 65535) mesh->SetIndexFormat(IndexFormat::UInt32);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
        for (std::size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(subMeshes[s], static_cast<int>(s));
        if (anyWithoutNormals) mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        model->_meshes.push_back({meshName, std::move(mesh)});
    }
    std::vector<int> parents(gltf.nodes.size(), -1);
    for (std::size_t n = 0; n < gltf.nodes.size(); ++n)
        for (int child : gltf.nodes[n].children)
            if (child >= 0 && child < static_cast<int>(parents.size()))
                parents[static_cast<std::size_t>(child)] = static_cast<int>(n);
    for (std::size_t a = 0; a < gltf.animations.size(); ++a) {
        const tinygltf::Animation& source = gltf.animations[a];
        const std::string clipName = source.name.empty() ? "animation" + std::to_string(a) : source.name;
        std::vector<TransformCurve> curves;
        if (!ReadAnimation(gltf, source, parents, curves, error)) {
            error = "animation \"" + clipName + "\": " + error;
            return nullptr;
        }
        model->_animations.push_back(std::make_shared<const AnimationClip>(clipName, std::move(curves)));
    }
    if (model->_meshes.empty() && model->_animations.empty()) {
        error = "the file holds no mesh and no animation";
        return nullptr;
    }
    return model;
}

std::shared_ptr<const AnimationClip> Model::FindAnimation(std::string_view clipName) const {
    for (const auto& clip : _animations)
        if (clip->Name() == clipName) return clip;
    return nullptr;
}

std::shared_ptr<Mesh> Model::FindMesh(std::string_view meshName) const {
    for (const auto& entry : _meshes)
        if (entry.name == meshName) return entry.mesh;
    return nullptr;
}

}  // namespace engine

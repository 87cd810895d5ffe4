/*
 * Keeps shader properties in one name-keyed map per value type and remembers which material and
 * pass immediate draws use. Setters write through Put and getters read through Lookup, which
 * supplies a default for a missing name. SetPass copies the whole material into one state shared
 * by all materials, and CurrentPass hands that copy out, so property changes made after SetPass do
 * not show until it is called again.
 */
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// What SetPass chose; a copy, so a material destroyed after SetPass cannot leave it dangling.
struct PassState {
    std::unique_ptr<Material> material;
    int pass = 0;
};
// Built on first use and shared by every material: each successful SetPass replaces the previous
// choice.
PassState& CurrentPassState() {
    static PassState state;
    return state;
}

// Sets a named property, allocating only for a name not set before (materials are written every frame).
template <typename Map, typename T>
void Put(Map& map, std::string_view name, T&& value) {
    // The maps compare with std::less<>, so a string_view can be looked up without building a
    // std::string.
    if (const auto it = map.find(name); it != map.end())
        it->second = std::forward<T>(value);
    else
        map.emplace(std::string(name), std::forward<T>(value));
}

template <typename Map, typename T>
T Lookup(const Map& map, std::string_view name, T fallback) {
    const auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

Material::Material(const Shader* shader, std::string name) : RenderAsset(std::move(name)), _shader(shader) {}

int Material::PassCount() const { return _shader ? _shader->Program().passCount : 0; }

bool Material::SetPass(int pass) const {
    // All checks come before the state is touched, so a refused call leaves the earlier choice
    // current. A shader with two passes accepts 0 and 1.
    if (IsDestroyed() || !_shader || !_shader->IsSupported() || pass < 0 || pass >= PassCount()) return false;
    auto& s = CurrentPassState();
    // The kept copy is overwritten in place: its maps reuse their nodes, so a blit every frame allocates nothing.
    if (s.material)
        *s.material = *this;
    else
        s.material = std::make_unique<Material>(*this);
    s.pass = pass;
    return true;
}

const Material* Material::CurrentPass(int* pass) {
    auto& s = CurrentPassState();
    // Before any successful SetPass this writes 0 and the returned pointer is null, so test the
    // pointer, not the pass.
    if (pass) *pass = s.pass;
    return s.material.get();
}

bool Material::HasProperty(std::string_view name) const {
    // A texture slot set to null still counts, but a name with only a scale or offset does not,
    // since _textureST is not consulted.
    return _colors.count(name) || _floats.count(name) || _vectors.count(name) || _matrices.count(name) ||
           _textures.count(name);
}

Color Material::GetColor(std::string_view name) const { return Lookup(_colors, name, Color(0, 0, 0, 0)); }
void Material::SetColor(std::string_view name, const Color& value) {
    Put(_colors, name, value);
}
float Material::GetFloat(std::string_view name) const { return Lookup(_floats, name, 0.0f); }
void Material::SetFloat(std::string_view name, float value) { Put(_floats, name, value); }
Vector4 Material::GetVector(std::string_view name) const { return Lookup(_vectors, name, Vector4(0, 0, 0, 0)); }
void Material::SetVector(std::string_view name, const Vector4& value) {
    Put(_vectors, name, value);
}
Matrix4x4 Material::GetMatrix(std::string_view name) const { return Lookup(_matrices, name, Matrix4x4::Identity()); }
void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
    Put(_matrices, name, value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto t = Lookup(_textures, name, std::shared_ptr<Texture>());
    // A destroyed texture stays in the map and is hidden only on reading, so its name still
    // appears in TexturePropertyNames.
    return t && !t->IsDestroyed() ? t : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Put(_textures, name, std::move(texture));
}

std::vector<std::string> Material::TexturePropertyNames() const {
    std::vector<std::string> names;
    for (const auto& [k, v] : _textures) names.push_back(k);
    return names;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Vector4 st = Lookup(_textureST, name, Vector4(1, 1, 0, 0));
    return Vector2(st.x, st.y);
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    // Scale and offset share one vector, so it is read, half changed and written back. Setting
    // scale (2, 3) on an unset name stores (2, 3, 0, 0).
    Vector4 st = Lookup(_textureST, name, Vector4(1, 1, 0, 0));
    st.x = scale.x;
    st.y = scale.y;
    Put(_textureST, name, st);
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Vector4 st = Lookup(_textureST, name, Vector4(1, 1, 0, 0));
    return Vector2(st.z, st.w);
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    // Keeps the scale half: offset (0.5, 0) on a stored (2, 3, 0, 0) gives (2, 3, 0.5, 0).
    Vector4 st = Lookup(_textureST, name, Vector4(1, 1, 0, 0));
    st.z = offset.x;
    st.w = offset.y;
    Put(_textureST, name, st);
}

int Material::RenderQueue() const {
    // Any negative override defers to the shader, and 2000 applies when there is no shader either.
    if (_renderQueue >= 0) return _renderQueue;
    return _shader ? _shader->Program().renderQueue : 2000;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Each map is replaced, not merged, so properties set only on this material are lost. Textures
    // are shared pointers, so both materials then refer to the same texture objects.
    _colors = other._colors;
    _floats = other._floats;
    _vectors = other._vectors;
    _matrices = other._matrices;
    _textures = other._textures;
    _textureST = other._textureST;
    _keywords = other._keywords;
    _renderQueue = other._renderQueue;
}

}  // namespace engine

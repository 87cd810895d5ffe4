#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderAsset.h"

namespace engine {

class Shader;
class Texture;

/// Shader properties for drawing: colours, floats, vectors, matrices, textures with scale and offset,
/// a render queue and keywords. Copying makes an independent instance (renderers' per-object copies).
class Material : public RenderAsset {
public:
    /// A material on a shader; a null shader makes a material that draws nothing.
    explicit Material(const Shader* shader, std::string name = "Material");
    /// An independent copy with the same shader and properties.
    Material(const Material& source) = default;
    Material& operator=(const Material&) = default;

    /// The shader.
    const Shader* GetShader() const { return _shader; }
    /// Changes the shader, keeping the properties.
    void SetShader(const Shader* shader) { _shader = shader; }
    /// Passes the shader offers (0 without a shader).
    int PassCount() const;
    /// Makes this material's pass the one the next immediate draws use; false (and nothing set) when the
    /// shader is missing or unsupported or the pass does not exist.
    bool SetPass(int pass) const;

    /// True when the property was set on this material.
    bool HasProperty(std::string_view name) const;
    /// Colour property; black (0,0,0,0) when unset.
    Color GetColor(std::string_view name) const;
    /// Sets a colour property.
    void SetColor(std::string_view name, const Color& value);
    /// "_Color", white when unset.
    Color MainColor() const { return HasProperty("_Color") ? GetColor("_Color") : Color(1, 1, 1, 1); }
    /// Sets "_Color".
    void SetMainColor(const Color& value) { SetColor("_Color", value); }
    /// Float property; 0 when unset.
    float GetFloat(std::string_view name) const;
    /// Sets a float property.
    void SetFloat(std::string_view name, float value);
    /// Integer property (stored as a float, as shaders do).
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    /// Sets an integer property.
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    /// Vector property; zero when unset.
    Vector4 GetVector(std::string_view name) const;
    /// Sets a vector property.
    void SetVector(std::string_view name, const Vector4& value);
    /// Matrix property; identity when unset.
    Matrix4x4 GetMatrix(std::string_view name) const;
    /// Sets a matrix property.
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    /// Texture property; null when unset or destroyed.
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    /// Sets a texture property (null clears it).
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    /// "_MainTex".
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    /// Sets "_MainTex".
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    /// Names of the set texture properties.
    std::vector<std::string> TexturePropertyNames() const;
    /// Tiling of a texture property; (1, 1) when unset.
    Vector2 GetTextureScale(std::string_view name) const;
    /// Sets the tiling of a texture property.
    void SetTextureScale(std::string_view name, Vector2 scale);
    /// Offset of a texture property; (0, 0) when unset.
    Vector2 GetTextureOffset(std::string_view name) const;
    /// Sets the offset of a texture property.
    void SetTextureOffset(std::string_view name, Vector2 offset);

    /// Draw order queue: the shader's unless overridden.
    int RenderQueue() const;
    /// Overrides the queue; -1 returns to the shader's.
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    /// Turns a shader keyword on.
    void EnableKeyword(std::string_view keyword) { _keywords.emplace(keyword); }
    /// Turns a shader keyword off.
    void DisableKeyword(std::string_view keyword) { _keywords.erase(std::string(keyword)); }
    /// True when the keyword is on.
    bool IsKeywordEnabled(std::string_view keyword) const { return _keywords.count(std::string(keyword)) != 0; }
    /// The keywords that are on, sorted.
    std::vector<std::string> ShaderKeywords() const { return {_keywords.begin(), _keywords.end()}; }
    /// Copies every property, queue and keyword of another material (not its shader).
    void CopyPropertiesFromMaterial(const Material& other);

    /// The material that the last successful SetPass chose (null when none), and its pass.
    static const Material* CurrentPass(int* pass = nullptr);

private:
    const Shader* _shader;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Vector4, std::less<>> _vectors;
    std::map<std::string, Matrix4x4, std::less<>> _matrices;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::map<std::string, Vector4, std::less<>> _textureST;  // (scale x, scale y, offset x, offset y)
    std::set<std::string> _keywords;
    int _renderQueue = -1;
};

}  // namespace engine

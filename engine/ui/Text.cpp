#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 6> kTags = {"b", "i", "color", "size", "material", "quad"};

// Length of a recognised tag starting at text[i] ('<'), or 0 when it is literal text.
std::size_t TagLength(const std::string& text, std::size_t i) {
    const std::size_t close = text.find('>', i);
    if (close == std::string::npos) return 0;
    std::string_view body(text.data() + i + 1, close - i - 1);
    if (!body.empty() && body.front() == '/') body.remove_prefix(1);
    const std::size_t nameEnd = body.find_first_of("= ");
    const std::string_view name = body.substr(0, nameEnd);
    return std::find(kTags.begin(), kTags.end(), name) != kTags.end() ? close - i + 1 : 0;
}

std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;  // a stray continuation byte counts alone rather than swallowing what follows
}

}  // namespace

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _dirty = true;
    OnAnyTextChanged().Invoke(*this);
}

Event<Text&>& Text::OnAnyTextChanged() {
    static Event<Text&> changed;
    return changed;
}

Mesh* Text::GetMesh() const {
    Layout();
    if (_meshVersion != _layoutVersion) BuildMesh();
    return _mesh.get();
}

void Text::ForceMeshUpdate() {
    _dirty = true;
    Layout();
    BuildMesh();
}

void Text::BuildMesh() const {
    if (!_mesh) _mesh = std::make_shared<Mesh>("TextMesh");
    const float height = static_cast<float>(_fontSize);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (const UICharInfo& c : _chars) {
        if (!c.isVisible) continue;
        const Vector2 p = c.position;
        vertices.insert(vertices.end(), {Vector3(p.x, p.y, 0), Vector3(p.x, p.y + height, 0),
                                         Vector3(p.x + c.advance, p.y + height, 0), Vector3(p.x + c.advance, p.y, 0)});
        const int v = c.vertexIndex;
        triangles.insert(triangles.end(), {v, v + 1, v + 2, v + 2, v + 3, v});
    }
    _mesh->SetTriangles({});
    // Long texts outgrow 16-bit indices.
    if (vertices.size() > 65535) _mesh->SetIndexFormat(IndexFormat::UInt32);
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetTriangles(triangles);
    _meshVersion = _layoutVersion;
}

void Text::SetFontSize(int size) {
    _fontSize = std::max(1, size);
    _dirty = true;
}

std::string Text::StripRichText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const std::size_t n = TagLength(text, i)) {
                i += n;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

const std::string& Text::ParsedText() const {
    Layout();
    return _parsed;
}

const std::vector<UICharInfo>& Text::CharacterInfos() const {
    Layout();
    return _chars;
}

float Text::PreferredWidth() const {
    Layout();
    return _width;
}

float Text::PreferredHeight() const {
    Layout();
    return _height;
}

void Text::Layout() const {
    const Rect r = const_cast<Text*>(this)->GetRectTransform()->GetRect();
    const bool moved =
            r.x != _laidRect.x || r.y != _laidRect.y || r.width != _laidRect.width || r.height != _laidRect.height;
    if (!_dirty && !moved) return;
    _dirty = false;
    ++_layoutVersion;
    _laidRect = r;
    _parsed.clear();
    _chars.clear();
    const float cell = static_cast<float>(_fontSize) * 0.5f;
    const float lineHeight = static_cast<float>(_fontSize) * _lineSpacing;
    std::vector<float> lineWidths{0.0f};
    int visibleCount = 0;
    for (std::size_t i = 0; i < _text.size();) {
        if (_richText && _text[i] == '<') {
            if (const std::size_t n = TagLength(_text, i)) {
                i += n;
                continue;
            }
        }
        if (_text[i] == '\n') {
            _parsed += '\n';
            lineWidths.push_back(0.0f);
            ++i;
            continue;
        }
        const std::size_t len = std::min(Utf8Length(static_cast<unsigned char>(_text[i])), _text.size() - i);
        UICharInfo info;
        info.sourceIndex = i;
        info.byteLength = len;
        info.advance = cell;
        info.line = static_cast<int>(lineWidths.size()) - 1;
        info.isVisible = len > 1 || !std::isspace(static_cast<unsigned char>(_text[i]));
        if (info.isVisible) info.vertexIndex = 4 * visibleCount++;
        info.position = Vector2(lineWidths.back(), 0.0f);
        lineWidths.back() += cell;
        _chars.push_back(info);
        _parsed.append(_text, i, len);
        i += len;
    }
    _width = *std::max_element(lineWidths.begin(), lineWidths.end());
    _height = lineHeight * static_cast<float>(lineWidths.size());
    // Place the lines in the rectangle by the alignment.
    const int a = static_cast<int>(_alignment);
    const int column = a % 3, row = a / 3;
    const float top = row == 0 ? r.YMax() : row == 1 ? r.y + (r.height + _height) * 0.5f : r.YMin() + _height;
    for (UICharInfo& c : _chars) {
        const float w = lineWidths[static_cast<std::size_t>(c.line)];
        const float left = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.XMax() - w;
        c.position = Vector2(left + c.position.x, top - lineHeight * static_cast<float>(c.line + 1));
    }
}

}  // namespace engine

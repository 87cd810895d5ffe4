/*
 * Builds a picture of the UI as a user meets it: which controls, graphics, panels and world
 * objects are shown, where they are, and whether a tap would reach them. Take first lists the
 * drawn elements canvas by canvas, then tap-tests the controls, then runs the engine's
 * contributors, which add panels and objects, and last works out the panels from the finished
 * elements. Positions in a snapshot count from the top left, while the cameras and the event
 * system count y from the bottom, so y is flipped at each crossing. Find, ToJson and Write work on
 * the snapshot alone.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScratchVector.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The running engine's contributors.
struct Contributors {
    // Starts at 1 because AddContributor returns 0 when there is no engine, so that 0 matches no
    // entry in the list.
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, UiTree::Contributor>> list;
};

// Walks up to the root, putting each parent's name in front, so the result reads root first:
// "Root/Panel/Ok". Siblings with equal names share a path, so it is no unique key.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.GetTransform()->Parent(); t; t = t->Parent())
        path = t->GetGameObject()->Name() + "/" + path;
    return path;
}

std::string TypeName(const Component& component) {
    const ComponentType* type = ComponentRegistry::FindFor(component);
    return type ? type->Name() : std::string("Component");
}

// The object itself counts as under the ancestor, and null counts as under nothing, so a FrontHit
// result can be passed straight in.
bool IsUnder(const GameObject* object, const GameObject& ancestor) {
    return object && (object == &ancestor || object->GetTransform()->IsChildOf(ancestor.GetTransform()));
}

// Counts every transform above the canvas, not just canvases. Take uses it to break ties in
// sorting order, so a nested canvas comes after the one that holds it.
int NestingDepth(const Canvas& canvas) {
    int depth = 0;
    for (const Transform* t = canvas.GetTransform()->Parent(); t; t = t->Parent()) ++depth;
    return depth;
}

// The screen rectangle (top-left origin) of a rect transform on canvas; none without a camera. A world canvas shows
// through the main camera (the headset's eye), and not at all while part of it is behind the eye.
std::optional<Rect> ScreenRect(const RectTransform& rect, const Canvas& canvas, Vector2 screen) {
    // Stays null for an overlay canvas, whose world corners are used as screen pixels as they
    // stand.
    Camera* camera = nullptr;
    const bool world = canvas.GetRenderMode() == RenderMode::WorldSpace;
    if (world) {
        camera = Camera::Main();
        if (!camera) return std::nullopt;
    } else if (canvas.GetRenderMode() == RenderMode::ScreenSpaceCamera) {
        camera = canvas.WorldCamera();
        if (!camera) camera = Camera::Main();
        if (!camera) return std::nullopt;
    }
    // The bounds start inside out, so the first corner sets all four.
    float xmin = std::numeric_limits<float>::max(), ymin = xmin;
    float xmax = std::numeric_limits<float>::lowest(), ymax = xmax;
    for (const Vector3& corner : rect.GetWorldCorners()) {
        // One corner at or behind the eye drops the whole rectangle, since its projection would
        // give a meaningless box.
        if (world && camera->WorldToScreenPoint(corner).z <= 0.0f) return std::nullopt;
        const Vector2 p = camera ? RectTransformUtility::WorldToScreenPoint(camera, corner) : Vector2(corner.x, corner.y);
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
    // Flipping y swaps the edges: on a screen 600 high, corners from y 100 to 160 give a top of
    // 440 and a bottom of 500.
    return Rect::MinMaxRect(xmin, screen.y - ymax, xmax, screen.y - ymin);
}

bool OnScreen(const Rect& r, Vector2 screen) {
    return r.width > 0.0f && r.height > 0.0f && r.Overlaps(Rect(0.0f, 0.0f, screen.x, screen.y));
}

// The front-most UI or world object a tap at top-left point p reaches; null when none.
GameObject* FrontHit(Vector2 p, Vector2 screen, bool* overlay = nullptr) {
    EventSystem* events = EventSystem::Current();
    // Without an event system nothing is ever hit, so no control or panel is reported as covered.
    // The overlay flag is written only on a hit, so callers set it beforehand.
    if (!events) return nullptr;
    PointerEventData data;
    data.position = Vector2(p.x, screen.y - p.y);
    ScratchVector<RaycastResult> results;
    events->RaycastAll(data, *results);
    if (results->empty()) return nullptr;
    if (overlay) *overlay = results->front().overlay;
    // Relies on RaycastAll listing the front-most result first.
    return results->front().gameObject.Get();
}

Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

nlohmann::json RectJson(const Rect& r) { return nlohmann::json::array({r.x, r.y, r.width, r.height}); }

}  // namespace

// Only queues the panel, with a raw pointer to its object. Its rectangle, order and cover depend
// on the finished elements, so Take fills them in after the contributors have run; a panel added
// to a snapshot already returned stays out of the panel list.
void UiTreeSnapshot::AddPanel(GameObject& object, std::string type, bool modal) {
    if (!object.ActiveInHierarchy()) return;
    UiTreePanel panel;
    panel.name = object.Name();
    panel.path = PathOf(object);
    panel.type = std::move(type);
    panel.modal = modal;
    _pendingPanels.emplace_back(&object, std::move(panel));
}

// Unlike a panel, an object is complete at once, as it needs only the main camera and the screen
// size that Take has already set. Without a main camera it is left out.
void UiTreeSnapshot::AddObject(GameObject& object, std::string kind, Vector3 worldPoint, std::vector<std::string> near) {
    Camera* camera = Camera::Main();
    if (!camera || !object.ActiveInHierarchy()) return;
    UiTreeObject entry;
    entry.name = object.Name();
    entry.path = PathOf(object);
    entry.kind = std::move(kind);
    entry.near = std::move(near);
    const Vector3 p = camera->WorldToScreenPoint(worldPoint);
    entry.position = Vector2(p.x, screenSize.y - p.y);
    // The depth test matters because a point behind the camera can still project to a position
    // inside the screen.
    entry.onScreen = p.z > 0.0f && Rect(0.0f, 0.0f, screenSize.x, screenSize.y).Contains(entry.position);
    if (entry.onScreen) {
        // Reached when the UI does not take the tap there and the first thing the ray meets is this object.
        bool overlay = false;
        GameObject* front = FrontHit(entry.position, screenSize, &overlay);
        // Only an overlay hit blocks the object here. With any other front hit, or none, the
        // physics ray decides.
        if (!(front && overlay)) {
            RaycastHit hit;
            // Takes the unflipped point p, because the camera expects its own bottom-up y, not the
            // one in entry.position.
            const Ray ray = camera->ScreenPointToRay(p);
            entry.hit = Physics::Raycast(ray, hit) && hit.collider && IsUnder(hit.collider->GetGameObject(), object);
        }
    }
    objects.push_back(std::move(entry));
}

namespace {

// "Name" matches the object name; "Parent/Name" the end of the path.
bool Names(std::string_view query, const std::string& name, const std::string& path) {
    if (query.find('/') == std::string_view::npos) return name == query;
    // The character before the match must be a slash: "Panel/Ok" fits "Root/Panel/Ok" but not
    // "Root/BigPanel/Ok", where it is a "g". The size test keeps that index in range.
    return path == query || (path.size() > query.size() && path.ends_with(query) &&
                             path[path.size() - query.size() - 1] == '/');
}

}  // namespace

// Gives the point to tap for a name, by falling preference: a usable, uncovered control, another
// drawn graphic, a reachable object of that name, then a reachable object of that kind. Controls
// that are disabled or covered are passed over, so a name matching only those gives no point.
std::optional<Vector2> UiTreeSnapshot::Find(std::string_view name) const {
    const UiTreeElement* shown = nullptr;
    for (const UiTreeElement& e : elements) {
        if (!Names(name, e.name, e.path)) continue;
        if (e.control && e.interactable && !e.covered) return Centre(e.rect);
        // Remembers the first plain graphic but keeps looking, since a usable control later in the
        // list wins over it.
        if (!e.control && !shown) shown = &e;
    }
    if (shown) return Centre(shown->rect);
    for (const UiTreeObject& o : objects)
        if (Names(name, o.name, o.path) && o.onScreen && o.hit) return o.position;
    // A separate pass, so that a match by name anywhere in the list beats a match by kind.
    for (const UiTreeObject& o : objects)
        if (o.kind == name && o.onScreen && o.hit) return o.position;
    return std::nullopt;
}

std::string UiTreeSnapshot::ToJson() const {
    nlohmann::json tree;
    tree["frame"] = frame;
    tree["screen"] = {{"width", screenSize.x}, {"height", screenSize.y}};
    tree["topPanel"] = topPanel;
    auto& panelList = tree["panels"] = nlohmann::json::array();
    for (const UiTreePanel& p : panels)
        panelList.push_back({{"name", p.name}, {"path", p.path}, {"type", p.type}, {"rect", RectJson(p.rect)},
                             {"modal", p.modal}, {"covered", p.covered}, {"coveredBy", p.coveredBy},
                             {"order", p.order}});
    auto& elementList = tree["elements"] = nlohmann::json::array();
    for (const UiTreeElement& e : elements)
        elementList.push_back({{"name", e.name}, {"path", e.path}, {"type", e.type}, {"text", e.text},
                               {"rect", RectJson(e.rect)}, {"control", e.control},
                               {"interactable", e.interactable}, {"covered", e.covered}, {"coveredBy", e.coveredBy},
                               {"panel", e.panel},
                               {"order", e.order}});
    auto& objectList = tree["objects"] = nlohmann::json::array();
    for (const UiTreeObject& o : objects) {
        objectList.push_back({{"name", o.name}, {"path", o.path}, {"kind", o.kind},
                              {"position", {o.position.x, o.position.y}}, {"onScreen", o.onScreen},
                              {"hit", o.hit}});
        // Written only when there is something in it, so readers must treat the key as optional.
        if (!o.near.empty()) objectList.back()["near"] = o.near;
    }
    // Names and texts come from content: replace bad UTF-8 rather than fail.
    return tree.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The returned id is the only handle for RemoveContributor. Contributors run in the order they
// were added.
std::uint64_t UiTree::AddContributor(Contributor contributor) {
    Engine* engine = Engine::Current();
    if (!engine) return 0;
    auto& contributors = engine->Service<Contributors>();
    contributors.list.emplace_back(contributors.nextId, std::move(contributor));
    return contributors.nextId++;
}

void UiTree::RemoveContributor(std::uint64_t id) {
    if (Engine* engine = Engine::Current())
        if (auto* contributors = engine->FindService<Contributors>())
            std::erase_if(contributors->list, [id](const auto& c) { return c.first == id; });
}

UiTreeSnapshot UiTree::Take() {
    UiTreeSnapshot snapshot;
    const Vector2 screen = Canvas::ScreenSize();
    // Must be set before the contributors run, because AddObject flips and bounds its positions
    // with it.
    snapshot.screenSize = screen;

    // Canvases in the order the UI renderer draws them: world canvases in the camera's picture (the headset's menus
    // and labels), camera canvases over them, overlays on top, then by sorting order.
    std::vector<std::pair<Canvas*, int>> canvases;
    for (Canvas* c : Canvas::EnabledCanvases())
        if (c->IsActiveAndEnabled()) canvases.emplace_back(c, NestingDepth(*c));
    const auto layer = [](const Canvas& c) {
        switch (c.GetRenderMode()) {
            case RenderMode::WorldSpace: return 0;
            case RenderMode::ScreenSpaceCamera: return 1;
            default: return 2;
        }
    };
    // Layer decides first, then sorting order, then depth. Canvases equal in all three keep the
    // order EnabledCanvases gave them.
    std::stable_sort(canvases.begin(), canvases.end(), [&layer](const auto& a, const auto& b) {
        if (layer(*a.first) != layer(*b.first)) return layer(*a.first) < layer(*b.first);
        if (a.first->SortingOrder() != b.first->SortingOrder()) return a.first->SortingOrder() < b.first->SortingOrder();
        return a.second < b.second;
    });

    // Each drawn graphic either belongs to the nearest control above it or stands for itself.
    std::map<const GameObject*, std::size_t> controlIndex;
    // Runs parallel to snapshot.elements: sources[i] describes elements[i], so an entry must be
    // added to both or to neither, and neither may be reordered alone.
    std::vector<std::pair<GameObject*, bool>> sources;  // the object of each element, and whether a raycast target
    // Incremented before use, so the first drawn graphic gets 1 and the panel pass can use 0 for
    // "none found".
    int order = 0;
    for (const auto& [canvas, depth] : canvases) {
        ScratchVector<Graphic*> graphics;
        canvas->GetComponentsInChildren(*graphics);
        for (Graphic* g : *graphics) {
            // The search below a canvas also finds graphics of canvases nested in it; comparing
            // GetCanvas leaves those to their own turn, so they are not listed twice. Skipped
            // graphics use up no order number.
            if (!g->IsActiveAndEnabled() || g->GetCanvas() != canvas || g->DrawColor().a <= 0.0f) continue;
            ++order;
            Selectable* control = nullptr;
            // The nearest enabled Selectable wins and a disabled one is passed over. The canvas's
            // own object is still examined before the walk stops there.
            for (Transform* t = g->GetTransform(); t; t = t->Parent()) {
                if (auto* s = t->GetGameObject()->GetComponent<Selectable>(); s && s->IsActiveAndEnabled()) {
                    control = s;
                    break;
                }
                if (t == canvas->GetTransform()) break;
            }
            GameObject* object = control ? control->GetGameObject() : g->GetGameObject();
            if (control) {
                // Further graphics of a listed control join its element. A button whose background
                // is graphic 3 and whose label is graphic 4 becomes one element of order 4, and it
                // counts as a raycast target if either graphic is one.
                if (auto it = controlIndex.find(object); it != controlIndex.end()) {
                    snapshot.elements[it->second].order = order;
                    sources[it->second].second = sources[it->second].second || g->RaycastTarget();
                    continue;
                }
            }
            // For a control this is the control's own rectangle, not that of the graphic that led
            // to it. One that is off screen is not indexed, so its other graphics come through
            // here and are dropped too.
            const auto rect = ScreenRect(*object->GetComponent<RectTransform>(), *canvas, screen);
            if (!rect || !OnScreen(*rect, screen)) continue;
            UiTreeElement e;
            e.name = object->Name();
            e.path = PathOf(*object);
            e.rect = *rect;
            e.order = order;
            if (control) {
                e.control = true;
                e.type = TypeName(*control);
                e.interactable = control->IsInteractable() && CanvasGroup::AllowsRaycasts(*object);
                if (Text* label = object->GetComponentInChildren<Text>()) e.text = label->GetText();
                // Taken before the push below, so the current size is the index the element is
                // about to get.
                controlIndex[object] = snapshot.elements.size();
            } else {
                e.type = TypeName(*g);
                if (auto* text = dynamic_cast<Text*>(g)) e.text = text->GetText();
            }
            snapshot.elements.push_back(std::move(e));
            sources.emplace_back(object, g->RaycastTarget());
        }
    }
    // A control is covered when a tap at its centre reaches something else first.
    for (std::size_t i = 0; i < snapshot.elements.size(); ++i) {
        UiTreeElement& e = snapshot.elements[i];
        if (!e.control) continue;
        // Waits until all graphics are merged, because any one of them can make the control a
        // raycast target.
        e.interactable = e.interactable && sources[i].second;
        GameObject* front = FrontHit(Centre(e.rect), screen);
        // A hit on the control's own child, such as its label, still counts as reaching it, and no
        // hit at all leaves it uncovered.
        e.covered = front && !IsUnder(front, *sources[i].first);
        if (e.covered) e.coveredBy = PathOf(*front);
    }

    if (Engine* engine = Engine::Current())
        if (auto* contributors = engine->FindService<Contributors>()) {
            const auto list = contributors->list;  // a contributor may remove itself
            // Going over the copy also means that a contributor removed by an earlier one still
            // runs this time, and one added now first runs at the next Take.
            for (const auto& [id, contribute] : list) contribute(snapshot);
        }

    // Panels: drawn from their first visible element; each element belongs to the nearest panel above it.
    for (auto& [object, panel] : snapshot._pendingPanels) {
        // Finds the lowest order among the panel's elements: orders 7, 4 and 9 give 4.
        int first = 0;
        for (std::size_t i = 0; i < snapshot.elements.size(); ++i)
            if (IsUnder(sources[i].first, *object) && (first == 0 || snapshot.elements[i].order < first))
                first = snapshot.elements[i].order;
        if (first == 0) continue;  // nothing of it is drawn
        panel.order = first;
        const Canvas* canvas = object->GetComponentInParent<Canvas>();
        const auto* rect = object->GetComponent<RectTransform>();
        if (canvas && rect)
            if (auto r = ScreenRect(*rect, *canvas, screen)) panel.rect = *r;
        GameObject* front = FrontHit(Centre(panel.rect), screen);
        panel.covered = front && !IsUnder(front, *object);
        if (panel.covered) panel.coveredBy = PathOf(*front);
        snapshot.panels.push_back(panel);
    }
    // Sorted from back to front, which the choice of topPanel below depends on.
    std::stable_sort(snapshot.panels.begin(), snapshot.panels.end(),
                     [](const UiTreePanel& a, const UiTreePanel& b) { return a.order < b.order; });
    for (std::size_t i = 0; i < snapshot.elements.size(); ++i) {
        const GameObject* nearest = nullptr;
        // A candidate replaces the current one only when it lies beneath it, so the innermost
        // panel wins whichever order the panels were added in.
        for (auto& [object, panel] : snapshot._pendingPanels)
            if (IsUnder(sources[i].first, *object) &&
                (!nearest || object->GetTransform()->IsChildOf(nearest->GetTransform())))
                nearest = object;
        if (nearest) snapshot.elements[i].panel = nearest->Name();
    }
    // Runs to the end on purpose: each modal panel overwrites the one before, leaving the one
    // drawn last.
    for (const UiTreePanel& p : snapshot.panels)
        if (p.modal) snapshot.topPanel = p.name;
    // Drops the raw object pointers, so the returned snapshot can outlive the objects it
    // describes.
    snapshot._pendingPanels.clear();
    return snapshot;
}

bool UiTree::Write(const UiTreeSnapshot& snapshot, const std::filesystem::path& file) {
    // Rewritten every frame for readers on this machine: replaced in one step, so a reader sees the last tree or
    // the new one, but not flushed to the disk as saved data is (two flushes a frame cost more than the frame).
    std::filesystem::path next = file;
    // Appends to the whole name, "tree.json" becoming "tree.json.next", which keeps the temporary
    // file in the same directory for the rename.
    next += ".next";
    if (Files::WriteAllText(next, snapshot.ToJson()) && Files::Rename(next, file)) return true;
    // After a failed write or rename, removes whatever was left under the temporary name.
    Files::Delete(next);
    return false;
}

}  // namespace engine

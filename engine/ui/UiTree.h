#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

/// One UI element on the screen: a control (with the graphics below it folded in) or a graphic of its own.
struct UiTreeElement {
    std::string name;           ///< object name
    std::string path;           ///< object names from the scene root, "/"-separated
    std::string type;           ///< component type as content names it ("Button", "Slider", "Image", "Text" ...)
    std::string text;           ///< its text, or for a control the first text below it; empty for none
    Rect rect;                  ///< screen rectangle, pixels, x and y its top-left corner from the screen's top-left
    bool control = false;       ///< a selectable control (button, toggle, slider, input field)
    bool interactable = false;  ///< a control that takes taps now (interactable, and raycasts reach it)
    bool covered = false;       ///< a control whose centre hits another element first (drawn over it)
    std::string coveredBy;      ///< path of what a tap at its centre reaches instead, when covered
    std::string panel;          ///< name of the nearest panel above it; empty for none
    int order = 0;              ///< drawing order over the whole screen; higher is drawn later, on top
};

/// A panel the game registered: a screen or popup holding elements; modal ones block what lies under them.
struct UiTreePanel {
    std::string name;      ///< object name
    std::string path;      ///< object names from the scene root
    std::string type;      ///< what the game calls it ("ResultScreen" ...)
    Rect rect;             ///< screen rectangle, pixels from the top-left
    bool modal = false;    ///< blocks what lies under it while shown
    bool covered = false;  ///< its centre hits an element of a panel drawn over it first
    std::string coveredBy; ///< path of what a tap at its centre reaches instead, when covered
    int order = 0;         ///< drawing order, as for elements
};

/// A scene object a player can tap or work on, with where it shows on the screen.
struct UiTreeObject {
    std::string name;      ///< object name
    std::string path;      ///< object names from the scene root
    std::string kind;      ///< what the game calls it ("tool", "prop", "customer" ...)
    Vector2 position;      ///< screen point, pixels from the top-left
    bool onScreen = false; ///< in front of the camera and inside the screen
    bool hit = false;      ///< a tap at position reaches this object (nothing in front of it)
    std::vector<std::string> near;  ///< what the game says it is within reach of ("RightHand" ...); often empty
};

/// What a player sees and can touch at one moment.
class UiTreeSnapshot {
public:
    std::int64_t frame = 0;              ///< the frame it shows (set by whoever takes it; 0 when unknown)
    Vector2 screenSize;                  ///< pixels
    std::vector<UiTreeElement> elements; ///< visible elements, in drawing order
    std::vector<UiTreePanel> panels;     ///< visible registered panels, in drawing order
    std::vector<UiTreeObject> objects;   ///< tappable scene objects
    std::string topPanel;                ///< name of the top-most visible modal panel; empty for none

    /// Registers object as a panel of the given type; does nothing unless it is active and on a canvas on screen.
    /// Called by contributors.
    void AddPanel(GameObject& object, std::string type, bool modal);
    /// Lists a tappable object shown at world point (through the main camera), within reach of `near` (names the
    /// game gives, such as its hands). Called by contributors.
    void AddObject(GameObject& object, std::string kind, Vector3 worldPoint, std::vector<std::string> near = {});

    /// The element named name ("Name", or "Parent/Name" for the end of its path) that a tap can reach now: a
    /// control that is interactable and not covered, else a shown element that is no control, else a tappable
    /// object on the screen that a tap reaches (by name, else by kind: "customer"); its centre in pixels from the
    /// top-left, none when there is none.
    std::optional<Vector2> Find(std::string_view name) const;
    /// The snapshot as JSON text (see the README's "UI tree").
    std::string ToJson() const;

private:
    friend class UiTree;
    std::vector<std::pair<GameObject*, UiTreePanel>> _pendingPanels;
};

/// Lists what the player can see and touch: the screen's UI elements (found on the canvases), plus what the
/// registered contributors add (the game's panels and tappable objects). Works on the current engine's scenes.
class UiTree {
public:
    /// Adds to each snapshot, after the UI elements are listed and before panels are resolved.
    using Contributor = std::function<void(UiTreeSnapshot&)>;

    /// Registers a contributor for the running engine's snapshots; returns its id for RemoveContributor.
    static std::uint64_t AddContributor(Contributor contributor);
    /// Removes a contributor.
    static void RemoveContributor(std::uint64_t id);
    /// Takes a snapshot of the current screen.
    static UiTreeSnapshot Take();
    /// Writes a snapshot as JSON to file, replacing it in one step (a reader never sees half a tree) but without
    /// flushing it to the disk; false on failure.
    static bool Write(const UiTreeSnapshot& snapshot, const std::filesystem::path& file);
};

}  // namespace engine

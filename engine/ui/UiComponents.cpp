/*
 * Maps the keys of authored UI content to the members of the UI classes, and registers those
 * classes by name. Each RecordFields specialisation returns a tuple pairing key strings with
 * member pointers. Derived widgets put their base's tuple in front of their own, so a base's list
 * has to be defined above the lists that use it. RegisterUiComponents then ties type names to the
 * classes and exposes a few methods that can be invoked by name, and it stands last so that the
 * specialisations are declared before registration can need them.
 */
#include "engine/ui/UiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/VideoPlayer.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnScreenJoystickWidget.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Keys are the authored names; the members behind them are private.
template <>
struct RecordFields<RectTransform> {
    // The return type is deduced from the tuple, so this body must come before any code that calls
    // it. The same holds for the other lists.
    static constexpr auto Fields() {
        using T = RectTransform;
        // The keys are matched as text: renaming a member is free, but renaming a key stops
        // content written with the old one from matching.
        return std::make_tuple(Field("anchorMin", &T::_anchorMin), Field("anchorMax", &T::_anchorMax),
                               Field("pivot", &T::_pivot), Field("anchoredPosition", &T::_anchoredPosition),
                               Field("sizeDelta", &T::_sizeDelta));
    }
};
template <>
struct RecordFields<Canvas> {
    static constexpr auto Fields() {
        using T = Canvas;
        // Several keys differ from their members: uiScaleMode fills _scaleMode, scaleFactor fills
        // _constantScale and matchWidthOrHeight fills _match. Search for the key, not the member,
        // when tracing a value back from content.
        return std::make_tuple(Field("renderMode", &T::_renderMode), Field("sortingOrder", &T::_sortingOrder),
                               Field("overrideSorting", &T::_overrideSorting), Field("worldCamera", &T::_worldCamera),
                               Field("planeDistance", &T::_planeDistance), Field("uiScaleMode", &T::_scaleMode),
                               Field("scaleFactor", &T::_constantScale),
                               Field("referenceResolution", &T::_referenceResolution),
                               Field("matchWidthOrHeight", &T::_match));
    }
};
template <>
struct RecordFields<CanvasGroup> {
    static constexpr auto Fields() {
        using T = CanvasGroup;
        return std::make_tuple(Field("alpha", &T::_alpha), Field("interactable", &T::_interactable),
                               Field("blocksRaycasts", &T::_blocksRaycasts),
                               Field("ignoreParentGroups", &T::_ignoreParentGroups));
    }
};
// Shared base list for Image, RawImage and Text. Graphic has no registration of its own below, so
// these two fields reach content only through those classes.
template <>
struct RecordFields<Graphic> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("color", &Graphic::_color), Field("raycastTarget", &Graphic::_raycastTarget));
    }
};
template <>
struct RecordFields<Image> {
    static constexpr auto Fields() {
        using T = Image;
        // A specialisation inherits nothing from the one for its base class, so the base fields
        // must be joined in explicitly. Without this, color and raycastTarget would be missing for
        // images. The result has eight entries: two from Graphic, then six of its own.
        return std::tuple_cat(
                RecordFields<Graphic>::Fields(),
                std::make_tuple(Field("type", &T::_type), Field("fillMethod", &T::_fillMethod),
                                Field("fillAmount", &T::_fillAmount), Field("fillOrigin", &T::_fillOrigin),
                                Field("fillClockwise", &T::_fillClockwise),
                                Field("preserveAspect", &T::_preserveAspect)));
    }
};
template <>
struct RecordFields<RawImage> {
    // Adds no keys of its own, so a raw image accepts exactly the two Graphic fields.
    static constexpr auto Fields() { return RecordFields<Graphic>::Fields(); }
};
template <>
struct RecordFields<Text> {
    static constexpr auto Fields() {
        using T = Text;
        // Eight entries, two from Graphic and six here. The font is not among them, so it can't be
        // set through this list.
        return std::tuple_cat(RecordFields<Graphic>::Fields(),
                              std::make_tuple(Field("text", &T::_text), Field("fontSize", &T::_fontSize),
                                              Field("lineSpacing", &T::_lineSpacing), Field("richText", &T::_richText),
                                              Field("alignment", &T::_alignment),
                                              Field("horizontalOverflow", &T::_horizontalOverflow)));
    }
};
// Shared base list for Button, Toggle, Slider and InputField; a key added here becomes available
// on all four. Like Graphic, Selectable is not registered itself.
template <>
struct RecordFields<Selectable> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("interactable", &Selectable::_interactable),
                               Field("targetGraphic", &Selectable::_targetGraphic));
    }
};
template <>
struct RecordFields<Button> {
    static constexpr auto Fields() {
        // The joined tuple has three entries. The make_tuple around the single field is needed
        // because tuple_cat joins tuples, not bare fields.
        return std::tuple_cat(RecordFields<Selectable>::Fields(), std::make_tuple(Field("onClick", &Button::_onClick)));
    }
};
template <>
struct RecordFields<Toggle> {
    static constexpr auto Fields() {
        using T = Toggle;
        // Two keys look alike here: targetGraphic comes from Selectable, while graphic fills
        // _checkmark, the object shown while the toggle is on. The isOn key points at the stored
        // flag itself, not at SetIsOn, which would apply the group's rule and fire the event.
        return std::tuple_cat(
                RecordFields<Selectable>::Fields(),
                std::make_tuple(Field("isOn", &T::_isOn), Field("group", &T::_group), Field("graphic", &T::_checkmark),
                                Field("onValueChanged", &T::_onValueChanged)));
    }
};
template <>
struct RecordFields<ToggleGroup> {
    // Only the rule is listed. The group's member list is left out, as Toggle::SetGroup maintains
    // it through Register and Unregister.
    static constexpr auto Fields() { return std::make_tuple(Field("allowSwitchOff", &ToggleGroup::_allowSwitchOff)); }
};
template <>
struct RecordFields<Slider> {
    static constexpr auto Fields() {
        using T = Slider;
        // The keys minValue and maxValue fill _min and _max. The value key names the member rather
        // than SetValue, which is exposed separately as a method below. With the two Selectable
        // fields the list has ten entries.
        return std::tuple_cat(
                RecordFields<Selectable>::Fields(),
                std::make_tuple(Field("fillRect", &T::_fillRect), Field("handleRect", &T::_handleRect),
                                Field("direction", &T::_direction), Field("minValue", &T::_min),
                                Field("maxValue", &T::_max), Field("wholeNumbers", &T::_wholeNumbers),
                                Field("value", &T::_value), Field("onValueChanged", &T::_onValueChanged)));
    }
};
template <>
struct RecordFields<ScrollRect> {
    static constexpr auto Fields() {
        using T = ScrollRect;
        // Stands alone without the Selectable fields, so interactable and targetGraphic are not
        // keys of a scroll rectangle.
        return std::make_tuple(Field("content", &T::_content), Field("horizontal", &T::_horizontal),
                               Field("vertical", &T::_vertical), Field("movementType", &T::_movementType),
                               Field("inertia", &T::_inertia), Field("decelerationRate", &T::_decelerationRate),
                               Field("scrollSensitivity", &T::_scrollSensitivity), Field("viewport", &T::_viewport),
                               Field("onValueChanged", &T::_onValueChanged));
    }
};
template <>
struct RecordFields<InputField> {
    static constexpr auto Fields() {
        using T = InputField;
        // Nine entries: two from Selectable and seven here, the last two being the events for
        // changes and for the end of editing.
        return std::tuple_cat(
                RecordFields<Selectable>::Fields(),
                std::make_tuple(Field("textComponent", &T::_textComponent), Field("text", &T::_text),
                                Field("characterLimit", &T::_characterLimit), Field("contentType", &T::_contentType),
                                Field("readOnly", &T::_readOnly), Field("onValueChanged", &T::_onValueChanged),
                                Field("onEndEdit", &T::_onEndEdit)));
    }
};
template <>
struct RecordFields<EventSystem> {
    static constexpr auto Fields() {
        // The keys are longer than the members: sendNavigationEvents fills _sendNavigation and
        // pixelDragThreshold fills _dragThreshold.
        return std::make_tuple(Field("sendNavigationEvents", &EventSystem::_sendNavigation),
                               Field("pixelDragThreshold", &EventSystem::_dragThreshold));
    }
};
template <>
struct RecordFields<GraphicRaycaster> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("blockedByPhysics", &GraphicRaycaster::_blockedByPhysics));
    }
};
template <>
struct RecordFields<PhysicsRaycaster> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("eventMask", &PhysicsRaycaster::_eventMask),
                               Field("maxDistance", &PhysicsRaycaster::_maxDistance));
    }
};
// Describes one entry of a trigger rather than a component, so it has a field list but no
// registration below.
template <>
struct RecordFields<EventTrigger::Entry> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("eventID", &EventTrigger::Entry::eventID),
                               Field("callback", &EventTrigger::Entry::callback));
    }
};
template <>
struct RecordFields<EventTrigger> {
    static constexpr auto Fields() { return std::make_tuple(Field("triggers", &EventTrigger::_triggers)); }
};
// Also a plain value with a field list and no registration. Its members are named like their keys.
template <>
struct RecordFields<RectOffset> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("left", &RectOffset::left), Field("right", &RectOffset::right),
                               Field("top", &RectOffset::top), Field("bottom", &RectOffset::bottom));
    }
};
// Shared base list for the row, column and grid layouts. The childAlignment key fills _alignment.
template <>
struct RecordFields<LayoutGroup> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("padding", &LayoutGroup::_padding),
                               Field("childAlignment", &LayoutGroup::_alignment));
    }
};
template <>
struct RecordFields<HorizontalOrVerticalLayoutGroup> {
    static constexpr auto Fields() {
        using T = HorizontalOrVerticalLayoutGroup;
        // Second step of a chain: the LayoutGroup fields come first, then five that rows and
        // columns share, seven in all. The force-expand and control keys fill members with shorter
        // names, such as childForceExpandWidth into _expandWidth.
        return std::tuple_cat(
                RecordFields<LayoutGroup>::Fields(),
                std::make_tuple(Field("spacing", &T::_spacing), Field("childForceExpandWidth", &T::_expandWidth),
                                Field("childForceExpandHeight", &T::_expandHeight),
                                Field("childControlWidth", &T::_controlWidth),
                                Field("childControlHeight", &T::_controlHeight)));
    }
};
// Rows and columns add no fields, so their lists simply inherit Fields from the shared one. A
// field for only one of them would need its own Fields that joins the shared tuple, as the other
// derived lists do.
template <>
struct RecordFields<HorizontalLayoutGroup> : RecordFields<HorizontalOrVerticalLayoutGroup> {};
template <>
struct RecordFields<VerticalLayoutGroup> : RecordFields<HorizontalOrVerticalLayoutGroup> {};
template <>
struct RecordFields<GridLayoutGroup> {
    static constexpr auto Fields() {
        using T = GridLayoutGroup;
        // Builds on LayoutGroup directly, not on the row and column list, so spacing is declared
        // again here for the grid's own member and the expand and control keys don't apply. The
        // constraintCount key fills _count.
        return std::tuple_cat(
                RecordFields<LayoutGroup>::Fields(),
                std::make_tuple(Field("cellSize", &T::_cellSize), Field("spacing", &T::_spacing),
                                Field("constraint", &T::_constraint), Field("constraintCount", &T::_count)));
    }
};
// A settings record with its own list and no registration; the joystick widget below has a
// settings key.
template <>
struct RecordFields<OnScreenJoystickSettings> {
    static constexpr auto Fields() {
        using T = OnScreenJoystickSettings;
        return std::make_tuple(Field("handleRange", &T::handleRange), Field("deadZone", &T::deadZone),
                               Field("moveToTapPoint", &T::moveToTapPoint),
                               Field("hideWhenNotActive", &T::hideWhenNotActive),
                               Field("restorePosOnRelease", &T::restorePosOnRelease));
    }
};
template <>
struct RecordFields<OnScreenJoystickWidget> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("handle", &OnScreenJoystickWidget::_handle),
                               Field("settings", &OnScreenJoystickWidget::_settings));
    }
};

// The strings are the names ComponentRegistry::Find looks up, so changing one breaks content and
// code that use the old name. A new component needs a line here as well as its field list above.
void RegisterUiComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    // Method makes a member function callable by name, as ComponentRegistry::Invoke does;
    // functions not listed this way are not exposed here.
    ComponentRegistry::Register<VideoPlayer>("VideoPlayer")
            .Method("Prepare", &VideoPlayer::Prepare)
            .Method("Play", &VideoPlayer::Play)
            .Method("Stop", &VideoPlayer::Stop);
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    // Invoking SetIsOn by name takes the notifying path, so the group's rule applies and listeners
    // fire.
    ComponentRegistry::Register<Toggle>("Toggle").Method("SetIsOn", &Toggle::SetIsOn);
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider").Method("SetValue", &Slider::SetValue);
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<StandaloneInputModule>("StandaloneInputModule");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<PhysicsRaycaster>("PhysicsRaycaster");
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<OnScreenJoystickWidget>("OnScreenJoystickWidget");
}

}  // namespace engine

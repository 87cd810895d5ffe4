/*
 * Creates the tuning window's object tree in code and connects its components through their
 * reference fields. Small helpers place rectangles and add images, texts, buttons and toggles; the
 * template makers combine them into one sample per view type and one sample section, from which
 * the window's rows and sections are made. Build then makes the window, the popups and the host in
 * that order, because later steps store pointers to objects made earlier. The window stays hidden
 * until SetupAndShow fills and opens it.
 */
#include "dev_tools/tuning/AutoConfigsWindowBuilder.h"

#include "dev_tools/tuning/AutoConfigsController.h"
#include "dev_tools/tuning/BoolConfigView.h"
#include "dev_tools/tuning/EnumConfigView.h"
#include "dev_tools/tuning/StringConfigView.h"
#include "engine/core/ConstructionScope.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

namespace DevTools::Tuning {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// Shared palette as red, green, blue and alpha from 0 to 1. The field colour is light because
// input text is drawn nearly black on it, while captions on the dark panel and header use the
// light label colour.
const Color kPanel{0.12f, 0.13f, 0.16f, 0.96f};
const Color kHeader{0.22f, 0.25f, 0.32f, 1.0f};
const Color kField{0.95f, 0.95f, 0.97f, 1.0f};
const Color kAccent{0.35f, 0.75f, 0.45f, 1.0f};
const Color kLabel{0.92f, 0.93f, 0.95f, 1.0f};

/// A rect at a fixed corner: anchors and pivot at the top-left of the parent, placed by its top-left corner.
RectTransform* Place(GameObject& object, Vector2 topLeft, Vector2 size) {
    RectTransform* rect = engine::EnsureRectTransform(object);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(size);
    // Callers count y downwards from the parent's top edge, but the rect's y axis points up, hence
    // the sign change: a top-left of {10, 50} becomes an anchored position of (10, -50).
    rect->SetAnchoredPosition({topLeft.x, -topLeft.y});
    return rect;
}

/// A rect that fills its parent inside the margins (left, top, right, bottom).
RectTransform* Stretch(GameObject& object, float left, float top, float right, float bottom) {
    RectTransform* rect = engine::EnsureRectTransform(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    // With the anchors on opposite corners the size delta is relative to the parent, so the
    // margins are subtracted. Margins of 10, 72, 10, 10 give a size delta of (-20, -82).
    rect->SetSizeDelta({-(left + right), -(top + bottom)});
    // Unequal margins move the centre by half their difference. For 10, 72, 10, 10 that is (0,
    // -31): the rect sits 31 units lower because its top margin is 62 larger than its bottom one.
    rect->SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
    return rect;
}

GameObject* Child(const char* name, Transform* parent) { return GameObject::Create(name, parent); }

// Returns the image so that a caller can use it as a button's or field's target graphic, or switch
// off its raycasts.
engine::Image* Panel(GameObject& object, Color color) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* Label(GameObject& object, const std::string& text, int size, Color color,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
    auto* label = object.AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(anchor);
    // Captions lie on top of buttons and input fields, so they must not catch the clicks meant for
    // the control underneath.
    label->SetRaycastTarget(false);
    return label;
}

// The button object carries its own background, which is also the target graphic. The caption is a
// stretched child, so it follows whatever size the caller passes.
engine::Button* MakeButton(const char* name, const char* text, Transform* parent, Vector2 topLeft, Vector2 size,
                           Color color) {
    GameObject* object = Child(name, parent);
    Place(*object, topLeft, size);
    auto* background = Panel(*object, color);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    GameObject* caption = Child("Text", object->GetTransform());
    Stretch(*caption, 4, 2, 4, 2);
    Label(*caption, text, 22, kLabel, engine::TextAnchor::MiddleCenter);
    return button;
}

/// A toggle box with a checkmark, placed at the right end of a row of width rowWidth.
engine::Toggle* MakeToggle(Transform* parent, float rowWidth) {
    GameObject* box = Child("Toggle", parent);
    // A 640 wide row puts the 40 wide box at x 586 to 626, leaving 14 units at the right edge. The
    // 8 units above it centre it in a 56 high row.
    Place(*box, {rowWidth - 54, 8}, {40, 40});
    auto* background = Panel(*box, kField);
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(background);
    GameObject* check = Child("Checkmark", box->GetTransform());
    Stretch(*check, 7, 7, 7, 7);
    // The mark covers the middle of the box, so it lets clicks through to the toggle's own
    // background.
    Panel(*check, kAccent)->SetRaycastTarget(false);
    toggle->SetCheckmark(check);
    return toggle;
}

// Templates are laid out by these fixed numbers. A section is kRowWidth + 20 wide, so changing the
// width also affects whether sections still fit the scroll area made in Build.
constexpr float kRowWidth = 640.0f;
constexpr float kRowHeight = 56.0f;

BoolConfigView* MakeBoolTemplate(Transform* templates) {
    GameObject* row = Child("BoolConfigView", templates);
    Place(*row, {0, 0}, {kRowWidth, kRowHeight});
    auto* view = row->AddComponent<BoolConfigView>();
    GameObject* caption = Child("Caption", row->GetTransform());
    // The caption runs from x 16 to 566 and so ends 20 units before the toggle box at 586.
    Place(*caption, {16, 0}, {kRowWidth - 90, kRowHeight});
    view->Caption = Label(*caption, "", 22, kLabel);
    view->Toggle = MakeToggle(row->GetTransform(), kRowWidth);
    return view;
}

// Shared by the string, float and int views. View must be a component with Caption and Input
// fields that accept the text and input field made here; the content type is what differs between
// their fields.
template <class View>
View* MakeTextTemplate(Transform* templates, const char* name, engine::InputField::ContentType type) {
    GameObject* row = Child(name, templates);
    Place(*row, {0, 0}, {kRowWidth, kRowHeight});
    auto* view = row->AddComponent<View>();
    GameObject* caption = Child("Caption", row->GetTransform());
    Place(*caption, {16, 0}, {kRowWidth * 0.5f - 16, kRowHeight});
    view->Caption = Label(*caption, "", 22, kLabel);
    GameObject* field = Child("Input", row->GetTransform());
    // The row is split in half: the caption ends at x 320 and the field covers 320 to 626, the
    // same right edge as the toggle box of a bool row.
    Place(*field, {kRowWidth * 0.5f, 8}, {kRowWidth * 0.5f - 14, 40});
    auto* background = Panel(*field, kField);
    auto* input = field->AddComponent<engine::InputField>();
    input->SetTargetGraphic(background);
    input->SetContentType(type);
    GameObject* text = Child("Text", field->GetTransform());
    Stretch(*text, 8, 2, 8, 2);
    input->SetTextComponent(Label(*text, "", 22, Color{0.1f, 0.1f, 0.12f, 1.0f}));
    view->Input = input;
    return view;
}

// Takes the bool template as its row template, because an enum is edited as one toggle row per
// member. The bool template therefore has to be made first.
EnumConfigView* MakeEnumTemplate(Transform* templates, BoolConfigView* rowTemplate) {
    GameObject* object = Child("EnumConfigView", templates);
    Place(*object, {0, 0}, {kRowWidth, kRowHeight});
    auto* view = object->AddComponent<EnumConfigView>();
    auto* layout = object->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding({0.0f, 0.0f, kRowHeight, 0.0f});
    GameObject* caption = Child("Caption", object->GetTransform());
    Place(*caption, {16, 0}, {kRowWidth - 32, kRowHeight});
    view->Caption = Label(*caption, "", 22, kLabel);
    view->RowTemplate = rowTemplate;
    return view;
}

// A section is a clickable 50 high header with a data area directly below it. The fields set on
// the slot are its links to these children, so a new child the slot needs must be assigned here as
// well.
UiAccordionSlot* MakeSlotTemplate(Transform* templates) {
    GameObject* object = Child("UiAccordionSlot", templates);
    Place(*object, {0, 0}, {kRowWidth + 20, 50});
    auto* slot = object->AddComponent<UiAccordionSlot>();
    GameObject* header = Child("Header", object->GetTransform());
    Place(*header, {0, 0}, {kRowWidth + 20, 50});
    auto* background = Panel(*header, kHeader);
    auto* button = header->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    slot->HeaderButton = button;
    GameObject* caption = Child("Caption", header->GetTransform());
    Place(*caption, {16, 0}, {kRowWidth - 60, 50});
    slot->Caption = Label(*caption, "", 24, kLabel);
    GameObject* icon = Child("Icon", header->GetTransform());
    // The icon takes x 620 to 640 and is centred vertically, with 15 units above and below its 20.
    // The caption ends at 596, clear of it.
    Place(*icon, {kRowWidth - 20, 15}, {20, 20});
    Panel(*icon, kAccent)->SetRaycastTarget(false);
    slot->CollapseIcons.emplace_back(icon->GetTransform());
    GameObject* data = Child("Data", object->GetTransform());
    // Indented by 10, which centres the 640 wide rows in the 660 wide section. The height starts
    // at 0 because the template has no rows.
    Place(*data, {10, 50}, {kRowWidth, 0});
    data->AddComponent<engine::VerticalLayoutGroup>();
    slot->DataContainer = engine::EnsureRectTransform(*data);
    return slot;
}

}  // namespace

// The label doubles as the object's name. The position is a mere starting value for a button that
// is to be moved into the tools row; the height of 52 matches that row.
engine::Transform* AutoConfigsWindowBuilder::MakeToolButton(const char* label, engine::Transform* parent) {
    return MakeButton(label, label, parent, {0, 0}, {150, 52}, kHeader)->GetGameObject()->GetTransform();
}

AutoConfigsController* AutoConfigsWindowBuilder::Build(engine::Transform* parent) {
    // Built whole before any of it runs: the host wires its buttons from fields set below.
    engine::ConstructionScope scope;
    GameObject* root = GameObject::Create("AutoConfigs", parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    // On a canvas 720 units wide the window is 680 wide after its margins and the scroll area 660,
    // exactly the kRowWidth + 20 of a section.
    canvas->SetReferenceResolution({720, 1280});
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingOrder(900);  // above the game's own screens
    root->AddComponent<engine::GraphicRaycaster>();
    engine::EnsureRectTransform(*root);

    // Templates live under an inactive holder, so they are never shown or updated themselves.
    GameObject* templates = Child("Templates", root->GetTransform());
    templates->SetActive(false);
    Transform* t = templates->GetTransform();
    BoolConfigView* boolView = MakeBoolTemplate(t);
    auto* stringView =
            MakeTextTemplate<StringConfigView>(t, "StringConfigView", engine::InputField::ContentType::Standard);
    // The float field accepts free text rather than integers, so a value with a decimal comma such
    // as 2,75 can be typed; turning it into a number is left to the view.
    auto* floatView =
            MakeTextTemplate<FloatConfigView>(t, "FloatConfigView", engine::InputField::ContentType::Standard);
    auto* intView = MakeTextTemplate<IntConfigView>(t, "IntConfigView", engine::InputField::ContentType::IntegerNumber);
    EnumConfigView* enumView = MakeEnumTemplate(t, boolView);
    UiAccordionSlot* slotTemplate = MakeSlotTemplate(t);

    GameObject* window = Child("AutoConfigsWindow", root->GetTransform());
    Stretch(*window, 20, 40, 20, 40);
    Panel(*window, kPanel);
    auto* controller = window->AddComponent<AutoConfigsWindowController>();
    // SetupAndShow picks the first template whose data type matches an entry and throws when there
    // is none, so a new entry type needs a template in this list.
    controller->ConfigViewTemplates = {boolView, stringView, floatView, intView, enumView};

    GameObject* tools = Child("Tools", window->GetTransform());
    Place(*tools, {10, 10}, {kRowWidth + 20, 52});
    auto* toolsLayout = tools->AddComponent<engine::HorizontalLayoutGroup>();
    toolsLayout->SetSpacing(8);
    controller->ToolsPanel = tools->GetTransform();

    GameObject* scroll = Child("Scroll", window->GetTransform());
    // The top margin of 72 is the tools row's offset of 10 plus its height of 52 plus a gap of 10.
    Stretch(*scroll, 10, 72, 10, 10);
    Panel(*scroll, Color{0, 0, 0, 0.2f});
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->SetHorizontal(false);
    GameObject* viewport = Child("Viewport", scroll->GetTransform());
    RectTransform* viewportRect = Stretch(*viewport, 0, 0, 0, 0);
    GameObject* content = Child("Content", viewport->GetTransform());
    RectTransform* contentRect = Place(*content, {0, 0}, {kRowWidth + 20, 0});
    auto* slotsLayout = content->AddComponent<engine::VerticalLayoutGroup>();
    slotsLayout->SetSpacing(6);
    scrollRect->SetViewport(viewportRect);
    scrollRect->SetContent(contentRect);
    controller->ScrollView = scrollRect;
    // This is the same object that the accordion uses as its slots container. A new view is
    // created here and then handed to its group's section.
    controller->ViewsContainer = content->GetTransform();

    auto* accordion = window->AddComponent<UiAccordion>();
    accordion->SlotTemplate = slotTemplate;
    accordion->SlotsContainer = slotsLayout;
    controller->Accordion = accordion;

    // Popups sit above the window; both start hidden.
    GameObject* popupObject = Child("AutoConfigsModalPopup", root->GetTransform());
    Stretch(*popupObject, 0, 0, 0, 0);
    Panel(*popupObject, Color{0, 0, 0, 0.6f});
    auto* popup = popupObject->AddComponent<AutoConfigsModalPopup>();
    GameObject* box = Child("Box", popupObject->GetTransform());
    RectTransform* boxRect = engine::EnsureRectTransform(*box);
    // Both anchors at the centre keep the box in the middle on any screen shape and make the size
    // delta its actual size.
    boxRect->SetAnchorMin({0.5f, 0.5f});
    boxRect->SetAnchorMax({0.5f, 0.5f});
    boxRect->SetSizeDelta({560, 260});
    Panel(*box, kHeader);
    GameObject* info = Child("InfoText", box->GetTransform());
    Place(*info, {20, 20}, {520, 140});
    popup->InfoText = Label(*info, "", 24, kLabel, engine::TextAnchor::MiddleCenter);
    // Cancel covers x 60 to 260 and confirm 300 to 500, which leaves 60 units on either side of
    // the 560 wide box and 40 between the buttons.
    popup->ConfirmButton = MakeButton("Confirm", "OK", box->GetTransform(), {300, 180}, {200, 56}, kAccent);
    popup->CancelButton = MakeButton("Cancel", "Cancel", box->GetTransform(), {60, 180}, {200, 56}, kPanel);
    popupObject->SetActive(false);

    GameObject* waitObject = Child("AutoConfigsModalWaitPopup", root->GetTransform());
    Stretch(*waitObject, 0, 0, 0, 0);
    Panel(*waitObject, Color{0, 0, 0, 0.6f});
    auto* wait = waitObject->AddComponent<AutoConfigsModalWaitPopup>();
    GameObject* icon = Child("WaitIcon", waitObject->GetTransform());
    RectTransform* iconRect = engine::EnsureRectTransform(*icon);
    iconRect->SetAnchorMin({0.5f, 0.5f});
    iconRect->SetAnchorMax({0.5f, 0.5f});
    iconRect->SetSizeDelta({80, 80});
    Panel(*icon, kAccent);
    wait->WaitIcon = icon->GetTransform();
    waitObject->SetActive(false);

    // The host sits on the root rather than on the window, so hiding the window does not switch
    // off the object that carries the host.
    auto* host = root->AddComponent<AutoConfigsController>();
    host->WindowController = controller;
    host->ModalPopup = popup;
    host->WaitPopup = wait;
    // Both buttons start under the root. The host's OnCreated moves them into the tools row, so
    // their position here does not matter.
    host->ResetConfigsButton = MakeButton("Reset", "Reset", root->GetTransform(), {0, 0}, {150, 52}, kHeader);
    host->CloseConfigsButton = MakeButton("Close", "Close", root->GetTransform(), {0, 0}, {150, 52}, kHeader);
    window->SetActive(false);
    return host;
}

}  // namespace DevTools::Tuning

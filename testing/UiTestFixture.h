/*
 * Drives the UI with scripted mouse input on a screen of fixed size. SetUp creates the event
 * system, a test adds a canvas and elements, and the pointer helpers change the simulated mouse
 * and then step one frame so that the UI sees the change.
 */
#pragma once

// Test fixture shared by the UI tests (test code only).

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/input/InputTestDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Button.h"

namespace engine {

// A 800x600 overlay screen with an event system; elements are placed by centre and size in pixels.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas::SetScreenSizeOverride(Vector2(800, 600));
        GameObject* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();
    }
    Canvas* MakeCanvas(int order) {
        GameObject* go = GameObject::Create("Canvas");
        Canvas* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(order);
        go->AddComponent<GraphicRaycaster>();
        return c;
    }
    // Both anchors sit at the parent's lower-left corner, so the size delta is the full size and
    // the position counts from that corner. With a centred pivot, centre (400, 300) and size (100,
    // 40) cover x 350 to 450 and y 280 to 320.
    template <class T = Image>
    T* Element(Transform* parent, const char* name, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        RectTransform* rt = EnsureRectTransform(*go);
        rt->SetAnchorMin(Vector2::Zero());
        rt->SetAnchorMax(Vector2::Zero());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return go->AddComponent<T>();
    }
    // Asks the event system directly, without moving the mouse or stepping a frame; null when
    // nothing is hit.
    GameObject* TopHit(Vector2 at) {
        PointerEventData data;
        data.position = at;
        std::vector<RaycastResult> hits;
        EventSystem::Current()->RaycastAll(data, hits);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }
    void Frame() { engine.Step(1.0f / 60.0f); }
    // The button stays down until Release, so a click is Press then Release, and a MoveTo between
    // them is a drag.
    void Press(Vector2 at) {
        InputTestDevice::MoveMouse(at);
        InputTestDevice::PressMouse(0);
        Frame();
    }
    void MoveTo(Vector2 at) {
        InputTestDevice::MoveMouse(at);
        Frame();
    }
    void Release() {
        InputTestDevice::ReleaseMouse(0);
        Frame();
    }

    // Built with the fixture, before SetUp creates its first object; GoogleTest makes a new
    // fixture for each test.
    Engine engine{std::make_unique<ManualClock>()};
};

}  // namespace engine

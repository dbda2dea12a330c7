// UiFixture: a test world with scripted input, the UI system and the UI components registered,
// plus helpers to build widgets from layout JSON and to drive fingers in screen pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/input_service.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "tests/support/test_world.h"

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        RegisterUiComponents();
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        world.GetWorld().AddService(std::make_unique<InputService>(std::move(source)));
        ui = static_cast<UiSystem*>(world.GetWorld().AddService(std::make_unique<UiSystem>()));
    }

    // A root canvas (1280 x 720 screen unless the test changed it) holding the given children.
    SceneObject* SpawnCanvas(const std::string& childrenJson, int sortingOrder = 0,
                             const std::string& name = "Canvas") {
        return world.Spawn(R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"},
            {"type": "Canvas", "sortingOrder": )" +
                           std::to_string(sortingOrder) + R"(}], "children": [)" + childrenJson + "]}");
    }
    // A widget object description: a rectangle at a canvas position with a size, and components.
    static std::string Widget(const std::string& name, float x, float y, float w, float h,
                              const std::string& components = "", const std::string& children = "") {
        std::string json = R"({"name": ")" + name +
                           R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) +
                           ", " + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " +
                           std::to_string(h) + "]}";
        if (!components.empty()) json += ", " + components;
        json += "]";
        if (!children.empty()) json += R"(, "children": [)" + children + "]";
        return json + "}";
    }

    template <class T>
    T* Find(const std::string& name) {
        SceneObject* o = world.GetWorld().Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // One tap: down this frame, up the next.
    void Tap(Vector2 at, int finger = 0) {
        input->FingerDown(finger, at);
        world.Step(1);
        input->FingerUp(finger, at);
        world.Step(1);
    }
    void Down(Vector2 at, int finger = 0) {
        input->FingerDown(finger, at);
        world.Step(1);
    }
    void MoveTo(Vector2 at, int finger = 0) {
        input->FingerMove(finger, at);
        world.Step(1);
    }
    void Up(Vector2 at, int finger = 0) {
        input->FingerUp(finger, at);
        world.Step(1);
    }

    TestWorld world;
    ScriptedInputSource* input = nullptr;  // owned by the input service
    UiSystem* ui = nullptr;                // owned by the world
};

// InputFixture: a test world with an InputService fed by a scripted source, and a compact
// description of the frame's touches for assertions.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/input/input_service.h"
#include "platform/input/scripted_input_source.h"
#include "tests/support/test_world.h"

inline const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// "id:Phase@x,y+dx,dy" for each touch of this frame, separated by spaces.
inline std::string DescribeTouches() {
    std::ostringstream out;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (i) out << ' ';
        out << t.fingerId << ':' << PhaseName(t.phase) << '@' << t.position.x << ',' << t.position.y << '+'
            << t.deltaPosition.x << ',' << t.deltaPosition.y;
    }
    return out.str();
}

class InputFixture : public ::testing::Test {
protected:
    InputFixture() {
        auto source = std::make_unique<ScriptedInputSource>();
        script = source.get();
        world.GetWorld().AddService(std::make_unique<InputService>(std::move(source)));
    }
    // Steps one frame and returns its touches.
    std::string Frame() {
        world.Step(1);
        return DescribeTouches();
    }

    TestWorld world;
    ScriptedInputSource* script = nullptr;  // owned by the service
};

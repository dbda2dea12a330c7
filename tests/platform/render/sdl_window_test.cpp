// The window opens centred on its display, at the asked size, whatever its size.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/sdl_window.h"

namespace {

TEST(SdlWindowTest, OpensCentredOnItsDisplay) {
    // The odd 301 x 199 leaves half a pixel over on a display of even size, which tries the
    // rounding.
    for (auto [width, height] : {std::pair{640, 480}, std::pair{1280, 720}, std::pair{301, 199}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.offscreen = true;
        options.vsync = false;
        auto window = SdlWindow::Open(options);
        // Skipping leaves the whole test, so the sizes after this one go untried.
        if (!window) GTEST_SKIP() << "no offscreen window here";
        SDL_Rect display{};
        ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window->Native()), &display), 0);
        int x = -1, y = -1, w = 0, h = 0;
        SDL_GetWindowPosition(window->Native(), &x, &y);
        SDL_GetWindowSize(window->Native(), &w, &h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        // Positions are in desktop coordinates, hence display.x; on a 1920-wide display at 0, a
        // 301-wide window belongs at 1619 / 2 = 809, rounded down.
        EXPECT_EQ(x, display.x + (display.w - width) / 2);
        EXPECT_EQ(y, display.y + (display.h - height) / 2);
    }
}

}  // namespace

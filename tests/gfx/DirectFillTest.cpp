// A translucent rectangle written straight into the headless screen matches SDL's own blended fill
// pixel for pixel (every window's dimmer is one).
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/gfx/Display.h"
#include "platform/gfx/Painter.h"

namespace qb {
namespace {

TEST(DirectFillTest, MatchesTheRenderersBlendedFillExactly) {
    auto display = Display::CreateHeadless(64, 64);
    ASSERT_NE(display, nullptr);
    SDL_Surface* screen = display->Surface();
    ASSERT_NE(screen, nullptr);
    Painter direct(display->Renderer(), screen);
    // Every value of every channel under the fill, and a few alphas.
    auto paintGround = [&] {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch) + x;
                const Uint32 v = Uint32(y * 64 + x);
                *px = 0xff000000u | ((v * 7 & 255) << 16) | ((v * 13 & 255) << 8) | (v & 255);
            }
    };
    for (Color c : {Color{20, 16, 34, 150}, Color{255, 255, 255, 1}, Color{200, 10, 90, 254}, Color{0, 0, 0, 128}}) {
        paintGround();
        SDL_SetRenderDrawBlendMode(display->Renderer(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(display->Renderer(), c.r, c.g, c.b, c.a);
        const SDL_Rect area{3, 5, 50, 40};
        SDL_RenderFillRect(display->Renderer(), &area);
        SDL_RenderFlush(display->Renderer());
        std::vector<Uint32> bySdl(static_cast<Uint32*>(screen->pixels),
                                  static_cast<Uint32*>(screen->pixels) + screen->w * screen->h);
        paintGround();
        direct.FillRect({3, 5, 50, 40}, c);
        SDL_RenderFlush(display->Renderer());
        const auto* ours = static_cast<const Uint32*>(screen->pixels);
        int differing = 0;
        for (std::size_t i = 0; i < bySdl.size(); ++i) differing += bySdl[i] != ours[i];
        EXPECT_EQ(differing, 0) << "alpha " << int(c.a);
    }
}

}  // namespace
}  // namespace qb

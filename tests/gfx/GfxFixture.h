/*
 * Gives each drawing test a fresh display and painter, 200 by 200 unless the test calls Reset with
 * another size, and lets it compare pixels exactly or within a tolerance.
 */
#pragma once
// Headless drawing fixture: a software-rendered surface with a white background and helpers
// to read pixels back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gfx/Display.h"
#include "platform/gfx/Painter.h"

namespace qb::testing {

inline std::string GfxFontsDir() { return std::string(QB_SOURCE_ASSETS) + "/fonts"; }

// The largest difference of a single channel, not a sum: (10, 20, 30) against (12, 20, 25) gives
// 5. Alpha does not count.
inline int ColorDistance(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class GfxTest : public ::testing::Test {
protected:
    static constexpr Color kWhite{255, 255, 255, 255};
    static constexpr Color kRed{220, 30, 40, 255};
    static constexpr Color kBlue{30, 60, 220, 255};

    void SetUp() override { Reset(200, 200); }

    void Reset(int w, int h) {
        // The painter draws through the old display's renderer, so it must go before that display
        // is replaced.
        painter_.reset();
        display_ = Display::CreateHeadless(w, h);
        ASSERT_NE(display_, nullptr);
        painter_ = std::make_unique<Painter>(display_->Renderer());
        painter_->Clear(kWhite);
    }

    Color At(int x, int y) { return display_->PixelAt(x, y); }
    // Colour within tol (max channel difference) of expected.
    ::testing::AssertionResult Near(int x, int y, Color expected, int tol = 2) {
        const Color c = At(x, y);
        if (ColorDistance(c, expected) <= tol) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "pixel (" << x << "," << y << ") is " << int(c.r) << "," << int(c.g) << "," << int(c.b)
               << " expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
    }

    Painter& P() { return *painter_; }

    std::unique_ptr<Display> display_;
    // Declared after display_ so that it is destroyed first.
    std::unique_ptr<Painter> painter_;
};

}  // namespace qb::testing

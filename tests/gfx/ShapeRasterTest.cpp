/*
 * Rasterises shapes into a small memory canvas and checks the alpha of its pixels, which stands
 * for how much of a pixel the shape covers. Three kinds of check back each other up: a few edge
 * pixels with known fractions, the summed alpha against the area from geometry, and a
 * pixel-by-pixel comparison with a distance formula. These draw in opaque colours, because a lower
 * alpha would scale the coverage. The shadow test instead follows how an alpha of 200 fades.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/gfx/ShapeRaster.h"

namespace qb {
namespace {

// x and y count from the canvas's own top left, not in output coordinates. Alpha is the top byte
// of a pixel.
uint32_t AlphaAt(const ShapeRaster& s, int x, int y) { return s.Pixels()[size_t(y) * s.Width() + x] >> 24; }

double CoveredArea(const ShapeRaster& s) {
    double sum = 0;
    for (uint32_t p : s.Pixels()) sum += (p >> 24) / 255.0;
    return sum;
}

TEST(ShapeRaster, EdgePixelsCarryTheirCoverage) {
    ShapeRaster s(40, 40, {100, 200});  // canvas placed at (100, 200) in output coordinates
    // Less the canvas origin, the rect runs from x 10.25 to 30.25 and y 10 to 30.5. Pixel 10 is
    // covered by 0.75, and 0.75 * 255 is about 191; pixel 30 is covered by 0.25, about 64.
    s.RoundedRect({110.25f, 210, 20, 20.5f}, 0, Color{255, 0, 0, 255}, Color{255, 0, 0, 255});
    EXPECT_EQ(AlphaAt(s, 9, 15), 0u);
    EXPECT_EQ(AlphaAt(s, 10, 15), 191u);  // three quarters covered
    EXPECT_EQ(AlphaAt(s, 11, 15), 255u);
    EXPECT_EQ(AlphaAt(s, 30, 15), 64u);   // right edge at 130.25
    EXPECT_EQ(AlphaAt(s, 15, 30), 128u);  // bottom edge at 230.5
    EXPECT_EQ(s.Pixels()[size_t(15) * 40 + 15] & 0xFFFFFFu, 0xFF0000u) << "straight colour, not premultiplied";
}

TEST(ShapeRaster, AreasMatchTheGeometry) {
    const float pi = 3.14159265f;
    struct Case {
        const char* name;
        double expected;
        void (*draw)(ShapeRaster&);
    } cases[] = {
        {"circle", pi * 30 * 30,
         [](ShapeRaster& s) {
             s.Circle({50.3f, 49.6f}, 30, Color{0, 0, 0, 255}, Color{9, 9, 9, 255});
         }},
        {"ring", 2 * pi * 30 * 4,
         [](ShapeRaster& s) {
             s.Ring({50, 50}, 30, 4, Color{0, 0, 0, 255});
         }},
        {"pie quarter", pi * 30 * 30 / 4,
         [](ShapeRaster& s) {
             s.Pie({50, 50}, 30, 0, 90, Color{0, 0, 0, 255});
         }},
        {"pie 300 degrees", pi * 30 * 30 * 300 / 360,
         [](ShapeRaster& s) {
             s.Pie({50, 50}, 30, 45, 300, Color{0, 0, 0, 255});
         }},
        {"rounded rect", 60 * 40 - (4 - pi) * 10 * 10,
         [](ShapeRaster& s) {
             // The four 10 x 10 corner squares together keep one full circle of radius 10, so 400
             // - 314 = 86 px are lost from 2400.
             s.RoundedRect({20.5f, 30.2f, 60, 40}, 10, Color{0, 0, 0, 255}, Color{0, 0, 0, 255});
         }},
        {"outline", 62 * 42 - 58 * 38,  // a 2 px band centred on a plain rect's edge
         [](ShapeRaster& s) {
             s.RoundedRectStroke({20, 30, 60, 40}, 0, 2, Color{0, 0, 0, 255});
         }},
        {"line, round caps", 60 * 6 + pi * 3 * 3,
         [](ShapeRaster& s) {
             s.Polyline({{20, 50.3f}, {80, 50.3f}}, 6, Color{0, 0, 0, 255}, true);
         }},
        {"line, butt caps", 60 * 6,
         [](ShapeRaster& s) {
             s.Polyline({{20, 50.3f}, {80, 50.3f}}, 6, Color{0, 0, 0, 255}, false);
         }},
        {"line folded back on itself", 60 * 6 + pi * 3 * 3,  // the overlap is covered once
         [](ShapeRaster& s) {
             // The way back from 80 to 30 would add another 300 px if it were counted twice, far
             // beyond the tolerance of about 6.
             s.Polyline({{20, 50}, {80, 50}, {30, 50}}, 6, Color{0, 0, 0, 255}, true);
         }},
        {"triangle", 0.5 * 60 * 50,
         [](ShapeRaster& s) {
             s.Polygon({{20, 80}, {80, 80}, {50, 30}}, Color{0, 0, 0, 255});
         }},
    };
    for (const Case& c : cases) {
        ShapeRaster s(100, 100, {0, 0});
        c.draw(s);
        EXPECT_NEAR(CoveredArea(s), c.expected, c.expected * 0.01 + 2) << c.name;
    }
}

TEST(ShapeRaster, EveryPixelOfALargeShapeCarriesItsCoverage) {
    // Large shapes are filled and skipped a run at a time: no pixel inside, outside or on an
    // edge may come out other than its own coverage (worked out here in double precision).
    const double cx = 150.3, cy = 149.7;
    auto circle = [&](double x, double y, double r) { return std::hypot(x - cx, y - cy) - r; };
    auto box = [&](double x, double y) {  // 220 x 160, corner radius 30, centred on (cx, cy)
        // Measures from a rectangle shrunk by the corner radius and takes the radius off again. At
        // the middle of the right edge qx is 30 and qy is -50, so the result is 0 + 30 - 30 = 0;
        // inside the shape it is negative.
        const double qx = std::fabs(x - cx) - 110 + 30, qy = std::fabs(y - cy) - 80 + 30;
        return std::min(std::max(qx, qy), 0.0) + std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) - 30;
    };
    const Color solid{40, 90, 200, 255};
    struct Case {
        const char* name;
        void (*draw)(ShapeRaster&, Color);
        std::function<double(double, double)> distance;
    } cases[] = {
        {"circle",
         [](ShapeRaster& s, Color c) {
             s.Circle({150.3f, 149.7f}, 120, c, c);
         },
         [&](double x, double y) { return circle(x, y, 120); }},
        {"gradient circle",
         [](ShapeRaster& s, Color c) {
             s.Circle({150.3f, 149.7f}, 120, c, Color{250, 10, 10, 255});
         },
         [&](double x, double y) { return circle(x, y, 120); }},
        {"ring",
         [](ShapeRaster& s, Color c) {
             s.Ring({150.3f, 149.7f}, 100, 9, c);
         },
         [&](double x, double y) { return std::fabs(circle(x, y, 100)) - 4.5; }},
        {"rounded rect",
         [](ShapeRaster& s, Color c) {
             s.RoundedRect({40.3f, 69.7f, 220, 160}, 30, c, c);
         },
         box},
        {"outline",
         [](ShapeRaster& s, Color c) {
             s.RoundedRectStroke({40.3f, 69.7f, 220, 160}, 30, 3, c);
         },
         [&](double x, double y) { return std::fabs(box(x, y)) - 1.5; }},
    };
    for (const Case& c : cases) {
        ShapeRaster s(300, 300, {0, 0});
        c.draw(s, solid);
        int wrong = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                // A pixel whose centre lies on the edge counts as half covered, and coverage
                // changes by 1 per pixel of distance: a centre 0.25 px outside gives 0.25 * 255,
                // about 64.
                const double want = 255 * std::clamp(0.5 - c.distance(x + 0.5, y + 0.5), 0.0, 1.0);
                // wrong goes up only on a mismatch, and just the first three are reported one by
                // one.
                if (std::fabs(double(AlphaAt(s, x, y)) - want) > 1.0 && ++wrong <= 3)
                    ADD_FAILURE() << c.name << " at " << x << "," << y << ": " << AlphaAt(s, x, y) << " not " << want;
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(ShapeRaster, ShadowFallsOffAcrossTheBlur) {
    ShapeRaster s(100, 60, {0, 0});
    s.Shadow({30, 10, 40, 40}, 0, 20, Color{0, 0, 0, 200});
    // The fade reaches 10 px to each side of the edge at x = 30, so from 20 to 40. Row 30 is 20 px
    // from the rect's top and bottom, which keeps their fades out of these numbers.
    EXPECT_EQ(AlphaAt(s, 50, 30), 200u);
    EXPECT_NEAR(double(AlphaAt(s, 29, 30)), 100.0, 12.0);  // at the edge: half
    EXPECT_EQ(AlphaAt(s, 19, 30), 0u);                     // blur/2 outside: nothing
    uint32_t prev = 0;
    for (int x = 18; x <= 42; ++x) {
        EXPECT_GE(AlphaAt(s, x, 30), prev) << x;
        prev = AlphaAt(s, x, 30);
    }
}

}  // namespace
}  // namespace qb

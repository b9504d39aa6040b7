#pragma once
#include <array>
#include <string>

#include "platform/gfx/OffscreenPicture.h"
#include "platform/render/Graphic.h"

namespace qb {

// The turning face of the prize wheel: eight coloured sectors with their coins in Arabic-Indic
// digits, drawn from the wheel's own sector table so that the picture always matches the prize.
// Sector k lies clockwise from 12 o'clock between 45k and 45k + 45 degrees of the unturned face;
// turned by the object's rotation, the sector under the pointer at the top is the one paid. The face
// is painted once into a picture of its own and then only turned.
class WheelFace : public Graphic {
public:
    std::string font = "Amiri-Bold";
    std::array<Color, 8> sectorColors{{
        {255, 173, 51, 255},
        {52, 186, 170, 255},
        {244, 96, 110, 255},
        {128, 96, 214, 255},
        {255, 208, 64, 255},
        {64, 156, 232, 255},
        {108, 196, 92, 255},
        {236, 104, 178, 255},
    }};

    void Draw(DrawContext& ctx) override;
    void HashState(std::uint64_t& h) const override;
    bool AnimatesByItself() const override { return false; }  // only turned by its transform

    // The label of sector k as shown (Arabic-Indic digits).
    static std::string SectorLabel(int k);

    OffscreenPicture picture;
    WheelFace() { picture.disc = true; }

private:
    void Paint(DrawContext& ctx, int size);
};

}  // namespace qb

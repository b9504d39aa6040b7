#pragma once
// The shapes particles are made of, drawn from cached masks (Painter::DrawMask) where the painter
// can: on the headless screen a particle is then a few small blits instead of dozens of blended
// triangles. They look like MeshBatch's shapes: a cone fades linearly from its centre to its rim,
// a star has a one-pixel fringe outside its outline and shades from hub to rim like a fan.
// Each call returns false, drawing nothing, where masks cannot be drawn.
#include "platform/gfx/GfxTypes.h"

namespace qb {

class Painter;

class ParticleStamps {
public:
    // A soft disc of radius r pixels: `color` at the centre, clear at the rim.
    static bool Cone(Painter& painter, Vec2 centre, float r, Color color, bool additive);
    // A regular star with `points` tips at r pixels from the centre and inner corners at
    // `inner` * r, its first tip towards tipDeg (output degrees: 0 = right, 90 = down); `hub`
    // at the centre shading to `rim` at the outline. Without `fringe` the edges are hard.
    static bool Star(Painter& painter, Vec2 centre, float r, float tipDeg, int points, float inner, Color hub,
                     Color rim, bool fringe, bool additive);

    // Radius and angle steps the masks are made for (so that a moving, shrinking or turning
    // particle soon finds its masks made).
    static float QuantizedRadius(float r);
    static float QuantizedAngle(float deg, float period);
};

}  // namespace qb

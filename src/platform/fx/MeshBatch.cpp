/*
 * Builds shapes out of triangles that pile up in one vertex list until Flush hands the list to the
 * painter. Discs become fans, bands become quads, and Triangle alone appends vertices. Soft edges
 * are geometry too: a thin ring whose colour fades to zero alpha. Vertices keep the order of the
 * calls, so a layer that belongs underneath has to be added first.
 */
#include "platform/fx/MeshBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/Painter.h"

namespace qb {

namespace {

SDL_Vertex V(Vec2 p, Color c) {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = {c.r, c.g, c.b, c.a};
    v.tex_coord = {0, 0};
    return v;
}

Color Clear(Color c) { return c.WithAlpha(0); }
}  // namespace

MeshBatch::MeshBatch() = default;
MeshBatch::~MeshBatch() = default;

bool MeshBatch::empty() const { return verts_.empty(); }

// Nearly one segment per pixel of radius, within 8 to 64: r = 5 gives 8, r = 20 gives 18, and r =
// 100 stops at 64.
int MeshBatch::CircleSegments(float r) { return std::clamp(int(std::ceil(r * 0.9f)), 8, 64); }

void MeshBatch::Triangle(Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc) {
    // One visible corner is enough to keep a triangle, since fringes blend from a visible edge to
    // a clear one.
    if (ca.a == 0 && cb.a == 0 && cc.a == 0) return;
    verts_.push_back(V(a, ca));
    verts_.push_back(V(b, cb));
    verts_.push_back(V(c, cc));
}

void MeshBatch::Quad(Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc, Vec2 d, Color cd) {
    Triangle(a, ca, b, cb, c, cc);
    Triangle(a, ca, c, cc, d, cd);
}

void MeshBatch::Band(const std::vector<Vec2>& a, const std::vector<Color>& ca, const std::vector<Vec2>& b,
                     const std::vector<Color>& cb, bool closed) {
    const int n = int(a.size());
    if (n < 2 || int(b.size()) != n) return;
    // A list with a single colour serves the whole outline; otherwise it needs an entry for each
    // point.
    auto colA = [&](int i) { return ca[ca.size() == 1 ? 0 : i]; };
    auto colB = [&](int i) { return cb[cb.size() == 1 ? 0 : i]; };
    const int segs = closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        const int j = (i + 1) % n;
        Quad(a[i], colA(i), b[i], colB(i), b[j], colB(j), a[j], colA(j));
    }
}

void MeshBatch::Fan(Vec2 hub, Color hubColor, const std::vector<Vec2>& outline, Color rim, bool fringe) {
    const int n = int(outline.size());
    if (n < 3) return;
    for (int i = 0; i < n; ++i) Triangle(hub, hubColor, outline[i], rim, outline[(i + 1) % n], rim);
    if (!fringe) return;
    // Push every outline point outwards along its corner's bisector by the feather width.
    scratch_.resize(n);
    for (int i = 0; i < n; ++i) {
        const Vec2 p = outline[i], prev = outline[(i + n - 1) % n], next = outline[(i + 1) % n];
        Vec2 e1 = (p - prev).Normalized(), e2 = (next - p).Normalized();
        Vec2 n1{e1.y, -e1.x}, n2{e2.y, -e2.x};
        // Orientation independent: the normal must point away from the hub.
        if (n1.Dot(p - hub) < 0) n1 = -n1;
        if (n2.Dot(p - hub) < 0) n2 = -n2;
        Vec2 bis = (n1 + n2).Normalized();
        // Where the two edge normals nearly cancel there is no usable bisector, so the point moves
        // straight away from the hub.
        if (bis.LengthSquared() < 0.25f) bis = (p - hub).Normalized();
        // Dividing by the cosine keeps the fringe one feather wide along the edges: a right-angled
        // corner moves about 1.41 px. The floor of 0.35 limits sharp spikes to about 2.86 px.
        const float cosHalf = std::max(0.35f, bis.Dot(n1));
        scratch_[i] = p + bis * (kFeather / cosHalf);
    }
    Band(outline, {rim}, scratch_, {Clear(rim)}, true);
}

void MeshBatch::RadialDisc(Vec2 c, float r, Color inner, Color outer) {
    if (r <= 0.05f) return;
    const int n = CircleSegments(r);
    std::vector<Vec2> ring(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * float(i) / float(n);
        ring[i] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
    }
    // A clear rim is already soft, so only a visible one gets a fringe.
    Fan(c, inner, ring, outer, outer.a > 0);
}

void MeshBatch::Disc(Vec2 c, float r, Color color) {
    if (r < 0.5f) {  // sub-pixel: a faint dot of the same coverage
        RadialDisc(c, 0.75f, color.Faded(std::max(r, 0.1f) * 1.5f), Clear(color));
        return;
    }
    const int n = CircleSegments(r);
    std::vector<Vec2> ring(n);
    // The solid part stops half a feather short and the fringe ends half a feather beyond, which
    // centres the soft edge on r: for r = 10 it runs from 9.5 to 10.5.
    const float rc = std::max(0.0f, r - kFeather * 0.5f);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * float(i) / float(n);
        ring[i] = {c.x + std::cos(a) * rc, c.y + std::sin(a) * rc};
    }
    Fan(c, color, ring, color, true);
}

void MeshBatch::Flush(Painter& painter, bool additive) {
    if (verts_.empty()) return;
    painter.DrawTriangles(verts_.data(), int(verts_.size()), nullptr, additive);
    verts_.clear();
}

}  // namespace qb

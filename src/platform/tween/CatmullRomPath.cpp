/*
 * Evaluates a smooth curve through given points and turns a fraction of its length into a
 * position. The constructor pads the control points, then walks the curve once through PointAt to
 * fill a table of cumulative lengths, so control_ has to be complete first. PointAtDistance
 * searches that table and hands the parameter it finds back to PointAt.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace qb {

namespace {
constexpr int kTableSamplesPerSegment = 16;

Vec3 Catmull(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}
}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points) {
    // An empty list gets one default point and a single point is doubled, so points[1] exists and
    // there is at least one segment.
    if (points.empty()) points.push_back({});
    if (points.size() == 1) points.push_back(points[0]);
    control_.reserve(points.size() + 2);
    // Mirrors the second point about the first: 0 followed by 10 gives -10.
    control_.push_back(points[0] + (points[0] - points[1]));
    control_.insert(control_.end(), points.begin(), points.end());
    size_t n = points.size();
    control_.push_back(points[n - 1] + (points[n - 1] - points[n - 2]));

    int samples = static_cast<int>(n - 1) * kTableSamplesPerSegment;
    arc_.resize(samples + 1);
    Vec3 prev = PointAt(0);
    for (int i = 1; i <= samples; ++i) {
        Vec3 p = PointAt(static_cast<float>(i) / samples);
        length_ += Vec3::Distance(prev, p);
        arc_[i] = length_;
        prev = p;
    }
}

Vec3 CatmullRomPath::PointAt(float u) const {
    int segments = static_cast<int>(control_.size()) - 3;
    u = Clamp01(u);
    float f = u * segments;
    // u = 1 makes f equal to segments, one past the last; the cap keeps the last segment, with t =
    // 1.
    int seg = std::min(static_cast<int>(f), segments - 1);
    float t = f - seg;
    return Catmull(control_[seg], control_[seg + 1], control_[seg + 2], control_[seg + 3], t);
}

Vec3 CatmullRomPath::PointAtDistance(float fraction) const {
    if (length_ <= 0) return PointAt(fraction);
    float target = Clamp01(fraction) * length_;
    auto it = std::lower_bound(arc_.begin(), arc_.end(), target);
    // With arc_ 0, 2, 6 and target 3, the search finds entry 2, local is (3 - 2) / 4 = 0.25 and
    // the parameter 1.25 / 2 = 0.625. The lower bound of 1 keeps i - 1 valid for target 0.
    size_t i = std::clamp<size_t>(it - arc_.begin(), 1, arc_.size() - 1);
    float a = arc_[i - 1], b = arc_[i];
    float local = b > a ? (target - a) / (b - a) : 0;
    return PointAt((static_cast<float>(i - 1) + local) / (arc_.size() - 1));
}

std::vector<Vec3> CatmullRomPath::Smooth(const std::vector<Vec3>& points, int subdivisions) {
    if (points.size() <= 2) return points;
    CatmullRomPath path(points);
    int samples = static_cast<int>(points.size()) * subdivisions;
    std::vector<Vec3> out;
    out.reserve(samples);
    // Dividing by samples - 1 puts the last sample exactly on the end of the curve.
    for (int i = 0; i < samples; ++i) out.push_back(path.PointAt(static_cast<float>(i) / (samples - 1)));
    return out;
}

}  // namespace qb

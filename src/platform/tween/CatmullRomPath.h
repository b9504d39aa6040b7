#pragma once
#include <vector>

#include "platform/Math.h"

namespace qb {

// A Catmull-Rom curve through a list of points; the two ends get one extrapolated control point
// each. Positions along it can be taken by curve parameter or by arc length.
class CatmullRomPath {
public:
    explicit CatmullRomPath(std::vector<Vec3> points);

    // Point at parameter u in [0, 1] spread evenly over the segments.
    Vec3 PointAt(float u) const;
    // Point at a fraction of the curve's length (constant speed).
    Vec3 PointAtDistance(float fraction) const;
    float Length() const { return length_; }

    // The smoothed polyline drawn for a list of points: two points are returned as they are;
    // otherwise the curve sampled at (number of points) x subdivisions evenly spaced parameters.
    static std::vector<Vec3> Smooth(const std::vector<Vec3>& points, int subdivisions);

private:
    std::vector<Vec3> control_;  // with the extrapolated ends
    std::vector<float> arc_;     // cumulative length at each table sample
    float length_ = 0;
};

}  // namespace qb

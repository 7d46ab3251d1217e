#include "render/RoadStrip.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/MeshBuilder.h"
#include "render/Palette.h"

namespace soak {

namespace {

using S = RoadStripSizes;

/// Where the strip's cross-section is known: at the ends of a run and at every joint.
struct Station {
  Vec3 position;  ///< on the middle line
  Vec3 side;      ///< towards the right edge, square to the curve
  float half;     ///< half the road's width
  float distance;
};

/// Pieces whose ends are further apart than this are not joined.
float joinTolerance(float a, float b) {
  return 1.5f + 0.05f * std::min(a, b);
}

Vec3 rightOf(const Vec3& forward) {
  // Left-handed: up x forward points right.
  return glm::cross(Vec3(0, 1, 0), forward);
}

/// The runs of joined pieces as stations, with no gap between stations longer than `longest`.
/// Pieces are taken to lie along a smooth curve that touches each at its middle (as a level lays
/// them on a bend): the middle of each piece is a station, and so is the point between two
/// pieces where that curve passes, a little inside the corner their ends make.
std::vector<std::vector<Station>> stations(std::span<const RoadPiece> pieces, float longest) {
  std::vector<std::vector<Station>> runs;
  std::vector<Station> run;
  Vec3 lastEnd{0, 0, 0}, lastSide{1, 0, 0}, lastForward{0, 0, 1};
  float lastHalf = 0, lastLength = 0;
  auto close = [&] {
    if (run.empty()) return;
    run.push_back({lastEnd, lastSide, lastHalf, 0});
    runs.push_back(std::move(run));
    run.clear();
  };
  for (const RoadPiece& p : pieces) {
    Vec3 f(p.forward.x, 0, p.forward.z);
    const float fl = glm::length(f);
    if (!(fl > 1e-4f) || !(p.length > 0) || !(p.width > 0) || !std::isfinite(fl)) continue;
    f /= fl;
    const Vec3 side = rightOf(f);
    const Vec3 start = p.centre - f * (p.length * 0.5f), end = p.centre + f * (p.length * 0.5f);
    const float half = p.width * 0.5f;
    if (!run.empty()) {
      const Vec3 between = lastSide + side;
      const float bl = glm::length(between);
      if (glm::length(start - lastEnd) > joinTolerance(lastLength, p.length) || bl < 1e-3f) {
        close();
      } else {
        // The ends of two pieces touching one curve stick out of it by about h^2 / 2r.
        const float turn = std::atan2(glm::cross(lastForward, f).y, glm::dot(lastForward, f));
        const float h0 = lastLength * 0.5f, h1 = p.length * 0.5f;
        const float inwards = (h0 * h0 + h1 * h1) * turn / (4.0f * (h0 + h1));
        const Vec3 halving = between / bl;
        run.push_back(
            {(lastEnd + start) * 0.5f + halving * inwards, halving, (lastHalf + half) * 0.5f, 0});
      }
    }
    if (run.empty()) run.push_back({start, side, half, 0});
    run.push_back({p.centre, side, half, 0});
    lastEnd = end;
    lastSide = side;
    lastForward = f;
    lastHalf = half;
    lastLength = p.length;
  }
  close();
  // Distances, and stations between those too far apart.
  for (auto& r : runs) {
    std::vector<Station> out;
    float d = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
      if (i > 0) {
        const Station& a = r[i - 1];
        const Station& b = r[i];
        const float chord = glm::length(b.position - a.position);
        // Along a bend, a station every two degrees of turn, on a curve leaving each station
        // square to its side (so that the edges are smooth however tight the bend).
        const float turn = std::acos(std::clamp(glm::dot(a.side, b.side), -1.0f, 1.0f));
        const int steps =
            std::clamp(std::max(static_cast<int>(std::ceil(chord / longest)),
                                static_cast<int>(std::ceil(turn / (2.0f * 3.14159265f / 180.0f)))),
                       1, 64);
        const Vec3 ta = glm::cross(a.side, Vec3(0, 1, 0)) * chord,
                   tb = glm::cross(b.side, Vec3(0, 1, 0)) * chord;
        Vec3 prev = a.position;
        for (int k = 1; k < steps; ++k) {
          const float t = static_cast<float>(k) / static_cast<float>(steps);
          const float t2 = t * t, t3 = t2 * t;
          const Vec3 p = a.position * (2 * t3 - 3 * t2 + 1) + ta * (t3 - 2 * t2 + t) +
                         b.position * (-2 * t3 + 3 * t2) + tb * (t3 - t2);
          d += glm::length(p - prev);
          prev = p;
          out.push_back(
              {p, glm::normalize(glm::mix(a.side, b.side, t)), glm::mix(a.half, b.half, t), d});
        }
        d += glm::length(b.position - prev);
      }
      out.push_back(r[i]);
      out.back().distance = d;
    }
    r = std::move(out);
  }
  return runs;
}

/// Lays the strip's pieces between two stations.
class Segment {
 public:
  Segment(const Station& a, const Station& b) : a_(a), b_(b) {
    const Vec3 along = b.position - a.position;
    const float len = glm::length(along);
    forward_ = len > 1e-6f ? along / len : Vec3(0, 0, 1);
  }
  // At its ends a segment gives its stations' own values, bit for bit, so that neighbouring
  // segments meet without a hairline between them.
  float half(float t) const {
    return t <= 0 ? a_.half : t >= 1 ? b_.half : glm::mix(a_.half, b_.half, t);
  }
  /// The point `x` to the right of the middle line (negative: left), `y` above the road.
  Vec3 at(float t, float x, float y) const {
    const Vec3 p = t <= 0   ? a_.position
                   : t >= 1 ? b_.position
                            : glm::mix(a_.position, b_.position, t);
    return p + side(t) * x + Vec3(0, y, 0);
  }
  Vec3 side(float t) const {
    return t <= 0 ? a_.side : t >= 1 ? b_.side : glm::mix(a_.side, b_.side, t);
  }
  const Vec3& forward() const { return forward_; }
  float from() const { return a_.distance; }
  float to() const { return b_.distance; }

 private:
  Station a_, b_;
  Vec3 forward_;
};

/// A quad whose face points towards `outwards` whichever way its corners were given.
void quad(MeshBuilder& b, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
          const Vec3& outwards) {
  if (glm::dot(glm::cross(p1 - p0, p2 - p0), outwards) >= 0)
    b.quad(p0, p1, p2, p3);
  else
    b.quad(p3, p2, p1, p0);
}

/// A band of the strip between two offsets from the middle line, from t0 to t1.
void band(MeshBuilder& b, const Segment& s, float t0, float t1, float x0, float x1, float x0b,
          float x1b, float y0 = 0, float y1 = 0) {
  quad(b, s.at(t0, x0, y0), s.at(t1, x0b, y0), s.at(t1, x1b, y1), s.at(t0, x1, y1), Vec3(0, 1, 0));
}

/// Calls `cell(t0, t1, index)` for each stretch of the segment within one cell.
template <class F>
void forEachCell(const Segment& s, F cell) {
  const float len = s.to() - s.from();
  if (len <= 1e-5f) return;
  float t0 = 0;
  float d = s.from();
  while (t0 < 1.0f) {
    const float next = (std::floor(d / S::kCell + 1e-4f) + 1.0f) * S::kCell;
    const float t1 = std::min(1.0f, (next - s.from()) / len);
    const int index =
        static_cast<int>(std::floor((d + (std::min(next, s.to()) - d) * 0.5f) / S::kCell));
    if (t1 > t0 + 1e-5f) cell(t0, t1, index);
    t0 = t1;
    d = next;
  }
}

bool dashed(int cell) {
  return cell % 3 == 0;  // one cell of paint, two without
}

Mesh chunk(std::span<const Segment> segs, bool startsRun, bool endsRun) {
  MeshBuilder b;
  constexpr float kLane = 1.0f / 3.0f, kDash = 0.18f;
  // Every band is cut at every cell's ends and across at the same places in every cell, so
  // that no corner of one face lies on the edge of another (that would show as a hairline
  // of sparkles).
  auto across = [&](const Segment& s, float t) {
    const float in = s.half(t) - S::kKerbInside, lane = s.half(t) * kLane;
    return std::array<float, 6>{-in, -lane - kDash, -lane + kDash, lane - kDash, lane + kDash, in};
  };
  // The surface; the lanes' dashes are in the same plane, beside it.
  for (int dashes = 0; dashes < 2; ++dashes) {
    b.slot(dashes);
    b.color(dashes ? hex(0xF7B64A) : Color{1, 1, 1, 1});
    for (const Segment& s : segs)
      forEachCell(s, [&](float t0, float t1, int cell) {
        const auto x0 = across(s, t0), x1 = across(s, t1);
        for (std::size_t k = 0; k < 5; ++k) {
          const bool lane = k == 1 || k == 3;
          if ((lane && dashed(cell)) == (dashes == 1))
            band(b, s, t0, t1, x0[k], x0[k + 1], x1[k], x1[k + 1]);
        }
      });
  }
  // Kerbs in red and white blocks: a top, a face towards the road and one towards the beach.
  b.slot(2);
  for (const Segment& s : segs)
    forEachCell(s, [&](float t0, float t1, int cell) {
      b.color(cell % 2 ? hex(0xFFFFFF) : hex(0xF23A4A));
      for (float sign : {-1.0f, 1.0f}) {
        const float in0 = sign * (s.half(t0) - S::kKerbInside),
                    in1 = sign * (s.half(t1) - S::kKerbInside);
        const float out0 = sign * (s.half(t0) + S::kKerbOutside),
                    out1 = sign * (s.half(t1) + S::kKerbOutside);
        const float h = S::kKerbHeight;
        band(b, s, t0, t1, in0, out0, in1, out1, h, h);
        const Vec3 towardsRoad = -s.side(t0) * sign, towardsSea = s.side(t0) * sign;
        quad(b, s.at(t0, in0, 0), s.at(t1, in1, 0), s.at(t1, in1, h), s.at(t0, in0, h),
             towardsRoad);
        quad(b, s.at(t0, out0, 0), s.at(t1, out1, 0), s.at(t1, out1, h), s.at(t0, out0, h),
             towardsSea);
      }
    });
  // The beach: grass along the kerb, then sand, then a bank down into the sea.
  b.slot(3);
  for (const Segment& s : segs)
    forEachCell(s, [&](float t0, float t1, int) {
      for (float sign : {-1.0f, 1.0f}) {
        auto edge = [&](float t, float beyond) { return sign * (s.half(t) + beyond); };
        b.color(hex(0x7CCB5C));
        band(b, s, t0, t1, edge(t0, S::kKerbOutside), edge(t0, S::kGrass),
             edge(t1, S::kKerbOutside), edge(t1, S::kGrass));
        b.color(hex(0xF6DFA0));
        band(b, s, t0, t1, edge(t0, S::kGrass), edge(t0, S::kBeach), edge(t1, S::kGrass),
             edge(t1, S::kBeach));
        b.color(hex(0xE0C27E));
        quad(b, s.at(t0, edge(t0, S::kBeach), 0), s.at(t1, edge(t1, S::kBeach), 0),
             s.at(t1, edge(t1, S::kBank), -S::kBankDepth),
             s.at(t0, edge(t0, S::kBank), -S::kBankDepth), Vec3(0, 1, 0) + s.side(t0) * sign);
      }
    });
  // The ends of a run drop straight into the sea, cut where the bands meet.
  b.color(hex(0xE0C27E));
  auto cap = [&](const Segment& s, float t, const Vec3& outwards) {
    const auto lanes = across(s, t);
    const float h = s.half(t);
    std::vector<float> xs = {-(h + S::kBeach), -(h + S::kGrass), -(h + S::kKerbOutside)};
    xs.insert(xs.end(), lanes.begin(), lanes.end());
    for (float x : {h + S::kKerbOutside, h + S::kGrass, h + S::kBeach}) xs.push_back(x);
    for (std::size_t k = 0; k + 1 < xs.size(); ++k)
      quad(b, s.at(t, xs[k], 0), s.at(t, xs[k + 1], 0), s.at(t, xs[k + 1], -S::kBankDepth),
           s.at(t, xs[k], -S::kBankDepth), outwards);
    for (float sign : {-1.0f, 1.0f}) {
      const float in = sign * (h - S::kKerbInside), out = sign * (h + S::kKerbOutside);
      quad(b, s.at(t, in, 0), s.at(t, out, 0), s.at(t, out, S::kKerbHeight),
           s.at(t, in, S::kKerbHeight), outwards);
    }
  };
  if (startsRun && !segs.empty()) cap(segs.front(), 0, -segs.front().forward());
  if (endsRun && !segs.empty()) cap(segs.back(), 1, segs.back().forward());
  return b.finish();
}

}  // namespace

std::vector<Mesh> buildRoadStrip(std::span<const RoadPiece> pieces) {
  std::vector<Mesh> out;
  for (const auto& run : stations(pieces, S::kChunk * 0.5f)) {
    std::vector<Segment> segs;
    float length = 0;
    bool first = true;
    for (std::size_t i = 0; i + 1 < run.size(); ++i) {
      segs.emplace_back(run[i], run[i + 1]);
      length += run[i + 1].distance - run[i].distance;
      const bool last = i + 2 == run.size();
      if (length >= S::kChunk || last) {
        Mesh m = chunk(segs, first, last);
        if (!m.parts.empty()) out.push_back(std::move(m));
        segs.clear();
        length = 0;
        first = false;
      }
    }
  }
  return out;
}

}  // namespace soak

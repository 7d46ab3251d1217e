#include "render/CourseMeshes.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/core/Mathf.h"
#include "render/MeshBuilder.h"
#include "render/Palette.h"

namespace soak {

namespace {

constexpr float kPi = mathf::kPi;

using S = Shape;

// ------------------------------------------------------------------ gates

/// A frame around a panel 9 wide and 6.5 high (the panel is a child scaled to that size):
/// two posts and a top beam that take the material's colour, and a sign on top by variant:
/// 0 a sun (tanning), 1 notes (dance), 2 a coin (money).
Mesh gateFrame(int variant) {
  static constexpr Shape kPosts[] = {
      S::box(0, 0xFFFFFF, {-4.75f, 3.4f, 0}, {0.5f, 6.8f, 0.6f}),
      S::box(0, 0xFFFFFF, {4.75f, 3.4f, 0}, {0.5f, 6.8f, 0.6f}),
      S::box(0, 0xFFFFFF, {0, 6.85f, 0}, {10.0f, 0.5f, 0.7f}),
      S::box(0, 0xFFFFFF, {-4.75f, 0.1f, 0}, {0.9f, 0.2f, 1.0f}),
      S::box(0, 0xFFFFFF, {4.75f, 0.1f, 0}, {0.9f, 0.2f, 1.0f}),
  };
  static constexpr Shape kSun[] = {
      S::sphere(1, 0xFFD23F, {0, 8.6f, 0}, {0.9f, 0.9f, 0.25f}, 3, 10)};
  static constexpr Shape kNotes[] = {
      S::sphere(1, 0xFFFFFF, {-0.7f, 7.6f, 0}, {0.4f, 0.3f, 0.15f}, 3, 8),
      S::sphere(1, 0xFFFFFF, {0.7f, 7.9f, 0}, {0.4f, 0.3f, 0.15f}, 3, 8),
      S::box(1, 0xFFFFFF, {-0.38f, 8.3f, 0}, {0.1f, 1.4f, 0.1f}),
      S::box(1, 0xFFFFFF, {1.02f, 8.6f, 0}, {0.1f, 1.4f, 0.1f}),
      S::box(1, 0xFFFFFF, {0.32f, 9.25f, 0}, {1.5f, 0.18f, 0.1f}),
  };
  static constexpr Shape kCoin[] = {
      S::sphere(1, 0xF2C94C, {0, 8.3f, 0}, {1.0f, 1.0f, 0.2f}, 3, 12),
      S::box(1, 0xC8961E, {0, 8.3f, 0.15f}, {0.25f, 1.1f, 0.1f}),
  };
  MeshBuilder b;
  b.shapes(kPosts);
  b.slot(1);
  switch (std::abs(variant) % 3) {
    case 0: {  // the sun
      b.shapes(kSun);
      b.color(hex(0xFFB020));
      for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        const Vec3 at{1.35f * std::sin(a), 8.6f + 1.35f * std::cos(a), 0};
        b.box(at, {0.25f, 0.25f, 0.12f});
      }
      break;
    }
    case 1:  // two notes
      b.shapes(kNotes);
      break;
    default:  // a gold coin with a band
      b.shapes(kCoin);
      break;
  }
  return b.finish();
}

/// A see-through panel one unit wide and high, standing on its bottom edge, with a lighter
/// band near its edges.
Mesh gatePanel(int) {
  MeshBuilder b;
  b.slot(0).color({1, 1, 1, 1}).box({0, 0.5f, 0}, {0.96f, 0.96f, 0.04f});
  b.color({1, 1, 1, 0.6f});
  b.box({0, 0.94f, 0}, {0.96f, 0.04f, 0.05f});
  b.box({0, 0.06f, 0}, {0.96f, 0.04f, 0.05f});
  return b.finish();
}

// ------------------------------------------------------------------ obstacles

/// One of the five pieces of a breakable pole, each 1.2 high from its origin: 0 the foot
/// with its base plate, 1 to 3 the striped shaft, 4 the lamp at the top.
Mesh polePiece(int variant) {
  MeshBuilder b;
  const int v = std::abs(variant) % 5;
  const Color red = hex(0xE8322E), white = hex(0xFFFFFF), metal = hex(0x5A6270);
  if (v == 0) {
    b.color(metal).box({0, 0.06f, 0}, {1.0f, 0.12f, 1.0f});
    b.cylinder({0, 0.12f, 0}, 0.32f, 0.26f, 0.25f, 8);
  }
  if (v < 4) {
    // Two bands of the stripes per piece, with a ragged collar where it breaks off.
    b.color(v % 2 ? white : red)
        .cylinder({0, v == 0 ? 0.37f : 0, 0}, 0.22f, 0.22f, v == 0 ? 0.23f : 0.6f, 8);
    b.color(v % 2 ? red : white).cylinder({0, 0.6f, 0}, 0.22f, 0.22f, 0.6f, 8);
    b.color(metal).cylinder({0, 1.12f, 0}, 0.26f, 0.26f, 0.08f, 8);
  } else {
    b.color(metal).cylinder({0, 0, 0}, 0.2f, 0.16f, 0.7f, 8);
    b.box({0.35f, 0.72f, 0}, {0.9f, 0.12f, 0.16f});
    b.color(hex(0x2F3440)).box({0.75f, 0.6f, 0}, {0.5f, 0.2f, 0.4f});
    b.color(hex(0xFFF3A0)).box({0.75f, 0.47f, 0}, {0.4f, 0.06f, 0.3f});
  }
  return b.finish();
}

/// The spinner's post: a grey column 1.2 high on a round foot, with a red cap.
Mesh spinnerPost(int) {
  static constexpr Shape kPost[] = {
      S::cylinder(0, 0x4A505C, {0, 0, 0}, 0.9f, 0.8f, 0.2f, 12),
      S::cylinder(0, 0x7A8290, {0, 0.2f, 0}, 0.35f, 0.35f, 1.0f, 10),
      S::cylinder(0, 0xE8322E, {0, 1.2f, 0}, 0.45f, 0.3f, 0.3f, 10),
  };
  return MeshBuilder().shapes(kPost).finish();
}

/// The spinner's arms: two padded bars crossing at the hub, reaching 3.2 from it.
Mesh spinnerArms(int) {
  MeshBuilder b;
  b.color(hex(0xFFD23F)).cylinder({0, -0.25f, 0}, 0.5f, 0.5f, 0.5f, 10);
  for (int arm = 0; arm < 4; ++arm) {
    const float a = static_cast<float>(arm) * kPi / 2;
    const Vec3 dir{std::sin(a), 0, std::cos(a)};
    for (int i = 0; i < 4; ++i) {
      b.color(i % 2 ? hex(0xFFFFFF) : hex(0xE8322E));
      const float r = 0.7f + 0.6f * static_cast<float>(i);
      const Vec3 c = dir * r;
      const Vec3 size =
          std::abs(dir.x) > 0.5f ? Vec3(0.6f, 0.35f, 0.35f) : Vec3(0.35f, 0.35f, 0.6f);
      b.box(c, size);
    }
    b.color(hex(0x2F3440)).box(dir * 3.05f, {0.5f, 0.7f, 0.5f});
  }
  return b.finish();
}

/// A low beam across the road: a yellow and black striped bar one unit long (the prefab
/// stretches it), 0.3 thick, on thin posts reaching down 2.2 to the road.
Mesh beam(int) {
  MeshBuilder b;
  for (int i = 0; i < 8; ++i) {
    b.color(i % 2 ? hex(0x1E1E24) : hex(0xFFD23F));
    b.box({-0.4375f + 0.125f * static_cast<float>(i), 0, 0}, {0.125f, 0.3f, 0.3f});
  }
  static constexpr Shape kPosts[] = {
      S::box(0, 0x7A8290, {-0.49f, -1.1f, 0}, {0.02f, 2.2f, 0.15f}),
      S::box(0, 0x7A8290, {0.49f, -1.1f, 0}, {0.02f, 2.2f, 0.15f}),
  };
  b.shapes(kPosts);
  return b.finish();
}

/// A sweeper: a padded block one unit on every side (standing on its bottom), orange with
/// white bands and a dark skid.
Mesh sweeper(int) {
  static constexpr Shape kSweeper[] = {
      S::box(0, 0x2F3440, {0, 0.05f, 0}, {1.0f, 0.1f, 1.0f}),
      S::box(0, 0xFF7A1A, {0, 0.55f, 0}, {0.96f, 0.9f, 0.9f}),
      S::box(0, 0xFFFFFF, {-0.25f, 0.55f, 0}, {0.12f, 0.92f, 0.94f}),
      S::box(0, 0xFFFFFF, {0.25f, 0.55f, 0}, {0.12f, 0.92f, 0.94f}),
      S::box(0, 0xFFB020, {0, 1.02f, 0}, {0.9f, 0.04f, 0.8f}),
  };
  return MeshBuilder().shapes(kSweeper).finish();
}

// ------------------------------------------------------------------ raised roads

/// A side piece one unit on every side, standing on its bottom: variant 0 a railing of a
/// raised road (a white wall with a blue rail), 1 a red and white barrier.
Mesh railing(int variant) {
  MeshBuilder b;
  if (std::abs(variant) % 2 == 0) {
    static constexpr Shape kRailing[] = {
        S::box(0, 0xF4F4F0, {0, 0.35f, 0}, {1.0f, 0.7f, 1.0f}),
        S::box(0, 0x3D8BFF, {0, 0.85f, 0}, {1.0f, 0.3f, 1.0f}),
    };
    b.shapes(kRailing);
  } else {
    for (int i = 0; i < 5; ++i) {
      b.color(i % 2 ? hex(0xFFFFFF) : hex(0xE8322E));
      b.box({-0.4f + 0.2f * static_cast<float>(i), 0.55f, 0}, {0.2f, 0.7f, 1.0f});
    }
    b.color(hex(0x4A505C)).box({0, 0.1f, 0}, {1.0f, 0.2f, 1.0f});
  }
  return b.finish();
}

/// A raised road from z 0 to 1, one unit across and high: grey sides under a lighter deck
/// slab with white edge lines (variant 1 bluer), with no two faces in one plane, so that a long
/// deck far away does not flicker.
Mesh raisedDeck(int variant) {
  MeshBuilder b;
  const bool blue = std::abs(variant) % 2 == 1;
  b.color(blue ? hex(0x8FA4C8) : hex(0x9EA8BA)).box({0, 0.47f, 0.5f}, {0.98f, 0.94f, 1.0f});
  b.color(blue ? hex(0xC4D4EE) : hex(0xB4BDCC)).box({0, 0.97f, 0.5f}, {1.0f, 0.06f, 1.0f});
  static constexpr Shape kLines[] = {
      S::box(0, 0xFFFFFF, {-0.46f, 1.005f, 0.5f}, {0.03f, 0.01f, 0.999f}),
      S::box(0, 0xFFFFFF, {0.46f, 1.005f, 0.5f}, {0.03f, 0.01f, 0.999f}),
  };
  b.shapes(kLines);
  return b.finish();
}

// ------------------------------------------------------------------ slides

/// The rail one unit long along +z from the origin: a box beam with a bright top; variant 1
/// is the thinner rail of a passenger slide.
Mesh slideRail(int variant) {
  MeshBuilder b;
  const bool thin = std::abs(variant) % 2 == 1;
  const float w = thin ? 0.3f : 0.6f;
  b.color(thin ? hex(0xFF6FA8) : hex(0x2AA8FF)).box({0, 0, 0.5f}, {w, w, 1.0f});
  b.color(hex(0xFFE14D)).box({0, w / 2 + 0.04f, 0.5f}, {w * 0.6f, 0.08f, 1.0f});
  return b.finish();
}

/// A portal that carries the rail: two posts at the ends of one unit across, one unit high,
/// and the beam across their tops.
Mesh slidePost(int) {
  static constexpr Shape kPortal[] = {
      S::box(0, 0xF4F4F0, {-0.49f, 0.45f, 0}, {0.022f, 0.9f, 0.5f}),
      S::box(0, 0xF4F4F0, {0.49f, 0.45f, 0}, {0.022f, 0.9f, 0.5f}),
      S::box(0, 0x2AA8FF, {0, 0.94f, 0}, {1.0f, 0.06f, 0.6f}),
      S::box(0, 0x4A505C, {-0.49f, 0.01f, 0}, {0.05f, 0.02f, 0.9f}),
      S::box(0, 0x4A505C, {0.49f, 0.01f, 0}, {0.05f, 0.02f, 0.9f}),
  };
  return MeshBuilder().shapes(kPortal).finish();
}

/// The trolley that runs on the rail, with its wheels on the rail's top (variant 1 smaller).
Mesh slideTrolley(int variant) {
  MeshBuilder b;
  const float k = std::abs(variant) % 2 == 1 ? 0.6f : 1.0f;
  b.color(hex(0xFFB020)).box({0, -0.45f * k, 0}, Vec3(1.2f, 0.6f, 1.6f) * k);
  b.color(hex(0x2F3440));
  for (float z : {-0.5f, 0.5f}) b.box({0, 0.35f * k, z * k}, Vec3(0.9f, 0.35f, 0.35f) * k);
  b.color(hex(0xFFFFFF)).box({0, -0.78f * k, 0}, Vec3(0.4f, 0.1f, 0.4f) * k);
  return b.finish();
}

/// The arm the tub hangs from: a rod from the trolley down to a bar over the tub's rim, 9
/// below, with a cross of bars that holds the rim.
Mesh slideArm(int) {
  // A cross of bars over the rim, with a short hanger at each end.
  static constexpr Shape kArm[] = {
      S::cylinder(0, 0x9AA3B0, {0, -7.6f, 0}, 0.14f, 0.14f, 7.6f, 8),
      S::box(0, 0xFFD23F, {0, -7.7f, 0}, {0.5f, 0.5f, 0.5f}),
      S::box(0, 0x5A6270, {0, -7.85f, 0}, {3.4f, 0.15f, 0.15f}),
      S::box(0, 0x5A6270, {0, -7.85f, 0}, {0.15f, 0.15f, 3.4f}),
      S::box(0, 0x5A6270, {1.6f, -8.1f, 0}, {0.1f, 0.5f, 0.1f}),
      S::box(0, 0x5A6270, {-1.6f, -8.1f, 0}, {0.1f, 0.5f, 0.1f}),
      S::box(0, 0x5A6270, {0, -8.1f, 1.6f}, {0.1f, 0.5f, 0.1f}),
      S::box(0, 0x5A6270, {0, -8.1f, -1.6f}, {0.1f, 0.5f, 0.1f}),
  };
  return MeshBuilder().shapes(kArm).finish();
}

// ------------------------------------------------------------------ fountains

/// What floats in a fountain's basin: a rubber ring with a ball on it; the ring takes the
/// material's colour.
Mesh fountainFloat(int) {
  static constexpr Shape kFloat[] = {
      S::tube(0, 0xFFFFFF, {0, 0, 0}, 0.6f, 0.3f, 0.25f, 12),
      S::sphere(1, 0xFFFFFF, {0, 0.5f, 0}, {0.25f, 0.25f, 0.25f}, 3, 8),
  };
  return MeshBuilder().shapes(kFloat).finish();
}

}  // namespace

bool isCourseModel(MeshKind kind) {
  switch (kind) {
    case MeshKind::GateFrame:
    case MeshKind::GatePanel:
    case MeshKind::PolePiece:
    case MeshKind::SpinnerPost:
    case MeshKind::SpinnerArms:
    case MeshKind::Beam:
    case MeshKind::Sweeper:
    case MeshKind::Railing:
    case MeshKind::RaisedDeck:
    case MeshKind::SlideRail:
    case MeshKind::SlidePost:
    case MeshKind::SlideTrolley:
    case MeshKind::SlideArm:
    case MeshKind::FountainFloat:
      return true;
    default:
      return false;
  }
}

Mesh buildCourseModel(const MeshRequest& r) {
  switch (r.kind) {
    case MeshKind::GateFrame:
      return gateFrame(r.variant);
    case MeshKind::GatePanel:
      return gatePanel(r.variant);
    case MeshKind::PolePiece:
      return polePiece(r.variant);
    case MeshKind::SpinnerPost:
      return spinnerPost(r.variant);
    case MeshKind::SpinnerArms:
      return spinnerArms(r.variant);
    case MeshKind::Beam:
      return beam(r.variant);
    case MeshKind::Sweeper:
      return sweeper(r.variant);
    case MeshKind::Railing:
      return railing(r.variant);
    case MeshKind::RaisedDeck:
      return raisedDeck(r.variant);
    case MeshKind::SlideRail:
      return slideRail(r.variant);
    case MeshKind::SlidePost:
      return slidePost(r.variant);
    case MeshKind::SlideTrolley:
      return slideTrolley(r.variant);
    case MeshKind::SlideArm:
      return slideArm(r.variant);
    case MeshKind::FountainFloat:
      return fountainFloat(r.variant);
    default:
      return MeshBuilder().finish();
  }
}

}  // namespace soak

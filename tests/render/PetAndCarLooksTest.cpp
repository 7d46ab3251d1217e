#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Fingerprint.h"
#include "render/BallPlayerLooks.h"
#include "render/DrawList.h"
#include "render/MeshLibrary.h"
#include "render/PetAndCarMeshes.h"
#include "render/UiPainter.h"

namespace soak {
namespace {

using test::fingerprint;

// Each of the four cars and five pets is a model of its own, standing on the ground, and
// the scene's names reach them through the library ("car2", "pet4"); the golf car keeps its
// own model.
TEST(PetAndCarLooks, EveryCarAndPetHasAModelOfItsOwnOnTheGround) {
  MeshLibrary library;
  for (const auto& [word, count] : {std::pair{"car", 4}, std::pair{"pet", 5}}) {
    std::set<std::string> looks;
    for (int i = 0; i < count; ++i) {
      const std::string name = word + std::to_string(i);
      const Mesh& m = library.model(name);
      ASSERT_GT(m.triangleCount(), 0u) << name;
      // On the ground: a wheel's lowest side is a flat of its ten.
      EXPECT_NEAR(m.bounds.center.y - m.bounds.size.y / 2, 0.0f, 0.03f) << name;
      EXPECT_GT(m.bounds.size.z, m.bounds.size.x) << name << " is longer than it is wide";
      looks.insert(fingerprint(m));
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(count)) << word;
    // Past the last one the looks start again.
    EXPECT_EQ(fingerprint(library.model(word + std::to_string(count))),
              fingerprint(library.model(std::string(word) + "0")));
  }
  EXPECT_FALSE(isPetOrCarModel(library.request("GolfCar").kind));
  EXPECT_TRUE(isPetOrCarModel(library.request("dog").kind));
}

// The offer panels' pictures: one of its own for each car and pet, inside the picture's box.
TEST(PetAndCarLooks, EveryOfferPictureIsItsOwnAndStaysInItsBox) {
  const Rect box{10, 20, 300, 160};
  std::set<std::string> pictures;
  for (const char* sprite :
       {"Car0", "Car1", "Car2", "Car3", "Pet0", "Pet1", "Pet2", "Pet3", "Pet4"}) {
    ASSERT_TRUE(isPetOrCarPicture(sprite)) << sprite;
    Geometry<UiVertex> g;
    UiPainter painter(g);
    drawPetOrCarPicture(painter, sprite, box, {1, 1, 1, 1});
    ASSERT_FALSE(g.vertices.empty()) << sprite;
    for (const UiVertex& v : g.vertices) {
      EXPECT_GE(v.x, box.x - 2) << sprite;
      EXPECT_LE(v.x, box.xMax() + 2) << sprite;
      EXPECT_GE(v.y, box.y - 2) << sprite;
      EXPECT_LE(v.y, box.y + box.height + 2) << sprite;
    }
    pictures.insert(fingerprint(g));
  }
  EXPECT_EQ(pictures.size(), 9u);
  for (const char* sprite : {"Car", "Pet", "Cart", "Pet12", "car1", "Hat3", "PetX"})
    EXPECT_FALSE(isPetOrCarPicture(sprite)) << sprite;
}

/// Where the tip of a piece hanging one unit down from its pivot ends up.
Vec3 tip(const Mat4& pose) {
  return Vec3(pose * Vec4(0, -1, 0, 1));
}

// The swinging pieces follow the players' animation states: a pass lifts the arm forward and
// lowers it again; the golfer draws the club back, is on the ball at the hit (1 s into the
// swing) and follows through towards the flag; states that do not swing leave it hanging.
TEST(BallPlayerLooks, ThePiecesSwingThroughThePassesAndTheGolfSwing) {
  EXPECT_GT(tip(swingPose("TennisPass", 0.55f)).y, 0.0f);  // the racket high in front
  EXPECT_GT(tip(swingPose("TennisPass", 0.55f)).z, 0.0f);
  EXPECT_LT(tip(swingPose("TennisPass", 0.3f)).z, 0.0f);  // drawn back first
  EXPECT_NEAR(tip(swingPose("TennisPass", 3.0f)).z, tip(swingPose("TennisIdle", 0.4f)).z, 1e-5f);
  EXPECT_GT(tip(swingPose("VolleyPass", 0.5f)).y, 0.9f);  // both arms up over the head
  EXPECT_LT(tip(swingPose("VolleyIdle", 2.5f)).y, -0.9f);

  const float second = 1.0f / 6.0f;                           // of the 6 s swing, in plays
  EXPECT_GT(tip(swingPose("Swing", 0.7f * second)).x, 0.4f);  // back, away from the flag
  EXPECT_GT(tip(swingPose("Swing", 0.7f * second)).y, 0.4f);
  EXPECT_LT(tip(swingPose("Swing", 1.0f * second)).y, -0.9f);  // on the ball
  EXPECT_LT(tip(swingPose("Swing", 1.5f * second)).x, -0.4f);  // through
  EXPECT_NEAR(tip(swingPose("Swing", 3.0f + second)).y, tip(swingPose("Swing", second)).y,
              1e-4f);  // every swing alike
  for (const char* state : {"Stand", "", "Swimming"})
    EXPECT_EQ(swingPose(state, 0.5f), Mat4(1.0f)) << state;
}

TEST(BallPlayerLooks, BodiesAndPiecesHaveModelsAndOnlySwingPiecesSwing) {
  for (const char* name : {"player_tennis", "player_volley", "player_golfer", "swing_racket",
                           "swing_arms", "swing_club"}) {
    ASSERT_TRUE(isBallPlayerMesh(name)) << name;
    EXPECT_GT(buildBallPlayerMesh(name).triangleCount(), 0u) << name;
  }
  EXPECT_TRUE(isSwingPiece("swing_club"));
  EXPECT_FALSE(isSwingPiece("player_golfer"));
  EXPECT_FALSE(isBallPlayerMesh("person"));
  EXPECT_EQ(buildBallPlayerMesh("player_robot").triangleCount(), 0u);
}

}  // namespace
}  // namespace soak

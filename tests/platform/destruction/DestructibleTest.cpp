// A pre-broken object holds its pieces until its rigid part is initialised;
// then every piece becomes a free body, leaves the object and falls apart.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/destruction/Destructible.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace soak {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A post standing at (0, 1, 20) with its intact look and three pieces: two
/// with meshes of known bounds (one of them already carrying a sphere collider)
/// and one without a mesh.
class DestructibleTest : public ::testing::Test {
 protected:
  DestructibleTest() {
    post = &world.createObject("Post");
    post->transform().setPosition(Vec3(0, 1, 20));
    intact = &post->addComponent<MeshRenderer>("Post");
    for (float y : {-0.5f, 0.5f}) {
      GameObject& piece = world.createObject("Piece", post);
      piece.transform().setLocalPosition(Vec3(0.2f, y, 0));
      piece.addComponent<MeshRenderer>("Chunk").setLocalBounds(
          MeshBounds{Vec3(0, 0.1f, 0), Vec3(0.4f, 0.8f, 0.4f)});
      pieces.push_back(&piece);
    }
    pieces.back()->addComponent<SphereCollider>();
    GameObject& bare = world.createObject("Splinter", post);
    bare.transform().setLocalPosition(Vec3(-0.3f, 0, 0));
    pieces.push_back(&bare);
    kit = &post->addComponent<Destructible>();
    world.step(kFrame);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }

  World world;
  GameObject* post = nullptr;
  MeshRenderer* intact = nullptr;
  std::vector<GameObject*> pieces;
  Destructible* kit = nullptr;
};

TEST_F(DestructibleTest, PiecesHoldTogetherUntilTheRigidPartIsInitialised) {
  frames(30);
  EXPECT_FALSE(kit->isBroken());
  for (GameObject* piece : pieces) {
    EXPECT_EQ(piece->parent(), post);
    EXPECT_EQ(piece->getComponent<Rigidbody>(), nullptr);
  }
  EXPECT_TRUE(intact->enabled());
}

TEST_F(DestructibleTest, InitialisingGivesEveryPieceABodyAndTheyFallApart) {
  std::vector<Vec3> before;
  for (GameObject* piece : pieces) before.push_back(piece->transform().position());
  kit->InitializeRigid();
  EXPECT_TRUE(kit->isBroken());
  EXPECT_FALSE(intact->enabled());
  ASSERT_EQ(kit->pieces().size(), 3u);

  // A piece with a mesh gets a box of the mesh's bounds; one with a collider keeps it.
  auto* box = pieces[0]->getComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->center(), Vec3(0, 0.1f, 0));
  EXPECT_EQ(box->size(), Vec3(0.4f, 0.8f, 0.4f));
  EXPECT_EQ(pieces[1]->getComponent<BoxCollider>(), nullptr);
  EXPECT_NE(pieces[2]->getComponent<BoxCollider>(), nullptr);

  for (GameObject* piece : pieces) {
    EXPECT_EQ(piece->parent(), nullptr);
    auto* body = piece->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
  }
  frames(60);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    const Vec3 now = pieces[i]->transform().position();
    EXPECT_LT(now.y, before[i].y - 1);  // falling
    // Each flies outwards from the post's middle.
    const float outX = before[i].x - post->transform().position().x;
    EXPECT_GT((now.x - before[i].x) * outX, 0);
  }
}

TEST_F(DestructibleTest, PiecesLieForTheirLifetimeAndAreThenRemoved) {
  kit->pieceLifetime = 1;
  kit->InitializeRigid();
  frames(50);
  for (const Ref<GameObject>& piece : kit->pieces()) EXPECT_TRUE(piece);
  frames(20);
  for (const Ref<GameObject>& piece : kit->pieces()) EXPECT_FALSE(piece);
}

TEST_F(DestructibleTest, ItBreaksOnceAndNeverWhileInactive) {
  kit->pieceLifetime = 0;  // kept
  kit->InitializeRigid();
  GameObject& late = world.createObject("Late piece", post);
  kit->InitializeRigid();  // a second call finds the object broken
  EXPECT_EQ(kit->pieces().size(), 3u);
  EXPECT_EQ(late.parent(), post);
  frames(600);
  for (const Ref<GameObject>& piece : kit->pieces()) EXPECT_TRUE(piece);

  GameObject& other = world.createObject("Other post");
  world.createObject("Piece", &other);
  auto& otherKit = other.addComponent<Destructible>();
  other.setActive(false);
  otherKit.InitializeRigid();
  EXPECT_FALSE(otherKit.isBroken());
  EXPECT_EQ(other.child(0)->getComponent<Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace soak

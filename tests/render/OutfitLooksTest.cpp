#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Fingerprint.h"
#include "render/DrawList.h"
#include "render/MeshLibrary.h"
#include "render/OutfitLooks.h"
#include "render/UiPainter.h"

namespace soak {
namespace {

using test::fingerprint;

// Every item of a category looks different from the others, on both bodies; the male
// swimsuit is its top and shorts together (two of the tops are a bare chest).
TEST(OutfitLooks, EveryItemHasALookOfItsOwnOnBothBodies) {
  for (const char* gender : {"male", "female"}) {
    for (const char* piece : {"skin", "hat", "glasses", "swimsuit"}) {
      std::set<std::string> looks;
      for (int i = 0; i < 6; ++i) {
        const std::string name = std::string("outfit_") + gender + "_" + piece + std::to_string(i);
        ASSERT_TRUE(isOutfitMesh(name)) << name;
        std::string look = fingerprint(buildOutfitMesh(name));
        if (std::string(gender) == "male" && std::string(piece) == "swimsuit")
          look += fingerprint(buildOutfitMesh("outfit_male_shorts" + std::to_string(i)));
        else
          EXPECT_GT(buildOutfitMesh(name).triangleCount(), 0u) << name;
        looks.insert(look);
      }
      EXPECT_EQ(looks.size(), 6u) << gender << " " << piece;
    }
  }
  // The two bodies differ in every skin.
  for (int i = 0; i < 6; ++i)
    EXPECT_NE(fingerprint(buildOutfitMesh("outfit_male_skin" + std::to_string(i))),
              fingerprint(buildOutfitMesh("outfit_female_skin" + std::to_string(i))));
}

TEST(OutfitLooks, OnlyOutfitNamesAreOutfitMeshesAndAnUnknownPieceDrawsNothing) {
  for (const char* name : {"host_body", "man_shorts", "outfit", "outfit_robot_hat1", "hat3"})
    EXPECT_FALSE(isOutfitMesh(name)) << name;
  EXPECT_TRUE(isOutfitMesh("Outfit_Female_Hat12"));
  EXPECT_EQ(buildOutfitMesh("outfit_male_cape2").triangleCount(), 0u);
  EXPECT_EQ(buildOutfitMesh("outfit_male_swimsuit0").triangleCount(), 0u);  // a bare chest
}

// The library serves outfit pieces as parts of a person, so that they sit down in the tub
// and cast no blob of their own.
TEST(OutfitLooks, TheLibraryKeepsAPiecesKindAndBuildsItsOwnModel) {
  MeshLibrary library;
  EXPECT_EQ(library.request("outfit_male_hat3").kind, MeshKind::Hat);
  EXPECT_EQ(library.request("outfit_female_glasses2").kind, MeshKind::Glasses);
  EXPECT_EQ(library.request("outfit_female_swimsuit1").kind, MeshKind::Swimsuit);
  EXPECT_EQ(library.request("outfit_male_shorts4").kind, MeshKind::Swimsuit);
  EXPECT_EQ(library.request("outfit_female_skin5").kind, MeshKind::Skin);
  EXPECT_EQ(fingerprint(library.model("outfit_male_hat3")),
            fingerprint(buildOutfitMesh("outfit_male_hat3")));
}

TEST(OutfitLooks, EveryItemPictureOnTheScreenIsDifferent) {
  const Rect box{0, 0, 136, 136};
  std::set<std::string> pictures;
  int count = 0;
  for (const char* category : {"Hat", "Glasses", "Swimsuit", "Skin"})
    for (int i = 0; i < 6; ++i) {
      const std::string sprite = category + std::to_string(i);
      ASSERT_TRUE(isOutfitPicture(sprite)) << sprite;
      Geometry<UiVertex> g;
      UiPainter painter(g);
      drawOutfitPicture(painter, sprite, box, {1, 1, 1, 1});
      for (const UiVertex& v : g.vertices) {
        EXPECT_GE(v.x, box.x - 8) << sprite;  // the shadow may reach a little past the box
        EXPECT_LE(v.x, box.xMax() + 8) << sprite;
      }
      pictures.insert(fingerprint(g));
      ++count;
    }
  for (const char* gender : {"Male", "Female"}) {
    Geometry<UiVertex> g;
    UiPainter painter(g);
    drawOutfitPicture(painter, gender, box, {1, 1, 1, 1});
    pictures.insert(fingerprint(g));
    ++count;
  }
  EXPECT_EQ(pictures.size(), static_cast<std::size_t>(count));
  for (const char* sprite : {"Hat", "Pet0", "Hanger", "Skin12345", "hat1"})
    EXPECT_FALSE(isOutfitPicture(sprite)) << sprite;
}

}  // namespace
}  // namespace soak

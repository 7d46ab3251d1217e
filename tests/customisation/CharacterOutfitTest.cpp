#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "OutfitWorld.h"
#include "customisation/AllCharacterController.h"
#include "runner/PeopleAnimations.h"

namespace soak::test {
namespace {

/// A passenger with five hairs, three skins, bikinis, sweaters and t-shirts, their
/// low-detail twins and every stage piece, all off but skin 0 (as a model comes).
struct Passenger {
  GameObject* root = nullptr;
  AllCharacterController* outfit = nullptr;
  std::vector<GameObject*> pieces;

  /// The names of the pieces that are on, sorted.
  std::set<std::string> on() const {
    std::set<std::string> out;
    for (GameObject* p : pieces)
      if (p->activeSelf()) out.insert(p->name());
    return out;
  }
};

Passenger makePassenger(World& w, bool levelEnd = false) {
  Passenger p;
  GameObject& root = w.createObject("Woman");
  root.setActive(false);
  p.root = &root;
  auto& c = root.addComponent<AllCharacterController>();
  p.outfit = &c;
  c.isLevelEndChar = levelEnd;
  auto piece = [&](const std::string& name) {
    GameObject& g = w.createObject(name, &root);
    g.setActive(false);
    p.pieces.push_back(&g);
    return Ref<GameObject>(&g);
  };
  auto kind = [&](const std::string& name, int n) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < n; ++i) out.push_back(piece(name + std::to_string(i)));
    return out;
  };
  c.hairs = kind("hair", 5);
  c.skins = kind("skin", 3);
  c.bikinis = kind("bikini", 3);
  c.sweaters = kind("sweater", 2);
  c.tshirts = kind("tshirt", 2);
  c.lowPolyHairs = kind("lowHair", 5);
  c.lowPolySkins = kind("lowSkin", 3);
  c.lowPolyBikinis = kind("lowBikini", 3);
  c.shortObject = piece("shorts");
  c.lowPolyTight = piece("lowTight");
  c.lowPolyJean = piece("lowJean");
  c.level1Pant = piece("pant");
  c.level1_2Glass = piece("glass");
  c.level2Tight = piece("tight");
  c.level4Pareo = piece("pareo");
  c.level4Hat = piece("hat");
  c.level4_5Sunglass = piece("sunglass");
  c.level6Sunglass = piece("sunglass6");
  c.level6Necklace = piece("necklace");
  c.skins[0]->setActive(true);
  return p;
}

/// The piece names of the current drawn indices of `c`.
std::string idx(const char* kind, int i) {
  return kind + std::to_string(i);
}

class PassengerOutfitTest : public ::testing::Test {
 protected:
  void stage(int charLevel) { world.system<KeyValueStore>().setInt(keys::CharLevel, charLevel); }
  /// Brings the passenger alive and runs its first frame.
  void dressOnce(Passenger& p) {
    p.root->setActive(true);
    world.step(1.0f / 60);
  }
  World world;
};

TEST_F(PassengerOutfitTest, EachStageWearsItsPieces) {
  struct Case {
    int charLevel;
    int stage;
    std::vector<std::string> stagePieces;  // besides hair, skin and the drawn clothes
    std::vector<const char*> kinds;        // the drawn kinds that are on
  };
  const std::vector<Case> cases = {
      {0, 0, {"glass", "pant"}, {"hair", "skin", "sweater"}},
      {1, 1, {"glass", "tight"}, {"hair", "skin", "tshirt"}},
      {2, 2, {}, {"hair", "skin", "tshirt", "bikini"}},
      {3, 3, {"shorts"}, {"hair", "skin", "bikini"}},
      {4, 4, {"pareo", "sunglass"}, {"hair", "skin", "bikini"}},
      {5, 5, {"hat", "necklace", "sunglass6"}, {"hair", "skin", "bikini"}},
      {7, 5, {"hat", "necklace", "sunglass6"}, {"hair", "skin", "bikini"}},  // capped at 5
  };
  for (const Case& c : cases) {
    Passenger p = makePassenger(world);
    stage(c.charLevel);
    dressOnce(p);
    EXPECT_EQ(p.outfit->currentCharLevel, c.stage);
    std::set<std::string> want(c.stagePieces.begin(), c.stagePieces.end());
    const AllCharacterController& o = *p.outfit;
    for (const char* k : c.kinds) {
      const std::string kind = k;
      const int i = kind == "hair"      ? o.hairIndex
                    : kind == "skin"    ? o.skinIndex
                    : kind == "bikini"  ? o.bikiniIndex
                    : kind == "sweater" ? o.sweaterIndex
                                        : o.tshirtIndex;
      want.insert(idx(k, i));
    }
    EXPECT_EQ(p.on(), want) << "CharLevel " << c.charLevel;
  }
}

TEST_F(PassengerOutfitTest, TheTopStageNeverShowsHairTwo) {
  stage(5);
  bool sawHairOne = false;
  for (int seed = 0; seed < 40; ++seed) {
    world.random().init(seed);
    Passenger p = makePassenger(world);
    dressOnce(p);
    EXPECT_NE(p.outfit->hairIndex, 2);
    EXPECT_FALSE(p.outfit->hairs[2]->activeSelf());
    sawHairOne = sawHairOne || p.outfit->hairIndex == 1;
  }
  EXPECT_TRUE(sawHairOne);
}

TEST_F(PassengerOutfitTest, AFollowerEvolvedFromStageTwoToThreeIsDressedAnewInLowDetail) {
  stage(2);
  Passenger p = makePassenger(world);
  dressOnce(p);
  const int tshirt = p.outfit->tshirtIndex;
  ASSERT_TRUE(p.outfit->tshirts[static_cast<std::size_t>(tshirt)]->activeSelf());
  // The island's evolution: the stage goes up, then every follower changes.
  stage(3);
  p.outfit->CloseOldOutfit();
  p.outfit->HandleCurrentOutfit();
  p.outfit->MakeCharLowPoly();
  const AllCharacterController& o = *p.outfit;
  std::set<std::string> want{"shorts", idx("lowSkin", o.skinIndex), idx("lowBikini", o.bikiniIndex),
                             idx("lowHair", o.hairIndex)};
  EXPECT_EQ(p.on(), want);
  // Stage 3's light hair swaps: 3 becomes 4 and 2 becomes 1.
  EXPECT_NE(o.hairIndex, 2);
  EXPECT_NE(o.hairIndex, 3);
}

TEST_F(PassengerOutfitTest, LowDetailFormsByStage) {
  struct Case {
    int charLevel;
    std::vector<std::string> legs;  // the stage pieces on after the switch
    bool lowBikini;
  };
  const std::vector<Case> cases = {
      {0, {"glass", "lowJean"}, false},
      {1, {"glass", "lowTight"}, false},
      {2, {}, true},
      {4, {"pareo", "sunglass"}, true},
  };
  for (const Case& c : cases) {
    stage(c.charLevel);
    Passenger p = makePassenger(world, true);  // a level-end follower: low detail at once
    dressOnce(p);
    const AllCharacterController& o = *p.outfit;
    std::set<std::string> want(c.legs.begin(), c.legs.end());
    want.insert(idx("lowHair", o.hairIndex));
    want.insert(idx("lowSkin", o.skinIndex));
    if (c.lowBikini) want.insert(idx("lowBikini", o.bikiniIndex));
    if (c.charLevel == 0) want.insert(idx("sweater", o.sweaterIndex));
    if (c.charLevel == 1 || c.charLevel == 2) want.insert(idx("tshirt", o.tshirtIndex));
    EXPECT_EQ(p.on(), want) << "CharLevel " << c.charLevel;
  }
}

TEST_F(PassengerOutfitTest, ANegativeStageDressesNothingAndAPassengerWithoutPiecesIsHarmless) {
  stage(-1);
  Passenger p = makePassenger(world);
  dressOnce(p);
  EXPECT_TRUE(p.on().empty());  // skin 0 of the model goes off, nothing comes on
  stage(3);
  GameObject& bare = world.createObject("Bare");
  auto& c = bare.addComponent<AllCharacterController>();
  world.step(1.0f / 60);
  c.CloseOldOutfit();
  c.HandleCurrentOutfit();
  c.MakeCharLowPoly();
  EXPECT_EQ(c.currentCharLevel, 3);
}

// The host's outfit during the run: changing the body lets the host climb out of the tub.
TEST_F(OutfitTest, TheHostChangingBodyDuringTheRunLeavesTheTub) {
  registerPeopleAnimations(world);
  GameObject& host = *world.findWithTag("Pimp");
  host.setActive(false);
  Dressed d = dress(world, host, false);
  host.setActive(true);
  d.outfit->anim->setController(std::string_view("Host"));
  d.outfit->ActivateGender("Female");  // before the run: the host stays seated
  EXPECT_FALSE(d.outfit->anim->getBool("LeaveHottub"));
  EXPECT_EQ(d.outfit->anim->avatar(), "Female");
  EXPECT_TRUE(d.outfit->femaleCharacter->activeSelf());
  EXPECT_FALSE(d.outfit->maleCharacter->activeSelf());
  level.tubController->startPanelClosed = true;
  level.host->isDriving = true;
  d.outfit->ActivateGender("Male");
  EXPECT_TRUE(d.outfit->anim->getBool("LeaveHottub"));
  EXPECT_TRUE(d.outfit->anim->getBool("isDriving"));
  EXPECT_EQ(d.outfit->anim->avatar(), "Male");
  // An index past a mesh list wears the first mesh.
  store().setString(keys::Gender, "Female");
  d.outfit->SetHatPreview(40);
  EXPECT_EQ(d.femaleHat->mesh(), "female_hat0");
  d.outfit->SetGenderPreview("Male", 9, 9, 9, 9);
  EXPECT_EQ(d.maleGlasses->mesh(), "male_glasses0");
  EXPECT_EQ(d.maleShorts->mesh(), "male_shorts0");
  d.outfit->SetGenderPreview("Robot", 1, 1, 1, 1);  // no such body: nothing changes
  EXPECT_TRUE(d.outfit->maleCharacter->activeSelf());
  EXPECT_EQ(d.maleGlasses->mesh(), "male_glasses0");
  EXPECT_EQ(d.outfit->GetItemIndex("Glasses12"), 12);
}

}  // namespace
}  // namespace soak::test

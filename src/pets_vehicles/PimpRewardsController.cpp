/*
 * Turns the host's trigger contacts into offers, and taken rewards into changes to the walk on the
 * same object. Entering a zone starts a ring fill, a full ring opens a ButtonHandler panel, and
 * the reward methods do their work in a later call. Fields carry the context between those
 * moments: where the group last entered stands, and which people holder was last offered. Extra
 * and doubled people are appended to the walk's levelEndPassengers, while the golf car changes its
 * speed and driving flag. Scene objects are looked up by tag when needed, and a missing one skips
 * the work that depends on it.
 */
#include "pets_vehicles/PimpRewardsController.h"

#include <string>
#include <vector>

#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "island/IslandTypes.h"
#include "island/LevelEndPassengerController.h"
#include "island/LevelEndPimpController.h"
#include "pets_vehicles/AdditionalPeopleController.h"
#include "pets_vehicles/CarsParentController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/RendererComponent.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/SplineFollower.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"

namespace soak {

namespace {

// The fill, its reset on leaving and the full-ring test all share this one material value, so
// there is no separate progress counter.
constexpr std::string_view kArc = "_Arc2";

// Follows child indices downwards; once a step finds nothing, the remaining steps keep the null
// instead of dereferencing it.
GameObject* childPath(GameObject* o, std::initializer_list<std::size_t> path) {
  for (std::size_t i : path) o = o ? o->child(i) : nullptr;
  return o;
}

// The islands are the children of the "EndLevels" object; without that object the count is 0.
int islandCount(World& w) {
  GameObject* endLevels = w.findWithTag("EndLevels");
  return endLevels ? static_cast<int>(endLevels->childCount()) : 0;
}

// The agent set on the passenger component wins; a NavAgent on the object itself is the fallback,
// and the result may be null.
NavAgent* agentOf(GameObject& follower) {
  if (auto* f = follower.getComponent<LevelEndPassengerController>(); f && f->agent)
    return f->agent.get();
  return follower.getComponent<NavAgent>();
}

}  // namespace

// ---------------------------------------------------------------- set-up

int PimpRewardsController::DrawAdditionalPeopleCount(Random& random, int islandIndex) {
  // The upper bound is exclusive: island index 2 draws from 24 up to 39.
  return random.range(18 + 3 * islandIndex, 34 + 3 * islandIndex);
}

// The count is drawn once here and kept in a static, so the panel that offers the people and the
// routine that adds them use the same number.
void PimpRewardsController::onCreated() {
  const int house = world().system<KeyValueStore>().getInt(keys::HouseLevel, 1);
  LevelEndPimpController::AdditionalPeopleCount =
      DrawAdditionalPeopleCount(world().random(), islandIndexOf(house, islandCount(world())));
}

// Looked up on each call rather than stored, so callers must handle a host without the walk.
LevelEndPimpController* PimpRewardsController::walk() const {
  return gameObject().getComponent<LevelEndPimpController>();
}

// ---------------------------------------------------------------- rings

GameObject* PimpRewardsController::RingOf(GameObject& zone) {
  // The child positions are a contract with the scene's hierarchy: reordering a zone's children
  // would make the wrong object serve as its ring.
  if (zone.compareTag("AdditionalPeople") || zone.compareTag("x2PlayersReward") ||
      zone.compareTag("Wardrobe"))
    return zone.child(2);
  // The golf car's ring lies one level deeper, as child 1 of its child 0.
  if (zone.compareTag("GolfCar")) return childPath(&zone, {0, 1});
  if (zone.compareTag("RewardableCar") || zone.compareTag("AdaptDog")) return zone.child(1);
  return nullptr;
}

// Accepts null, so the result of RingOf can be passed straight in; a ring without a renderer or
// materials also gives null.
Material* PimpRewardsController::RingMaterial(GameObject* ring) {
  auto* r = ring ? ring->getComponent<RendererComponent>() : nullptr;
  return r && r->materialCount() > 0 ? &r->material(0) : nullptr;
}

// Keeps a ring from filling again while its own panel is open. "AdditionalPeople" and "Wardrobe"
// have no entry here, so for them the answer is false.
bool PimpRewardsController::panelShownFor(const GameObject& zone) const {
  ButtonHandler* h = ButtonHandler::instance.get();
  if (!h) return false;
  const Ref<GameObject>* panel = nullptr;
  if (zone.compareTag("GolfCar")) panel = &h->drivePanel;
  if (zone.compareTag("RewardableCar")) panel = &h->carPanel;
  if (zone.compareTag("x2PlayersReward")) panel = &h->x2rewardPanel;
  if (zone.compareTag("AdaptDog")) panel = &h->petPanel;
  return panel && *panel && (*panel)->activeSelf();
}

void PimpRewardsController::onTriggerEnter(Collider& other) {
  GameObject& zone = other.gameObject();
  if (zone.compareTag("x2RewardGate")) {
    if (ButtonHandler* h = ButtonHandler::instance.get()) h->VibratePop();
    // The gate is switched off before the followers are copied, so one passage doubles them once.
    zone.setActive(false);
    Handlex2RewardEntered();
    return;
  }
  GameObject* ring = RingOf(zone);
  if (!ring || panelShownFor(zone)) return;
  // The group's place is stored on entry, whether or not the offer is taken, because
  // AdditionalPeopleInstantiate later puts the next group there and hides this child 2.
  if (zone.compareTag("AdditionalPeople"))
    if (GameObject* group = zone.parent()) {
      additionalPeoplePosition = group->transform().position();
      additionalPeopleRotation = group->transform().rotation();
      lastBodyguard = group->child(2);
    }
  radialFill = startRoutine(SmoothRadialFill(&zone, ring));
  if (ButtonHandler* h = ButtonHandler::instance.get()) h->VibratePop();
}

// Tags without a ring and rings without a material leave here, so only a reward zone can stop the
// running fill.
void PimpRewardsController::onTriggerExit(Collider& other) {
  GameObject& zone = other.gameObject();
  Material* m = RingMaterial(RingOf(zone));
  if (!m) return;
  // An arc above 0 means the ring is not full yet. The fill has to stop before the arc is reset,
  // or it would count down again from 360 and open the offer after the host has left.
  if (m->getFloat(kArc, kEmptyArc) > 0 && radialFill) {
    stopRoutine(radialFill);
    radialFill = {};
  }
  m->setFloat(kArc, kEmptyArc);
}

// Lowers the arc by kFillStep per frame, so 360 takes 36 steps to reach 0; the next pass sees 0,
// ends the loop and opens the panel that fits the zone's tag. The speed therefore follows the
// frame rate, not the clock.
Routine PimpRewardsController::SmoothRadialFill(Ref<GameObject> zone, Ref<GameObject> ring) {
  for (;;) {
    // The material is fetched anew each frame because the ring or its renderer may have changed
    // during the wait.
    Material* m = RingMaterial(ring.get());
    if (!m) co_return;
    const float arc = m->getFloat(kArc, kEmptyArc);
    if (arc <= 0) break;
    m->setFloat(kArc, arc - kFillStep);
    co_await nextFrame();
  }
  ButtonHandler* h = ButtonHandler::instance.get();
  if (!zone || !h) co_return;
  if (zone->compareTag("RewardableCar")) {
    GameObject* cars = world().findWithTag("CarsParent");
    auto* offer = cars ? cars->getComponent<CarsParentController>() : nullptr;
    // The panel gets the index of the car on offer at the moment the ring is full, not when the
    // zone was entered.
    if (offer) h->OpenCarPanel(offer->currentOfferCarIndex);
  } else if (zone->compareTag("GolfCar")) {
    h->OpenDrivePanel();
  } else if (zone->compareTag("x2PlayersReward")) {
    h->Openx2RewardPanel();
  } else if (zone->compareTag("AdditionalPeople")) {
    GameObject* root = zone->parent();
    auto* group = root ? root->getComponent<AdditionalPeopleController>() : nullptr;
    // A group that has already joined is not offered twice. The people holder is stored before the
    // panel opens, since GetAdditionalPeople works on that field.
    if (group && !group->isUsed) {
      additionalPeopleParent = group->peopleParent;
      OpenAdditionalPeoplePanel();
    }
  } else if (zone->compareTag("Wardrobe")) {
    h->OpenCustomizationPanel();
  } else if (zone->compareTag("AdaptDog")) {
    h->OpenPetPanel();
  }
}

// ---------------------------------------------------------------- extra people

void PimpRewardsController::OpenAdditionalPeoplePanel() {
  if (ButtonHandler* h = ButtonHandler::instance.get())
    h->OpenCollectPeoplePanel(LevelEndPimpController::AdditionalPeopleCount);
}

// Clearing the active flag lets AdditionalPeopleInstantiate place a fresh group later; while the
// flag is set, it does nothing.
void PimpRewardsController::GetAdditionalPeople() {
  startRoutine(JoinAdditionalPeople());
  if (LevelEndPimpController* w = walk()) w->additionalPeopleActive = false;
}

Routine PimpRewardsController::JoinAdditionalPeople() {
  // A local copy keeps this routine on the group that was taken, even if another offer changes the
  // field during the wait.
  Ref<GameObject> people = additionalPeopleParent;
  GameObject* root = people ? people->parent() : nullptr;
  auto* group = root ? root->getComponent<AdditionalPeopleController>() : nullptr;
  if (!group) co_return;
  // Marked before the wait, so the group cannot be offered again during that half second.
  group->isUsed = true;
  group->ChangeBodyguardAnimation();
  Ref<AdditionalPeopleController> kept = group;
  co_await waitSeconds(0.5f);
  // The world may have changed during the wait, so the walk and the people holder are checked
  // again.
  LevelEndPimpController* w = walk();
  if (!people || !w) co_return;
  // Counts down because setParent(nullptr) takes the person out of the child list; counting up
  // would skip people as the later ones move forward. If the count is 24 and the holder has 20
  // children, indices 23 to 20 find nothing and are skipped.
  for (int i = LevelEndPimpController::AdditionalPeopleCount - 1; i >= 0; --i) {
    GameObject* person = people->child(static_cast<std::size_t>(i));
    if (!person) continue;
    person->setParent(nullptr);
    w->levelEndPassengers.emplace_back(person);
    if (auto* f = person->getComponent<LevelEndPassengerController>()) {
      f->setEnabled(true);
      f->followPimp = true;
      Rigidbody& body = person->addComponent<Rigidbody>();
      // Without gravity and with height and tilt frozen, a person can still move over the ground
      // and turn about the vertical axis.
      body.setUseGravity(false);
      body.setConstraints(RigidbodyConstraints::FreezePositionY |
                          RigidbodyConstraints::FreezeRotationX |
                          RigidbodyConstraints::FreezeRotationZ);
      f->rb = &body;
      f->initialPosInBonus = person->transform().position();
    }
    if (auto* agent = person->getComponent<NavAgent>()) agent->setEnabled(true);
  }
  // People who join during a drive missed the speed-up given when the golf car was taken, so it is
  // applied now that they are in the list.
  if (w->isDriving) SetSpeedOfAdditionalPeople();
  if (kept)
    if (GameObject* sign = kept->gameObject().child(1)) sign->setActive(false);
}

void PimpRewardsController::AdditionalPeopleInstantiate() {
  LevelEndPimpController* w = walk();
  // No new group is placed once the host already has 20 or more followers.
  if (!w || w->levelEndPassengers.size() >= 20) return;
  const int count = islandCount(world());
  // Without islands the index stays 0, and index 0 gets no fresh group, so both cases end at the
  // check below.
  const int k = count > 0
                    ? islandIndexOf(world().system<KeyValueStore>().getInt(keys::HouseLevel, 0), count)
                    : 0;
  if (k <= 0 || w->additionalPeopleActive || !additionalPeople) return;
  GameObject* endLevels = world().findWithTag("EndLevels");
  GameObject* island = endLevels ? endLevels->child(static_cast<std::size_t>(k)) : nullptr;
  if (!island) return;
  GameObject& group = world().instantiate(*additionalPeople, additionalPeoplePosition,
                                          additionalPeopleRotation, island);
  // The scale is set after parenting, as it is relative to the island.
  group.transform().setLocalScale(Vec3(1, 1, 1));
  if (lastBodyguard) lastBodyguard->setActive(false);
  w->additionalPeopleActive = true;
}

// ---------------------------------------------------------------- double people

void PimpRewardsController::X2PlayersRewardedTaken() {
  if (GameObject* gate = world().findWithTag("x2RewardGate"))
    tweenMoveAxis(*gate, Axis::Z, 0, 1.0f, Space::Local);
  GameObject* zone = world().findWithTag("x2PlayersReward");
  if (!zone) return;
  if (auto* sprite = zone->getComponent<RendererComponent>()) sprite->setEnabled(false);
  // Destroying the box takes away the zone's trigger shape, while the object itself stays. Child
  // 2, hidden below, is the ring.
  if (auto* box = zone->getComponent<BoxCollider>()) world().destroy(*box);
  for (std::size_t i : {std::size_t{2}, std::size_t{0}})
    if (GameObject* c = zone->child(i)) c->setActive(false);
}

void PimpRewardsController::Handlex2RewardEntered() {
  LevelEndPimpController* w = walk();
  if (!w || w->levelEndPassengers.empty()) return;
  // The Ref is copied out of the vector because the loop appends to it, which can move its
  // elements.
  const Ref<GameObject> first = w->levelEndPassengers.front();
  if (!first) return;
  // The size is fixed before the loop: 7 followers become 14. Testing the growing size instead
  // would never end.
  const std::size_t n = w->levelEndPassengers.size();
  TypeRegistry& types = TypeRegistry::global();
  const Vec3 host = transform().position();
  Random& random = world().random();
  for (std::size_t i = 0; i < n; ++i) {
    GameObject& copy = world().instantiate(*first, first->parent());
    // The copy wears the level end's low-detail outfit, when characters dress.
    if (Component* dress = copy.getComponentByName("AllCharacterController")) {
      Value ignored;
      (void)types.call(*dress, "CloseOldOutfit", {}, ignored);
      (void)types.set(*dress, "isLevelEndChar", Value::of(true));
    }
    // Each copy lands up to 2 units to either side of the host and up to 5 units back along world
    // z, at the host's own height.
    const float a = random.range(-2.0f, 2.0f);
    const float b = random.range(0.0f, 5.0f);
    copy.transform().setPosition(Vec3(host.x + a, host.y, host.z - b));
    auto* f = copy.getComponent<LevelEndPassengerController>();
    Animator* anim = f && f->anim ? f->anim.get() : copy.getComponent<Animator>();
    if (anim) anim->setTrigger("LeaveHottub");
    w->levelEndPassengers.emplace_back(&copy);
    if (Component* dress = copy.getComponentByName("AllCharacterController")) {
      Value effect;
      if (types.get(*dress, "evolveEffect", effect) && effect.kind == Value::Kind::Reference)
        if (auto* fx = dynamic_cast<GameObject*>(effect.ref.get())) fx->setActive(true);
    }
  }
}

// ---------------------------------------------------------------- vehicles

void PimpRewardsController::GarageCarRewardedTaken() {
  GameObject* cars = world().findWithTag("CarsParent");
  auto* offer = cars ? cars->getComponent<CarsParentController>() : nullptr;
  // The index is checked before it is used to address both the car and the ownership list.
  if (!offer || offer->currentOfferCarIndex < 0 ||
      offer->currentOfferCarIndex >= CarsParentController::kCars)
    return;  // nothing was on offer
  const int index = offer->currentOfferCarIndex;
  if (GameObject* car = cars->child(static_cast<std::size_t>(index)))
    if (auto* follower = car->getComponent<SplineFollower>()) follower->setFollow(true);
  KeyValueStore& s = world().system<KeyValueStore>();
  // A stored list that is missing entries is padded with 0, meaning not owned, so the write to the
  // car's entry stays in bounds and cars already owned keep their 1.
  std::vector<std::int32_t> owned = ArrayPrefs::getIntArray(s, keys::RewardedCars);
  if (owned.size() < static_cast<std::size_t>(CarsParentController::kCars))
    owned.resize(CarsParentController::kCars, 0);
  owned[static_cast<std::size_t>(index)] = 1;
  if (GameObject* place = cars->parent())
    for (std::size_t i : {std::size_t{1}, std::size_t{2}})
      if (GameObject* c = place->child(i)) c->setActive(false);
  ArrayPrefs::setIntArray(s, keys::RewardedCars, owned);
  s.save();
}

void PimpRewardsController::GolfCarRewardedTaken() {
  LevelEndPimpController* w = walk();
  GameObject* car = world().findWithTag("GolfCar");
  if (!w || !car) return;
  GameObject& host = gameObject();
  host.transform().setPosition(car->transform().position());
  if (w->anim) w->anim->setTrigger("isDriving");
  w->isDriving = true;
  // Seated in the car for a moment, the host takes the car's heading.
  GameObject* parent = host.parent();
  host.setParent(car);
  host.transform().setLocalRotation(Quat{});
  // The old parent has to be restored before the car becomes the host's child; otherwise host and
  // car would each be the other's parent.
  host.setParent(parent);
  // With its box off, the car that now moves with the host no longer acts as a zone through that
  // collider.
  if (auto* box = car->getComponent<BoxCollider>()) box->setEnabled(false);
  car->setParent(&host);
  tweenRotate(host, Vec3(0, 0, 0), 0.01f);
  // Child 0 holds the golf car's ring, so hiding it hides the ring too.
  for (std::size_t i : {std::size_t{1}, std::size_t{0}})
    if (GameObject* c = car->child(i)) c->setActive(false);
  // The driving flag and the speed belong to the walk; the followers get their own pace from the
  // call below.
  w->speed = kDrivingSpeed;
  SetCarSpeed();
}

// Sets each follower's speed and acceleration to 20 plus 2 per island index, so index 3 gives 26.
// These are absolute values, while the turning speed grows by 5 with each call. Followers that are
// gone or have no agent are skipped.
void PimpRewardsController::speedUpFollowers() {
  LevelEndPimpController* w = walk();
  if (!w) return;
  const int count = islandCount(world());
  const int k = islandIndexOf(world().system<KeyValueStore>().getInt(keys::HouseLevel, 1), count);
  const float pace = 20.0f + 2.0f * static_cast<float>(k);
  for (const Ref<GameObject>& p : w->levelEndPassengers) {
    if (!p) continue;
    NavAgent* agent = agentOf(*p);
    if (!agent) continue;
    agent->setSpeed(pace);
    agent->setAcceleration(pace);
    agent->setAngularSpeed(agent->angularSpeed() + 5.0f);
  }
}

// Kept apart from SetSpeedOfAdditionalPeople because the two are forwarded to the walk under
// separate operation names, though the work is the same.
void PimpRewardsController::SetCarSpeed() {
  speedUpFollowers();
}

void PimpRewardsController::SetSpeedOfAdditionalPeople() {
  speedUpFollowers();
}

void PimpRewardsController::reflect(TypeBuilder<PimpRewardsController>& t) {
  using C = PimpRewardsController;
  // These strings are the names by which fields and operations are reached from outside, so
  // renaming a member must leave its string unchanged. The ring fill's handle is running state and
  // is left out.
  t.field("additionalPeopleParent", &C::additionalPeopleParent)
      .field("additionalPeople", &C::additionalPeople)
      .field("additionalPeoplePosition", &C::additionalPeoplePosition)
      .field("additionalPeopleRotation", &C::additionalPeopleRotation)
      .field("lastBodyguard", &C::lastBodyguard)
      .op("OpenAdditionalPeoplePanel", &C::OpenAdditionalPeoplePanel)
      .op("GetAdditionalPeople", &C::GetAdditionalPeople)
      .op("AdditionalPeopleInstantiate", &C::AdditionalPeopleInstantiate)
      .op("X2PlayersRewardedTaken", &C::X2PlayersRewardedTaken)
      .op("Handlex2RewardEntered", &C::Handlex2RewardEntered)
      .op("GarageCarRewardedTaken", &C::GarageCarRewardedTaken)
      .op("GolfCarRewardedTaken", &C::GolfCarRewardedTaken)
      .op("SetCarSpeed", &C::SetCarSpeed)
      .op("SetSpeedOfAdditionalPeople", &C::SetSpeedOfAdditionalPeople);
}

}  // namespace soak

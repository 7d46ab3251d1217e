/*
 * Gathers the set-up that the engine's and the game's modules each provide, so that a front end
 * has one call for the component types and one for a world's shared animation data. Every call in
 * the first function receives the same registry, and both calls in the second receive the same
 * world. Neither function keeps anything itself or returns a result.
 */
#include "ads/AdsTypes.h"
#include "app/App.h"
#include "course/BallGameAnimations.h"
#include "course/BallGameTypes.h"
#include "course/CourseTypes.h"
#include "customisation/CustomisationTypes.h"
#include "flow/FlowTypes.h"
#include "island/IslandTypes.h"
#include "pets_vehicles/PetsVehiclesTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/destruction/DestructionTypes.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/spline/SplineTypes.h"
#include "platform/ui/UiTypes.h"
#include "runner/PeopleAnimations.h"
#include "runner/RunnerTypes.h"
#include "screens/ScreensTypes.h"
#include "services/ServicesTypes.h"

namespace soak {

// A module's types reach the registry through its own call here, so a new module needs both its
// include and a line in this list.
void registerAllTypes(TypeRegistry& types) {
  // The engine's components first, then the game's.
  registerPhysicsTypes(types);
  registerDestructionTypes(types);
  registerSplineTypes(types);
  registerGraphicsTypes(types);
  registerAnimTypes(types);
  registerAudioTypes(types);
  registerNavTypes(types);
  registerUiTypes(types);
  registerFlowTypes(types);
  registerRunnerTypes(types);
  registerCourseTypes(types);
  registerBallGameTypes(types);
  registerIslandTypes(types);
  registerCustomisationTypes(types);
  registerPetsVehiclesTypes(types);
  registerServicesTypes(types);
  registerScreensTypes(types);
  registerAdsTypes(types);
}

void prepareGameWorld(World& world) {
  registerPeopleAnimations(world);
  registerBallGameAnimations(world);
}

}  // namespace soak

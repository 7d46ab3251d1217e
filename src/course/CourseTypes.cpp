/*
 * Registers the fourteen components of the objects along the road with the type registry, one call
 * for each. The ball games' components are not among them: registerBallGameTypes adds those, so a
 * program that uses both groups has to call both functions.
 */
#include "course/CourseTypes.h"

#include "course/ActivityGateController.h"
#include "course/CapacityGateController.h"
#include "course/CollectableController.h"
#include "course/FountainController.h"
#include "course/JumperController.h"
#include "course/ObstacleMotion.h"
#include "course/PassengerObstacleController.h"
#include "course/RotateObstacleController.h"
#include "course/SliderEndController.h"
#include "course/SliderFollowerController.h"
#include "course/TanGateController.h"
#include "course/UpRoadContinuosController.h"
#include "course/UpRoadController.h"
#include "course/WallController.h"

namespace soak {

// A new course component needs its include above and its own line here.
void registerCourseTypes(TypeRegistry& types) {
  types.add<JumperController>();
  types.add<UpRoadController>();
  types.add<UpRoadContinuosController>();
  types.add<CollectableController>();
  types.add<ActivityGateController>();
  types.add<FountainController>();
  types.add<PassengerObstacleController>();
  types.add<CapacityGateController>();
  types.add<RotateObstacleController>();
  types.add<WallController>();
  types.add<SliderFollowerController>();
  types.add<SliderEndController>();
  types.add<TanGateController>();
  types.add<ObstacleMotion>();
}

}  // namespace soak

#include "course/CourseTypes.h"

#include "course/ActivityGateController.h"
#include "course/CollectableController.h"
#include "course/FountainController.h"
#include "course/JumperController.h"
#include "course/PassengerObstacleController.h"
#include "course/UpRoadContinuosController.h"
#include "course/UpRoadController.h"

namespace soak {

void registerCourseTypes(TypeRegistry& types) {
  types.add<JumperController>();
  types.add<UpRoadController>();
  types.add<UpRoadContinuosController>();
  types.add<CollectableController>();
  types.add<ActivityGateController>();
  types.add<FountainController>();
  types.add<PassengerObstacleController>();
}

}  // namespace soak

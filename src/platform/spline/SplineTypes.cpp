/*
 * Enters the spline, follower and projector components in the given type registry, one add call
 * per type.
 */
#include "platform/spline/SplineTypes.h"

#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineProjector.h"

namespace soak {

void registerSplineTypes(TypeRegistry& types) {
  types.add<Spline>();
  types.add<SplineFollower>();
  types.add<SplineProjector>();
}

}  // namespace soak

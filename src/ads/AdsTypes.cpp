/*
 * Enters AdsManager in the type registry so reflection can find it.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsManager.h"

namespace soak {

void registerAdsTypes(TypeRegistry& types) {
  types.add<AdsManager>();
}

}  // namespace soak

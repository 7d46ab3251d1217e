/*
 * Hands the component classes of the screens to the registry it is given, one call per class.
 * Classes such as ToggleButton carry a static reflect that names their fields and operations, and
 * registration is what ties those names to the registry.
 */
#include "screens/ScreensTypes.h"

#include "platform/core/Reflection.h"
#include "screens/CanvasesController.h"
#include "screens/CarPanelController.h"
#include "screens/DynamicRewardedBarController.h"
#include "screens/FillPeoplePanelController.h"
#include "screens/GamePlayPanelController.h"
#include "screens/IncrementalController.h"
#include "screens/LeaderboardController.h"
#include "screens/LevelCompletedPanelController.h"
#include "screens/LevelSliderController.h"
#include "screens/PausePanelController.h"
#include "screens/SafeAreaFitter.h"
#include "screens/SettingsPanelController.h"
#include "screens/SliderValueToText.h"
#include "screens/StartPanelController.h"
#include "screens/ToggleButton.h"
#include "screens/ToggleController.h"
#include "screens/UpgradeMansionPanelController.h"

namespace soak {

// A new screen component needs its header included above as well as a line here, since add is
// given the class itself as its template argument and not a name.
void registerScreensTypes(TypeRegistry& types) {
  types.add<GamePlayPanelController>();
  types.add<LevelSliderController>();
  types.add<StartPanelController>();
  types.add<IncrementalController>();
  types.add<PausePanelController>();
  types.add<CanvasesController>();
  types.add<SettingsPanelController>();
  types.add<ToggleController>();
  types.add<ToggleButton>();
  types.add<SafeAreaFitter>();
  types.add<SliderValueToText>();
  types.add<UpgradeMansionPanelController>();
  types.add<FillPeoplePanelController>();
  types.add<CarPanelController>();
  types.add<LevelCompletedPanelController>();
  types.add<DynamicRewardedBarController>();
  types.add<LeaderboardController>();
}

}  // namespace soak

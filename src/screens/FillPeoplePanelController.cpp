#include "screens/FillPeoplePanelController.h"

namespace soak {

void FillPeoplePanelController::OpenFillPeoplePanel(std::string, std::string) {}

}  // namespace soak

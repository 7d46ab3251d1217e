#pragma once
// The looks of the garage cars and the pets: each car ("car0" to "car3": a sports coupe, a
// beach buggy, a camper van, a limousine) and each pet ("pet0" to "pet4": a dog, a poodle, a
// dachshund, a cat, a tiger) is a table of shapes of its own. The same table makes the 3D
// model (feet or wheels at the origin, facing +z) and the offer panels' side-view pictures
// ("Car0" to "Car3", "Pet0" to "Pet4"), so that a picture always shows the model it offers.

#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/core/Screen.h"
#include "render/Mesh.h"
#include "render/MeshCatalogue.h"

namespace soak {

class UiPainter;

/// Whether `kind` is drawn with a car's or a pet's own model (the golf car is not).
bool isPetOrCarModel(MeshKind kind);
/// The model of car or pet `request.variant` (the variant wraps round the four cars or five pets).
Mesh buildPetOrCarModel(const MeshRequest& request);

/// Whether a sprite name is a car's or a pet's picture ("Car2", "Pet4").
bool isPetOrCarPicture(std::string_view sprite);
/// Draws that car or pet from the side in `r`, tinted by `tint`.
void drawPetOrCarPicture(UiPainter& painter, std::string_view sprite, const Rect& r,
                         const Color& tint);

}  // namespace soak

#pragma once
// The looks of the outfits: the bodies of both genders in every skin, the
// hats, glasses and swimsuits a character wears (3D models named
// "outfit_<male|female>_<piece><index>", standing on the person frame: one
// unit tall, feet at the origin, facing +z), and the pictures of the
// customisation screen's item and gender buttons ("Hat3", "Female").
// A "baseskin" body ("outfit_female_baseskin2") is a skin without hair, for passengers
// whose hair is a piece of its own; the woman passengers' own pieces are "outfit_female_hair"
// (five cuts), "outfit_female_top" (four tops) and "outfit_female_legs" (jeans, leggings, hot
// pants, a pareo). Every item index has a shape or pattern of its own, so that no
// two items look alike on the host, the passengers or the preview.

#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/core/Screen.h"
#include "render/Mesh.h"

namespace soak {

class UiPainter;

/// Whether a mesh name asks for an outfit model.
bool isOutfitMesh(std::string_view name);
/// The outfit model of that name; an unknown piece gives an empty mesh (nothing drawn).
Mesh buildOutfitMesh(std::string_view name);

/// Whether a sprite name is an item's or a gender's picture.
bool isOutfitPicture(std::string_view sprite);
/// Draws an item's or a gender's picture in `r`, tinted by `tint`.
void drawOutfitPicture(UiPainter& painter, std::string_view sprite, const Rect& r,
                       const Color& tint);

}  // namespace soak

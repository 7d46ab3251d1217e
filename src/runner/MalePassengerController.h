#pragma once
// Male passenger models dress themselves at random.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Picks a skin, hair, a necklace and shorts at random for a male passenger.
class MalePassengerController : public Component {
  SOAK_COMPONENT(MalePassengerController)

  /// Beard variants (all stay hidden).
  std::vector<Ref<GameObject>> beards;
  /// Skin variants; one is shown.
  std::vector<Ref<GameObject>> skin;
  /// Hair variants; one is shown.
  std::vector<Ref<GameObject>> hair;
  /// Necklace variants; one is shown.
  std::vector<Ref<GameObject>> necklaces;
  /// Shorts variants; one is shown.
  std::vector<Ref<GameObject>> shorts;
  /// Light skins, parallel to `skin`, swapped in at the level end.
  std::vector<Ref<GameObject>> lowPolySkins;
  /// The skin variant shown.
  int skinIndex = 0;

  /// Hides every variant, then dresses at random.
  void onStart() override;
  /// Hides every beard, skin, hair, necklace and shorts variant.
  void CloseAllClothes();
  /// Shows one random skin (remembered in `skinIndex`), hair, necklace and shorts.
  void RandomizeClothes();

  static void reflect(TypeBuilder<MalePassengerController>& t);
};

}  // namespace soak

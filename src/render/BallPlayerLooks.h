#pragma once
// The ball players beside the road and how they swing. A player is drawn as a body
// ("player_tennis", "player_volley", "player_golfer": a person one unit tall in the game's
// kit, without the arms that swing) and a swinging piece hung from the shoulders or the
// hands ("swing_racket": the right arm with a racket; "swing_arms": both arms; "swing_club":
// both arms with a golf club), pointing down from its origin. The piece's turn is read from
// the animator of the player it hangs under: a tennis or volleyball pass swings it through
// the pass, the golfer's swing draws the club back and through the ball at the moment of the
// hit. Drawing only reads the animator; nothing of the game changes.

#include <string_view>

#include "platform/core/MathTypes.h"
#include "render/Mesh.h"

namespace soak {

class GameObject;

/// Whether a mesh name asks for a ball player's body or swinging piece.
bool isBallPlayerMesh(std::string_view name);
/// That body or piece (an unknown one gives an empty mesh).
Mesh buildBallPlayerMesh(std::string_view name);

/// Whether a mesh name is a swinging piece ("swing_..."), whose drawing takes `swingPose`.
bool isSwingPiece(std::string_view name);
/// The turn of a swinging piece about its own origin, from the state of the animator on its
/// parent (none without one, or in a state that does not swing).
Mat4 swingPose(const GameObject& piece);
/// The same from an animator's state and normalized time (for tests).
Mat4 swingPose(std::string_view state, float normalizedTime);

}  // namespace soak

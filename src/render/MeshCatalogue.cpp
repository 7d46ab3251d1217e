/*
 * Reads a free-form mesh name into a model kind, a number and a few style flags, and turns kinds
 * back into text. The name is first reduced to lower-case letters and digits, its trailing digits
 * are split off as the variant, and what is left, the stem, is searched for the words of one
 * ordered table. The first word found decides the kind, and the same stem is then searched again
 * for details that depend on that kind. "Island_House2" becomes "islandhouse" and 2: "house"
 * stands before "island" in the table, so it is a large Building with variant 2.
 */
#include "render/MeshCatalogue.h"

#include <array>
#include <cctype>

namespace soak {

namespace {

// One row of the table: finding the word anywhere in a stem selects the kind. Several rows may
// share a kind, so a synonym needs just a row of its own, placed before every shorter or broader
// word that the same names could also contain.
struct Word {
  // Compared with text that is already lower case and has no separators, so a word with a capital,
  // a space or an underscore could not match.
  std::string_view word;
  MeshKind kind;
};

// Tried in order: a word comes before the shorter words it holds ("roadside" before "road",
// "mansion" before "man", "barrier" before "bar", "arch" before "arc"), and a piece's word
// before the word of what it belongs to ("road_kerb", "tub_liquid", "man_hair").
constexpr std::array kWords = {
    Word{"water", MeshKind::Water},
    Word{"liquid", MeshKind::Water},
    Word{"kerb", MeshKind::Kerb},
    Word{"curb", MeshKind::Kerb},
    Word{"zonering", MeshKind::Ring},
    Word{"arch", MeshKind::Arch},
    Word{"ring", MeshKind::Ring},
    Word{"arc", MeshKind::Ring},
    Word{"railing", MeshKind::Railing},
    Word{"roadside", MeshKind::Roadside},
    Word{"scenery", MeshKind::Roadside},
    Word{"grass", MeshKind::Roadside},
    Word{"verge", MeshKind::Roadside},
    Word{"leftobjects", MeshKind::Roadside},
    Word{"rightobjects", MeshKind::Roadside},
    Word{"raiseddeck", MeshKind::RaisedDeck},
    Word{"uproad", MeshKind::RaisedRoad},
    Word{"raised", MeshKind::RaisedRoad},
    Word{"bridge", MeshKind::RaisedRoad},
    Word{"road", MeshKind::Road},
    Word{"street", MeshKind::Road},
    Word{"track", MeshKind::Road},
    Word{"gateframe", MeshKind::GateFrame},
    Word{"gatepanel", MeshKind::GatePanel},
    Word{"naughty", MeshKind::TubFrame},
    Word{"frame", MeshKind::TubFrame},
    Word{"hottub", MeshKind::Tub},
    Word{"jacuzzi", MeshKind::Tub},
    Word{"tub", MeshKind::Tub},
    Word{"gate", MeshKind::Gate},
    Word{"polepiece", MeshKind::PolePiece},
    Word{"spinnerpost", MeshKind::SpinnerPost},
    Word{"spinnerarm", MeshKind::SpinnerArms},
    Word{"beam", MeshKind::Beam},
    Word{"sweeper", MeshKind::Sweeper},
    Word{"cone", MeshKind::Obstacle},
    Word{"pole", MeshKind::Obstacle},
    Word{"obstacle", MeshKind::Obstacle},
    Word{"barrier", MeshKind::Obstacle},
    Word{"bollard", MeshKind::Obstacle},
    Word{"wall", MeshKind::Wall},
    Word{"brick", MeshKind::Wall},
    Word{"umbrella", MeshKind::Umbrella},
    Word{"parasol", MeshKind::Umbrella},
    Word{"lounger", MeshKind::Lounger},
    Word{"sunbed", MeshKind::Lounger},
    Word{"deckchair", MeshKind::Lounger},
    Word{"beachhut", MeshKind::Hut},
    Word{"cabana", MeshKind::Hut},
    Word{"hut", MeshKind::Hut},
    Word{"house", MeshKind::Building},
    Word{"mansion", MeshKind::Building},
    Word{"villa", MeshKind::Building},
    Word{"building", MeshKind::Building},
    Word{"construction", MeshKind::Building},
    Word{"hotel", MeshKind::Building},
    Word{"shop", MeshKind::Building},
    Word{"store", MeshKind::Building},
    Word{"cafe", MeshKind::Building},
    Word{"bar", MeshKind::Building},
    Word{"restaurant", MeshKind::Building},
    Word{"tower", MeshKind::Building},
    Word{"court", MeshKind::Building},
    Word{"gym", MeshKind::Building},
    Word{"club", MeshKind::Building},
    Word{"banknote", MeshKind::Banknote},
    Word{"money", MeshKind::Banknote},
    Word{"cash", MeshKind::Banknote},
    Word{"hat", MeshKind::Hat},
    Word{"glass", MeshKind::Glasses},
    Word{"shades", MeshKind::Glasses},
    Word{"hair", MeshKind::Hair},
    Word{"beard", MeshKind::Beard},
    Word{"goatee", MeshKind::Beard},
    Word{"stubble", MeshKind::Beard},
    Word{"moustache", MeshKind::Beard},
    Word{"necklace", MeshKind::Necklace},
    Word{"chain", MeshKind::Necklace},
    Word{"swimsuit", MeshKind::Swimsuit},
    Word{"bikini", MeshKind::Swimsuit},
    Word{"trunks", MeshKind::Swimsuit},
    Word{"shorts", MeshKind::Swimsuit},
    Word{"skin", MeshKind::Skin},
    Word{"body", MeshKind::Body},
    Word{"person", MeshKind::Person},
    Word{"passenger", MeshKind::Person},
    Word{"pimp", MeshKind::Person},
    Word{"host", MeshKind::Person},
    Word{"character", MeshKind::Person},
    Word{"human", MeshKind::Person},
    Word{"people", MeshKind::Person},
    Word{"guard", MeshKind::Person},
    Word{"woman", MeshKind::Person},
    Word{"girl", MeshKind::Person},
    Word{"boy", MeshKind::Person},
    Word{"man", MeshKind::Person},
    Word{"player", MeshKind::Person},
    Word{"dancer", MeshKind::Person},
    Word{"heart", MeshKind::Heart},
    Word{"ramp", MeshKind::Ramp},
    Word{"jump", MeshKind::Ramp},
    Word{"sliderail", MeshKind::SlideRail},
    Word{"slidepost", MeshKind::SlidePost},
    Word{"slidetrolley", MeshKind::SlideTrolley},
    Word{"slidearm", MeshKind::SlideArm},
    Word{"slide", MeshKind::Slide},
    Word{"sign", MeshKind::Sign},
    Word{"label", MeshKind::Sign},
    Word{"board", MeshKind::Sign},
    Word{"banner", MeshKind::Sign},
    Word{"zone", MeshKind::Zone},
    Word{"marker", MeshKind::Zone},
    Word{"sprite", MeshKind::Zone},
    Word{"disc", MeshKind::Zone},
    Word{"circle", MeshKind::Zone},
    Word{"island", MeshKind::Island},
    Word{"estate", MeshKind::Island},
    Word{"terrain", MeshKind::Island},
    Word{"ground", MeshKind::Island},
    Word{"golf", MeshKind::GolfCar},
    Word{"car", MeshKind::Car},
    Word{"vehicle", MeshKind::Car},
    Word{"kart", MeshKind::Car},
    Word{"jeep", MeshKind::Car},
    Word{"pet", MeshKind::Pet},
    Word{"dog", MeshKind::Pet},
    Word{"puppy", MeshKind::Pet},
    Word{"cat", MeshKind::Pet},
    Word{"gem", MeshKind::Gem},
    Word{"diamond", MeshKind::Gem},
    Word{"collectable", MeshKind::Gem},
    Word{"coin", MeshKind::Gem},
    Word{"ball", MeshKind::Ball},
    Word{"palm", MeshKind::Tree},
    Word{"tree", MeshKind::Tree},
    Word{"bush", MeshKind::Tree},
    Word{"fountainfloat", MeshKind::FountainFloat},
    Word{"fountain", MeshKind::Fountain},
    Word{"cube", MeshKind::Cube},
    Word{"box", MeshKind::Cube},
    Word{"sphere", MeshKind::Sphere},
    Word{"cylinder", MeshKind::Cylinder},
    Word{"capsule", MeshKind::Cylinder},
    Word{"plane", MeshKind::Plane},
    Word{"floor", MeshKind::Plane},
    Word{"quad", MeshKind::Quad},
};

}  // namespace

// Works on a cleaned copy of the name and gives an answer for every input. An empty name, or one
// made of digits alone, has an empty stem and stays Unknown, though the digits still set the
// variant. MeshLibrary keeps the result beside the mesh it builds, so a change to these rules
// shows only on names it has not stored yet.
MeshRequest classifyMesh(std::string_view name) {
  std::string lower;
  lower.reserve(name.size());
  // Dropping everything but letters and digits makes "Golf_Car", "golf car" and "GolfCar" the same
  // text, "golfcar". The cast to unsigned char is required, because the character functions are
  // undefined for negative values, which a plain char may hold.
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c)))
      lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  MeshRequest r;
  // Walks back over the digits at the end, so that end is the length of the stem. Digits followed
  // by a letter stay in the stem: "Tub2Big" has no trailing number and keeps variant 0.
  std::size_t end = lower.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(lower[end - 1]))) --end;
  if (end < lower.size()) {
    std::string_view digits(lower.data() + end, lower.size() - end);
    // Six digits cannot overflow an int, so of a longer number the last six are kept:
    // "Tub12345678" gives variant 345678. The variant is not limited to what a model offers; that
    // is left to whoever uses it.
    if (digits.size() > 6) digits = digits.substr(digits.size() - 6);
    int v = 0;
    // Leading zeros have no effect: "07" goes from 0 to 7.
    for (char c : digits) v = v * 10 + (c - '0');
    r.variant = v;
  }
  // A view into the local copy, which is why the request returned below holds numbers and flags
  // but no text.
  std::string_view stem(lower.data(), end);
  // The order of the table settles names with several known words, not their place in the name.
  // "deckchair" contains "hair", yet it is a Lounger because its own row comes earlier.
  for (const Word& w : kWords)
    if (stem.find(w.word) != std::string_view::npos) {
      r.kind = w.kind;
      // Without this stop a later, more general row would overwrite the kind.
      break;
    }
  // Searches the whole stem, the part that chose the kind included, so "goatee" can select both
  // the Beard kind and its style.
  auto has = [&](std::string_view w) { return stem.find(w) != std::string_view::npos; };
  // Set whatever the kind is, and separate from the large flag below: "LargeHotel" is wide but not
  // large, since large depends on the building's word.
  r.wide = has("big") || has("fat") || has("large");
  switch (r.kind) {
    case MeshKind::Hair:
      // The tests run from top to bottom and the first hit wins, so "LongCurlyHair" is style 1 and
      // "LongPonytailHair" is style 4. Hair without one of these words keeps style 0, the short
      // cut.
      r.style = has("curly")      ? 1
                : has("mohawk")   ? 2
                : has("buzz")     ? 3
                : has("ponytail") ? 4
                : has("long")     ? 5
                                  : 0;
      break;
    case MeshKind::Beard:
      // "full" is tested first, so a name with both words is a full beard; neither word leaves
      // style 0.
      r.style = has("full") ? 1 : has("goatee") ? 2 : 0;
      break;
    case MeshKind::Necklace:
      // A plain necklace or chain is style 0. With two of the words the earlier test decides:
      // "ShellBeadNecklace" is 1.
      r.style = has("shell") ? 1 : has("bead") ? 2 : has("whistle") ? 3 : 0;
      break;
    case MeshKind::Skin:
      r.style = has("tattoo") ? 1 : has("freckle") ? 2 : has("hairy") ? 3 : 0;
      break;
    default:
      break;
  }
  // Limited to buildings so that the flag cannot be raised by a name whose kind was settled by an
  // earlier row: "house_sign_frame" is a TubFrame and keeps large false.
  if (r.kind == MeshKind::Building)
    r.large = stem.find("house") != std::string_view::npos ||
              stem.find("mansion") != std::string_view::npos ||
              stem.find("villa") != std::string_view::npos;
  return r;
}

// The views point at string literals, so they stay valid for the whole run and a caller may keep
// them.
std::string_view meshKindName(MeshKind kind) {
  // There is no default case on purpose of coverage: compilers that check enum switches can then
  // report a kind added to MeshKind without a name here.
  switch (kind) {
    case MeshKind::Unknown:
      return "Unknown";
    case MeshKind::Tub:
      return "Tub";
    case MeshKind::Water:
      return "Water";
    case MeshKind::Person:
      return "Person";
    case MeshKind::Body:
      return "Body";
    case MeshKind::Skin:
      return "Skin";
    case MeshKind::Hat:
      return "Hat";
    case MeshKind::Glasses:
      return "Glasses";
    case MeshKind::Hair:
      return "Hair";
    case MeshKind::Beard:
      return "Beard";
    case MeshKind::Necklace:
      return "Necklace";
    case MeshKind::Swimsuit:
      return "Swimsuit";
    case MeshKind::Banknote:
      return "Banknote";
    case MeshKind::Road:
      return "Road";
    case MeshKind::Kerb:
      return "Kerb";
    case MeshKind::RaisedRoad:
      return "RaisedRoad";
    case MeshKind::Roadside:
      return "Roadside";
    case MeshKind::Gate:
      return "Gate";
    case MeshKind::Wall:
      return "Wall";
    case MeshKind::Obstacle:
      return "Obstacle";
    case MeshKind::Ramp:
      return "Ramp";
    case MeshKind::Slide:
      return "Slide";
    case MeshKind::Sign:
      return "Sign";
    case MeshKind::Arch:
      return "Arch";
    case MeshKind::TubFrame:
      return "TubFrame";
    case MeshKind::Heart:
      return "Heart";
    case MeshKind::Umbrella:
      return "Umbrella";
    case MeshKind::Lounger:
      return "Lounger";
    case MeshKind::Hut:
      return "Hut";
    case MeshKind::Building:
      return "Building";
    case MeshKind::Zone:
      return "Zone";
    case MeshKind::Ring:
      return "Ring";
    case MeshKind::Island:
      return "Island";
    case MeshKind::Car:
      return "Car";
    case MeshKind::GolfCar:
      return "GolfCar";
    case MeshKind::Pet:
      return "Pet";
    case MeshKind::Gem:
      return "Gem";
    case MeshKind::Ball:
      return "Ball";
    case MeshKind::Tree:
      return "Tree";
    case MeshKind::Fountain:
      return "Fountain";
    case MeshKind::Cube:
      return "Cube";
    case MeshKind::Sphere:
      return "Sphere";
    case MeshKind::Cylinder:
      return "Cylinder";
    case MeshKind::Plane:
      return "Plane";
    case MeshKind::Quad:
      return "Quad";
    case MeshKind::GateFrame:
      return "GateFrame";
    case MeshKind::GatePanel:
      return "GatePanel";
    case MeshKind::PolePiece:
      return "PolePiece";
    case MeshKind::SpinnerPost:
      return "SpinnerPost";
    case MeshKind::SpinnerArms:
      return "SpinnerArms";
    case MeshKind::Beam:
      return "Beam";
    case MeshKind::Sweeper:
      return "Sweeper";
    case MeshKind::Railing:
      return "Railing";
    case MeshKind::RaisedDeck:
      return "RaisedDeck";
    case MeshKind::SlideRail:
      return "SlideRail";
    case MeshKind::SlidePost:
      return "SlidePost";
    case MeshKind::SlideTrolley:
      return "SlideTrolley";
    case MeshKind::SlideArm:
      return "SlideArm";
    case MeshKind::FountainFloat:
      return "FountainFloat";
  }
  // Reached by a value that matches no case, such as an integer cast to MeshKind, so the function
  // still returns a usable name.
  return "Unknown";
}

}  // namespace soak

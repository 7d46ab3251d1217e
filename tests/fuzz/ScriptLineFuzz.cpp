// Driver script lines: splitting into arguments, reading each argument as every
// kind of value the driver knows, and printing any text as one line of JSON.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tools/Arguments.h"
#include "tools/ScriptLine.h"

namespace {

using namespace soak;

/// A few objects for paths to find: "Canvas/Panel/Label", a tagged "Tub".
struct Fixture {
  Fixture() {
    GameObject& canvas = world.createObject("Canvas");
    GameObject& panel = world.createObject("Panel", &canvas);
    world.createObject("Label", &panel);
    world.createObject("Tub").setTag("Tub");
  }
  World world;
};

const char* const kLabels[] = {"string",
                               "bool",
                               "int",
                               "float",
                               "vector2",
                               "vector3",
                               "vector4",
                               "colour",
                               "rotation (Euler degrees)",
                               "list of int",
                               "array of 3 float",
                               "GameObject"};

void readLine(const World& world, const std::string& line) {
  std::vector<std::string> args;
  if (!tools::splitLine(line, args)) return;
  for (const std::string& a : args) {
    tools::parseArgument(world, a);
    for (const char* label : kLabels) {
      Value v;
      tools::parseTyped(world, a, label, v);
    }
    int i = 0, w = 0, h = 0;
    float f = 0;
    if (!tools::parseInt(a, i))
      fuzz::require(!tools::intProblem(a).empty(), "a refused int says why");
    tools::parseFloat(a, f);
    tools::parseSize(a, w, h);
    tools::findByPath(world, a);
    // Any text prints as one line of valid JSON that reads back.
    const std::string printed = tools::jsonLine({{"text", a}, {a, 1}});
    fuzz::require(printed.find('\n') == std::string::npos, "one line");
    fuzz::require(nlohmann::json::accept(printed), "the line is JSON");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  while (std::getline(script, line)) readLine(fixture.world, line);
  log::drain();
  return 0;
}

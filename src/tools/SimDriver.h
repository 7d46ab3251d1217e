#pragma once
// The headless driver: runs a script of commands against the app, one per line,
// printing one line of JSON for every query.

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.h"

namespace soak::tools {

class SimDriver {
 public:
  SimDriver(App& app, std::ostream& out, std::ostream& err, float frameTime);

  /// Runs every line; returns the exit status (0 at the end, 2 on a bad line).
  int run(std::istream& script);
  /// Runs one line; false (with the message on the error stream) when it cannot be carried out.
  bool runLine(const std::string& line, int lineNumber);

 private:
  Status execute(const std::vector<std::string>& args);
  Status needStarted() const;
  Status needArgs(const std::vector<std::string>& a, std::size_t lo, std::size_t hi) const;
  Status object(const std::string& path, GameObject*& out) const;
  Status component(GameObject& g, const std::string& type, Component*& out) const;

  Status cmdStore(const std::vector<std::string>& a);
  Status cmdGet(const std::vector<std::string>& a);
  Status cmdSet(const std::vector<std::string>& a);
  Status cmdCall(const std::vector<std::string>& a);
  Status cmdAds(const std::vector<std::string>& a);
  Status cmdReview(const std::vector<std::string>& a);
  Status cmdFrames(int n);
  Status cmdSeconds(float s);

  void print(const nlohmann::ordered_json& j);

  App& app_;
  std::ostream& out_;
  std::ostream& err_;
  float frameTime_;
};

/// `soakaway sim [--data DIR] [--remote FILE] [--seed N] [--dt SECONDS] [--screen WxH]
/// [--content DIR] [SCRIPT]`.
int simMain(const std::vector<std::string>& args);

}  // namespace soak::tools

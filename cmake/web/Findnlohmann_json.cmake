# nlohmann-json in the web build: Debian's headers, seen through the web
# include folder so that the host's other system headers stay out.
include(SoakWebHeaders)
soak_web_header_package(nlohmann_json nlohmann_json::nlohmann_json nlohmann/json.hpp
  nlohmann-json3-dev)

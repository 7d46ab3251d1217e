# glm in the web build: Debian's headers, seen through the web include folder
# so that the host's other system headers stay out of the wasm build.
include(SoakWebHeaders)
soak_web_header_package(glm glm::glm glm/glm.hpp libglm-dev)

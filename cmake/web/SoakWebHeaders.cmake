# Header-only packages for the web build, found in ${SOAK_WEB_INCLUDE}.

include_guard(GLOBAL)
include(FindPackageHandleStandardArgs)

# soak_web_header_package(PACKAGE TARGET HEADER DEBIAN_PACKAGE): finds PACKAGE when
# HEADER is in the web include folder and gives it the usual imported TARGET.
macro(soak_web_header_package package target header debian_package)
  if(EXISTS ${SOAK_WEB_INCLUDE}/${header})
    set(${package}_INCLUDE_DIR ${SOAK_WEB_INCLUDE})
    if(NOT TARGET ${target})
      # Global, so that tests and tools in other folders see the same target.
      add_library(${target} INTERFACE IMPORTED GLOBAL)
      set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
        ${SOAK_WEB_INCLUDE})
    endif()
  else()
    set(${package}_INCLUDE_DIR ${package}_INCLUDE_DIR-NOTFOUND)
  endif()
  find_package_handle_standard_args(${package}
    REQUIRED_VARS ${package}_INCLUDE_DIR
    REASON_FAILURE_MESSAGE "${header} is missing: install ${debian_package} (bash scripts/deps.sh)")
endmacro()

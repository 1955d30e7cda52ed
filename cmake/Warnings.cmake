# Our own targets build with warnings as errors; third-party headers come in as SYSTEM.
function(kelvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# kelvane_module(name SOURCES... DEPS ...) defines engine_<name> from the .cpp files in
# the calling folder.
function(kelvane_engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(engine_${name} STATIC ${srcs})
  target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS})
  kelvane_warnings(engine_${name})
endfunction()

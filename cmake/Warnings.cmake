# Our own targets build with warnings as errors; third-party headers come in as SYSTEM.
function(kelvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Our libraries register types from static initialisers, so every link of one of
# them takes the whole archive. Use this for every link between our own libraries.
function(kelvane_link target scope)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# kelvane_engine_module(name [ENGINE mod...] [DEPS target...]) defines engine_<name>
# from the .cpp files under the calling folder. ENGINE names other engine modules,
# DEPS names outside libraries.
function(kelvane_engine_module name)
  cmake_parse_arguments(ARG "" "" "ENGINE;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(engine_${name} STATIC ${srcs})
  target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS})
  foreach(mod IN LISTS ARG_ENGINE)
    kelvane_link(engine_${name} PUBLIC engine_${mod})
  endforeach()
  kelvane_warnings(engine_${name})
endfunction()

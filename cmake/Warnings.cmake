# Our own targets build with every usual warning; third-party headers come in as SYSTEM.
# Warnings are errors where our checks run (KELVANE_WERROR, which ./test turns on), not in
# anyone else's build, where a newer or older compiler may warn about what ours does not.
function(kelvane_warnings target)
  if(KELVANE_WERROR)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  endif()
endfunction()

# Links between our own libraries. They are shared libraries because types register
# themselves from static initialisers, which a static archive would drop when nothing
# else in that file is referenced.
function(kelvane_link target scope)
  target_link_libraries(${target} ${scope} ${ARGN})
endfunction()

# kelvane_engine_module(name [ENGINE mod...] [DEPS target...]) defines engine_<name>
# from the .cpp files under the calling folder. ENGINE names other engine modules,
# DEPS names outside libraries.
function(kelvane_engine_module name)
  cmake_parse_arguments(ARG "" "" "ENGINE;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A module that has no sources yet still links.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp "")
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
  endif()
  add_library(engine_${name} SHARED ${srcs})
  target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS})
  foreach(mod IN LISTS ARG_ENGINE)
    kelvane_link(engine_${name} PUBLIC engine_${mod})
  endforeach()
  kelvane_warnings(engine_${name})
endfunction()

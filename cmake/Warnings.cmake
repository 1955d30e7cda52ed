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
# from the .cpp files in engine/<name>. ENGINE names other engine modules, DEPS names
# outside libraries.
function(kelvane_engine_module name)
  cmake_parse_arguments(ARG "" "" "ENGINE;DEPS" ${ARGN})
  list(TRANSFORM ARG_ENGINE PREPEND engine_)
  kelvane_module(engine_${name} FOLDERS engine/${name} USES ${ARG_ENGINE} DEPS ${ARG_DEPS})
endfunction()

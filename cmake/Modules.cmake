# Our libraries, engine modules and game layers alike, come from one helper. Each names
# the folders it owns, lowest first, and the modules it builds on; a file may include
# headers only from its own folder, from the module's folders listed before it, and from
# the modules below. The build checks every quoted include against that, so a header
# reached upward fails the build instead of quietly tying folders into a loop.

# kelvane_module(target FOLDERS dir... [USES module...] [DEPS lib...] [INCLUDE_ROOT dir])
# Builds the shared library `target` from the .cpp files directly inside each folder
# (folders are given from the repository root, each after the folders it includes). USES names our own modules this one
# builds on, DEPS outside libraries, INCLUDE_ROOT the folder its includes start from.
function(kelvane_module target)
  cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "FOLDERS;USES;DEPS" ${ARGN})
  set(srcs "")
  set(checked "")
  set(rank 0)
  foreach(folder IN LISTS ARG_FOLDERS)
    math(EXPR rank "${rank} + 1")
    set_property(GLOBAL PROPERTY KELVANE_FOLDER_RANK_${folder} ${rank})
    file(GLOB cpps CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    file(GLOB hs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND srcs ${cpps})
    list(APPEND checked ${cpps} ${hs})
    set_property(GLOBAL PROPERTY KELVANE_FOLDER_OWNER_${folder} ${target})
    set_property(GLOBAL APPEND PROPERTY KELVANE_FOLDERS ${folder})
  endforeach()
  if(NOT srcs)
    # A module that has no sources yet still links.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp "")
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
  endif()
  add_library(${target} SHARED ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${ARG_INCLUDE_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  foreach(mod IN LISTS ARG_USES)
    kelvane_link(${target} PUBLIC ${mod})
  endforeach()
  kelvane_warnings(${target})
  set_property(GLOBAL APPEND PROPERTY KELVANE_MODULES ${target})
  set_property(GLOBAL PROPERTY KELVANE_MODULE_USES_${target} ${ARG_USES})
  set_property(GLOBAL PROPERTY KELVANE_MODULE_FILES_${target} ${checked})
endfunction()

# The modules a module may include from: itself and everything below it.
function(_kelvane_module_closure target out)
  set(seen ${target})
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo mod)
    get_property(uses GLOBAL PROPERTY KELVANE_MODULE_USES_${mod})
    foreach(dep IN LISTS uses)
      if(NOT dep IN_LIST seen)
        list(APPEND seen ${dep})
        list(APPEND todo ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Call once every module is defined: every source folder under `root` must belong to a
# module, and each module gets its include check as a step of its own build.
function(kelvane_check_modules)
  cmake_parse_arguments(ARG "" "" "ROOTS" ${ARGN})
  get_property(folders GLOBAL PROPERTY KELVANE_FOLDERS)
  foreach(root IN LISTS ARG_ROOTS)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
      ${CMAKE_SOURCE_DIR}/${root}/*.cpp ${CMAKE_SOURCE_DIR}/${root}/*.h)
    foreach(file IN LISTS files)
      get_filename_component(dir ${file} DIRECTORY)
      if(NOT dir IN_LIST folders AND NOT dir STREQUAL root)
        message(FATAL_ERROR "${file} is in the folder ${dir}, which no module owns; "
          "name the folder in the FOLDERS of the module it belongs to.")
      endif()
    endforeach()
  endforeach()

  # folder=module:rank entries for the check script.
  set(owners "")
  foreach(folder IN LISTS folders)
    get_property(owner GLOBAL PROPERTY KELVANE_FOLDER_OWNER_${folder})
    get_property(rank GLOBAL PROPERTY KELVANE_FOLDER_RANK_${folder})
    list(APPEND owners "${folder}=${owner}:${rank}")
  endforeach()
  string(REPLACE ";" "|" owners "${owners}")

  get_property(modules GLOBAL PROPERTY KELVANE_MODULES)
  foreach(mod IN LISTS modules)
    _kelvane_module_closure(${mod} allowed)
    get_property(files GLOBAL PROPERTY KELVANE_MODULE_FILES_${mod})
    string(REPLACE ";" "|" allowed_arg "${allowed}")
    string(REPLACE ";" "|" files_arg "${files}")
    set(stamp ${CMAKE_BINARY_DIR}/include-checks/${mod}.ok)
    set(config ${CMAKE_BINARY_DIR}/include-checks/${mod}.cmake)
    # Rewritten only when it changes, so a reconfigure does not rerun every check.
    file(CONFIGURE OUTPUT ${config} CONTENT "set(MODULE ${mod})\nset(ALLOWED \"${allowed_arg}\")\n\
set(OWNERS \"${owners}\")\nset(FILES \"${files_arg}\")\nset(ROOT ${CMAKE_SOURCE_DIR})\nset(STAMP ${stamp})\n")
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DCONFIG=${config} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
      DEPENDS ${files} ${config} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
      COMMENT "Checking the includes of ${mod}"
      VERBATIM)
    add_custom_target(${mod}_includes DEPENDS ${stamp})
    add_dependencies(${mod} ${mod}_includes)
  endforeach()
endfunction()

# Fails when a file of MODULE includes a header from a module it does not build on, or
# from a folder of its own module listed after the file's folder.
# Run by the build (see Modules.cmake) with MODULE, ALLOWED, OWNERS, FILES, ROOT, STAMP,
# given as -D values or set by the file named in CONFIG; lists come separated by "|",
# and OWNERS holds folder=module:rank entries.
cmake_minimum_required(VERSION 3.25)
if(DEFINED CONFIG)
  include(${CONFIG})
endif()
string(REPLACE "|" ";" allowed "${ALLOWED}")
string(REPLACE "|" ";" owners "${OWNERS}")
string(REPLACE "|" ";" files "${FILES}")

foreach(entry IN LISTS owners)
  string(REGEX MATCH "^([^=]+)=([^:]+):([0-9]+)$" ok "${entry}")
  set(owner_of_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  set(rank_of_${CMAKE_MATCH_1} ${CMAKE_MATCH_3})
endforeach()

set(errors "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel ${ROOT} ${file})
  get_filename_component(here "${rel}" DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    get_filename_component(dir "${header}" DIRECTORY)
    # Engine headers are written from the repository root, game headers from src/.
    set(folder "")
    if(DEFINED owner_of_${dir})
      set(folder ${dir})
    elseif(DEFINED owner_of_src/${dir})
      set(folder src/${dir})
    endif()
    if(NOT folder OR folder STREQUAL here)
      continue()
    endif()
    set(owner ${owner_of_${folder}})
    if(NOT owner IN_LIST allowed)
      string(APPEND errors "  ${rel} includes \"${header}\", which belongs to ${owner}\n")
    elseif(owner STREQUAL MODULE AND DEFINED rank_of_${here} AND rank_of_${folder} GREATER rank_of_${here})
      string(APPEND errors "  ${rel} includes \"${header}\" from ${folder}, "
        "which ${MODULE} lists after ${here}\n")
    endif()
  endforeach()
endforeach()

if(errors)
  list(JOIN allowed ", " allowed_text)
  message(FATAL_ERROR "${MODULE} may include only the headers of its own folder, of the "
    "folders it lists before that one, and of the modules it builds on (${allowed_text}):\n"
    "${errors}Reach a higher module or folder through the notification bus, an event or "
    "an interface.")
endif()
file(WRITE ${STAMP} "")

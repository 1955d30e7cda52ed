# Fails when a file of MODULE includes a header from a module it does not build on.
# Run by the build (see Modules.cmake) with MODULE, ALLOWED, OWNERS, FILES, ROOT, STAMP,
# given as -D values or set by the file named in CONFIG; lists come separated by "|".
cmake_minimum_required(VERSION 3.25)
if(DEFINED CONFIG)
  include(${CONFIG})
endif()
string(REPLACE "|" ";" allowed "${ALLOWED}")
string(REPLACE "|" ";" owners "${OWNERS}")
string(REPLACE "|" ";" files "${FILES}")

foreach(pair IN LISTS owners)
  string(REPLACE "=" ";" kv "${pair}")
  list(GET kv 0 folder)
  list(GET kv 1 owner)
  set(owner_of_${folder} ${owner})
endforeach()

set(errors "")
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    get_filename_component(dir "${header}" DIRECTORY)
    # Engine headers are written from the repository root, game headers from src/.
    set(owner "")
    if(DEFINED owner_of_${dir})
      set(owner ${owner_of_${dir}})
    elseif(DEFINED owner_of_src/${dir})
      set(owner ${owner_of_src/${dir}})
    endif()
    if(owner AND NOT owner IN_LIST allowed)
      file(RELATIVE_PATH rel ${ROOT} ${file})
      string(APPEND errors "  ${rel} includes \"${header}\", which belongs to ${owner}\n")
    endif()
  endforeach()
endforeach()

if(errors)
  list(JOIN allowed ", " allowed_text)
  message(FATAL_ERROR "${MODULE} may include only its own headers and those of the "
    "modules it builds on (${allowed_text}):\n${errors}"
    "Reach a higher module through the notification bus, an event or an interface.")
endif()
file(WRITE ${STAMP} "")

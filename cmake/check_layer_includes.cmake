# Fails when a file of layer UNIT includes a header of a unit not in ALLOWED
# (comma-separated), or a Qt header unless QT_ALLOWED; touches STAMP
# otherwise. Run by the build (cmake/TessalyLayers.cmake) as
#   cmake -DUNIT=.. -DALLOWED=a,b -DQT_ALLOWED=0|1 -DROOT=.. -DFILE_LIST=.. -DSTAMP=.. -P check_layer_includes.cmake
# An include names its header from the source root ("document/pcx_reader.h");
# its unit is platform/base, platform (the rest of platform/), <folder>/gui,
# resources/samples, or the first folder.
cmake_minimum_required(VERSION 3.22)
string(REPLACE "," ";" allowed "${ALLOWED}")

function(unit_of header out)
  if(header MATCHES "^platform/base/")
    set(unit platform/base)
  elseif(header MATCHES "^platform/")
    set(unit platform)
  elseif(header MATCHES "^([A-Za-z0-9_]+)/gui/")
    set(unit ${CMAKE_MATCH_1}/gui)
  elseif(header MATCHES "^resources/samples/")
    set(unit resources/samples)
  elseif(header MATCHES "^([A-Za-z0-9_]+)/")
    set(unit ${CMAKE_MATCH_1})
  else()
    set(unit "")
  endif()
  set(${out} ${unit} PARENT_SCOPE)
endfunction()

file(STRINGS ${FILE_LIST} files)
set(faults)
foreach(file ${files})
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      unit_of(${header} unit)
      if(NOT unit)
        list(APPEND faults "${file}: \"${header}\" does not name its header from the source root")
      elseif(NOT unit IN_LIST allowed)
        list(APPEND faults "${file}: \"${header}\" belongs to ${unit}, which ${UNIT} does not sit on")
      endif()
    elseif(NOT QT_ALLOWED AND line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]|qt|q[a-z]+\\.h>)")
      list(APPEND faults "${file}: Qt header in ${line} (only the platform layer includes Qt)")
    endif()
  endforeach()
endforeach()

if(faults)
  string(REPLACE ";" "\n  " allowed_list "${allowed}")
  string(REPLACE ";" "\n  " fault_list "${faults}")
  message(FATAL_ERROR "layer check failed for ${UNIT}:\n  ${fault_list}\n"
                      "${UNIT} may include only the headers of:\n  ${allowed_list}\n"
                      "(docs/ARCHITECTURE.md draws the layer order)")
endif()
file(TOUCH ${STAMP})

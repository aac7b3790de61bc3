# The layers of Tessaly: one library per layer, linked one way, and a check
# that fails the build when a file includes a header of a layer it does not
# sit on (or, outside the Qt platform layer, a Qt header).
#
# tessaly_layer(<unit> [TARGET <name>] [BELOW <unit>...] [QT] [EXCLUDE <file>...])
#   <unit> is a folder of the source tree: "document", "view/gui",
#   "platform/base"; the unit "platform" is every platform/ folder except
#   platform/base and the platform/ layers defined before it (platform/scan).
#   The layer's library holds the folder's *.cpp (none: an INTERFACE
#   library, so a first source dropped into an empty folder builds
#   into it with no edit here; the globs re-run on every build). It links
#   the layers BELOW it, and its files may include the headers of its own
#   folder and of every layer it sits on, directly or through others. QT
#   marks the one layer that may include Qt. EXCLUDE names files of the
#   folder (relative to the source root) that belong to no layer, such as a
#   program's main.cpp.
set(TESSALY_LAYER_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_layer_includes.cmake)
# Every layer's check, without compiling anything.
add_custom_target(tessaly_layer_checks)

function(tessaly_layer unit)
  cmake_parse_arguments(L "QT" "TARGET" "BELOW;EXCLUDE" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR})
  if(L_TARGET)
    set(target ${L_TARGET})
  else()
    string(REPLACE "/" "_" target "tessaly_${unit}")
  endif()

  if(unit STREQUAL "platform")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/platform/*.cpp ${root}/platform/*.h)
    list(FILTER files EXCLUDE REGEX "^${root}/platform/base/")
    # Headless platform folders that are layers of their own (platform/scan).
    get_property(defined_units GLOBAL PROPERTY TESSALY_LAYER_UNITS)
    foreach(defined ${defined_units})
      if(defined MATCHES "^platform/" AND NOT defined STREQUAL "platform/base")
        list(FILTER files EXCLUDE REGEX "^${root}/${defined}/[^/]+$")
      endif()
    endforeach()
  else()
    file(GLOB files CONFIGURE_DEPENDS ${root}/${unit}/*.cpp ${root}/${unit}/*.h)
  endif()
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM files ${root}/${excluded})
  endforeach()
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")

  # What this layer's files may include: its own unit and everything below.
  set(allowed ${unit})
  set(below_targets)
  foreach(lower ${L_BELOW})
    get_property(lower_allowed GLOBAL PROPERTY TESSALY_LAYER_ALLOWED_${lower})
    get_property(lower_target GLOBAL PROPERTY TESSALY_LAYER_TARGET_${lower})
    if(NOT lower_target)
      message(FATAL_ERROR "layer ${unit}: ${lower} is not a layer (define the lower layers first)")
    endif()
    list(APPEND allowed ${lower_allowed})
    list(APPEND below_targets ${lower_target})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY TESSALY_LAYER_ALLOWED_${unit} ${allowed})
  set_property(GLOBAL PROPERTY TESSALY_LAYER_TARGET_${unit} ${target})
  # Every layer's folder, so the check tells a nested layer (cli/print) from
  # the one around it.
  set_property(GLOBAL APPEND PROPERTY TESSALY_LAYER_UNITS ${unit})
  get_property(all_units GLOBAL PROPERTY TESSALY_LAYER_UNITS)
  string(REPLACE ";" "\n" units_text "${all_units}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layer_checks/units.txt CONTENT "${units_text}\n")

  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${below_targets})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${below_targets})
  endif()

  # The include check: re-run whenever a file of the layer changes, and
  # before any of the layer's sources compiles.
  set(check_dir ${CMAKE_BINARY_DIR}/layer_checks)
  string(REPLACE "/" "_" check_name "${unit}")
  set(list_file ${check_dir}/${check_name}.files)
  set(stamp ${check_dir}/${check_name}.stamp)
  set(relative_files)
  foreach(file ${files})
    file(RELATIVE_PATH relative ${root} ${file})
    list(APPEND relative_files ${relative})
  endforeach()
  string(REPLACE ";" "\n" list_text "${relative_files}")
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${list_text}\n")
  string(REPLACE ";" "," allowed_text "${allowed}")
  set(qt_allowed 0)
  if(L_QT)
    set(qt_allowed 1)
  endif()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DUNIT=${unit} -DALLOWED=${allowed_text} -DQT_ALLOWED=${qt_allowed}
            -DROOT=${root} -DFILE_LIST=${list_file} -DUNIT_LIST=${CMAKE_BINARY_DIR}/layer_checks/units.txt
            -DSTAMP=${stamp} -P ${TESSALY_LAYER_CHECK_SCRIPT}
    DEPENDS ${files} ${list_file} ${CMAKE_BINARY_DIR}/layer_checks/units.txt ${TESSALY_LAYER_CHECK_SCRIPT}
    COMMENT "Checking that ${unit} includes nothing above it"
    VERBATIM)
  add_custom_target(${target}_layer_check ALL DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer_check)
  add_dependencies(tessaly_layer_checks ${target}_layer_check)
endfunction()

# The build refuses an include against the layer order. In a scratch copy of
# the source tree: the untouched tree passes every layer check; then each
# planted fault alone makes a plain `cmake --build` fail with the check's
# message naming the file: an upward include in an existing file, one in a
# new file of a folder that had no sources (built as an empty layer until
# then), and a Qt header in a core.
#   cmake -DSOURCE=<tree> -DWORK=<scratch folder> -P layer_check_test.cmake
cmake_minimum_required(VERSION 3.22)

set(src ${WORK}/src)
set(bin ${WORK}/build)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${src})
file(GLOB top RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry ${top})
  if(NOT entry MATCHES "^(\\.git|build.*)$")
    file(COPY ${SOURCE}/${entry} DESTINATION ${src})
  endif()
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${src} -B ${bin} -G Ninja -DTESSALY_GUI=OFF -DTESSALY_BENCH=OFF
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "configure failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${bin} --parallel 3 --target tessaly_layer_checks
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "the untouched tree fails its layer checks:\n${output}")
endif()

# Plants `text` as the first line of `file` (created when missing), runs the
# build, expects it to fail with `expected` in its output, then takes the
# plant out again.
function(expect_refused file text expected)
  set(path ${src}/${file})
  set(original "")
  set(existed FALSE)
  if(EXISTS ${path})
    set(existed TRUE)
    file(READ ${path} original)
  endif()
  file(WRITE ${path} "${text}\n${original}")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${bin} --parallel 3
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(existed)
    file(WRITE ${path} "${original}")
  else()
    file(REMOVE ${path})
  endif()
  if(NOT result)
    message(FATAL_ERROR "the build accepted ${text} in ${file}")
  endif()
  string(FIND "${output}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the build failed without \"${expected}\" for ${file}:\n${output}")
  endif()
  message(STATUS "refused: ${text} in ${file}")
endfunction()

expect_refused(document/form_document.cpp "#include \"app/app_globals.h\""
               "document/form_document.cpp: \"app/app_globals.h\" belongs to app, which document does not sit on")
expect_refused(document/form_document.h "#include \"tools/box_detection.h\""
               "document/form_document.h: \"tools/box_detection.h\" belongs to tools")
expect_refused(platform/base/byte_io.h "#include \"document/page_image.h\""
               "platform/base/byte_io.h: \"document/page_image.h\" belongs to document")
expect_refused(output/planted_layer_fault.cpp "#include \"app/app_globals.h\""
               "output/planted_layer_fault.cpp: \"app/app_globals.h\" belongs to app, which output does not sit on")
expect_refused(view/view_state.cpp "#include <QString>"
               "view/view_state.cpp: Qt header")

# The layers check fails on every kind of violation: each is planted in a
# scratch copy of src/, the check of the configure step is run on it, and
# it must fail naming the planted file; the untouched copy must pass.
#
#   cmake -DKOVARA_SRC=<src> -DKOVARA_SCRATCH=<folder> -P cmake/LayersTest.cmake

if(NOT KOVARA_SRC OR NOT KOVARA_SCRATCH)
  message(FATAL_ERROR "usage: cmake -DKOVARA_SRC=<src> -DKOVARA_SCRATCH=<folder> -P LayersTest.cmake")
endif()
set(layers ${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
set(copy ${KOVARA_SCRATCH}/src)
file(REMOVE_RECURSE ${KOVARA_SCRATCH})
file(MAKE_DIRECTORY ${KOVARA_SCRATCH})
file(COPY ${KOVARA_SRC}/ DESTINATION ${copy})

function(run_check result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DKOVARA_SRC=${copy} -P ${layers}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the untouched copy of src/ fails the check:\n${output}")
endif()

# Each case: a name, the file planted (relative to src/), what it holds or
# what is appended to it ("append:" before the text), and what the
# refusal must say.
set(cases
  "up through a relative path|shell/ui/Planted.cpp|#include \"../../requests/RequestRecord.h\"|shell/ui may not include requests/RequestRecord.h"
  "across in angle brackets|requests/Planted.cpp|#include <listings/Listings.h>|requests may not include listings/Listings.h"
  "from a nested folder|data/nested/deeper/Planted.h|#include \"exports/FinanceFile.h\"|data may not include exports/FinanceFile.h"
  "from a .hpp file|engines/xls/Planted.hpp|#include \"data/Workspace.h\"|engines/xls may not include data/Workspace.h"
  "a header not yet written|base/Planted.cpp|#include \"app/NotYetThere.h\"|base may not include app/NotYetThere.h"
  "the system outside the platform module|engines/rtf/Planted.cpp|#include <unistd.h>|system calls go through base/Platform.h"
  "a folder outside the layers|newroom/Planted.cpp|// a file of no layer|its folder is not a layer"
  "a link upwards|requests/requests.cmake|append:target_link_libraries(kovara_requests PUBLIC kovara_listings)|kovara_requests (requests) may not link kovara_listings"
  "a program linking a window's library|cli/cli.cmake|append:target_link_libraries(kovara-cli PRIVATE kovara_app)|kovara-cli (cli) may not link kovara_app"
  "widgets below the windows|data/data.cmake|append:target_link_libraries(kovara_settings PUBLIC Qt6::Widgets)|may not link Qt6::Widgets")

set(failures "")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 what)
  list(GET parts 1 file)
  list(GET parts 2 text)
  list(GET parts 3 expected)
  set(path ${copy}/${file})
  set(original "")
  set(existed FALSE)
  if(EXISTS ${path})
    set(existed TRUE)
    file(READ ${path} original)
  endif()
  if(text MATCHES "^append:")
    string(REGEX REPLACE "^append:" "" text "${text}")
    file(APPEND ${path} "\n${text}\n")
  else()
    file(WRITE ${path} "${text}\n")
  endif()
  run_check(result output)
  if(result EQUAL 0)
    string(APPEND failures "  ${what}: the check passed\n")
  else()
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
      string(APPEND failures "  ${what}: the check failed without saying \"${expected}\":\n${output}\n")
    endif()
  endif()
  if(existed)
    file(WRITE ${path} "${original}")
  else()
    file(REMOVE ${path})
  endif()
endforeach()
file(REMOVE_RECURSE ${KOVARA_SCRATCH})
if(failures)
  message(FATAL_ERROR "Violations the layers check let through:\n${failures}")
endif()
list(LENGTH cases count)
message(STATUS "The layers check refused each of the ${count} planted violations")

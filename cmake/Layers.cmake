# Which folder of src/ may include headers of which, and link which of the
# libraries: the layers of the program, from the bottom up. A folder may
# include its own headers and those of the folders listed for it, and its
# targets may link the targets of those folders; anything else fails the
# configure step, and the test "layers" checks the same on every run. Every
# source file under src/ is read, at any depth and with any extension, and
# every spelling of an include ("x/y.h", <x/y.h>, "../../x/y.h"); every
# target_link_libraries of the fragments; Qt's widgets are linked only where
# windows live. The headers of the operating system (<sys/...>, <unistd.h>,
# <fcntl.h>, <io.h>, <windows.h>, <objbase.h>, <ole2.h>, <pwd.h>,
# <dirent.h>) are included by base/Platform*.cpp alone. The test
# "layers_planted" (cmake/LayersTest.cmake) plants each kind of violation in
# a copy of src/ and sees the check fail.
#
# Usable from CMake (include, then kovara_check_layers(<src>)) and as a
# script: cmake -DKOVARA_SRC=<src> -P cmake/Layers.cmake

set(_engines engines/dbf engines/report engines/workbook engines/xls engines/rtf engines/archive)
set(_below_areas base ${_engines} data shell)
set(_ui_services widgets shell/ui engines/report/ui)

set(KOVARA_LAYER_base "")
foreach(_engine ${_engines})
  set(KOVARA_LAYER_${_engine} base)
endforeach()
set(KOVARA_LAYER_engines/report/ui base engines/report)
set(KOVARA_LAYER_data base engines/dbf)
set(KOVARA_LAYER_shell base ${_engines} data)
set(KOVARA_LAYER_widgets base shell)
set(KOVARA_LAYER_shell/ui ${_below_areas} widgets engines/report/ui)

# The areas' cores, in the order they may use each other.
set(KOVARA_LAYER_requests ${_below_areas})
set(KOVARA_LAYER_admin ${_below_areas})
set(KOVARA_LAYER_documents ${_below_areas} requests)
set(KOVARA_LAYER_listings ${_below_areas} requests)
set(KOVARA_LAYER_exports ${_below_areas} requests documents listings)
set(KOVARA_LAYER_journal ${_below_areas} requests listings)
# An area's windows: its own core, what that core may use, the shared
# windows; never another area's windows.
foreach(_area requests admin documents listings exports journal)
  set(KOVARA_LAYER_${_area}/ui ${KOVARA_LAYER_${_area}} ${_area} ${_ui_services})
endforeach()

# The programs: the composition root knows everything; the command line
# every core, and no window.
set(KOVARA_LAYER_app base ${_engines} data shell widgets shell/ui engines/report/ui
  requests requests/ui admin admin/ui documents documents/ui listings listings/ui exports exports/ui
  journal journal/ui)
set(KOVARA_LAYER_cli ${_below_areas} requests admin documents listings exports journal)

set(KOVARA_LAYER_ALL base ${_engines} engines/report/ui data shell widgets shell/ui
  requests requests/ui admin admin/ui documents documents/ui listings listings/ui exports exports/ui
  journal journal/ui app cli)

# Where Qt's widgets may be linked: the windows' folders and the programs.
set(KOVARA_WIDGET_FOLDERS widgets shell/ui engines/report/ui requests/ui admin/ui documents/ui listings/ui
  exports/ui journal/ui app)
set(KOVARA_SOURCE_GLOBS *.h *.hh *.hpp *.hxx *.inl *.ipp *.c *.cc *.cpp *.cxx)

# The folder of src/ a path (relative to src/) belongs to: the longest folder
# of the table it lies in, or "" when it lies in none.
function(_kovara_layer_of rel out)
  set(best "")
  string(LENGTH "" best_length)
  foreach(folder ${KOVARA_LAYER_ALL})
    if(rel STREQUAL folder OR rel MATCHES "^${folder}/")
      string(LENGTH "${folder}" length)
      if(length GREATER best_length)
        set(best ${folder})
        set(best_length ${length})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The file of src/ an include names, relative to src/, or "" when it names
# none (a header of Qt, of the system, of a generated file): a quoted name
# is looked for beside the including file first, then from src/; a name in
# angle brackets from src/.
function(_kovara_included_file src file quote name out)
  set(candidates "")
  if(quote STREQUAL "\"")
    get_filename_component(dir ${file} DIRECTORY)
    list(APPEND candidates "${dir}/${name}")
  endif()
  list(APPEND candidates "${src}/${name}")
  foreach(candidate ${candidates})
    get_filename_component(candidate "${candidate}" ABSOLUTE)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      file(RELATIVE_PATH rel ${src} ${candidate})
      if(NOT rel MATCHES "^\\.\\./")
        set(${out} "${rel}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Every include of every source file under src/, whatever its folder depth,
# its extension or the spelling of the include ("x/y.h", <x/y.h>,
# "../../x/y.h").
function(_kovara_check_includes src out)
  set(problems "")
  set(globs "")
  foreach(glob ${KOVARA_SOURCE_GLOBS})
    list(APPEND globs ${src}/${glob})
  endforeach()
  file(GLOB_RECURSE files ${globs})
  foreach(file ${files})
    file(RELATIVE_PATH rel ${src} ${file})
    get_filename_component(rel_dir ${rel} DIRECTORY)
    _kovara_layer_of("${rel_dir}" folder)
    if(folder STREQUAL "")
      string(APPEND problems "  ${rel}: its folder is not a layer of cmake/Layers.cmake\n")
      continue()
    endif()
    # The operating system's headers belong to base/Platform*.cpp alone.
    if(NOT rel MATCHES "^base/Platform[A-Za-z]*\\.cpp$")
      file(STRINGS ${file} system REGEX "^[ \t]*#[ \t]*include[ \t]*<(sys/[^>]+|unistd\\.h|fcntl\\.h|io\\.h|[Ww]indows\\.h|objbase\\.h|ole2\\.h|pwd\\.h|dirent\\.h)>")
      foreach(line ${system})
        string(APPEND problems "  ${rel}: system calls go through base/Platform.h (${line})\n")
      endforeach()
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">].*" "\\1;\\2" parts "${line}")
      list(GET parts 0 quote)
      list(GET parts 1 name)
      _kovara_included_file(${src} ${file} "${quote}" "${name}" target_rel)
      if(target_rel STREQUAL "")
        # A name no file answers (yet): judged by the folder it spells.
        if(name MATCHES "^\\.\\.?/")
          continue()
        endif()
        get_filename_component(target_dir "${name}" DIRECTORY)
        _kovara_layer_of("${target_dir}" target)
        if(target STREQUAL "")
          continue() # a header from outside src/
        endif()
        set(target_rel "${name}")
      endif()
      get_filename_component(target_dir ${target_rel} DIRECTORY)
      _kovara_layer_of("${target_dir}" target)
      if(target STREQUAL folder)
        continue()
      endif()
      list(FIND KOVARA_LAYER_${folder} "${target}" allowed)
      if(target STREQUAL "" OR allowed EQUAL -1)
        string(APPEND problems "  ${rel}: ${folder} may not include ${target_rel} (${line})\n")
      endif()
    endforeach()
  endforeach()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()

# Every link between the libraries and programs declared in src/: a target
# may link only the targets of its own folder and of the folders its folder
# may include, and Qt's widgets only where windows are.
function(_kovara_check_links src out)
  set(problems "")
  file(GLOB_RECURSE fragments ${src}/*.cmake ${src}/CMakeLists.txt)
  set(texts "")
  foreach(fragment ${fragments})
    file(READ ${fragment} text)
    string(REGEX REPLACE "#[^\n]*" "" text "${text}")
    file(RELATIVE_PATH rel ${src} ${fragment})
    get_filename_component(rel_dir "${rel}" DIRECTORY)
    _kovara_layer_of("${rel_dir}" folder)
    string(REGEX MATCHALL "add_(library|executable)\\([ \t\n]*[A-Za-z0-9_.+-]+" declared "${text}")
    foreach(declaration ${declared})
      string(REGEX REPLACE "add_(library|executable)\\([ \t\n]*" "" target "${declaration}")
      set(_kovara_folder_of_${target} "${folder}")
      if(folder STREQUAL "" AND NOT target MATCHES "^kovara_(core|ui)$")
        string(APPEND problems "  ${rel}: ${target} is declared outside the layers\n")
      endif()
    endforeach()
    list(APPEND texts "${rel}")
    set(_kovara_text_${rel} "${text}")
  endforeach()
  foreach(rel ${texts})
    string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" links "${_kovara_text_${rel}}")
    foreach(link ${links})
      string(REGEX REPLACE "^target_link_libraries\\(|\\)$" "" words "${link}")
      string(REGEX REPLACE "[ \t\n]+" ";" words "${words}")
      list(FILTER words EXCLUDE REGEX "^$")
      list(POP_FRONT words target)
      if(target MATCHES "^kovara_(core|ui)$")
        continue() # the gatherings of every library, for tools and tests
      endif()
      if(NOT DEFINED _kovara_folder_of_${target})
        string(APPEND problems "  ${rel}: ${target} is linked but not declared in src/\n")
        continue()
      endif()
      set(folder "${_kovara_folder_of_${target}}")
      foreach(linked ${words})
        if(linked MATCHES "^(PUBLIC|PRIVATE|INTERFACE)$")
          continue()
        endif()
        if(linked MATCHES "^Qt[0-9]*::Widgets$|^Qt[0-9]*::PrintSupport$")
          list(FIND KOVARA_WIDGET_FOLDERS "${folder}" allowed)
          if(allowed EQUAL -1)
            string(APPEND problems "  ${rel}: ${target} (${folder}) may not link ${linked}: no window lives there\n")
          endif()
          continue()
        endif()
        if(linked MATCHES "^kovara_(core|ui)$")
          string(APPEND problems "  ${rel}: ${target} (${folder}) may not link ${linked}, which gathers every layer\n")
          continue()
        endif()
        if(NOT DEFINED _kovara_folder_of_${linked})
          continue() # a library from outside (Qt, SQLite, zlib, ...)
        endif()
        set(linked_folder "${_kovara_folder_of_${linked}}")
        if(linked_folder STREQUAL folder)
          continue()
        endif()
        list(FIND KOVARA_LAYER_${folder} "${linked_folder}" allowed)
        if(allowed EQUAL -1)
          string(APPEND problems "  ${rel}: ${target} (${folder}) may not link ${linked} (${linked_folder})\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()

function(kovara_check_layers src_dir)
  get_filename_component(src ${src_dir} ABSOLUTE)
  _kovara_check_includes(${src} include_problems)
  _kovara_check_links(${src} link_problems)
  set(problems "${include_problems}${link_problems}")
  if(problems)
    message(FATAL_ERROR "Against the layers (cmake/Layers.cmake):\n${problems}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND KOVARA_SRC)
  kovara_check_layers(${KOVARA_SRC})
  message(STATUS "Layers respected")
endif()

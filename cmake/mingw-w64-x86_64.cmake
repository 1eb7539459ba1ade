# Cross build for 64-bit Windows with Debian's mingw-w64, the -posix thread
# flavour (the win32 one has no std::mutex or std::thread).
# Libraries for Windows (Qt, GoogleTest) are looked for in the tool-chain
# cache that scripts/windows-toolchain fills: $KOVARA_WINDOWS_TOOLCHAIN, or
# ~/.cache/kovara-windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_kovara_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_kovara_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_kovara_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_kovara_triple}-windres)

if(DEFINED ENV{KOVARA_WINDOWS_TOOLCHAIN} AND NOT "$ENV{KOVARA_WINDOWS_TOOLCHAIN}" STREQUAL "")
  set(KOVARA_WINDOWS_TOOLCHAIN "$ENV{KOVARA_WINDOWS_TOOLCHAIN}")
else()
  set(KOVARA_WINDOWS_TOOLCHAIN "$ENV{HOME}/.cache/kovara-windows")
endif()

set(CMAKE_FIND_ROOT_PATH
    /usr/${_kovara_triple}
    ${KOVARA_WINDOWS_TOOLCHAIN}/qt
    ${KOVARA_WINDOWS_TOOLCHAIN}/googletest)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

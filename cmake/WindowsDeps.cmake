# What the Windows build takes from the tool-chain cache that
# scripts/windows-toolchain fills (KOVARA_WINDOWS_TOOLCHAIN, set by the
# toolchain file cmake/mingw-w64-x86_64.cmake): SQLite compiled here from
# Debian's amalgamation, with the options Debian's own library is built
# with, so that statements behave as they do on Linux.
set(KOVARA_SQLITE_DIR "${KOVARA_WINDOWS_TOOLCHAIN}/sqlite" CACHE PATH "The SQLite amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS "${KOVARA_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "No SQLite amalgamation in ${KOVARA_SQLITE_DIR}: run scripts/windows-toolchain")
endif()
add_library(kovara_sqlite3 STATIC ${KOVARA_SQLITE_DIR}/sqlite3.c)
target_include_directories(kovara_sqlite3 SYSTEM PUBLIC ${KOVARA_SQLITE_DIR})
target_compile_options(kovara_sqlite3 PRIVATE -w -fno-strict-aliasing)
target_compile_definitions(kovara_sqlite3 PRIVATE
  SQLITE_SECURE_DELETE SQLITE_ENABLE_COLUMN_METADATA SQLITE_ENABLE_FTS3 SQLITE_ENABLE_FTS3_PARENTHESIS
  SQLITE_ENABLE_RTREE=1 SQLITE_SOUNDEX=1 SQLITE_OMIT_LOOKASIDE=1 SQLITE_ENABLE_DBSTAT_VTAB
  SQLITE_LIKE_DOESNT_MATCH_BLOBS SQLITE_THREADSAFE=1 SQLITE_USE_URI=1 SQLITE_MAX_SCHEMA_RETRY=25
  SQLITE_ENABLE_STMTVTAB SQLITE_MAX_VARIABLE_NUMBER=250000 SQLITE_OMIT_LOAD_EXTENSION)
add_library(SQLite::SQLite3 ALIAS kovara_sqlite3)


kovara_test(test_archive
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArchiveWriteTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ArchiveRestoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParallelDeflateTest.cpp
  LIBS kovara_archive ZLIB::ZLIB)

# Runs the built kovara-cli.
kovara_test(test_archive_cli SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArchiveCliTest.cpp LIBS ZLIB::ZLIB)
add_dependencies(test_archive_cli kovara-cli)

# The backup and restore of the administration (the journal kept, the
# tables' commit files left out).
kovara_test(test_folder_archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/FolderArchiveTest.cpp LIBS kovara_admin)

# The encoding of the administrator password.
add_library(kovara_password STATIC ${CMAKE_CURRENT_LIST_DIR}/Password.cpp)
target_link_libraries(kovara_password PUBLIC kovara_base)
target_link_libraries(kovara_core INTERFACE kovara_password)

# The administration's events in the journal of changes, and the backup and
# restore of the data folder.
add_library(kovara_admin STATIC ${CMAKE_CURRENT_LIST_DIR}/AdminJournal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderArchive.cpp)
target_link_libraries(kovara_admin PUBLIC kovara_requesttable kovara_settings kovara_archive)
target_link_libraries(kovara_core INTERFACE kovara_admin)

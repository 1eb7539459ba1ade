# The words of the commands, read by one rule (tested on their own).
add_library(kovara_cli_arguments STATIC ${CMAKE_CURRENT_LIST_DIR}/Arguments.cpp)
target_link_libraries(kovara_cli_arguments PUBLIC kovara_base)

# kovara-cli, the companion for the office's IT person.
add_executable(kovara-cli
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArchiveCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DispositionCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExportListCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExportCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JournalCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListingCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlFormatGuard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CnpCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PendingCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberCommand.cpp)
target_link_libraries(kovara-cli PRIVATE kovara_cli_arguments kovara_dispositions kovara_exports kovara_listexport
  kovara_listings kovara_archive kovara_requestlist kovara_admin kovara_journal kovara_settings kovara_requesttable)

# The windows of the journal: a request's history (from the request list)
# and the journal of a period (from the administration window).
add_library(kovara_journal_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/JournalHistoryWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JournalWindow.cpp)
target_link_libraries(kovara_journal_ui PUBLIC kovara_journal kovara_shell_ui)
target_link_libraries(kovara_ui INTERFACE kovara_journal_ui)

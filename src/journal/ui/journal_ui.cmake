# The windows of the journal: a request's history (from the request list),
# the journal of a period (from the administration window) and what is still
# pending ("De rezolvat").
add_library(kovara_journal_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/JournalHistoryWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JournalWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PendingPanel.cpp)
target_link_libraries(kovara_journal_ui PUBLIC kovara_journal kovara_shell_ui kovara_widgets)
target_link_libraries(kovara_ui INTERFACE kovara_journal_ui)

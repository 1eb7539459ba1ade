# The journal of changes read back: by period, kind and request; what is
# still pending in the office.
add_library(kovara_journal STATIC
  ${CMAKE_CURRENT_LIST_DIR}/JournalRead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JournalEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JournalListing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pending.cpp)
target_link_libraries(kovara_journal PUBLIC kovara_requesttable kovara_shell kovara_listings kovara_xls
  kovara_requestlist)
target_link_libraries(kovara_core INTERFACE kovara_journal)

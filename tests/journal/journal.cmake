# The journal read back: events, their text, CSV, the listing and workbook;
# kovara-cli journal (the listing lays out text: a GUI application).
kovara_test(test_journal_read UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/JournalReadTest.cpp LIBS kovara_journal)
kovara_test(test_journal_cli SOURCES ${CMAKE_CURRENT_LIST_DIR}/JournalCliTest.cpp LIBS kovara_journal)
add_dependencies(test_journal_cli kovara-cli)
find_package(Qt6 REQUIRED COMPONENTS Test)
kovara_test(test_journal_ui UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/JournalWindowsTest.cpp
  LIBS kovara_journal_ui kovara_requesttable Qt6::Test)

# What is pending: the rules at their boundaries.
kovara_test(test_pending SOURCES ${CMAKE_CURRENT_LIST_DIR}/PendingTest.cpp LIBS kovara_journal kovara_admin)
kovara_test(test_pending_cli SOURCES ${CMAKE_CURRENT_LIST_DIR}/PendingCliTest.cpp LIBS kovara_journal)
add_dependencies(test_pending_cli kovara-cli)
find_package(Qt6 REQUIRED COMPONENTS Test)
kovara_test(test_pending_panel UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/PendingPanelTest.cpp
  LIBS kovara_journal_ui Qt6::Test)

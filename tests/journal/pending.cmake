# What is pending: the rules at their boundaries.
kovara_test(test_pending SOURCES ${CMAKE_CURRENT_LIST_DIR}/PendingTest.cpp LIBS kovara_journal)
kovara_test(test_pending_cli SOURCES ${CMAKE_CURRENT_LIST_DIR}/PendingCliTest.cpp LIBS kovara_journal)
add_dependencies(test_pending_cli kovara-cli)

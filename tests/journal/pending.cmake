# What is pending: the rules at their boundaries.
kovara_test(test_pending SOURCES ${CMAKE_CURRENT_LIST_DIR}/PendingTest.cpp LIBS kovara_journal)

kovara_test(test_password
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PasswordTest.cpp
  LIBS kovara_password)
kovara_test(test_admin_journal SOURCES ${CMAKE_CURRENT_LIST_DIR}/AdminJournalTest.cpp LIBS kovara_admin)

# The words of kovara-cli's commands: the one reader of options and dates,
# and every command fed the same date forms.
kovara_test(test_cli_arguments SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArgumentsTest.cpp LIBS kovara_cli_arguments)

kovara_test(test_cli_dates SOURCES ${CMAKE_CURRENT_LIST_DIR}/DateFormsTest.cpp LIBS kovara_requesttable)
target_include_directories(test_cli_dates PRIVATE ${CMAKE_SOURCE_DIR}/tests/listings)
add_dependencies(test_cli_dates kovara-cli)

kovara_test(test_cli_number SOURCES ${CMAKE_CURRENT_LIST_DIR}/NumberCommandTest.cpp LIBS kovara_requesttable)
target_include_directories(test_cli_number PRIVATE ${CMAKE_SOURCE_DIR}/tests/listings)
add_dependencies(test_cli_number kovara-cli)

kovara_test(test_xls_writer SOURCES ${CMAKE_CURRENT_LIST_DIR}/NativeXlsWriterTest.cpp LIBS kovara_exports)
kovara_test(test_report_files
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FinanceFileTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TreasuryFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorkbooksTest.cpp ${CMAKE_CURRENT_LIST_DIR}/PaperWorkbooksTest.cpp
  LIBS kovara_exports)
# Every paper of one period from one data folder (the listings lay out text:
# a GUI application).
kovara_test(test_papers_agree UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/CrossCheckTest.cpp LIBS kovara_exports)
kovara_test(test_export_cli SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExportCliTest.cpp LIBS kovara_exports kovara_test_pdfwords)
add_dependencies(test_export_cli kovara-cli kovara_install_files)
find_package(Qt6 REQUIRED COMPONENTS Test)
kovara_test(test_report_commands UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReportCommandsTest.cpp LIBS kovara_app Qt6::Test)

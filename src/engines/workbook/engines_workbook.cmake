# The workbook engine: .xls (BIFF8) workbooks read, changed and saved.
add_library(kovara_workbook STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BiffRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BiffSst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BiffSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BiffWorkbook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BiffCells.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkbookWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkbookStreams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CompoundFile.cpp)
target_link_libraries(kovara_workbook PUBLIC kovara_base)
# The compound file's container: the system's structured storage on Windows
# (through base/PlatformStorage.h), libgsf elsewhere (it does not exist for
# Windows).
if(WIN32)
  target_sources(kovara_workbook PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CompoundFileOle.cpp)
else()
  target_sources(kovara_workbook PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CompoundFileGsf.cpp)
  target_link_libraries(kovara_workbook PRIVATE PkgConfig::GSF)
endif()
target_link_libraries(kovara_core INTERFACE kovara_workbook)

# One year's list as a whole kovara-cli process beside ogrinfo (a plain
# program: it prints figures).
if(benchmark_FOUND)
  add_executable(bench_yearlist ${CMAKE_CURRENT_LIST_DIR}/YearListBench.cpp)
  target_link_libraries(bench_yearlist PRIVATE kovara_bench_cereri)
  target_compile_definitions(bench_yearlist PRIVATE KOVARA_CLI="$<TARGET_FILE:kovara-cli>")
  add_dependencies(bench_yearlist kovara-cli)
endif()

# The request list window over a county's table (a plain program: it prints figures).
if(benchmark_FOUND)
  add_executable(bench_requestlistwindow ${CMAKE_CURRENT_LIST_DIR}/RequestListWindowBench.cpp)
  target_link_libraries(bench_requestlistwindow PRIVATE kovara_bench_cereri kovara_requests_ui)
endif()

# The journal at 200,000 events: a request's history (whole kovara-cli
# process and in the program), a period's listing, the cost of an event in
# a save (a plain program: it prints figures).
if(benchmark_FOUND)
  add_executable(bench_journal ${CMAKE_CURRENT_LIST_DIR}/JournalBench.cpp)
  target_link_libraries(bench_journal PRIVATE kovara_bench_cereri kovara_journal kovara_requests Qt6::Gui)
  target_compile_definitions(bench_journal PRIVATE KOVARA_CLI="$<TARGET_FILE:kovara-cli>")
  add_dependencies(bench_journal kovara-cli)
endif()

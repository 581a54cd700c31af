# The preferences store against a whole-file rewrite per change (see bench_prefs.cpp).
add_executable(bench_prefs ${CMAKE_CURRENT_LIST_DIR}/bench_prefs.cpp)
target_link_libraries(bench_prefs PRIVATE benchmark::benchmark glimmer_desktop)
add_dependencies(benchmarks bench_prefs)

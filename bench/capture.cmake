# T on the main menu: the big picture's longest frame, peak memory, the picture cache and the
# next start, against an older build when given (see bench_capture.cpp).
add_executable(bench_capture ${CMAKE_CURRENT_LIST_DIR}/bench_capture.cpp)
target_link_libraries(bench_capture PRIVATE glimmer_app)
target_compile_definitions(bench_capture PRIVATE
  GLIMMER_BINARY="$<TARGET_FILE:glimmer>"
  GLIMMER_ROAD_DIR="${CMAKE_CURRENT_LIST_DIR}/road"
  GLIMMER_ASSETS_DIR="${GLIMMER_ASSETS_DIR}")
add_dependencies(bench_capture glimmer)
add_dependencies(benchmarks bench_capture)

# The gallery at 0 to 10,000 stored looks: opens, scrolling and idle frames (see bench_gallery.cpp).
add_executable(bench_gallery ${CMAKE_CURRENT_LIST_DIR}/bench_gallery.cpp)
target_link_libraries(bench_gallery PRIVATE benchmark::benchmark glimmer_game glimmer_ui glimmer_desktop)
target_include_directories(bench_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests/fixtures)
target_compile_definitions(bench_gallery PRIVATE GLIMMER_ASSETS_DIR="${GLIMMER_ASSETS_DIR}")
add_dependencies(benchmarks bench_gallery)

# Platform figures: start-up against a bare SDL program, a frame of 200 SVG sprites, the
# SVG texture cache (see bench_platform.cpp).
add_executable(bench_platform_bare ${CMAKE_CURRENT_LIST_DIR}/bench_platform_bare.cpp)
target_link_libraries(bench_platform_bare PRIVATE PkgConfig::SDL2)

add_executable(bench_platform ${CMAKE_CURRENT_LIST_DIR}/bench_platform.cpp)
target_link_libraries(bench_platform PRIVATE benchmark::benchmark glimmer_ui glimmer_sdl)
target_include_directories(bench_platform PRIVATE ${CMAKE_SOURCE_DIR}/tests/fixtures)
target_compile_definitions(bench_platform PRIVATE
  GLIMMER_ASSETS_DIR="${GLIMMER_ASSETS_DIR}"
  GLIMMER_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
  GLIMMER_BARE_SDL="$<TARGET_FILE:bench_platform_bare>"
  GLIMMER_DEMO_BINARY="$<TARGET_FILE:glimmer_demo>")
add_dependencies(bench_platform bench_platform_bare glimmer_demo)
add_dependencies(benchmarks bench_platform)

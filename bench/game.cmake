# The whole game on its shipped screens: start-up against a bare SDL program, the road
# through every screen cold and warm, 200 stickers (see bench_game.cpp).
add_executable(bench_game ${CMAKE_CURRENT_LIST_DIR}/bench_game.cpp)
target_link_libraries(bench_game PRIVATE glimmer_app glimmer_desktop)
target_include_directories(bench_game PRIVATE ${CMAKE_SOURCE_DIR}/tests/fixtures)
target_compile_definitions(bench_game PRIVATE
  GLIMMER_BINARY="$<TARGET_FILE:glimmer>"
  GLIMMER_BARE_SDL="$<TARGET_FILE:bench_platform_bare>"
  GLIMMER_ROAD_DIR="${CMAKE_CURRENT_LIST_DIR}/road"
  GLIMMER_ASSETS_DIR="${GLIMMER_ASSETS_DIR}")
add_dependencies(bench_game glimmer bench_platform_bare)
add_dependencies(benchmarks bench_game)

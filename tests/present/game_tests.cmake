# The game drawn: golden screens, the window game's rules, the encore binary off-screen, and the
# frame benchmarks. Included by app/CMakeLists.txt once encore_app and encore exist.
set(_present_tests_dir ${PROJECT_SOURCE_DIR}/tests/present)

if(ENCORE_BUILD_TESTS)
  # Game screens against the pictures in tests/golden (ENCORE_UPDATE_GOLDENS=1 writes them).
  add_executable(golden_tests ${_present_tests_dir}/golden_test.cpp ${_present_tests_dir}/window_loop_test.cpp)
  target_link_libraries(golden_tests PRIVATE encore_app GTest::gtest_main)
  target_compile_definitions(golden_tests PRIVATE
    ENCORE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
    ENCORE_GOLDEN_DIR="${PROJECT_SOURCE_DIR}/tests/golden"
    ENCORE_GOLDEN_OUT="${CMAKE_CURRENT_BINARY_DIR}/golden_out")
  # In the sanitizer build the golden screens run without the leak check at exit: its scan of the
  # threads crashes there after the software GL driver has drawn a level (the driver is not
  # instrumented); address and undefined-behaviour errors still stop the run, and the game's leaks
  # are looked for by every other test.
  set(_golden_env_change "")
  if(ENCORE_SANITIZE)
    set(_golden_env_change ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0:abort_on_error=1")
  endif()
  gtest_discover_tests(golden_tests PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
                       ${_golden_env_change})

  # No display, a few frames off-screen, refused options, console screenshots.
  add_test(NAME present.window_runs
           COMMAND bash ${_present_tests_dir}/window_runs.sh $<TARGET_FILE:encore>)
endif()

if(ENCORE_BUILD_BENCH)
  add_executable(present_bench ${_present_tests_dir}/present_bench.cpp)
  target_link_libraries(present_bench PRIVATE encore_app benchmark::benchmark)
  target_compile_definitions(present_bench PRIVATE ENCORE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  set_property(GLOBAL APPEND PROPERTY ENCORE_BENCHES present_bench)
endif()

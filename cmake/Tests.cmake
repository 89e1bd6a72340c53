find_package(GTest REQUIRED)
include(GoogleTest)

# Sanitizer builds run slower; the integration tests read this to stretch their wall-clock bounds.
# A program test may play a whole match of several programs: up to its 15 game minutes at four times
# real time, and the start and the results around it.
if(ZV_SANITIZE OR ZV_TSAN)
  set(ZV_TEST_TIMEOUT 600)
  set(ZV_PROGRAM_TEST_TIMEOUT 1200)
else()
  set(ZV_TEST_TIMEOUT 180)
  set(ZV_PROGRAM_TEST_TIMEOUT 420)
endif()

file(GLOB support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(zv_test_support STATIC ${support_sources})
target_link_libraries(zv_test_support PUBLIC zv_all GTest::gtest GTest::gmock)
target_include_directories(zv_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(zv_test_support PUBLIC ZV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  ZV_BINARY_DIR="${CMAKE_BINARY_DIR}")

# One test program per folder under tests/ (support excluded).
file(GLOB test_folders LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
foreach(dir IN LISTS test_folders)
  get_filename_component(folder ${dir} NAME)
  if(NOT IS_DIRECTORY ${dir} OR folder STREQUAL "support")
    continue()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    continue()
  endif()
  add_executable(zv_${folder}_tests ${sources})
  target_link_libraries(zv_${folder}_tests PRIVATE zv_test_support GTest::gtest_main)
  set(timeout ${ZV_TEST_TIMEOUT})
  if(folder STREQUAL "integration")
    set(timeout ${ZV_PROGRAM_TEST_TIMEOUT})
  endif()
  gtest_discover_tests(zv_${folder}_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT ${timeout})
  if(TARGET zelvantor-roomserver)
    add_dependencies(zv_${folder}_tests zelvantor-roomserver)
  endif()
  if(TARGET zelvantor-backend)
    add_dependencies(zv_${folder}_tests zelvantor-backend)
  endif()
  if(TARGET zelvantor)
    add_dependencies(zv_${folder}_tests zelvantor)
  endif()
endforeach()

# The floors stay visible: engine, platform, core and profile never reach up, and the upward
# include lines between the game folders are counted.
add_test(NAME LayerCheck COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake)
set_tests_properties(LayerCheck PROPERTIES TIMEOUT 60)

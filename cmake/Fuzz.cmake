# One libFuzzer program per fuzz/*Fuzz.cpp, all built by the target "fuzz".
file(GLOB fuzz_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/support/*.cpp)
# The program's own parsers (its command line) live beside its main().
file(GLOB app_parser_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(FILTER app_parser_sources EXCLUDE REGEX ".*/src/app/main\\.cpp$")
list(APPEND fuzz_support_sources ${app_parser_sources})
# The HTTP target answers the game from the same local backend fixture the tests use, with the
# test support it is built on.
add_library(zv_fuzz_support STATIC ${fuzz_support_sources})
target_link_libraries(zv_fuzz_support PUBLIC zv_all zv_test_support)
target_include_directories(zv_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/fuzz/support ${CMAKE_SOURCE_DIR}/tests/support)

add_custom_target(fuzz)
file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*Fuzz.cpp)
foreach(src IN LISTS fuzz_sources)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE zv_fuzz_support)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz ${name})
endforeach()

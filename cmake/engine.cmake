# Helpers shared by every folder's CMakeLists.

# Engine code keeps its strings in CP932, as the game's data does. clang (the
# fuzz build) only knows UTF-8 execution charsets, so there the literals stay UTF-8.
function(engine_charset target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
  endif()
endfunction()

# engine_library(name [DEPS libs...] [PARTS folders...]): one static library
# from every .cpp directly in the calling folder and in the PARTS subfolders
# (other subfolders are their own libraries).
function(engine_library name)
  cmake_parse_arguments(A "" "" "DEPS;PARTS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(part ${A_PARTS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${part}/*.cpp)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    engine_charset(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# engine_folder_executable(name libs...): an executable from the .cpp files of
# the calling folder, linked to libs, with the test-data path. Adds nothing for
# a folder without sources (callers check with if(TARGET name)).
function(engine_folder_executable name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_compile_definitions(${name} PRIVATE VESPRI_TESTDATA="${PROJECT_SOURCE_DIR}/tests/data")
  engine_charset(${name})
endfunction()

# The ThreadSanitizer options of the "tsan" tests (and the programs they start).
set(VESPRI_TSAN_OPTIONS "TSAN_OPTIONS=halt_on_error=1:suppressions=${PROJECT_SOURCE_DIR}/tests/tsan_suppressions.txt")

# engine_test(name DEPS libs... [THREADS filter]): one GoogleTest executable
# from the .cpp files of the calling folder, its cases registered with CTest.
# THREADS names, as a --gtest_filter pattern, the cases that start threads:
# the ThreadSanitizer build builds only binaries that have some and registers
# just those cases, labelled "tsan" (scripts/test runs them). Callers check
# with if(TARGET name) before adding to the target.
function(engine_test name)
  cmake_parse_arguments(A "" "THREADS" "DEPS" ${ARGN})
  if(VESPRI_TSAN AND NOT A_THREADS)
    return()
  endif()
  engine_folder_executable(${name} ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT TARGET ${name})
    return()
  endif()
  target_compile_definitions(${name} PRIVATE
    VESPRI_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VESPRI_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(VESPRI_TSAN)
    gtest_discover_tests(${name} TEST_FILTER ${A_THREADS} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS tsan TIMEOUT 900
                         ENVIRONMENT "${VESPRI_TSAN_OPTIONS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
  set_property(GLOBAL APPEND PROPERTY VESPRI_TEST_BINARIES ${name})
endfunction()

# engine_bench(name DEPS libs...): one Google Benchmark executable per folder.
# CTest runs it once briefly (label "bench") so it keeps working; scripts/bench
# runs it in full.
function(engine_bench name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  engine_folder_executable(${name} ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  if(TARGET ${name} AND VESPRI_TESTS)
    add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(${name}_smoke PROPERTIES LABELS bench TIMEOUT 600)
  endif()
endfunction()

# engine_uses_game_data(target): the target reads the sample game's built
# archives from VESPRI_BINARY_DIR and is built after them.
function(engine_uses_game_data target)
  if(NOT TARGET ${target})
    return()
  endif()
  target_compile_definitions(${target} PRIVATE VESPRI_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(TARGET game_data)
    add_dependencies(${target} game_data)
  endif()
endfunction()

# engine_fuzzer(name SOURCE file DEPS libs...): a libFuzzer target.
function(engine_fuzzer name)
  cmake_parse_arguments(A "" "SOURCE" "DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCE})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY VESPRI_FUZZERS ${name})
endfunction()

# write_target_paths(property file): the file lists the path of every target
# named in the global property, one a line (read by scripts/test).
function(write_target_paths property file)
  get_property(targets GLOBAL PROPERTY ${property})
  set(list "")
  foreach(t ${targets})
    string(APPEND list "$<TARGET_FILE:${t}>\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${list}")
endfunction()

# Adds tests/<sub>, bench/<sub>, fuzz/<sub> folders that exist.
function(add_existing_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

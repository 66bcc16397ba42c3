# Shared build rules: warnings, sanitizers, and one function that declares a library of
# ours with its unit tests (every tests/*_test.cpp is its own executable, so one broken
# test file never stops another library's tests from building).

function(kvx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 reports -Wrestrict falsely on ordinary std::string concatenation at -O2
  # (GCC bug 105329); the check is kept on other compilers.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KVX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(KVX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kvx_library(NAME <target> [DIR <dir>] [DEPS <targets...>] [PRIVATE_DEPS <...>] [TEST_DEPS <...>]
#             [TEST_INCLUDES <dirs...>])
# TEST_INCLUDES names other folders whose test fixtures these tests share.
function(kvx_library)
  cmake_parse_arguments(L "" "NAME;DIR" "DEPS;PRIVATE_DEPS;TEST_DEPS;TEST_INCLUDES" ${ARGN})
  if(NOT L_DIR)
    set(L_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${L_DIR}/src/*.cpp)
  if(NOT srcs)
    # A library whose sources have not arrived yet still links.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${L_NAME}_empty.cpp)
    file(WRITE ${empty} "")
    set(srcs ${empty})
  endif()
  add_library(${L_NAME} STATIC ${srcs})
  target_include_directories(${L_NAME} PUBLIC ${L_DIR}/include)
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  kvx_warnings(${L_NAME})
  file(GLOB tests CONFIGURE_DEPENDS ${L_DIR}/tests/*_test.cpp)
  if(NOT KVX_UNIT_TESTS)
    set(tests "")
  endif()
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    set(exe ${L_NAME}_${base})
    add_executable(${exe} ${t})
    target_include_directories(${exe} PRIVATE ${L_DIR}/tests ${L_TEST_INCLUDES})
    # Golden files and other fixtures are found beside the test that reads them.
    target_compile_definitions(${exe} PRIVATE KVX_TEST_DIR="${L_DIR}/tests")
    target_link_libraries(${exe} PRIVATE ${L_NAME} ${L_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    kvx_warnings(${exe})
    # Each run has a home and a config folder of its own (cmake/own_home.sh).
    add_test(NAME ${exe} COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/own_home.sh $<TARGET_FILE:${exe}>
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${exe} PROPERTIES ENVIRONMENT "KALVIX_TODAY=2026-01-05;LC_ALL=C.UTF-8;KVX_SOURCE_DIR=${CMAKE_SOURCE_DIR};KVX_BINARY_DIR=${CMAKE_BINARY_DIR}")
  endforeach()
endfunction()

# kvx_fuzz_target(NAME <name> SOURCE <file.cpp> DEPS <libs...> [CORPUS <dir>])
# A libFuzzer target, built only in the fuzz configuration (clang). CI runs each one for a
# few seconds from its seed corpus (ctest label "fuzz").
if(KVX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(kvx_fuzz_target)
  cmake_parse_arguments(F "" "NAME;SOURCE;CORPUS" "DEPS" ${ARGN})
  if(NOT KVX_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCE})
  target_link_libraries(${F_NAME} PRIVATE ${F_DEPS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  set(corpus_copy ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}_corpus)
  add_test(NAME ${F_NAME}
           COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                   $<TARGET_FILE:${F_NAME}> -max_total_time=10 -rss_limit_mb=1024 ${corpus_copy} ${F_CORPUS})
  file(MAKE_DIRECTORY ${corpus_copy})
  set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz)
endfunction()

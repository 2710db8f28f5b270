# Target helpers shared by every folder. A folder's library is made of the
# sources found in it, so adding a file needs no change to the build.

include(GoogleTest)

set(TK_WARNING_FLAGS -Wall -Wextra)
if(TK_WERROR)
  list(APPEND TK_WARNING_FLAGS -Werror)
endif()

if(TK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TK_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(TK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TK_FUZZ needs clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Sources are included by their path from the top: #include "platform/xml/xml.h".
include_directories(${CMAKE_SOURCE_DIR})

function(_tk_collect_sources out dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.c ${dir}/*.h ${dir}/*.qrc)
  # A folder's main.cpp belongs to its program, not to its library.
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  # A subfolder with a CMakeLists.txt of its own builds its own library.
  file(GLOB_RECURSE _lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(_list IN LISTS _lists)
    get_filename_component(_sub ${_list} DIRECTORY)
    set(_kept "")
    foreach(f IN LISTS _src)
      string(FIND "${f}" "${_sub}/" _at)
      if(NOT _at EQUAL 0)
        list(APPEND _kept ${f})
      endif()
    endforeach()
    set(_src ${_kept})
  endforeach()
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# tk_add_library(<name> [STATIC|SHARED] [QT] [OUTPUT_NAME n] [LINK libs...] [SOURCES extra...])
# The library holds every source under the current folder. A folder that has
# no source yet gives an interface library, so dependants link it already.
function(tk_add_library name)
  cmake_parse_arguments(A "STATIC;SHARED;QT" "OUTPUT_NAME" "LINK;SOURCES" ${ARGN})
  _tk_collect_sources(_src ${CMAKE_CURRENT_SOURCE_DIR})
  list(APPEND _src ${A_SOURCES})
  set(_has_cpp FALSE)
  foreach(f IN LISTS _src)
    if(f MATCHES "\\.(cpp|c)$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(A_SHARED)
    if(NOT _has_cpp)
      # A deliverable whose code has not been written yet is still built.
      set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
      # Written only when it differs, so a configure does not relink the library.
      file(CONFIGURE OUTPUT ${_empty} CONTENT "// ${name}: no code yet\n")
      list(APPEND _src ${_empty})
    endif()
    add_library(${name} SHARED ${_src})
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
    set(_scope PUBLIC)
  elseif(_has_cpp)
    add_library(${name} STATIC ${_src})
    set(_scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(_scope INTERFACE)
  endif()
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  if(NOT _scope STREQUAL "INTERFACE")
    target_compile_options(${name} PRIVATE ${TK_WARNING_FLAGS})
    if(A_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC OFF)
    endif()
  endif()
  if(A_LINK)
    target_link_libraries(${name} ${_scope} ${A_LINK})
  endif()
endfunction()

set(TK_TEST_DATA_DIR ${CMAKE_SOURCE_DIR}/tests/data)

# tk_add_test(<name> SOURCES ... [LINK ...] [GUI|XCB] [LABELS ...] [TIMEOUT s])
# A GoogleTest suite. GUI suites get a QApplication in main and the offscreen
# platform; XCB suites get one on a virtual X server (Xvfb) that their main
# starts and stops, through Qt's xcb platform. Every test process runs with its
# own settings folder (and its own runtime folder when none is set). The label
# "threads" marks suites that start threads: they are gathered for the
# ThreadSanitizer tree (see tk_add_thread_tests_target). A test may run for
# TIMEOUT seconds (300 unless given).
function(tk_add_test name)
  cmake_parse_arguments(A "GUI;XCB" "TIMEOUT" "SOURCES;LINK;LABELS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  # The main is compiled into each suite, so that it knows the suite's folder.
  if(A_XCB)
    set(A_GUI TRUE)
    set(_main ${CMAKE_SOURCE_DIR}/tests/support/xcb_test_main.cpp)
  elseif(A_GUI)
    set(_main ${CMAKE_SOURCE_DIR}/tests/support/gui_test_main.cpp)
  else()
    set(_main ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
  endif()
  add_executable(${name} ${A_SOURCES} ${_main})
  target_compile_options(${name} PRIVATE ${TK_WARNING_FLAGS})
  target_compile_definitions(${name} PRIVATE
    TK_TEST_DATA_DIR="${TK_TEST_DATA_DIR}"
    TK_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    TK_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    TK_TEST_CONFIG_DIR="${CMAKE_CURRENT_BINARY_DIR}/${name}.config")
  if(A_GUI)
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LINK} GTest::gtest GTest::gmock)
  # The test main gives every process its own settings folder and, when none
  # is set, its own runtime folder (see tests/support/TestEnvironment.h): a
  # list-valued ENVIRONMENT property does not survive test discovery, and the
  # discovery run of the suite needs them as much as the tests do.
  set(_props TIMEOUT ${A_TIMEOUT})
  if(A_LABELS)
    list(APPEND _props LABELS ${A_LABELS})
  endif()
  if("threads" IN_LIST A_LABELS)
    set_property(GLOBAL APPEND PROPERTY TK_THREAD_TESTS ${name})
  endif()
  # A suite that runs tests of another on an X server names them apart.
  set(_prefix "")
  if(A_XCB)
    set(_prefix "xcb.")
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${_prefix}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${_props})
endfunction()

# tk_add_thread_tests_target(<name>)
# A target that builds every suite labelled "threads" so far, with what each
# needs at run time (their own dependencies). The ThreadSanitizer tree builds
# it and runs `ctest -L threads`: a new threaded suite takes part by its label
# alone. Called once, after every suite folder.
function(tk_add_thread_tests_target name)
  get_property(_suites GLOBAL PROPERTY TK_THREAD_TESTS)
  add_custom_target(${name})
  if(_suites)
    add_dependencies(${name} ${_suites})
  endif()
endfunction()

# tk_add_fuzzer(<name> SOURCES ... [LINK ...] SEEDS <dir>)
# With TK_FUZZ a libFuzzer target that runs for TK_FUZZ_SECONDS on its seeds;
# otherwise the same entry point replays every seed once as a regression test.
function(tk_add_fuzzer name)
  cmake_parse_arguments(A "" "SEEDS" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${TK_WARNING_FLAGS})
  target_link_libraries(${name} PRIVATE ${A_LINK})
  if(TK_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(_corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
    file(MAKE_DIRECTORY ${_corpus})
    add_test(NAME fuzz.${name}
             COMMAND ${name} -max_total_time=${TK_FUZZ_SECONDS} -timeout=10
                     -rss_limit_mb=2048 -print_final_stats=1 ${_corpus} ${A_SEEDS})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  else()
    target_link_libraries(${name} PRIVATE tk_fuzz_replay_main)
    add_test(NAME seeds.${name} COMMAND ${name} ${A_SEEDS})
    set_tests_properties(seeds.${name} PROPERTIES LABELS fuzz)
  endif()
endfunction()

# tk_add_benchmark(<name> SOURCES ... [LINK ...])
function(tk_add_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${TK_WARNING_FLAGS})
  target_link_libraries(${name} PRIVATE ${A_LINK} benchmark::benchmark_main)
endfunction()

# tk_add_exports_test(<test> <target> [FUNCTIONS_ONLY] EXPORTS names...)
# The target's dynamic symbol table defines exactly the named functions: no
# other name of any kind, or with FUNCTIONS_ONLY no other function (a program
# also defines a few data names of the C runtime). A sanitizer build adds the
# sanitizer runtime's names, so there the named functions are only looked for.
function(tk_add_exports_test test target)
  cmake_parse_arguments(A "FUNCTIONS_ONLY" "" "EXPORTS" ${ARGN})
  list(SORT A_EXPORTS)
  list(JOIN A_EXPORTS " " _names)
  list(TRANSFORM A_EXPORTS PREPEND "T:")
  list(JOIN A_EXPORTS " " _expected)
  if(TK_SANITIZE OR TK_TSAN)
    set(_cmd "for n in ${_names}; do nm -D --defined-only \"$1\" | awk '{print $2 \":\" $3}' | grep -qx \"T:$n\" || exit 1; done")
  else()
    set(_filter "")
    if(A_FUNCTIONS_ONLY)
      set(_filter "$2 == \"T\" ")
    endif()
    set(_cmd "nm -D --defined-only \"$1\" | awk '${_filter}{print $2 \":\" $3}' | LC_ALL=C sort | tr '\\n' ' ' | grep -qx '${_expected} '")
  endif()
  add_test(NAME ${test} COMMAND sh -c "${_cmd}" sh $<TARGET_FILE:${target}>)
endfunction()

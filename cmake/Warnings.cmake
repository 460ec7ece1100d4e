# Shared compile options for every target of the project.
add_library(swarmline_options INTERFACE)
target_compile_options(swarmline_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
# GCC 12 at -O3 warns falsely about overlapping copies inside std::string's own concatenation (fixed in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(swarmline_options INTERFACE -Wno-restrict)
endif()
if(SWARMLINE_WERROR)
    target_compile_options(swarmline_options INTERFACE -Werror)
endif()
if(SWARMLINE_SANITIZE)
    target_compile_options(swarmline_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(swarmline_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(swarmline_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# swarmline_module(name SOURCES... [DEPS ...]): one static library per source folder.
function(swarmline_module name)
    cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    # A sub-folder with a CMakeLists.txt of its own is another target (platform/desktop).
    file(GLOB_RECURSE subs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(sub IN LISTS subs)
        get_filename_component(subdir ${sub} DIRECTORY)
        list(FILTER srcs EXCLUDE REGEX "^${subdir}/")
    endforeach()
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_link_libraries(${name} PUBLIC swarmline_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE swarmline_options ${M_DEPS})
    endif()
endfunction()

# swarmline_test(name DEPS ...): one test binary per folder of tests/, each test in its own process.
function(swarmline_test name)
    cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    # Each test starts from a fresh process's state, so that the program also passes when run whole.
    add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/FreshProcess.cpp)
    target_link_libraries(${name} PRIVATE swarmline_options ${T_DEPS} engine_core GTest::gtest GTest::gtest_main)
    # Tests run eight at a time: the software renderer of the picture tests keeps to two threads each.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "SWARMLINE_ASSETS=${PROJECT_SOURCE_DIR}/assets"
                   ENVIRONMENT_MODIFICATION "LP_NUM_THREADS=set:2")
endfunction()

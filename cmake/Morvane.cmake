# morvane_library(NAME DIR [DEPS ...]): a static library of every .cpp below DIR (the
# source folder's own files), with the repository root on the include path.
function(morvane_library name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    # A program's main() never goes into a library that tests link.
    list(FILTER sources EXCLUDE REGEX ".*/(main|entry)\\.cpp$")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# morvane_tests(NAME DIR [LIBS ...]): one GoogleTest program of every *_test.cpp below DIR,
# each test a CTest case of its own.
function(morvane_tests name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE morvane_test_support ${ARGN} GTest::gtest
                                          GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES ENVIRONMENT "MORVANE_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output")
endfunction()


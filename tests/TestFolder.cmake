# SPDX-License-Identifier: GPL-2.0-or-later
include(GoogleTest)

# One GoogleTest program per test folder: every *Test.cpp in it, linked with
# the libraries given after the program's name.
function(quintara_test_folder name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  quintara_build_options(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(EMSCRIPTEN)
    quintara_node_program(${name})
  endif()
  if(WIN32)
    # Under wine each start of a program costs a while: the whole program is one test.
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  else()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()

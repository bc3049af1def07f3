# Fails when the program EXE loads, directly or through another library, a library whose name
# matches FORBIDDEN: whatever the loader maps at start costs every start-up.
# Usage: cmake -DEXE=<program> -DFORBIDDEN=<regex> -P check_not_linked.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${EXE}" OR FORBIDDEN STREQUAL "")
  message(FATAL_ERROR "give -DEXE=<program> and -DFORBIDDEN=<regex>; got '${EXE}', '${FORBIDDEN}'")
endif()
execute_process(COMMAND ldd "${EXE}" OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT libraries MATCHES "libc\\.so")
  message(FATAL_ERROR "ldd could not list the libraries of ${EXE}:\n${libraries}")
endif()
string(REGEX MATCHALL "[^\n]*(${FORBIDDEN})[^\n]*" found "${libraries}")
if(found)
  message(FATAL_ERROR "${EXE} loads ${found}")
endif()

# Runs the program EXE with --help and with --version where no display can be reached:
# each must print its text and end with status 0, before any window system is asked for.
# Usage: cmake -DEXE=<program> -DVERSION=<x.y.z> -P check_options.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${EXE}" OR VERSION STREQUAL "")
  message(FATAL_ERROR "give -DEXE=<program> and -DVERSION=<version>; got '${EXE}', '${VERSION}'")
endif()

foreach(option --help --version)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            "${EXE}" ${option}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${option}: status ${status}\n${out}${err}")
  endif()
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "${option}: wrote to stderr:\n${err}")
  endif()
  set(out_${option} "${out}")
endforeach()

if(NOT "${out_--version}" STREQUAL "pipeloss ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${out_--version}', expected 'pipeloss ${VERSION}'")
endif()
string(REGEX MATCHALL "\n" breaks "${out_--help}")
list(LENGTH breaks lines)
if(NOT lines EQUAL 7 OR NOT "${out_--help}" MATCHES "pipeloss" OR NOT "${out_--help}" MATCHES "\n  --help "
   OR NOT "${out_--help}" MATCHES "\n  --version ")
  message(FATAL_ERROR "--help printed:\n${out_--help}")
endif()
message(STATUS "--help and --version answer without a display")

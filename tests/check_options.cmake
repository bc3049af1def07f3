# Runs the program EXE with --help and with --version where no display can be reached:
# each must print its text and end with status 0, before any window system is asked for;
# in the language chosen by --language or PIPELOSS_LANGUAGE, and a value that names no
# language ends it with status 2 and one line on stderr.
# Usage: cmake -DEXE=<program> -DVERSION=<x.y.z> -P check_options.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${EXE}" OR VERSION STREQUAL "")
  message(FATAL_ERROR "give -DEXE=<program> and -DVERSION=<version>; got '${EXE}', '${VERSION}'")
endif()

foreach(option --help --version)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            --unset=PIPELOSS_LANGUAGE "${EXE}" ${option}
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
if(NOT lines EQUAL 8 OR NOT "${out_--help}" MATCHES "pipeloss" OR NOT "${out_--help}" MATCHES "\n  --help "
   OR NOT "${out_--help}" MATCHES "\n  --version ")
  message(FATAL_ERROR "--help printed:\n${out_--help}")
endif()

# The help in each language, chosen by the option wherever it stands or by the environment.
function(help_in expected_first_word)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status STREQUAL "0" OR NOT err STREQUAL "" OR NOT out MATCHES "^${expected_first_word} pipeloss ")
    message(FATAL_ERROR "${ARGN}: status ${status}, printed:\n${out}${err}")
  endif()
endfunction()
help_in("Usage:" --unset=PIPELOSS_LANGUAGE "${EXE}" --language en --help)
help_in("Usage:" --unset=PIPELOSS_LANGUAGE "${EXE}" --help --language=en)
help_in("Usage:" PIPELOSS_LANGUAGE=en "${EXE}" --help)
help_in("Kullanım:" PIPELOSS_LANGUAGE=en "${EXE}" --help --language tr)

foreach(case "--language;fr" "--language")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM --unset=PIPELOSS_LANGUAGE
                          "${EXE}" --version ${case}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(REGEX MATCHALL "\n" breaks "${err}")
  list(LENGTH breaks lines)
  if(NOT status STREQUAL "2" OR NOT out STREQUAL "" OR NOT lines EQUAL 1 OR NOT err MATCHES "^pipeloss: --language ")
    message(FATAL_ERROR "--version ${case}: status ${status}, printed:\n${out}${err}")
  endif()
endforeach()
message(STATUS "--help and --version answer without a display, in the language chosen")

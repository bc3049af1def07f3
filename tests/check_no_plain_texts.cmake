# Fails when the executable EXE holds any plain text of the texts file TEXTS.
# Usage: cmake -DEXE=<program> -DTEXTS=<texts file> -P check_no_plain_texts.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${EXE}" OR NOT EXISTS "${TEXTS}")
  message(FATAL_ERROR "give -DEXE=<program> and -DTEXTS=<texts file>; got '${EXE}', '${TEXTS}'")
endif()

# Work in hex throughout: the texts hold ";", brackets and non-ASCII bytes that CMake's
# lists and regular expressions would mangle.
file(READ "${TEXTS}" texts_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" " \\1" texts_hex "${texts_hex}")
string(REPLACE " 0a" ";" lines "${texts_hex}")
file(READ "${EXE}" exe_hex HEX)

set(slot 0)
set(checked 0)
set(found "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " 0d$" "" line "${line}")
  string(REPLACE " " "" needle "${line}")
  string(LENGTH "${needle}" hex_length)
  # Short texts, and texts without a blank or a non-ASCII byte (single words, numbers,
  # marks), could occur in a program by chance: symbol names, paths, format strings.
  if(hex_length GREATER_EQUAL 16
     AND line MATCHES " (4[1-9a-f]|5[0-9a]|6[1-9a-f]|7[0-9a]|[89a-f][0-9a-f])"
     AND line MATCHES " (20|[89a-f][0-9a-f])")
    math(EXPR checked "${checked} + 1")
    # A match counts only at a byte boundary, that is at an even hex offset.
    set(rest "${exe_hex}")
    while(TRUE)
      string(FIND "${rest}" "${needle}" at)
      if(at LESS 0)
        break()
      endif()
      math(EXPR odd "${at} % 2")
      if(odd EQUAL 0)
        list(APPEND found ${slot})
        break()
      endif()
      math(EXPR at "${at} + 1")   # even again, so offsets in the rest keep their parity
      string(SUBSTRING "${rest}" ${at} -1 rest)
    endwhile()
  endif()
  math(EXPR slot "${slot} + 1")
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no text of ${TEXTS} qualified for the check")
endif()
if(found)
  list(JOIN found ", " found)
  message(FATAL_ERROR "${EXE} holds the plain texts of slots ${found}")
endif()
message(STATUS "${checked} texts checked; none is held in plain form")

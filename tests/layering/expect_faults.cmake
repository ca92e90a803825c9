# Runs check_layers.cmake on the fixture tree beside this file, whose includes break each rule
# once, and expects the check to fail with exactly these faults: an upward include, a window
# including another window library, a quiet folder including a widget header and the cursor, an
# include of a library that is not linked, a folder without a tier and a tier without a folder.
#   cmake -DCHECK=…/check_layers.cmake -P expect_faults.cmake

cmake_minimum_required(VERSION 3.25)

set(fixture "${CMAKE_CURRENT_LIST_DIR}/fixture")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${fixture} -DLAYERS_FILE=${fixture}/layers.txt
          -DTIERS_FILE=${fixture}/tiers.txt -DWIDGETS_DIR= -P ${CHECK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "The check passed a tree that breaks the tiers:\n${out}")
endif()

set(expected
  "rules/calc.cpp: includes wina/form.h of wina (windows), above its tier (windowless-rules)"
  "rules/calc.cpp: includes platform/ui/dialogs.h, a dialog or widget header"
  "rules/calc.cpp: includes <QCursor>, a widget or cursor header"
  "wina/form.cpp: includes winb/pane.h of winb, another library of the tier windows"
  "winb/pane.cpp: includes rules/calc.h of rules, which its library does not use"
  "src/stray: has sources but no tier in"
  "src/gone: has a tier in")
set(missing "")
foreach(fault IN LISTS expected)
  string(FIND "${out}" "${fault}" at)
  if(at LESS 0)
    string(APPEND missing "  ${fault}\n")
  endif()
endforeach()
# The includes the rules allow (the same tier, a lower tier, the window's own subfolder) stay
# unreported.
string(REGEX MATCHALL "\n[^\n]*: (includes|has) [^\n]*" reported "${out}")
list(LENGTH reported n)
list(LENGTH expected want)
if(missing OR NOT n EQUAL want)
  message(FATAL_ERROR "Expected ${want} faults, got ${n}; missing:\n${missing}Output:\n${out}")
endif()
message(STATUS "The check reports each of the ${want} faults of the fixture")

# Checks the library graph against the sources: every project header a folder includes lies in
# the folder itself or in a folder of a library it lists (directly or through those libraries),
# and the folders below the windows include no widget, dialog or cursor header.
#   cmake -DSOURCE_DIR=… -DLAYERS_FILE=… -DWIDGETS_DIR=… -P check_layers.cmake
# LAYERS_FILE holds one line per folder: "folder|allowed folder;allowed folder;…".

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${LAYERS_FILE}" layer_lines)
set(all_folders)
foreach(line IN LISTS layer_lines)
  string(REPLACE "|" ";" parts "${line}")
  list(GET parts 0 folder)
  list(APPEND all_folders "${folder}")
endforeach()
# The longest folder first, so "bills/model/x.h" is found under bills/model, not under bills.
list(SORT all_folders COMPARE STRING ORDER DESCENDING)

# Folders whose routines return what they have to say instead of showing it.
set(no_widget_folders core bills/engine bills/model goods)
# Window helpers that still live in those folders (they fill and read controls handed to them)
# until they move up to the windows' own layer; nothing else there may include a widget header.
set(widget_files_left
  core/date_presets.cpp core/form_helpers.cpp core/machine_info.cpp core/mdl_reg.cpp
  bills/engine/order_controls.cpp)
# Project headers that open dialogs, set the cursor or are widgets.
set(widget_headers
  "platform/ui/"
  "platform/grid/flexgrid.h" "platform/grid/flexgrid_header.h" "platform/grid/flexgrid_row_header.h"
  "platform/grid/flexgrid_corner.h" "platform/grid/flexgrid_delegate.h")

set(faults "")
foreach(line IN LISTS layer_lines)
  string(FIND "${line}" "|" bar)
  string(SUBSTRING "${line}" 0 ${bar} folder)
  math(EXPR rest "${bar} + 1")
  string(SUBSTRING "${line}" ${rest} -1 allowed)
  list(APPEND allowed "${folder}")
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
  list(FIND no_widget_folders "${folder}" quiet_index)
  foreach(src IN LISTS sources)
    # A file of a deeper folder with a library of its own is checked there.
    file(RELATIVE_PATH rel "${SOURCE_DIR}/src" "${src}")
    set(owner "")
    foreach(f IN LISTS all_folders)
      string(LENGTH "${f}/" n)
      string(SUBSTRING "${rel}" 0 ${n} head)
      if(head STREQUAL "${f}/")
        set(owner "${f}")
        break()
      endif()
    endforeach()
    if(NOT owner STREQUAL folder)
      continue()
    endif()
    set(widgets_checked ${quiet_index})
    if(rel IN_LIST widget_files_left)
      set(widgets_checked -1)
    endif()
    file(STRINGS "${src}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(inc IN LISTS includes)
      if(inc MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(header "${CMAKE_MATCH_1}")
        set(target "")
        foreach(f IN LISTS all_folders)
          string(LENGTH "${f}/" n)
          string(LENGTH "${header}" hn)
          if(hn GREATER n)
            string(SUBSTRING "${header}" 0 ${n} head)
            if(head STREQUAL "${f}/")
              set(target "${f}")
              break()
            endif()
          endif()
        endforeach()
        if(target AND NOT target IN_LIST allowed)
          string(APPEND faults "${rel}: includes ${header} of ${target}, which its library does not use\n")
        endif()
        if(widgets_checked GREATER -1)
          foreach(w IN LISTS widget_headers)
            string(LENGTH "${w}" n)
            string(LENGTH "${header}" hn)
            if(hn GREATER_EQUAL n)
              string(SUBSTRING "${header}" 0 ${n} head)
              if(head STREQUAL "${w}")
                string(APPEND faults "${rel}: includes ${header}, a dialog or widget header\n")
              endif()
            endif()
          endforeach()
        endif()
      elseif(widgets_checked GREATER -1 AND inc MATCHES "#[ \t]*include[ \t]*<([A-Za-z]+)>")
        if(EXISTS "${WIDGETS_DIR}/${CMAKE_MATCH_1}" OR CMAKE_MATCH_1 STREQUAL "QCursor")
          string(APPEND faults "${rel}: includes <${CMAKE_MATCH_1}>, a widget or cursor header\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Layering faults:\n${faults}")
endif()
list(LENGTH layer_lines n)
message(STATUS "Layering holds for ${n} folders")

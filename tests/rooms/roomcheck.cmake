# Checks that the files of one room include only what the room may use:
#   cmake -DCONFIG=<file> -P roomcheck.cmake
# CONFIG sets
#   ROOM     its name, for the message;
#   ROOT     the source tree;
#   DIR      the room's folder under ROOT (its subfolders belong to it);
#   NAMES    the files' names without extension (empty: every file of DIR);
#   ALLOWED  regular expressions one of which a quoted include, written from
#            ROOT, must match (a file beside the includer is named from ROOT);
#   QT_DIRS  the include folders of the Qt modules the room may use: a <Q...>
#            header found in none of them is refused ("ANY": not checked);
#   FORBIDDEN a regular expression no <Q...> header may match (Qt SQL).
cmake_minimum_required(VERSION 3.21)
include(${CONFIG})

file(GLOB_RECURSE files ${ROOT}/${DIR}/*.h ${ROOT}/${DIR}/*.cpp)
set(faults "")
set(checked 0)
foreach(file ${files})
  get_filename_component(name ${file} NAME_WE)
  if(NAMES AND NOT name IN_LIST NAMES)
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(RELATIVE_PATH shown ${ROOT} ${file})
  get_filename_component(here ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(target ${CMAKE_MATCH_1})
      # Generated sources of the build (moc) belong to the file itself.
      if(target MATCHES "\\.moc$" OR target MATCHES "^moc_")
        continue()
      endif()
      # A file found from the includer's folder is named from ROOT.
      if(EXISTS ${here}/${target})
        get_filename_component(found ${here}/${target} ABSOLUTE)
        file(RELATIVE_PATH target ${ROOT} ${found})
      endif()
      set(ok FALSE)
      foreach(pattern ${ALLOWED})
        if(target MATCHES "${pattern}")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        string(APPEND faults "  ${shown}: ${line}\n")
      endif()
    elseif(FORBIDDEN AND line MATCHES "include[ \t]*<(Q[^>]+)>" AND CMAKE_MATCH_1 MATCHES "${FORBIDDEN}")
      string(APPEND faults "  ${shown}: ${line}\n")
    elseif(line MATCHES "include[ \t]*<(Q[^>]+)>" AND NOT QT_DIRS STREQUAL "ANY")
      set(header ${CMAKE_MATCH_1})
      set(ok FALSE)
      foreach(dir ${QT_DIRS})
        if(EXISTS ${dir}/${header} AND NOT IS_DIRECTORY ${dir}/${header})
          set(ok TRUE)
        endif()
        # <QtGui/QImage>: named with its module.
        get_filename_component(module ${dir} NAME)
        if(header MATCHES "^${module}/")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        string(APPEND faults "  ${shown}: ${line}\n")
      endif()
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "The ${ROOM} room has no files under ${ROOT}/${DIR}.")
endif()
if(faults)
  message(FATAL_ERROR "The ${ROOM} room includes what it may not use:\n${faults}")
endif()
message(STATUS "${checked} files of the ${ROOM} room include only what it may use.")

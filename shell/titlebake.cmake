# Runs velmora-titlebake while building; where it cannot draw (no offscreen
# platform, no fonts) the program gets no copy and draws the lines itself.
#   cmake -DTOOL=<velmora-titlebake> -DOUT=<file.cpp> -P titlebake.cmake
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${TOOL} ${OUT} RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
  message(STATUS "velmora-titlebake failed (${result}); the background picture's lines are drawn at run time")
  file(WRITE ${OUT} "// velmora-titlebake could not draw here: no copy.\n#include \"shell/titlecopy.h\"\n\nnamespace shell::titleart::built {\nconst Lines lines = {};\n}\n")
endif()

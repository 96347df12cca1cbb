# Lays the default "Velmora.ini" beside the program only when none is there:
# the program and its user keep their settings (the database and report
# locations) in that file, and a rebuild must not take them back.
# In: VELMORA_INI_TEMPLATE, VELMORA_INI_FILE, VELMORA_HELP_FILE.
if(NOT EXISTS "${VELMORA_INI_FILE}")
  configure_file("${VELMORA_INI_TEMPLATE}" "${VELMORA_INI_FILE}" @ONLY NEWLINE_STYLE UNIX)
endif()

# Two starts of ./scripts/run.sh, as far as the settings file goes: the first
# delivers the default, the second keeps what the user changed in it.
# In: TEMPLATE, SCRIPT, WORK.
file(REMOVE_RECURSE "${WORK}")
set(VELMORA_INI_TEMPLATE "${TEMPLATE}")
set(VELMORA_INI_FILE "${WORK}/Velmora.ini")
set(VELMORA_HELP_FILE "${WORK}/help/velmora-guide.html")

include("${SCRIPT}")
file(READ "${VELMORA_INI_FILE}" first)
if(NOT first MATCHES "Location=${VELMORA_HELP_FILE}")
  message(FATAL_ERROR "the first start did not deliver the default settings:\n${first}")
endif()

file(APPEND "${VELMORA_INI_FILE}" "\n[Database]\nLocation=/srv/data/Site.mde\n")
include("${SCRIPT}")
file(READ "${VELMORA_INI_FILE}" second)
if(NOT second MATCHES "\\[Database\\]\nLocation=/srv/data/Site.mde")
  message(FATAL_ERROR "the second start lost the changed database location:\n${second}")
endif()
file(REMOVE_RECURSE "${WORK}")

# The trainer panels, built into TrainingPanes.
target_sources(TrainingPanes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/trainerkind.h ${CMAKE_CURRENT_LIST_DIR}/trainerkind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trainertree.h ${CMAKE_CURRENT_LIST_DIR}/trainertree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trainersection.h ${CMAKE_CURRENT_LIST_DIR}/trainersection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/companysection.h ${CMAKE_CURRENT_LIST_DIR}/companysection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trainerrecord.h ${CMAKE_CURRENT_LIST_DIR}/trainerrecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typedidrecord.h ${CMAKE_CURRENT_LIST_DIR}/typedidrecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/externalrecord.h ${CMAKE_CURRENT_LIST_DIR}/externalrecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mediarecord.h ${CMAKE_CURRENT_LIST_DIR}/mediarecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/internalrecord.h ${CMAKE_CURRENT_LIST_DIR}/internalrecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qualificationsection.h ${CMAKE_CURRENT_LIST_DIR}/qualificationsection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/addqualificationsection.h ${CMAKE_CURRENT_LIST_DIR}/addqualificationsection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trainerpanel.h ${CMAKE_CURRENT_LIST_DIR}/trainerpanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trainerpanels.cpp
)

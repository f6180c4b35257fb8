target_sources(skyswing_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Body.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxShape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Physics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RayCaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerTracker.cpp
)

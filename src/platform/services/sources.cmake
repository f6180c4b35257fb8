target_sources(skyswing_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Analytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseAds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoggingServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Platform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShareFolder.cpp
)

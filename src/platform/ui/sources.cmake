target_sources(skyswing_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonPress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevicePainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Graphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfacePass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointerReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiTypes.cpp
)

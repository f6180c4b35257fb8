# The game as a web page (included from src/app/CMakeLists.txt in the wasm
# preset): build/wasm/site holds index.html, skyswing.js, skyswing.wasm and
# skyswing.data (the assets and ICU's data, preloaded into the page's file
# system at /assets and /icu).
set(SKYSWING_SITE_DIR "${CMAKE_BINARY_DIR}/site")
set(SKYSWING_WEB_ICU_DATA "${CMAKE_BINARY_DIR}/icu/icudt72l.dat" CACHE FILEPATH
    "ICU's data cut down for the page (written by scripts/build-web.sh)")

add_executable(skyswing ${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp)
target_link_libraries(skyswing PRIVATE skyswing_app_types skyswing_warnings)
set_target_properties(skyswing PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${SKYSWING_SITE_DIR}" SUFFIX ".js")
file(GLOB_RECURSE _skyswing_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET skyswing PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/pre.js;${SKYSWING_WEB_ICU_DATA};${_skyswing_assets}")
target_link_options(skyswing PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL 2.26's JavaScript calls these; emscripten 3.1.6 leaves them out unless
  # asked (a file: their names start with "$", which the shell would expand).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${SKYSWING_WEB_ICU_DATA}@/icu/icudt72l.dat"
  "SHELL:--exclude-file *.md")
add_custom_command(TARGET skyswing POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/web/index.html" "${SKYSWING_SITE_DIR}/index.html")

# The gift-date reader for node: the same texts read on desktop and in the
# page's build give the same moments (the browser test compares them).
add_executable(skyswing-dates ${CMAKE_SOURCE_DIR}/src/app/skyswing_dates.cpp)
target_link_libraries(skyswing-dates PRIVATE skyswing_game skyswing_warnings)
set_target_properties(skyswing-dates PROPERTIES SUFFIX ".js")
target_link_options(skyswing-dates PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node-pre.js")
set_property(TARGET skyswing-dates PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node-pre.js")

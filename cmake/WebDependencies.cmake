# The libraries of the browser build, as scripts/build-web.sh installs them
# into SKYSWING_WEB_PREFIX, under the target names the desktop build gets
# from Debian's packages. Each is linked by its file: naming one to the
# emscripten linker (-lSDL2_mixer) would start a download of its own port.
set(SKYSWING_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/wasm/deps/prefix" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS "${SKYSWING_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${SKYSWING_WEB_PREFIX}: run scripts/build-web.sh")
endif()

function(skyswing_web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;INCLUDES;LINKS")
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(f ${arg_FILES})
    if(NOT EXISTS "${SKYSWING_WEB_PREFIX}/lib/${f}")
      message(FATAL_ERROR "${SKYSWING_WEB_PREFIX}/lib/${f} is missing: run scripts/build-web.sh")
    endif()
    list(APPEND files "${SKYSWING_WEB_PREFIX}/lib/${f}")
  endforeach()
  set(includes)
  foreach(i ${arg_INCLUDES})
    list(APPEND includes "${SKYSWING_WEB_PREFIX}/include/${i}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${files};${arg_LINKS}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

skyswing_web_library(SDL2::SDL2 FILES libSDL2.a INCLUDES SDL2)
skyswing_web_library(SDL2_image::SDL2_image FILES libSDL2_image.a LINKS SDL2::SDL2)
skyswing_web_library(SDL2_ttf::SDL2_ttf FILES libSDL2_ttf.a libfreetype.a INCLUDES freetype2 LINKS SDL2::SDL2)
skyswing_web_library(SDL2_mixer::SDL2_mixer FILES libSDL2_mixer.a LINKS SDL2::SDL2)
skyswing_web_library(box2d::box2d FILES libbox2d.a INCLUDES .)
skyswing_web_library(nlohmann_json::nlohmann_json INCLUDES .)
skyswing_web_library(double-conversion::double-conversion FILES libdouble-conversion.a INCLUDES .)
skyswing_web_library(PkgConfig::FRIBIDI FILES libfribidi.a INCLUDES fribidi)
skyswing_web_library(ICU::uc FILES libicuuc.a libicudata.a INCLUDES .)
skyswing_web_library(ICU::i18n FILES libicui18n.a INCLUDES . LINKS ICU::uc)
# No threads in the page: the audio opens on the main loop instead.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Emscripten 3.1.6's C++ library lacks <coroutine> and std::bit_cast; the
# headers in src/platform/host/web/libcxx add them over what it has.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/platform/host/web/libcxx")
add_compile_options(-fexceptions "$<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>")
add_link_options(-fexceptions)

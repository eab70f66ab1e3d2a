# The browser build's libraries: static WebAssembly archives that scripts/build-web puts into one
# prefix. They get the target names the desktop build finds through CMake packages and pkg-config,
# so the layers link them unchanged; nothing here asks pkg-config or searches the system.

set(GLYPHORA_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix"
    CACHE PATH "Prefix holding the WebAssembly builds of the game's libraries (scripts/build-web deps)")
if(NOT EXISTS "${GLYPHORA_WEB_DEPS}/lib")
  message(FATAL_ERROR "No web libraries in ${GLYPHORA_WEB_DEPS}: run scripts/build-web deps first")
endif()

# glyphora_web_library(<target> ARCHIVES <name>... [INCLUDES <dir>...] [LINKS <target>...])
function(glyphora_web_library target)
  cmake_parse_arguments(arg "" "" "ARCHIVES;INCLUDES;LINKS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(name IN LISTS arg_ARCHIVES)
    set(file "${GLYPHORA_WEB_DEPS}/lib/lib${name}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${target}: ${file} is missing (scripts/build-web deps)")
    endif()
    list(APPEND archives "${file}")
  endforeach()
  set(includes "${GLYPHORA_WEB_DEPS}/include")
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND includes "${GLYPHORA_WEB_DEPS}/include/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${archives};${arg_LINKS}")
endfunction()

glyphora_web_library(ZLIB::ZLIB ARCHIVES z)
glyphora_web_library(SQLite::SQLite3 ARCHIVES sqlite3)
glyphora_web_library(PkgConfig::LIBDEFLATE ARCHIVES deflate)
glyphora_web_library(PkgConfig::UTF8PROC ARCHIVES utf8proc)
glyphora_web_library(PkgConfig::FRIBIDI ARCHIVES fribidi INCLUDES fribidi)
glyphora_web_library(SDL2::SDL2 ARCHIVES SDL2 INCLUDES SDL2)
glyphora_web_library(glyphora_web_freetype ARCHIVES freetype INCLUDES freetype2 LINKS ZLIB::ZLIB)
glyphora_web_library(PkgConfig::SDL2_TTF ARCHIVES SDL2_ttf harfbuzz LINKS glyphora_web_freetype SDL2::SDL2)
glyphora_web_library(PkgConfig::SDL2_IMAGE ARCHIVES SDL2_image png16 webpdemux webp LINKS ZLIB::ZLIB SDL2::SDL2)
glyphora_web_library(PkgConfig::SDL2_MIXER ARCHIVES SDL2_mixer vorbisfile vorbis ogg LINKS SDL2::SDL2)
# Header-only; build-web copies it next to the archives.
glyphora_web_library(nlohmann_json::nlohmann_json)

if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
endif()

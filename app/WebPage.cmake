# The browser page (scripts/build-web): glyphora.js, glyphora.wasm and glyphora.data (the assets and
# the fonts, packed), beside the page's index.html, in build/web/page/.
set(GLYPHORA_WEB_FONTS "/usr/share/fonts/truetype/dejavu"
    CACHE PATH "Folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf (fonts-dejavu-core), packed into the page")
set(page_dir ${CMAKE_BINARY_DIR}/page)
set(library_funcs ${CMAKE_BINARY_DIR}/web-library-funcs.json)
file(WRITE ${library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

add_library(glyphora_app STATIC AppOptions.cpp BootSettings.cpp GameScenes.cpp ScriptRunner.cpp DemoScene.cpp
                                WebBoot.cpp WebProbe.cpp)
add_library(Glyphora::app ALIAS glyphora_app)
target_include_directories(glyphora_app PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(glyphora_app PUBLIC Glyphora::scenes Glyphora::game Glyphora::platform Glyphora::platform_sdl
                      PRIVATE nlohmann_json::nlohmann_json)
target_compile_definitions(glyphora_app PRIVATE GLYPHORA_VERSION="${PROJECT_VERSION}")
glyphora_warnings(glyphora_app)

add_executable(glyphora WebMain.cpp)
target_link_libraries(glyphora PRIVATE Glyphora::app Glyphora::platform_sdl)
glyphora_warnings(glyphora)
set(fonts)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS "${GLYPHORA_WEB_FONTS}/${font}")
    message(FATAL_ERROR "${GLYPHORA_WEB_FONTS}/${font} is missing (install fonts-dejavu-core)")
  endif()
  # At the path where the desktop build looks for it too.
  list(APPEND fonts "SHELL:--preload-file ${GLYPHORA_WEB_FONTS}/${font}@/usr/share/fonts/truetype/dejavu/${font}")
endforeach()
set_target_properties(glyphora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page_dir})
target_link_options(glyphora PRIVATE
  # The browser's display frames drive the loop; memory grows with the content.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # SDL's audio resumes its context on the first gesture through these two (read from a file:
  # CMake's Ninja generator turns a "$" in a link option into a shell variable).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"FS\"]"
  -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  ${fonts})
# "SHELL:" keeps each --preload-file with its path (CMake folds repeated options into one).
# Relinks when an asset changes.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET glyphora APPEND PROPERTY LINK_DEPENDS ${asset_files})
add_custom_command(TARGET glyphora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/platform/web/index.html ${page_dir}/index.html
  VERBATIM)

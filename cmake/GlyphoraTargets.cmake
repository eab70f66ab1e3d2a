# Shared helpers for the per-layer targets.
# Each layer globs its sources so that adding a file needs no CMake edit.

function(glyphora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # GCC 12 at -O3 inlines std::string's operator+(const char*, std::string&&) into a copy it then
  # reports as an overlapping memcpy (a known false -Wrestrict of that release); Release is -O3.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
  if(GLYPHORA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# glyphora_layer(<name> <dir>...) makes glyphora_<name> with alias Glyphora::<name>
# from every .cpp below the given folders.
function(glyphora_layer name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A layer with nothing in it yet still links.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/glyphora_${name}_empty.cpp)
    file(WRITE ${stub} "namespace { [[maybe_unused]] int glyphora_empty_layer = 0; }\n")
    set(sources ${stub})
  endif()
  add_library(glyphora_${name} STATIC ${sources})
  add_library(Glyphora::${name} ALIAS glyphora_${name})
  target_include_directories(glyphora_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  glyphora_warnings(glyphora_${name})
endfunction()

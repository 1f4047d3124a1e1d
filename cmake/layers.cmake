# One static library per folder of src/, named dakon_<folder> (slashes as
# underscores), linked to the layers it declares. The table of folders and
# their declared layers is written to layers.txt in the build folder, where
# the layer test reads it.

set_property(GLOBAL PROPERTY DAKON_LAYERS "")

# dakon_layer(FOLDER [DEPENDS LAYER...] [EXCLUDE FILE...] [TABLE_ONLY])
# TABLE_ONLY names a folder in the table without building it: a platform
# that builds only with another toolchain.
function(dakon_layer folder)
  cmake_parse_arguments(LAYER "TABLE_ONLY" "" "DEPENDS;EXCLUDE" ${ARGN})
  if(LAYER_TABLE_ONLY)
    set_property(GLOBAL APPEND_STRING PROPERTY DAKON_LAYERS "${folder}:${LAYER_DEPENDS}\n")
    return()
  endif()
  string(REPLACE "/" "_" name "dakon_${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(excluded IN LISTS LAYER_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${folder}/${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src)
  foreach(dependency IN LISTS LAYER_DEPENDS)
    string(REPLACE "/" "_" dependency_name "dakon_${dependency}")
    target_link_libraries(${name} ${scope} ${dependency_name})
  endforeach()
  set_property(GLOBAL APPEND_STRING PROPERTY DAKON_LAYERS "${folder}:${LAYER_DEPENDS}\n")
endfunction()

function(dakon_write_layers)
  get_property(layers GLOBAL PROPERTY DAKON_LAYERS)
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${layers}")
endfunction()

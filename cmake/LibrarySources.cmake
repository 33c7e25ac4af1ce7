# A library's sources: every .cpp below its folder except those of a "tests" folder inside it.
# The path is tested relative to the library's folder, so a checkout that itself lies below a
# folder named "tests" keeps its sources.
function(varnik_library_sources AVariable)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(kept)
  foreach(source IN LISTS all)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    if(NOT relative MATCHES "(^|/)tests/")
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${AVariable} ${kept} PARENT_SCOPE)
endfunction()

# Every .cpp under the given folders, so that a new file needs no edit here.
function(qv_collect_sources out)
  set(found "")
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir})
      file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp
           ${CMAKE_SOURCE_DIR}/${dir}/*.h)
      list(APPEND found ${files})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# worksite_library(AREA DIRS dir... [USES area...] [BACKENDS backend...] [LIBS target...])
#
# One static library per area, named worksite_<area>, from every .cpp under its directories. USES
# lists the project areas it may include and links (privately); BACKENDS the third-party backends
# it may include (sdl gl imgui bullet json stb glm), whose targets go in LIBS. Before the library
# builds, scripts/check_includes.py reads its files and fails the build on an include across a link
# it does not have (docs/architecture.md draws the picture these lists follow).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(worksite_library area)
  cmake_parse_arguments(A "" "" "DIRS;USES;BACKENDS;LIBS" ${ARGN})
  set(sources)
  set(files)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    file(GLOB_RECURSE h CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${s})
    list(APPEND files ${s} ${h})
  endforeach()
  set(target worksite_${area})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${WORKSITE_WARNINGS})
  set(links)
  foreach(u IN LISTS A_USES)
    list(APPEND links worksite_${u})
  endforeach()
  target_link_libraries(${target} PRIVATE ${links} ${A_LIBS})

  list(JOIN A_USES "," uses)
  list(JOIN A_BACKENDS "," backends)
  file(RELATIVE_PATH cmakeFile ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes.ok)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_includes.py
            --root ${CMAKE_SOURCE_DIR} --area ${area} --uses "${uses}" --backends "${backends}"
            --cmake ${cmakeFile} --stamp ${stamp} ${files}
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/scripts/check_includes.py
    COMMENT "Checking the includes of ${area}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

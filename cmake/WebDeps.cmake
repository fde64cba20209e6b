# The browser build's libraries, compiled with emcc by scripts/web.sh into WORKSITE_WEB_DEPS (lib/
# and include/): the same targets and variables the desktop build finds on the system, so the rest of
# the build links them alike. OpenGL is WebGL 2 through emscripten's own GLES 3 headers, so the
# loader's target is empty.
if(NOT WORKSITE_WEB_DEPS OR NOT EXISTS ${WORKSITE_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "WORKSITE_WEB_DEPS must name the folder scripts/web.sh builds the libraries into")
endif()
set(d ${WORKSITE_WEB_DEPS})
function(web_library name file includes)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${d}/lib/${file} INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()
web_library(SDL2::SDL2 libSDL2.a ${d}/include/SDL2)
web_library(fmt::fmt libfmt.a ${d}/include)
web_library(PkgConfig::IMGUI libimgui.a ${d}/include/imgui)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${d}/include)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set(BULLET_INCLUDE_DIRS ${d}/include/bullet)
set(BULLET_LIBRARIES ${d}/lib/libBulletDynamics.a ${d}/lib/libBulletCollision.a ${d}/lib/libLinearMath.a)
# GLM and stb are header-only: their folders come from the installed -dev packages.
include_directories(SYSTEM ${d}/include)
# What the browser toolchain's C++ library names differently (web/include). The compiler then warns
# that the coroutine names it finds are the experimental ones, which is what this library has.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# stb's implementations, which the desktop build gets from the system's shared libraries.
link_libraries(${d}/lib/libstb.a)
unset(d)

# Exceptions as WebAssembly's own (JavaScript-emulated ones slow every call that may throw).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

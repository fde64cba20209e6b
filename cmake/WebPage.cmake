# The browser build's executable: worksite.js and worksite.wasm, with the content and the two fonts
# packed into worksite.data at the paths the game reads them from. The page (web/index.html) starts it
# by hand (callMain) once the saved data has been read back from the browser's storage.
set_target_properties(worksite PROPERTIES SUFFIX .js)
# The fonts are the system's, cut down by scripts/web.sh to the characters the UI loads.
set(fonts DejaVuSans.ttf DejaVuSans-Bold.ttf)
# SHELL: keeps each option with its value (CMake folds repeated options otherwise).
set(packed "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content" "SHELL:--exclude-file *.py")
foreach(f IN LISTS fonts)
  list(APPEND packed "SHELL:--preload-file ${WORKSITE_WEB_DEPS}/fonts/${f}@/usr/share/fonts/truetype/dejavu/${f}")
endforeach()
target_link_options(worksite PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=callMain,FS
  # SDL's audio calls these JavaScript helpers (the file keeps their '$' names away from the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  -lidbfs.js
  ${packed})
# Relinked when the content changes (the package is written at link time).
file(GLOB_RECURSE packedFiles CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET worksite APPEND PROPERTY LINK_DEPENDS ${packedFiles})

# cmake -DOUT=file.cpp -DDIR=dir -P EmbedShaders.cmake
#
# Writes every file of DIR (the renderer's shaders) into OUT as a table of (name, text), so the
# shaders are edited as GLSL files and still travel inside the binary. Run by the build whenever a
# shader changes (platform/CMakeLists.txt).
file(GLOB names RELATIVE ${DIR} ${DIR}/*.vert ${DIR}/*.frag)
list(SORT names)
set(body "// Written by cmake/EmbedShaders.cmake from platform/render/shaders/; edit those files.\n")
string(APPEND body "#include \"platform/render/Shaders.h\"\n\nnamespace ws {\n\nconst ShaderFile kShaderFiles[] = {\n")
foreach(n IN LISTS names)
  file(READ ${DIR}/${n} text)
  if(text MATCHES "\\)glsl\"")
    message(FATAL_ERROR "${DIR}/${n} contains the text )glsl\" that ends the embedded string")
  endif()
  string(APPEND body "    {\"${n}\", R\"glsl(${text})glsl\"},\n")
endforeach()
string(APPEND body "};\nconst int kShaderFileCount = sizeof kShaderFiles / sizeof kShaderFiles[0];\n\n}  // namespace ws\n")
# Written only when it changes, so an untouched shader set rebuilds nothing.
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL body)
  file(WRITE ${OUT} "${body}")
endif()

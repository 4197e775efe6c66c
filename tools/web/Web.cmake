# The web build's libraries (tools/web/build_libs.sh builds them into
# KAGI_WEB_LIBS) under the names the desktop build gets from pkg-config, so
# the layers link the same way on both.
if(NOT KAGI_WEB_LIBS)
  message(FATAL_ERROR "KAGI_WEB_LIBS names the folder tools/web/build_libs.sh printed")
endif()

function(kagi_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs ${KAGI_WEB_LIBS}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${KAGI_WEB_LIBS}/include;${KAGI_WEB_LIBS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

kagi_web_library(PkgConfig::SDL2 SDL2_ttf SDL2_image SDL2_mixer SDL2 freetype png16 z)
kagi_web_library(PkgConfig::PNG png16 z)
kagi_web_library(PkgConfig::LZ4 lz4)
kagi_web_library(nlohmann_json::nlohmann_json)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Sources of one platform only.
set(KAGI_PLATFORM_EXCLUDE "/platform/desktop/")

# The game throws and catches (bad data is logged and skipped): exceptions on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The program in the page: its data folder on the browser's storage (IDBFS)
# and memory that grows with the scene. The page's own files come from
# tools/web/page/; emcc writes only the .js and .wasm.
add_link_options(-sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
                 -sTOTAL_STACK=1048576 -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web
                 "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','addRunDependency','removeRunDependency','ENV']"
                 "SHELL:--js-library ${CMAKE_SOURCE_DIR}/tools/web/kagi-library.js"
                 -sEXIT_RUNTIME=0)

# kagi_web_driven_program(SOURCE LIBS...): the program once more as
# kagi_driven, for the browser tests only (index.html?script=NAME): a driver
# script runs frames from inside its commands, so each frame yields to the
# browser by emscripten_sleep, which needs Asyncify (about a quarter more
# code, and slower). The site players get is `kagi`, without it.
function(kagi_web_driven_program source)
  add_executable(kagi_driven ${source})
  set_target_properties(kagi_driven PROPERTIES OUTPUT_NAME kagi-driven)
  target_compile_options(kagi_driven PRIVATE ${KAGI_WARNINGS})
  target_link_libraries(kagi_driven PRIVATE ${ARGN})
  target_link_options(kagi_driven PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536)
  # Both programs link in the page's calls (kagi-library.js): a change there links them again.
  set_property(TARGET kagi kagi_driven APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/kagi-library.js)
endfunction()
add_compile_options(-Wno-deprecated-experimental-coroutine)  # the libc++ of clang 14 has only those

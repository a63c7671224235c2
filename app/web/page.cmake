# The browser page: the game as encore.js + encore.wasm + encore.data (the data folder and the
# interface font, preloaded into the in-memory file system) beside index.html, in ENCORE_WEB_OUT.
if(NOT ENCORE_WEB_OUT)
  set(ENCORE_WEB_OUT ${CMAKE_BINARY_DIR}/page)
endif()
set(_web_font /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
if(NOT EXISTS ${_web_font})
  message(FATAL_ERROR "The page needs the interface font ${_web_font} (Debian's fonts-comfortaa)")
endif()
set_target_properties(encore PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ENCORE_WEB_OUT})
target_link_options(encore PRIVATE
  -O2
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV','ccall']"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${_web_font}@${_web_font}"
  "SHELL:--exclude-file *.md")
# Relinks when the data changes.
file(GLOB_RECURSE _web_data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET encore APPEND PROPERTY LINK_DEPENDS ${_web_data})
# The page's own files are copied whenever they change, with or without a relink.
set(_page_copies "")
foreach(_page_file index.html page.js)
  add_custom_command(OUTPUT ${ENCORE_WEB_OUT}/${_page_file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/${_page_file}
            ${ENCORE_WEB_OUT}/${_page_file}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/${_page_file})
  list(APPEND _page_copies ${ENCORE_WEB_OUT}/${_page_file})
endforeach()
add_custom_target(encore_page DEPENDS ${_page_copies})
add_dependencies(encore encore_page)

# Precompiled headers (ENCORE_PCH): one header is compiled once per build and reused by every
# target (REUSE_FROM), one for the libraries and tools (cmake/precompiled.h) and one for the tests
# (cmake/precompiled_tests.h, with GoogleTest). A header reused across targets needs the same
# predefined macros everywhere: SDL's flags define _REENTRANT (no effect with glibc), so every
# file gets it.

function(_encore_collect_targets dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subdirs})
    _encore_collect_targets(${_sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

function(_encore_links_gtest target out)
  get_target_property(_libs ${target} LINK_LIBRARIES)
  set(_found OFF)
  foreach(_lib ${_libs})
    if(_lib MATCHES "^GTest::")
      set(_found ON)
    endif()
  endforeach()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# Call once, after every module has added its targets.
function(encore_precompile_all_targets)
  if(NOT ENCORE_PCH)
    return()
  endif()
  _encore_collect_targets(${PROJECT_SOURCE_DIR} _targets)

  set(_host_source ${CMAKE_BINARY_DIR}/encore_pch_host.cpp)
  # Written only when it changes, so a new configure does not rebuild the hosts.
  file(CONFIGURE OUTPUT ${_host_source} CONTENT "// Compiles the precompiled headers (cmake/Precompiled.cmake).\n")
  add_library(encore_pch OBJECT ${_host_source})
  target_precompile_headers(encore_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
  set(_hosts encore_pch)
  if(TARGET GTest::gtest)
    add_library(encore_test_pch OBJECT ${_host_source})
    target_link_libraries(encore_test_pch PRIVATE GTest::gtest)
    target_precompile_headers(encore_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled_tests.h)
    list(APPEND _hosts encore_test_pch)
  endif()

  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY|SHARED_LIBRARY)$" OR _t IN_LIST _hosts)
      continue()
    endif()
    # A target compiled with options of its own (another optimisation level) cannot use a header
    # precompiled with the common ones.
    get_target_property(_own_options ${_t} COMPILE_OPTIONS)
    if(_own_options)
      continue()
    endif()
    _encore_links_gtest(${_t} _is_test)
    if(_is_test AND TARGET encore_test_pch)
      target_precompile_headers(${_t} REUSE_FROM encore_test_pch)
    else()
      target_precompile_headers(${_t} REUSE_FROM encore_pch)
    endif()
  endforeach()
endfunction()


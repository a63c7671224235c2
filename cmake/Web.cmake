# The browser build: configured by tools/web-build.sh with emscripten's toolchain, against the
# static libraries it built into ENCORE_WEB_PREFIX (pkg-config files included).
if(NOT ENCORE_WEB_PREFIX)
  message(FATAL_ERROR "The browser build is configured by tools/web-build.sh (ENCORE_WEB_PREFIX unset)")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${ENCORE_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# The game reports failures by exception in places (and catches the one a thread cannot start with).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_options(-Wno-dollar-in-identifier-extension)  # EM_ASM arguments are $0, $1, ...
add_compile_options(-Wno-deprecated-experimental-coroutine)  # <experimental/coroutine> is what this library has

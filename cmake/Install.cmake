# cmake --install: the game, its data and a desktop launcher under the prefix.
#   bin/encore                                  finds share/encore beside its own folder
#   share/encore/{scenes,animators,config}      the game's data
#   share/applications/<id>.desktop             the launcher (Exec names the installed binary)
#   share/icons/hicolor/<S>x<S>/apps/<id>.png   the icon, painted by the game's art code at build time
#   share/metainfo/<id>.metainfo.xml            AppStream metadata
include(GNUInstallDirs)
set(ENCORE_APP_ID "org.encoreshow.Encore")
set(ENCORE_ICON_SIZES 32 48 64 128 256 512)

# Where the installed binary looks for its data, from its own folder (the prefix may be moved).
file(RELATIVE_PATH _encore_data_from_bin "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_DATADIR}/encore")
target_compile_definitions(encore_game PRIVATE ENCORE_INSTALLED_DATA_DIR="${_encore_data_from_bin}")

install(TARGETS encore RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/encore)

add_executable(app_icon ${PROJECT_SOURCE_DIR}/tools/app_icon/app_icon.cpp)
target_link_libraries(app_icon PRIVATE encore_art)
set(_encore_icons ${CMAKE_BINARY_DIR}/icons)
set(_encore_icon_files)
foreach(_size ${ENCORE_ICON_SIZES})
  list(APPEND _encore_icon_files ${_encore_icons}/${_size}x${_size}/apps/${ENCORE_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${_encore_icon_files}
                   COMMAND app_icon ${_encore_icons} ${ENCORE_APP_ID} ${ENCORE_ICON_SIZES}
                   DEPENDS app_icon
                   COMMENT "Painting the launcher icon")
add_custom_target(encore_icons ALL DEPENDS ${_encore_icon_files})
install(DIRECTORY ${_encore_icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

configure_file(${PROJECT_SOURCE_DIR}/desktop/encore.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${ENCORE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${ENCORE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The launcher names the binary by its full installed path, known only when installing (--prefix).
install(CODE "
  set(ENCORE_APP_ID \"${ENCORE_APP_ID}\")
  set(ENCORE_INSTALLED_BINARY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/encore\")
  configure_file(\"${PROJECT_SOURCE_DIR}/desktop/encore.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/desktop/${ENCORE_APP_ID}.desktop\" @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/desktop/${ENCORE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

if(ENCORE_BUILD_TESTS)
  # Installed to a scratch prefix and started from elsewhere; the launcher files validated.
  add_test(NAME install.desktop_game
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR})
endif()

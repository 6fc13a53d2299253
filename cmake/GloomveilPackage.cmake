# What `cmake --install` puts where (see GloomveilInstallLayout.cmake), and
# the Debian package made from it with `cpack -G DEB`.

install(TARGETS gloomveil gloomveil-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A plugin, not a library others link: no soname links, beside nothing else.
install(TARGETS pellorin LIBRARY DESTINATION ${GLOOMVEIL_INSTALL_LIBRARYDIR})

# The read-only program data the asset generator drew. Named one by one, so
# that what a run in the build tree leaves there (ip.txt, logs, the lock,
# settings) never reaches a package.
foreach(folder Animation Images Resources SpaceShooter sounds)
  install(DIRECTORY ${GLOOMVEIL_PROGRAM_DIR}/${folder} DESTINATION ${GLOOMVEIL_INSTALL_DATADIR})
endforeach()
install(FILES ${GLOOMVEIL_PROGRAM_DIR}/Gloomveil.pub DESTINATION ${GLOOMVEIL_INSTALL_DATADIR})

# The demo world and its two ready players, for a local reference server.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/server/demo/world
        DESTINATION ${GLOOMVEIL_INSTALL_DATADIR}/demo)
install(FILES ${PROJECT_SOURCE_DIR}/server/demo/accounts.ini
        DESTINATION ${GLOOMVEIL_INSTALL_DATADIR}/demo)

# The desktop's view of the program: menu entry, icon, software-centre data.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/gloomveil.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/gloomveil.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME net.gloomveil.Gloomveil.metainfo.xml)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${GLOOMVEIL_PROGRAM_DIR}/Images/application/gloomveil-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME gloomveil.png)
endforeach()

set(CPACK_PACKAGE_NAME gloomveil)
set(CPACK_PACKAGE_VENDOR "Gloomveil")
set(CPACK_PACKAGE_CONTACT "Gloomveil developers <developers@gloomveil.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Client of a real-time online dungeon, with a reference server")
set(CPACK_PACKAGE_DESCRIPTION
    "The desktop client of a real-time online multi-user dungeon, its control library, and the "
    "reference game server with a small demo world for playing on one machine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://gloomveil.net")
# The libraries the programs link are found by dpkg-shlibdeps. Qt loads
# the server's database driver by name at run time, where no tool sees it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
include(CPack)

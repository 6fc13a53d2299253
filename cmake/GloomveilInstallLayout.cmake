# Where `cmake --install` and the package put the program: executables in
# bin/, the control library in lib/gloomveil/, the read-only program data in
# share/gloomveil/. The client finds the last two relative to its own folder.
include(GNUInstallDirs)
set(GLOOMVEIL_INSTALL_LIBRARYDIR lib/gloomveil)
set(GLOOMVEIL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/gloomveil)
file(RELATIVE_PATH GLOOMVEIL_DATA_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${GLOOMVEIL_INSTALL_DATADIR})
file(RELATIVE_PATH GLOOMVEIL_LIBRARY_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${GLOOMVEIL_INSTALL_LIBRARYDIR})

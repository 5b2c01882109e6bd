# Installing the game: a portable program folder with the program, its
# pictures, its help text and its icon side by side (the best-time file is
# written beside the program, so it lands there too), plus the launcher, the
# desktop entry and the themed icon that a desktop needs to offer the game.
#   cmake --install build --prefix ~/.local
#   P/lib/doppelpatience/            the program folder
#   P/bin/doppelpatience             symlink into the program folder
#   P/share/applications/doppelpatience.desktop
#   P/share/icons/hicolor/48x48/apps/doppelpatience.png
# The game finds its folder from the executable it runs (/proc/self/exe), so
# the symlinked launcher starts it with the real program folder.
set(DOPPEL_INSTALL_DIR lib/doppelpatience)

install(TARGETS doppelpatience RUNTIME DESTINATION ${DOPPEL_INSTALL_DIR})
# The pictures at both scales, the help text and the window icon.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${DOPPEL_INSTALL_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/doppelpatience.png
        DESTINATION share/icons/hicolor/48x48/apps)

# The launcher and the desktop entry depend on the prefix chosen at install
# time (--prefix), so they are made while installing, not while configuring.
# Inside a package the prefix is only a staging folder: the entry then names
# the launcher by its bare name and relies on PATH.
install(CODE [[
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(MAKE_DIRECTORY "${root}/bin")
  file(CREATE_LINK ../lib/doppelpatience/doppelpatience "${root}/bin/doppelpatience" SYMBOLIC)
  message(STATUS "Installing: ${root}/bin/doppelpatience")
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    set(exec "${CMAKE_INSTALL_PREFIX}/bin/doppelpatience")
  else()
    set(exec "doppelpatience")
  endif()
  file(WRITE "${root}/share/applications/doppelpatience.desktop"
"[Desktop Entry]
Type=Application
Name=Doppelpatience
GenericName=Patience mit zwei Kartenspielen
Comment=Patience mit zwei Kartenspielen und Bestzeitliste
Exec=${exec}
Icon=doppelpatience
Terminal=false
Categories=Game;CardGame;
")
  message(STATUS "Installing: ${root}/share/applications/doppelpatience.desktop")
]])

# cpack -G TGZ in the build folder packs the installed tree as a .tar.gz.
set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME doppelpatience)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME doppelpatience-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)

# Installing the game: a portable program folder with the program, its
# pictures, its help text and its icon side by side (the best-time file is
# written beside the program while that folder is writable), plus what a
# desktop needs to offer the game: the launcher, the desktop entry, the themed
# icons, the AppStream data and the manual pages.
#   cmake --install build --prefix ~/.local
#   P/lib/doppelpatience/            the program folder, with the sound library
#   P/bin/doppelpatience             symlink into the program folder
#   P/share/applications/doppelpatience.desktop
#   P/share/icons/hicolor/<N>x<N>/apps/doppelpatience.png, scalable/apps/doppelpatience.svg
#   P/share/metainfo/<id>.metainfo.xml
#   P/share/man/man6/doppelpatience.6.gz (English), P/share/man/de/man6/doppelpatience.6.gz
#   P/share/doc/doppelpatience/copyright, COPYING (the licence: GPL 3 or later)
# The game finds its folder from the executable it runs (/proc/self/exe), so
# the symlinked launcher starts it with the real program folder.
#
# The Debian package (debian/, built by dpkg-buildpackage or tools/deb.sh) is
# laid out as Debian's games are: the program itself in /usr/games, its
# pictures, its help text and its window icon (the same bytes on every
# architecture) in /usr/share/games/doppelpatience, and the sound library it
# loads when sounds are wanted in /usr/lib/games/doppelpatience. The
# game looks for its pictures beside itself first, then in
# ../share/games/doppelpatience from its own folder, so the package's tree
# unpacked anywhere finds them too. The copyright file and the changelog come
# from debian/ through debhelper there, and Debian keeps the licence's text
# once for all packages.
option(DOPPEL_DEBIAN "Install for the Debian package: under /usr, launcher in games/" OFF)

# Where the pictures lie when they do not lie beside the program, seen from the
# program's folder: the same in every build, so the tests' builds look there too.
set(DOPPEL_GAMES_PROGRAM_DIR games)
set(DOPPEL_GAMES_DATA_DIR share/games/doppelpatience)
file(RELATIVE_PATH doppel_data_from_program /p/${DOPPEL_GAMES_PROGRAM_DIR}
     /p/${DOPPEL_GAMES_DATA_DIR})
# The sound library, where it does not lie beside the program: the Debian
# package keeps the program in /usr/games and its library in
# /usr/lib/games/doppelpatience, as Debian keeps a game's private libraries.
set(DOPPEL_GAMES_LIBRARY_DIR lib/games/doppelpatience)
file(RELATIVE_PATH doppel_libraries_from_program /p/${DOPPEL_GAMES_PROGRAM_DIR}
     /p/${DOPPEL_GAMES_LIBRARY_DIR})
target_compile_definitions(toolkit PRIVATE
                           DOPPEL_DATA_FROM_PROGRAM="${doppel_data_from_program}"
                           DOPPEL_LIBRARIES_FROM_PROGRAM="${doppel_libraries_from_program}")

if(DOPPEL_DEBIAN)
  set(DOPPEL_INSTALL_DIR ${DOPPEL_GAMES_PROGRAM_DIR})
  set(DOPPEL_DATA_DIR ${DOPPEL_GAMES_DATA_DIR})
  set(DOPPEL_LAUNCHER_DIR games)
  set(DOPPEL_LIBRARY_DIR ${DOPPEL_GAMES_LIBRARY_DIR})
else()
  set(DOPPEL_INSTALL_DIR lib/doppelpatience)
  set(DOPPEL_DATA_DIR ${DOPPEL_INSTALL_DIR})
  set(DOPPEL_LAUNCHER_DIR bin)
  set(DOPPEL_LIBRARY_DIR ${DOPPEL_INSTALL_DIR})
endif()
# The AppStream id, reverse-DNS as AppStream asks. The project has no domain
# of its own yet: example.org holds the place until it has one.
set(DOPPEL_APPSTREAM_ID org.example.doppelpatience)
set(DOPPEL_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

# Folders as a distribution has them (rwxr-xr-x), whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS doppelpatience RUNTIME DESTINATION ${DOPPEL_INSTALL_DIR})
# The sound library, loaded by the game where sounds are wanted.
install(TARGETS doppelpatience-sound LIBRARY DESTINATION ${DOPPEL_LIBRARY_DIR})
# The pictures at both scales, the sounds, the help text and the window icon; the themed
# icons go to the desktop's icon theme below, not beside the program.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${DOPPEL_DATA_DIR}
        PATTERN icons EXCLUDE)
# The game's texts in its other languages, compiled at build time, beside the
# pictures and the help texts they belong with.
install(FILES ${DOPPEL_QM_FILES} DESTINATION ${DOPPEL_DATA_DIR})
# The icon in the hicolor theme, drawn by tools/cardgen at every size a
# desktop asks for, and as a scalable picture.
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/doppelpatience.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/scalable/apps/doppelpatience.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${DOPPEL_PACKAGING}/doppelpatience.metainfo.xml
        DESTINATION share/metainfo RENAME ${DOPPEL_APPSTREAM_ID}.metainfo.xml)
if(NOT DOPPEL_DEBIAN)
  install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${CMAKE_SOURCE_DIR}/COPYING
          DESTINATION share/doc/doppelpatience)
endif()

# The launcher and the desktop entry depend on the prefix chosen at install
# time (--prefix), so they are made while installing, not while configuring.
# The Debian package knows its final place; the .tar.gz can be unpacked
# anywhere, so its entry names the launcher by its bare name and relies on PATH.
install(CODE "
  set(launcher_dir ${DOPPEL_LAUNCHER_DIR})
  set(program_dir ${DOPPEL_INSTALL_DIR})
  set(debian ${DOPPEL_DEBIAN})
  set(packaging \"${DOPPEL_PACKAGING}\")
")
install(CODE [[
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  # The program itself stands in the launcher's folder in the Debian package.
  if(NOT launcher_dir STREQUAL program_dir)
    file(MAKE_DIRECTORY "${root}/${launcher_dir}")
    file(CREATE_LINK ../${program_dir}/doppelpatience "${root}/${launcher_dir}/doppelpatience"
         SYMBOLIC)
    message(STATUS "Installing: ${root}/${launcher_dir}/doppelpatience")
  endif()
  if(debian)
    set(DOPPEL_EXEC "/usr/${launcher_dir}/doppelpatience")
  elseif("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    set(DOPPEL_EXEC "${CMAKE_INSTALL_PREFIX}/${launcher_dir}/doppelpatience")
  else()
    set(DOPPEL_EXEC "doppelpatience")
  endif()
  configure_file("${packaging}/doppelpatience.desktop.in"
                 "${root}/share/applications/doppelpatience.desktop" @ONLY)
  message(STATUS "Installing: ${root}/share/applications/doppelpatience.desktop")

  # The manual pages compressed as Debian keeps them
  # (gzip -9n: no name or time inside, so the same input packs the same).
  function(install_gzipped source target)
    get_filename_component(dir "${target}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    execute_process(COMMAND gzip -9n -c "${source}" OUTPUT_FILE "${target}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip could not pack ${source}")
    endif()
    file(CHMOD "${target}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    message(STATUS "Installing: ${target}")
  endfunction()
  # English is the default page, German its translation.
  install_gzipped("${packaging}/doppelpatience.6" "${root}/share/man/man6/doppelpatience.6.gz")
  install_gzipped("${packaging}/doppelpatience.de.6"
                  "${root}/share/man/de/man6/doppelpatience.6.gz")
]])

# cpack -G TGZ in the build folder packs the installed tree as a .tar.gz named
# with the system and the processor. The Debian package is described in
# debian/ alone and built by dpkg-buildpackage (tools/deb.sh).
set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME doppelpatience)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME
    doppelpatience-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_CONTACT "Doppelpatience maintainers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "patience with two packs of cards")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_RPM_PACKAGE_LICENSE GPL-3.0-or-later)
set(CPACK_STRIP_FILES ON)
include(CPack)

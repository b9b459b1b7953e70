# Installation and the Debian package: the programs, the menu entry with its icon and the
# manual pages, laid out as a desktop expects them under the prefix (/usr in the package).
include(GNUInstallDirs)

set(RAUMWOGEN_ASSETS ${PROJECT_SOURCE_DIR}/src/ui/assets)

install(TARGETS raumwogen-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(raumwogen_manuals raumwogen-render.1 de/raumwogen-render.1)

# The window program, and what makes it a desktop program: the menu entry and its icon.
if(TARGET raumwogen)
  install(TARGETS raumwogen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${RAUMWOGEN_ASSETS}/raumwogen.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${RAUMWOGEN_ASSETS}/icon.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
          RENAME raumwogen.png)
  list(APPEND raumwogen_manuals raumwogen.1 de/raumwogen.1)
endif()

# The same window as one web page (scripts/web builds it), for a browser: copied to a stick or
# a school server as it is.
if(RAUMWOGEN_WEB_PAGE)
  if(NOT EXISTS ${RAUMWOGEN_WEB_PAGE})
    message(FATAL_ERROR "RAUMWOGEN_WEB_PAGE: there is no ${RAUMWOGEN_WEB_PAGE} (run scripts/web)")
  endif()
  install(FILES ${RAUMWOGEN_WEB_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/raumwogen)
endif()

# Manual pages go in compressed, as Debian's policy has them; -n keeps the archive free of
# a time stamp, so the same page always gives the same package. Their headings carry the
# version (@PROJECT_VERSION@ in docs/man).
find_program(RAUMWOGEN_GZIP gzip REQUIRED)
set(raumwogen_compressed_manuals)
# English pages in man1, those of another language in its own folder (de/man1), where man
# finds them for a user of that language.
foreach(manual IN LISTS raumwogen_manuals)
  set(source ${PROJECT_BINARY_DIR}/man/${manual})
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${manual} ${source} @ONLY)
  set(compressed ${PROJECT_BINARY_DIR}/man/${manual}.gz)
  get_filename_component(language "${manual}" DIRECTORY)
  get_filename_component(folder "${compressed}" DIRECTORY)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${RAUMWOGEN_GZIP} -9 -n -c ${source} > ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${manual}"
    VERBATIM)
  list(APPEND raumwogen_compressed_manuals ${compressed})
  if(language)
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  else()
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
add_custom_target(raumwogen_manuals ALL DEPENDS ${raumwogen_compressed_manuals})

# What may be shared, where Debian keeps it: the copyright of everything the package holds,
# and the changes made from CHANGELOG.md (the changelog of a package that is its own
# upstream, changelog.gz).
set(RAUMWOGEN_CONTACT "Raumwogen maintainers <maintainers@users.noreply.c-seed-265cc36b.example>")
set(raumwogen_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/raumwogen)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright DESTINATION ${raumwogen_doc_dir})
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(raumwogen_changelog ${PROJECT_BINARY_DIR}/doc/changelog)
add_custom_command(OUTPUT ${raumwogen_changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.py
          ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION} ${RAUMWOGEN_CONTACT}
          ${raumwogen_changelog}
  COMMAND ${RAUMWOGEN_GZIP} -9 -n -f ${raumwogen_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.py ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  COMMENT "Writing the package's changelog from CHANGELOG.md"
  VERBATIM)
add_custom_target(raumwogen_changelog ALL DEPENDS ${raumwogen_changelog}.gz)
install(FILES ${raumwogen_changelog}.gz DESTINATION ${raumwogen_doc_dir})

# The Debian package: cpack -G DEB in the build folder (scripts/package does it all).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME raumwogen)
set(CPACK_PACKAGE_VENDOR "Raumwogen")
set(CPACK_PACKAGE_CONTACT "${RAUMWOGEN_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching model of waves on a membrane of coupled oscillators")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A square elastic sheet, standing for space-time, is a net of 91 x 91
coupled harmonic oscillators. Two masses near its centre rest or orbit
each other and send out waves at twice the orbital frequency. The sheet
is integrated in 80-bit extended precision and drawn as a blue wire mesh
in perspective, in a window with German or English texts (raumwogen).
raumwogen-render runs the same model without a window and writes
pictures, numbered picture series for animations and exact dumps.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The control files as dpkg makes them (0644, md5sums included), not as they lie in the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (from dpkg-dev) reads the libraries the programs link and writes the
# Depends line: libc6, libgcc-s1, libstdc++6, and with the window libqt6widgets6 and the rest.
# PNG files are written by code compiled in (stb_image_write), so libpng is not among them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window asks for "MS Sans Serif" and shows one of these faces in its place.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation | fonts-dejavu-core")
include(CPack)

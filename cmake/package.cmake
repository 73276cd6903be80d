# Installation and the Debian package: the program, its desktop entry, icons,
# AppStream metadata, manual page and documentation (copyright, notices, changelog).
# Only the release program is installed. `lintian` on the package must stay clean.

include(GNUInstallDirs)
set(VELMORA_APP_ID org.velmora.TypingTutor)

install(TARGETS velmora-typing-tutor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The version these files name is the project's, filled in here.
set(VELMORA_PKG "${CMAKE_BINARY_DIR}/package")
foreach(name IN ITEMS ${VELMORA_APP_ID}.metainfo.xml velmora-typing-tutor.1 changelog)
  configure_file("${CMAKE_SOURCE_DIR}/packaging/${name}.in" "${VELMORA_PKG}/${name}" @ONLY)
endforeach()
install(FILES "${VELMORA_PKG}/${VELMORA_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(icon IN ITEMS "32x32:32x32.png" "128x128:128x128.png" "256x256:128x128@2x.png")
  string(REPLACE ":" ";" parts "${icon}")
  list(GET parts 0 size)
  list(GET parts 1 file)
  install(FILES icons/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
          RENAME ${VELMORA_APP_ID}.png)
endforeach()
install(FILES icons/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VELMORA_APP_ID}.svg)

# Debian wants the manual page and the changelog compressed, without timestamps.
set(VELMORA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/velmora-typing-tutor)
set(velmora_gzipped "")
foreach(name IN ITEMS velmora-typing-tutor.1 changelog)
  add_custom_command(
    OUTPUT "${VELMORA_PKG}/${name}.gz"
    COMMAND gzip -9nc "${VELMORA_PKG}/${name}" > "${VELMORA_PKG}/${name}.gz"
    DEPENDS "${VELMORA_PKG}/${name}")
  list(APPEND velmora_gzipped "${VELMORA_PKG}/${name}.gz")
endforeach()
add_custom_target(velmora_package_docs ALL DEPENDS ${velmora_gzipped})
install(FILES "${VELMORA_PKG}/velmora-typing-tutor.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A native package: its own changelog is changelog.gz, not changelog.Debian.gz.
install(FILES "${VELMORA_PKG}/changelog.gz" DESTINATION ${VELMORA_DOC_DIR})
# Both written by the front-end build (tools/vite-notices.ts) from what it bundled.
install(FILES "${VELMORA_OUT}/third-party-notices.txt" DESTINATION ${VELMORA_DOC_DIR})
install(FILES "${CMAKE_SOURCE_DIR}/node_modules/.cache/velmora-notices/copyright" DESTINATION ${VELMORA_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora-typing-tutor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Typing tutor for East Pwo Karen in Unicode")
# One line each, within 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "An offline typing tutor that teaches East Pwo Karen learners to type Unicode"
  "Myanmar script on an ordinary US keyboard with the Velmora key mapping:"
  "graded lessons, dictionary practice and six typing games.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora developers <developers@velmora.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji")
include(CPack)

# Installation and the Debian package: the program, its desktop entry, icons and
# AppStream metadata. Only the release program is installed.

include(GNUInstallDirs)
set(VELMORA_APP_ID org.velmora.TypingTutor)

install(TARGETS velmora-typing-tutor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(icon IN ITEMS "32x32:32x32.png" "128x128:128x128.png" "256x256:128x128@2x.png")
  string(REPLACE ":" ";" parts "${icon}")
  list(GET parts 0 size)
  list(GET parts 1 file)
  install(FILES icons/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
          RENAME ${VELMORA_APP_ID}.png)
endforeach()
install(FILES icons/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VELMORA_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora-typing-tutor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Typing tutor for East Pwo Karen in Unicode")
set(CPACK_PACKAGE_DESCRIPTION "An offline typing tutor that teaches East Pwo Karen learners to type Unicode Myanmar script on an ordinary US keyboard with the Velmora key mapping: graded lessons, dictionary practice and six typing games.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora developers <developers@velmora.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji")
include(CPack)

# The installed layout: bin/glyphora, its assets under share/glyphora (found from the program's own
# place), the desktop entry, the icons and the AppStream metadata; and the Debian package made from
# it with CPack (scripts/package).
include(GNUInstallDirs)
# Installing (and packaging) needs only the game, not every test and tool of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS glyphora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/glyphora COMPONENT game
        PATTERN "README.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.glyphora.Glyphora.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/glyphora.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/org.glyphora.Glyphora.metainfo.xml
               ${PROJECT_BINARY_DIR}/org.glyphora.Glyphora.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/org.glyphora.Glyphora.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glyphora)
set(CPACK_PACKAGE_VENDOR "Glyphora")
set(CPACK_PACKAGE_CONTACT "Glyphora maintainers <maintainers@glyphora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word puzzle game: swipe the letters of the wheel to find the hidden words")
set(CPACK_PACKAGE_INSTALL_DIRECTORY glyphora)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the game links, as the Debian packages that hold them (read from the binary).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text needs a font; Arabic and the other scripts look best with Noto.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core")
set(CPACK_STRIP_FILES ON)
include(CPack)

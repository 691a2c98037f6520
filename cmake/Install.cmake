# What `cmake --install` lays out. The folders are fixed, because the program finds share/ from lib/.

install(TARGETS qorluma RUNTIME DESTINATION bin)
set(libraries platform qorvbm qorlib qorrend)
install(TARGETS ${libraries} EXPORT Qor LIBRARY DESTINATION lib INCLUDES DESTINATION include include/qor/layer)
install(TARGETS compound_files tiff_images printing spelling LIBRARY DESTINATION lib)
install(EXPORT Qor NAMESPACE Qor:: FILE QorTargets.cmake DESTINATION lib/cmake/Qor)
install(FILES packaging/QorConfig.cmake DESTINATION lib/cmake/Qor)

# C++ clients get the platform layer's headers too: windows and device contexts come from there.
install(DIRECTORY include/qor DESTINATION include)
install(DIRECTORY src/platform DESTINATION include/qor/layer FILES_MATCHING PATTERN "*.h")

install(DIRECTORY resources DESTINATION share/lumadraft PATTERN controls_gallery EXCLUDE
    REGEX "/qorluma/(toolbars|pickers|kinds|shapes|samples)$" EXCLUDE)
install(DIRECTORY ${LUMADRAFT_SHARE_DIR}/ DESTINATION share/lumadraft REGEX "/share/lumadraft/resources$" EXCLUDE)

install(FILES packaging/lumadraft.desktop DESTINATION share/applications)
install(FILES packaging/lumadraft-mime.xml DESTINATION share/mime/packages RENAME lumadraft.xml)
install(FILES resources/qorluma/icons/3200-lumadraft.svg
    DESTINATION share/icons/hicolor/scalable/apps RENAME lumadraft.svg)
install(FILES resources/qorluma/icons/3201-chart.svg
    DESTINATION share/icons/hicolor/scalable/mimetypes RENAME lumadraft-chart.svg)

# What `cmake --install` lays out. The folders are fixed, because the program finds share/ from lib/.

install(TARGETS qorluma RUNTIME DESTINATION bin)
set(libraries platform qorvbm qorlib qorrend)
install(TARGETS ${libraries} EXPORT Qor LIBRARY DESTINATION lib INCLUDES DESTINATION include include/qor/layer)
install(TARGETS compound_files tiff_images printing spelling LIBRARY DESTINATION lib)
install(EXPORT Qor NAMESPACE Qor:: FILE QorTargets.cmake DESTINATION lib/cmake/Qor)
install(FILES packaging/QorConfig.cmake DESTINATION lib/cmake/Qor)

# C++ clients get the platform layer's headers too: windows and device contexts come from there. A header whose first
# line says that it is for inside the layer only shows Qt or the layer's own records, so it is left out, and so is every
# header that includes one; .ci/installed compiles each installed header alone, without Qt, to hold that.
install(DIRECTORY include/qor DESTINATION include)
file(GLOB_RECURSE layer_headers RELATIVE ${PROJECT_SOURCE_DIR}/src CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.h)
foreach(header ${layer_headers})
    file(STRINGS ${PROJECT_SOURCE_DIR}/src/${header} purpose LIMIT_COUNT 1)
    if(NOT purpose MATCHES "^// Inside the layer only")
        cmake_path(GET header PARENT_PATH folder)
        install(FILES src/${header} DESTINATION include/qor/layer/${folder})
    endif()
endforeach()

install(DIRECTORY resources DESTINATION share/lumadraft PATTERN controls_gallery EXCLUDE PATTERN picture_fixtures EXCLUDE
    REGEX "/qorluma/(toolbars|pickers|kinds|shapes|samples)$" EXCLUDE)
install(DIRECTORY ${LUMADRAFT_SHARE_DIR}/ DESTINATION share/lumadraft REGEX "/share/lumadraft/resources$" EXCLUDE)

install(FILES packaging/lumadraft.desktop DESTINATION share/applications)
install(FILES packaging/lumadraft-mime.xml DESTINATION share/mime/packages RENAME lumadraft.xml)
install(FILES resources/qorluma/icons/3200-lumadraft.svg
    DESTINATION share/icons/hicolor/scalable/apps RENAME lumadraft.svg)
install(FILES resources/qorluma/icons/3201-chart.svg
    DESTINATION share/icons/hicolor/scalable/mimetypes RENAME lumadraft-chart.svg)

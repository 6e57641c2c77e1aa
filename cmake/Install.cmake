# Install rules (GNUInstallDirs; a package installs with prefix /usr):
#   bin/                                  the programs in VS_INSTALLED_PROGRAMS
#   libexec/valdorin-sloj/                the workbook helper valdorin-sloj-workbook, which the
#                                         programs start to parse a workbook
#   share/valdorin-sloj/                  the manual help.pdf, the template t1.rtf, the sample
#                                         building primjer-zgrada.csv and .xlsx, and the example
#                                         design parameter set parametri-primjer.json
#   share/applications/                   every desktop entry in resources/desktop/
#   share/icons/hicolor/*/apps/           the icon: the SVG and its PNG renderings
#   share/metainfo/                       every AppStream file in resources/metainfo/
#   share/man/man1/                       every manual page in resources/man/
# Another program is added to VS_INSTALLED_PROGRAMS; another desktop entry, metainfo file or
# manual page is installed by dropping it into its folder. Metainfo files and manual pages are
# templates: @PROJECT_VERSION@ and @VS_RELEASE_DATE@ are filled in.

set(VS_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
set(VS_DATA_DIR ${CMAKE_INSTALL_DATADIR}/valdorin-sloj)

install(TARGETS ${VS_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS valdorin-sloj-workbook RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/valdorin-sloj)

install(FILES ${CMAKE_BINARY_DIR}/bin/help.pdf ${VS_RESOURCES}/t1.rtf
              ${VS_RESOURCES}/primjer-zgrada.csv ${VS_RESOURCES}/primjer-zgrada.xlsx
              ${VS_RESOURCES}/parametri-primjer.json DESTINATION ${VS_DATA_DIR})

install(DIRECTORY ${VS_RESOURCES}/desktop/ DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        FILES_MATCHING PATTERN "*.desktop")

set(VS_ICON hr.valdorin.SlojBetona)
install(FILES ${VS_RESOURCES}/icon/${VS_ICON}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${VS_RESOURCES}/icon/${VS_ICON}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VS_ICON}.png)
endforeach()

# vs_install_configured(GLOB SUFFIX DESTINATION): each file matching GLOB, with the version
# filled in and SUFFIX taken off its name, installed to DESTINATION.
function(vs_install_configured pattern suffix destination)
    file(GLOB sources CONFIGURE_DEPENDS ${pattern})
    foreach(source ${sources})
        get_filename_component(name ${source} NAME)
        if(suffix)
            string(REGEX REPLACE "${suffix}$" "" name ${name})
        endif()
        configure_file(${source} ${CMAKE_BINARY_DIR}/installed/${name} @ONLY)
        install(FILES ${CMAKE_BINARY_DIR}/installed/${name} DESTINATION ${destination})
    endforeach()
endfunction()

vs_install_configured(${VS_RESOURCES}/metainfo/*.metainfo.xml.in "\\.in"
                      ${CMAKE_INSTALL_DATADIR}/metainfo)
vs_install_configured(${VS_RESOURCES}/man/*.1 "" ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package: `cpack -G DEB` in the build folder, or `./dev package`.
set(VIVO_MAINTAINER "The VivoRazuv developers <vivorazuv@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package, as name <address>")

set(CPACK_PACKAGE_NAME vivorazuv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulation of farm land use around markets")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A package ships no debugging symbols.
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VIVO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The window is laid out in the Tahoma of Debian's Windows fonts; without them it falls
# back to a sans-serif. Qt's own dialogs speak German from Qt's translations. The libraries'
# own packages are found from the program itself.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary above it and indents it as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "VivoRazuv is an interactive simulation of farm land use around markets,
after the classic location-rent model. Three products trade plots frame
after frame, each moving to where it earns more, until they sort
themselves into rings around the markets.

Markets are placed with the mouse and may drift; sliders set each
product's yield, production cost, market price and transport cost. The
user interface is in German. Scripted runs play a lesson off-screen and
save the state or the picture, the same on every machine; a few lesson
scripts come with the package.")

include(CPack)

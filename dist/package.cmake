# The Debian package: `cpack -G DEB` in the build folder, or `./dev package`.
set(VIVO_MAINTAINER "The VivoRazuv developers <vivorazuv@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package, as name <address>")

set(CPACK_PACKAGE_NAME vivorazuv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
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
# Each package's summary is its description's first line; CPack indents the rest as the
# control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "simulation of farm land use around markets
VivoRazuv is an interactive simulation of farm land use around markets,
after the classic location-rent model. Three products trade plots frame
after frame, each moving to where it earns more, until they sort
themselves into rings around the markets.

Markets are placed with the mouse and may drift; sliders set each
product's yield, production cost, market price and transport cost. The
user interface is in German. Scripted runs play a lesson off-screen and
save the state or the picture, the same on every machine; a few lesson
scripts come with the package.")


# The Python module beside the program: `cpack -G DEB` makes both packages.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL vivorazuv)
set(CPACK_DEBIAN_VIVORAZUV_PACKAGE_NAME vivorazuv)
if(TARGET _vivorazuv)
    list(APPEND CPACK_COMPONENTS_ALL python)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-vivorazuv)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SOURCE vivorazuv)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
    # The extensions are built for the one version of Python 3 they were built with.
    execute_process(COMMAND ${PYTHON_EXECUTABLE} -c
            "import sys; print(f'{sys.version_info[0]}.{sys.version_info[1]};{sys.version_info[0]}.{sys.version_info[1] + 1}')"
        OUTPUT_VARIABLE vivoPythonVersions OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    list(GET vivoPythonVersions 0 VIVO_PYTHON_VERSION)
    list(GET vivoPythonVersions 1 VIVO_PYTHON_NEXT_VERSION)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
        "python3 (>= ${VIVO_PYTHON_VERSION}~), python3 (<< ${VIVO_PYTHON_NEXT_VERSION}), python3-numpy")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "python3-pandas")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-distributed, python3-matplotlib")
    set(CPACK_DEBIAN_PYTHON_DESCRIPTION "simulation of farm land use around markets - Python 3 module
VivoRazuv is a simulation of farm land use around markets, after the
classic location-rent model: three products trade plots frame after
frame until they sort themselves into rings around the markets.

This package holds the module vivorazuv for Python 3: a simulation to
step from a script or a notebook, its land use and picture as numpy
arrays, its figures as a pandas table, and sweeps over sliders and seeds
played in processes or on any executor, such as a Dask cluster's.")
endif()

include(CPack)

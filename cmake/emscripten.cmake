# Builds the Qt-free libraries for the browser with Debian's emscripten; the programs run
# under node. Configure with -DVIVO_UI=OFF: there is no Qt for the web.
set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
# emcmake's emulator line names a node option that node 20 rejects.
find_program(VIVO_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VIVO_NODE})
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)

# The compiler runs on Debian's Python, whatever python3 comes first on the path, and its
# JavaScript tools find their modules where Debian installs them.
set(VIVO_EMSCRIPTEN_ENV env EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${VIVO_EMSCRIPTEN_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${VIVO_EMSCRIPTEN_ENV})
set(CMAKE_C_COMPILER_LAUNCHER ${VIVO_EMSCRIPTEN_ENV})
set(CMAKE_C_LINKER_LAUNCHER ${VIVO_EMSCRIPTEN_ENV})

# The wasm inside the script: node 20 loads no separate one synchronously, and a page opened
# from file:// may fetch none. Memory grows with what a run keeps.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1")

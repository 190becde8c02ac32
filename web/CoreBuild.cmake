# The browser build (emcmake), included by the top CMakeLists before the layers.

# The core reports failures by exceptions (ScoreError); emscripten ignores them unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# It takes nlohmann-json and RapidJSON, which are headers only, from the host's Debian
# packages. Its own CMake package would put the whole of /usr/include on the include path, whose C
# library headers are not emscripten's; this redirect offers the library's folder alone to the
# find_package(nlohmann_json) of export/.
set(ZUVEX_HOST_NLOHMANN /usr/include/nlohmann CACHE PATH "nlohmann-json headers of the host")
set(headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${headers})
file(CREATE_LINK ${ZUVEX_HOST_NLOHMANN} ${headers}/nlohmann SYMBOLIC)
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config.cmake
     "if(NOT TARGET nlohmann_json::nlohmann_json)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                          INTERFACE_INCLUDE_DIRECTORIES ${headers})
endif()
")
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config-version.cmake
     "set(PACKAGE_VERSION 3)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
")

# RapidJSON's own package names /usr/include as its folder, with the same trouble; the redirect
# names a folder that holds its headers alone.
set(ZUVEX_HOST_RAPIDJSON /usr/include/rapidjson CACHE PATH "RapidJSON headers of the host")
file(CREATE_LINK ${ZUVEX_HOST_RAPIDJSON} ${headers}/rapidjson SYMBOLIC)
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/rapidjson-config.cmake
     "set(RAPIDJSON_INCLUDE_DIRS ${headers})
")
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/rapidjson-config-version.cmake
     "set(PACKAGE_VERSION 1.1.0)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
")

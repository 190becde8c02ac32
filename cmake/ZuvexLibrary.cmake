# The layers, enforced by the compiler: a library's code can include only the headers of its own
# folder and of the libraries it names as DEPS (and, through them, their DEPS). Every library
# gets an include root of its own in the build tree holding a single link, named like its folder
# (score, replay, tools/gen ...), to that folder; nothing else in the source tree is on its
# include path. An #include of a layer it may not use then fails with "No such file".
#
#   zuvex_library(<target> [SOURCES <files>...] [DEPS <targets>...])
#
# Call it from the library's own folder. SOURCES defaults to every .cpp there. DEPS are linked
# PUBLIC: a header of this library may include theirs, so its users need them too. Qt modules
# are DEPS like any other (Qt6::Core ...); a library without them cannot include Qt.
function(zuvex_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPS")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "zuvex_library(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    zuvex_include_root(${name} ${CMAKE_CURRENT_SOURCE_DIR} root)
    target_include_directories(${name} PUBLIC ${root})
    if(ARG_DEPS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
endfunction()

# Makes the include root of the target <name> for the source folder <dir> (absolute), and returns
# its path in <out>. Used directly only by the rare target that compiles another folder's sources
# (the fuzz harness of the settings reader) and needs that folder's headers.
function(zuvex_include_root name dir out)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${dir} ${root}/${folder} SYMBOLIC)
    set(${out} ${root} PARENT_SCOPE)
endfunction()

# Targets are made of folders, so that adding a file never means editing a list.

# Sets `result` to the sources in the given folders (relative to the calling list file) and those below them.
function(lumadraft_sources result)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Gives `target`, and whoever links it, an include folder that holds only links to the given folders of src/, so that
# an include from any other folder does not compile. The folder is include/<tree> in the build tree.
function(lumadraft_include_tree target tree)
    set(root ${PROJECT_BINARY_DIR}/include/${tree})
    file(REMOVE_RECURSE ${root})
    foreach(folder ${ARGN})
        cmake_path(GET folder PARENT_PATH parent)
        file(MAKE_DIRECTORY ${root}/${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${root}>")
endfunction()

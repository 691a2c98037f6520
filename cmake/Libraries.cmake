# The three graphics libraries. Tests link a library's code directly; everybody else sees only its exports.

# Makes the shared library `name`, and the archive <name>_code, from the sources below the calling folder. Both see the
# headers of that folder and of the libraries below, never the program's.
function(lumadraft_library name namespace)
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/src OUTPUT_VARIABLE folder)
    lumadraft_strings(${name} ${namespace})
    lumadraft_sources(sources .)
    add_library(${name}_code STATIC ${sources})
    target_link_libraries(${name}_code PUBLIC platform ${name}_strings ${ARGN})
    lumadraft_include_tree(${name}_code ${name} ${folder})
    lumadraft_precompile(${name}_code std)

    set(exports ${PROJECT_SOURCE_DIR}/cmake/exports.map)
    file(CONFIGURE OUTPUT empty.cpp CONTENT "")
    add_library(${name} SHARED ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    target_link_libraries(${name} PUBLIC platform ${ARGN} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_code>")
    target_include_directories(${name} PUBLIC "$<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include/${name}>")
    target_link_options(${name} PRIVATE LINKER:--version-script=${exports} LINKER:-Bsymbolic-functions)
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${exports})
endfunction()

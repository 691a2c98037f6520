# Targets are made of folders, so that adding a file never means editing a list.

# Sets `result` to the sources in the given folders (relative to the calling list file) and those below them.
function(lumadraft_sources result)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

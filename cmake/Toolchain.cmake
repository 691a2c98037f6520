# Language level, warnings, output folders and whatever makes the build quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# The build tree has the layout of an installation, so shipped data is found the same way in both.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(LUMADRAFT_SHARE_DIR ${PROJECT_BINARY_DIR}/share/lumadraft)
# Installed or not, a program finds our libraries beside itself or in ../lib, and never in the current folder.
set(CMAKE_INSTALL_RPATH "$ORIGIN;$ORIGIN/../lib")
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fPIC -pthread)
# The system's loader reads only the GNU hash table of symbols; the older table as well is a page or more of each
# object for nothing.
add_link_options(-pthread LINKER:--hash-style=gnu)

if(LUMADRAFT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
else()
    # A missing definition is an error when the library is linked, not when it is loaded. (The sanitizers' runtime
    # comes with the program, so their libraries leave it open.)
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,--no-undefined")
endif()

# Coverage for the fuzzer, in everything that it may reach.
if(LUMADRAFT_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# A start runs a few hundred kilobytes of the program's code, scattered over all of it, and the system maps in every
# page near one that runs. So an optimised build puts the functions that a start runs together, at the head of the
# code, and the rest is never read in. The lists are in cmake/start-order (scripts/start-order makes them afresh); a
# function that they miss only lies among the others. lld can order functions, mold cannot.
find_program(LLD ld.lld)
if(LLD AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT LUMADRAFT_SANITIZE)
    add_compile_options(-ffunction-sections)
    set(LUMADRAFT_START_ORDER ON)
endif()

# Links `target` with the functions of cmake/start-order/<list>.txt first.
function(lumadraft_order_for_start target list)
    if(LUMADRAFT_START_ORDER)
        set(order ${PROJECT_SOURCE_DIR}/cmake/start-order/${list}.txt)
        target_link_options(${target} PRIVATE -fuse-ld=lld LINKER:--symbol-ordering-file=${order}
                            LINKER:--no-warn-symbol-ordering)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order})
    endif()
endfunction()

# Thin archives: a one-file change does not copy a whole floor.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(PkgConfig REQUIRED)

set(LUMADRAFT_PREBUILT_PCH "" CACHE PATH "Folder of precompiled headers shared by several build trees")

# Precompiles cmake/pch/<name>.h (std, qt or test) for a target.
function(lumadraft_precompile target name)
    if(LUMADRAFT_PREBUILT_PCH)
        target_compile_options(${target} PRIVATE
            "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -include-pch -Xclang ${LUMADRAFT_PREBUILT_PCH}/${name}.pch>")
    else()
        target_precompile_headers(${target} PRIVATE
            "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/pch/${name}.h>")
    endif()
endfunction()

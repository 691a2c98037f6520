# Shipped data: the link from the build tree to resources/, and the headers that name each module's strings.

file(MAKE_DIRECTORY ${LUMADRAFT_SHARE_DIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/resources ${LUMADRAFT_SHARE_DIR}/resources SYMBOLIC)

# Makes the target <module>_strings; whoever links it can include "strings/<table>.h".
function(lumadraft_strings module namespace)
    file(GLOB tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/${module}/strings/*.strings)
    set(generator ${PROJECT_SOURCE_DIR}/cmake/string_headers.py)
    set(folder ${PROJECT_BINARY_DIR}/generated/${module})
    set(headers)
    foreach(table ${tables})
        get_filename_component(name ${table} NAME_WE)
        list(APPEND headers ${folder}/strings/${name}.h)
    endforeach()
    add_custom_command(OUTPUT ${folder}/stamp BYPRODUCTS ${headers}
        COMMAND Python3::Interpreter ${generator} ${namespace} ${folder} ${tables}
        DEPENDS ${generator} ${tables}
        COMMENT "Naming the strings of ${module}")
    add_custom_target(${module}_string_headers DEPENDS ${folder}/stamp)
    add_library(${module}_strings INTERFACE)
    target_include_directories(${module}_strings INTERFACE ${folder})
    add_dependencies(${module}_strings ${module}_string_headers)
endfunction()

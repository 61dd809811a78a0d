# The link graph of the project's own targets, written at configure time for the link rules
# test (cmake/CheckLinkRules.cmake). One line per target:
#   <target>|<folder>|<item>,<item>,...
# folder is the target's source folder relative to the root ("document", "tests/document");
# the items are its LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES, $<LINK_ONLY:...> unwrapped.
# Imported targets (FFmpeg, SDL, Qt, ...) appear only as items, by name.

function(veltrano_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        veltrano_collect_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(veltrano_write_link_graph file)
    veltrano_collect_targets(${CMAKE_SOURCE_DIR} targets)
    set(lines "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "UTILITY")
            continue()
        endif()
        set(items "")
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(value ${target} ${property})
            if(value)
                list(APPEND items ${value})
            endif()
        endforeach()
        list(TRANSFORM items REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
        list(REMOVE_DUPLICATES items)
        list(JOIN items "," joined)
        get_target_property(source ${target} SOURCE_DIR)
        file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${source})
        string(APPEND lines "${target}|${folder}|${joined}\n")
    endforeach()
    file(WRITE ${file} "${lines}")
endfunction()

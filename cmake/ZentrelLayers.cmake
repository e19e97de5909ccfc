# The layers of the code, lowest first: core < widgets < librarian < editor < plugin.
# Each is a static library of the C++ files under its folders (but not under a folder
# that a lower layer holds) and links only the layers below it. A file that includes
# a file of a higher layer stops the build (cmake/CheckLayerIncludes.cmake).
#
#   zentrel_add_layer(<name> <target> FOLDERS <folder>... [LINKS <target>...])
#
# makes <target> (or, when it exists already, as the plug-in's shared code does, adds
# the files to it). LINKS are linked PUBLIC: users of a layer inherit the layers below.
set_property(GLOBAL PROPERTY ZENTREL_LAYERS "")

function(zentrel_add_layer name target)
    cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "" "FOLDERS;LINKS")

    get_property(layers GLOBAL PROPERTY ZENTREL_LAYERS)
    set(taken)
    foreach(layer IN LISTS layers)
        get_property(folders GLOBAL PROPERTY ZENTREL_LAYER_${layer}_FOLDERS)
        list(APPEND taken ${folders})
    endforeach()

    set(sources)
    foreach(folder IN LISTS LAYER_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.h")
        foreach(file IN LISTS found)
            set(lower_layers_file FALSE)
            foreach(lower IN LISTS taken)
                string(FIND "${file}" "${PROJECT_SOURCE_DIR}/${lower}/" at)
                if(at EQUAL 0)
                    set(lower_layers_file TRUE)
                endif()
            endforeach()
            if(NOT lower_layers_file)
                list(APPEND sources "${file}")
            endif()
        endforeach()
    endforeach()

    if(NOT TARGET ${target})
        add_library(${target} STATIC)
        # Only a target of the project's own files: the plug-in's shared code, which
        # juce_add_plugin makes, also compiles a file of JUCE's.
        zentrel_unity_build(${target})
    endif()
    target_sources(${target} PRIVATE ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
    # As JUCE builds a plug-in's shared code: the whole plug-in is one module whose
    # only exported symbols are the format's entry points.
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)

    set_property(GLOBAL APPEND PROPERTY ZENTREL_LAYERS ${name})
    set_property(GLOBAL PROPERTY ZENTREL_LAYER_${name}_FOLDERS ${LAYER_FOLDERS})
    set_property(GLOBAL PROPERTY ZENTREL_LAYER_${name}_TARGET ${target})
    set_property(GLOBAL PROPERTY ZENTREL_LAYER_${name}_SOURCES ${sources})
endfunction()

# Every build checks the includes of every layer: a custom command, run again whenever
# a layer's file changes, whose stamp each layer target waits for. Call it once all
# layers are added.
function(zentrel_check_layer_includes)
    get_property(layers GLOBAL PROPERTY ZENTREL_LAYERS)
    set(table)
    set(all_sources)
    foreach(layer IN LISTS layers)
        get_property(folders GLOBAL PROPERTY ZENTREL_LAYER_${layer}_FOLDERS)
        get_property(sources GLOBAL PROPERTY ZENTREL_LAYER_${layer}_SOURCES)
        string(REPLACE ";" "," folders "${folders}")
        list(APPEND table "${layer}=${folders}")
        list(APPEND all_sources ${sources})
    endforeach()
    string(REPLACE ";" "|" table "${table}")

    set(script "${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake")
    set(stamp "${PROJECT_BINARY_DIR}/layer-includes.checked")
    add_custom_command(OUTPUT "${stamp}"
        COMMAND ${CMAKE_COMMAND} "-DROOT=${PROJECT_SOURCE_DIR}" "-DLAYERS=${table}" "-DSTAMP=${stamp}" -P "${script}"
        DEPENDS "${script}" ${all_sources}
        COMMENT "Checking that no layer includes a layer above it"
        VERBATIM)
    add_custom_target(zentrel_layer_check DEPENDS "${stamp}")

    foreach(layer IN LISTS layers)
        get_property(target GLOBAL PROPERTY ZENTREL_LAYER_${layer}_TARGET)
        add_dependencies(${target} zentrel_layer_check)
    endforeach()
endfunction()

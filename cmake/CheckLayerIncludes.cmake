# Stops the build when a file of a layer includes a file of a layer above its own.
#
#   cmake -DROOT=<source folder> -DLAYERS=<table> -DSTAMP=<file> -P CheckLayerIncludes.cmake
#
# The table names the layers lowest first, each with its folders (relative to ROOT):
# "core=core|widgets=widgets|librarian=librarian|editor=ui|plugin=plugins". A file
# belongs to the layer of the longest folder that holds it (were one layer's folder
# a/b inside another's folder a, a/b/x.h would be a/b's and a/x.h a's). Both kinds of
# #include are read: "..." names a file under ROOT or beside the including file, <...>
# a file under ROOT (every layer has ROOT on its include path, so <ui/MainComp.h>
# reaches the editor as "ui/MainComp.h" does). An include that names no file of a
# layer (JUCE, the standard library, generated binary data) is left alone. Tests are
# no layer: they may include anything.
cmake_minimum_required(VERSION 3.22)

foreach(argument ROOT LAYERS STAMP)
    if(NOT DEFINED ${argument})
        message(FATAL_ERROR "CheckLayerIncludes.cmake needs -D${argument}=...")
    endif()
endforeach()

# Parallel lists: each folder with the rank (0 = lowest) and name of its layer.
set(layer_names)
set(owner_folders)
set(owner_ranks)
string(REPLACE "|" ";" entries "${LAYERS}")
foreach(entry IN LISTS entries)
    string(REGEX MATCH "^([^=]+)=(.+)$" matched "${entry}")
    if(NOT matched)
        message(FATAL_ERROR "A layer entry reads \"name=folder,folder\", not \"${entry}\"")
    endif()
    list(LENGTH layer_names rank)
    list(APPEND layer_names "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" folders "${CMAKE_MATCH_2}")
    foreach(folder IN LISTS folders)
        list(APPEND owner_folders "${folder}")
        list(APPEND owner_ranks ${rank})
    endforeach()
endforeach()

# The rank of the layer that holds path (relative to ROOT), or -1.
function(layer_rank path out)
    set(best_rank -1)
    set(best_length 0)
    list(LENGTH owner_folders count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        list(GET owner_folders ${i} folder)
        string(LENGTH "${folder}/" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        if(head STREQUAL "${folder}/" AND length GREATER best_length)
            list(GET owner_ranks ${i} best_rank)
            set(best_length ${length})
        endif()
    endforeach()
    set(${out} ${best_rank} PARENT_SCOPE)
endfunction()

set(faults)
set(checked 0)
list(REMOVE_DUPLICATES owner_folders)
foreach(folder IN LISTS owner_folders)
    file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(file IN LISTS files)
        # A file under a folder that another layer holds inside this one is checked
        # with that folder.
        layer_rank("${file}" own_rank)
        layer_rank("${folder}/" folder_rank)
        if(NOT own_rank EQUAL folder_rank)
            continue()
        endif()
        math(EXPR checked "${checked} + 1")

        file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]+\"|<[^>]+>)")
        foreach(line IN LISTS includes)
            string(REGEX MATCH "(\"([^\"]+)\"|<([^>]+)>)" written "${line}")
            set(quoted "${CMAKE_MATCH_2}")
            set(included "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
            get_filename_component(file_folder "${file}" DIRECTORY)
            if(EXISTS "${ROOT}/${included}" AND NOT IS_DIRECTORY "${ROOT}/${included}")
                set(target "${included}")
            elseif(NOT quoted STREQUAL "" AND EXISTS "${ROOT}/${file_folder}/${included}")
                file(RELATIVE_PATH target "${ROOT}" "${ROOT}/${file_folder}/${included}")
            else()
                continue()
            endif()

            layer_rank("${target}" included_rank)
            if(included_rank GREATER own_rank)
                # The line's number, for the message.
                file(STRINGS "${ROOT}/${file}" all_lines ENCODING UTF-8)
                list(FIND all_lines "${line}" index)
                math(EXPR number "${index} + 1")
                list(GET layer_names ${own_rank} own_name)
                list(GET layer_names ${included_rank} included_name)
                list(APPEND faults "${ROOT}/${file}:${number}: the ${own_name} layer includes ${written} of the ${included_name} layer above it")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN layer_names " < " order)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "A layer includes a layer above it (the order is ${order}):\n${text}\n"
                        "Move what it needs into its own layer or one below, or hand it in from above.")
endif()

file(WRITE "${STAMP}" "${checked} files checked\n")

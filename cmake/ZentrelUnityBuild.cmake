# Unity builds for the project's own targets: a target's C++ files are compiled in
# batches, each batch one translation unit, so JUCE's headers are parsed once a batch
# instead of once a file. A clean build, CI's above all, spends most of its time in those
# headers. Only targets without JUCE's module files are passed in (not zentrel_juce, the
# plug-in's shared code or its format wrappers): those are written to be compiled one
# by one.
#
#   zentrel_unity_build(<target>...)
#
# Off (-DZENTREL_UNITY_BUILD=OFF) every file is compiled alone again, as for working
# on a few files with the fastest rebuilds.
option(ZENTREL_UNITY_BUILD "Compile the project's own C++ files in batches" ON)
set(ZENTREL_UNITY_BATCH_SIZE 8 CACHE STRING "Files in one batch of a unity build")

# Files that are compiled alone even in a unity build, relative to the project's
# folder: a file whose file-local names clash with another's in the same batch, until
# the two share or rename them, and a file that has JUCE include Xlib's headers
# (JUCE_GUI_BASICS_INCLUDE_XHEADERS), which must come first and whose macros would
# reach the rest of its batch. The one place to list them.
set(ZENTREL_UNITY_EXCLUDED_FILES
    tests/support/XTestInput.cpp
    widgets/XQueueWatch.cpp
)

function(zentrel_unity_build)
    if(NOT ZENTREL_UNITY_BUILD)
        return()
    endif()
    foreach(target IN LISTS ARGN)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${ZENTREL_UNITY_BATCH_SIZE})
        foreach(file IN LISTS ZENTREL_UNITY_EXCLUDED_FILES)
            set_source_files_properties("${PROJECT_SOURCE_DIR}/${file}" TARGET_DIRECTORY ${target}
                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endforeach()
        # GCC takes a type of a file's anonymous namespace, used by another type of
        # that file, as one of a header once the file is included into a batch.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endforeach()
endfunction()

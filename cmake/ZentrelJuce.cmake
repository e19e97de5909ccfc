# The JUCE modules, compiled once per build folder in a static library of their own,
# as JUCE's documentation shows for modules in a static library. Every layer links it
# and passes on what it sets: the module headers' folders, the project's JUCE
# configuration and the recommended flags. Nothing else links a JUCE module target
# (the plug-in's shared code included), or the modules would be compiled twice.
add_library(zentrel_juce STATIC)

target_link_libraries(zentrel_juce
    PRIVATE
        # With what these two need: core, events, data structures, graphics, the GUI
        # modules and audio basics.
        juce::juce_audio_processors
        juce::juce_audio_devices
    PUBLIC
        juce::juce_recommended_warning_flags)

# JUCE's optimisation for the build type (-O0 for Debug, -O3 for Release), except in a
# checking build (ZENTREL_SANITIZE, which a fuzz build implies): -O1, which compiles
# faster than -O0 with the sanitizers' code and runs their tests faster, and keeps what
# they find and the stacks they show. Line tables (-g1) are all a sanitizer's report
# needs for its stacks (function, file, line); the full debug information of JUCE's
# modules would cost compile and link time.
if(ZENTREL_SANITIZE)
    target_compile_options(zentrel_juce PUBLIC -O1 -g1)
else()
    target_link_libraries(zentrel_juce PUBLIC juce::juce_recommended_config_flags)
endif()

# The plug-in's JUCE settings, for its modules and its format wrappers; the benchmarks'
# empty instrument is built with them too.
set(ZENTREL_JUCE_SETTINGS
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=1
    # Each VST3 parameter's ID is its index, as the VST2 plug-in's was: hosts carry
    # automation over, and no ID can meet the wrapper's MIDI controller stand-ins.
    JUCE_FORCE_USE_LEGACY_PARAM_IDS=1
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_MODAL_LOOPS_PERMITTED=0)

target_compile_definitions(zentrel_juce
    PUBLIC
        ${ZENTREL_JUCE_SETTINGS}
        # The modules are the plug-in's: they read these as juce_add_plugin gives them
        # to the plug-in's shared code (the same spelling, so the shared code and the
        # format wrappers, which get both, see each once). The accessibility name is
        # the plug-in's name, the message thread is a plug-in's (not an
        # application's), and no format that changes module code (standalone, AU, AAX,
        # Unity, ARA) is built. The formats that are built (VST3, VST) are only the
        # wrappers' business.
        JUCE_STANDALONE_APPLICATION=JucePlugin_Build_Standalone
        JucePlugin_Name="${ZENTREL_PRODUCT_NAME}"
        JucePlugin_Build_Standalone=0
        JucePlugin_Build_AU=0
        JucePlugin_Build_AAX=0
        JucePlugin_Build_Unity=0
        JucePlugin_Enable_ARA=0
    INTERFACE
        $<TARGET_PROPERTY:zentrel_juce,COMPILE_DEFINITIONS>)

target_include_directories(zentrel_juce
    INTERFACE
        $<TARGET_PROPERTY:zentrel_juce,INCLUDE_DIRECTORIES>)

set_target_properties(zentrel_juce PROPERTIES
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

# JUCE's image loaders use the platform's libpng, libjpeg and zlib (Debian's JUCE carries
# no copies of its own). On Linux JUCE's own target for them, which JUCE links only
# into the targets its functions make; the Windows build brings static ones of its own
# (plugins/windows/MingwImageLibraries.cmake).
# zentrel_link_image_libraries(<target>): links them into a target that compiles JUCE's
# image loaders (this one, and the test hosts' own JUCE).
function(zentrel_link_image_libraries target)
    if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries(${target} PRIVATE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()
    if(TARGET zentrel_image_libraries)
        target_link_libraries(${target} PRIVATE zentrel_image_libraries)
    endif()
endfunction()
zentrel_link_image_libraries(zentrel_juce)

# zentrel_add_juce_host(<target> [UNOPTIMISED]): JUCE as a host program has it, in a
# static library of its own, passed on as zentrel_juce passes its own: VST3 hosting and
# the settings of an application rather than a plug-in's. The test hosts take it
# UNOPTIMISED, which compiles in half the time: they only load and drive the plug-in,
# whose own JUCE is the build's. The benchmark host takes the build type's
# optimisation, as the host's side of a block is part of what it times.
function(zentrel_add_juce_host target)
    cmake_parse_arguments(PARSE_ARGV 1 HOST "UNOPTIMISED" "" "")

    add_library(${target} STATIC)
    target_link_libraries(${target} PRIVATE juce::juce_audio_processors)
    target_compile_definitions(${target}
        PUBLIC
            JUCE_PLUGINHOST_VST3=1
            JUCE_STANDALONE_APPLICATION=1
            JUCE_WEB_BROWSER=0
            JUCE_USE_CURL=0
            JUCE_USE_FLAC=0
            JUCE_USE_OGGVORBIS=0
            JUCE_MODAL_LOOPS_PERMITTED=0
        INTERFACE
            $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    target_include_directories(${target}
        INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    if(HOST_UNOPTIMISED)
        target_compile_options(${target} PUBLIC -O0 -Wno-deprecated-declarations)
    else()
        target_compile_options(${target} PUBLIC -Wno-deprecated-declarations)
        target_link_libraries(${target} PUBLIC juce::juce_recommended_config_flags)
    endif()
    zentrel_link_image_libraries(${target})
endfunction()

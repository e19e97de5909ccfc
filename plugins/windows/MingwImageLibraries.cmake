# JUCE's image loaders use the platform's libpng, libjpeg and zlib (Debian's JUCE
# carries no copies of its own). For Windows they are static libraries built by
# plugins/windows/image-libraries.sh, linked into every target that draws images.
set(ZENTREL_IMAGE_LIBRARIES "" CACHE PATH
    "Folder of the static Windows libpng and libjpeg (plugins/windows/image-libraries.sh prints it)")

foreach(library libpng16.a libjpeg.a)
    if(NOT EXISTS "${ZENTREL_IMAGE_LIBRARIES}/lib/${library}")
        message(FATAL_ERROR "No ${library} in ZENTREL_IMAGE_LIBRARIES (\"${ZENTREL_IMAGE_LIBRARIES}\"): "
                            "run plugins/windows/image-libraries.sh and pass the folder it prints")
    endif()
endforeach()

find_library(ZENTREL_MINGW_ZLIB NAMES libz.a REQUIRED)

add_library(zentrel_image_libraries INTERFACE)
target_include_directories(zentrel_image_libraries SYSTEM INTERFACE "${ZENTREL_IMAGE_LIBRARIES}/include")
target_link_libraries(zentrel_image_libraries INTERFACE
    "${ZENTREL_IMAGE_LIBRARIES}/lib/libpng16.a"
    "${ZENTREL_IMAGE_LIBRARIES}/lib/libjpeg.a"
    "${ZENTREL_MINGW_ZLIB}")

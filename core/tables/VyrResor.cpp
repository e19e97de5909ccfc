#include "core/tables/VyrResor.h"

#include <ZentrelResources.h>

VyrResor::VyrResor()
{
    const struct { const char* data; int size; } pngs[numImages] =
    {
        { ZentrelResources::resor_1_strip_png, ZentrelResources::resor_1_strip_pngSize },
        { ZentrelResources::resor_2_white_key_png, ZentrelResources::resor_2_white_key_pngSize },
        { ZentrelResources::resor_3_white_key_down_png, ZentrelResources::resor_3_white_key_down_pngSize },
        { ZentrelResources::resor_4_black_key_png, ZentrelResources::resor_4_black_key_pngSize },
        { ZentrelResources::resor_5_black_key_down_png, ZentrelResources::resor_5_black_key_down_pngSize },
    };

    // A host may create instances on several threads at once, and JUCE's image
    // cache starts its purge timer without a lock of its own.
    static juce::CriticalSection cacheLock;
    const juce::ScopedLock sl (cacheLock);

    for (size_t i = 0; i < images.size(); ++i)
        images[i] = juce::ImageCache::getFromMemory (pngs[i].data, pngs[i].size);
}

VyrResor::~VyrResor() = default;

juce::Image VyrResor::getImage (int number) const
{
    return number >= 1 && number <= numImages ? images[(size_t) (number - 1)] : juce::Image();
}

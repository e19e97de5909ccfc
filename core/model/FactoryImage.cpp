/*
 * Hands out the factory image, compiled into the plug-in as a binary resource, as raw bytes and
 * their length.
 */
#include "core/model/FactoryImage.h"

#include "ZentrelResources.h"

const uint8_t* FactoryImage::data() noexcept
{
    return reinterpret_cast<const uint8_t*> (ZentrelResources::FactoryBanks_tt4);
}

std::size_t FactoryImage::size() noexcept
{
    return (std::size_t) ZentrelResources::FactoryBanks_tt4Size;
}

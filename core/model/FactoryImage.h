#pragma once

#include <cstddef>
#include <cstdint>

// The factory banks built into the plug-in: a data file image (TetraDataFile
// layout, byte 0 = 00) of the project's own sounds, made at build time by
// resources/factory/FactoryBankGenerator.cpp.
struct FactoryImage
{
    static const uint8_t* data() noexcept;
    static std::size_t size() noexcept;
};

#pragma once

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Included once by each fast target. Its inputs are small and many, and each makes
// and frees many small blocks: AddressSanitizer keeps a smaller quarantine of freed
// memory (use after free is still caught within it) and keeps its free pages
// instead of handing them back to the system, so memory is not faulted in afresh
// for every input. On this kind of target that makes the difference between some
// hundreds and some thousands of inputs a second.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:allocator_release_to_os_interval_ms=-1:max_malloc_fill_size=0";
}

// A buffer kept for the whole run for bytes a run builds from its input. Blocks past
// 128 KB are mapped and unmapped afresh for every allocation under AddressSanitizer,
// which costs more than the code under test; this one is made once, and the bytes
// past what a run uses are poisoned, so reading past the end is still caught as it
// would be with a block of the exact size.
class FuzzBuffer
{
public:
    explicit FuzzBuffer (std::size_t capacityToUse) : bytes (capacityToUse) {}

    std::size_t capacity() const noexcept   { return bytes.size(); }

    // The first size bytes (size <= capacity), their contents left as they were.
    uint8_t* use (std::size_t size) noexcept
    {
        ASAN_UNPOISON_MEMORY_REGION (bytes.data(), bytes.size());
        ASAN_POISON_MEMORY_REGION (bytes.data() + size, bytes.size() - size);
        return bytes.data();
    }

private:
    std::vector<uint8_t> bytes;
};

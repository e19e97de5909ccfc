#pragma once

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

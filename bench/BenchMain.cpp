#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <new>

#if defined (__linux__) && defined (__GLIBC__)
 #include <dlfcn.h>
 #include <pthread.h>
 #define ZENTREL_BENCH_COUNTS_MALLOC_AND_LOCKS 1
#endif

//==============================================================================
// Every heap allocation and every mutex lock is counted per thread, so a benchmark
// can report what the audio thread itself does in a block while other threads (the
// MIDI output's sender among them) work beside it. JUCE allocates with malloc as
// well as new (MidiMessage, MidiBuffer, HeapBlock), so on Linux malloc itself is
// counted; elsewhere only new is, and locks are not.
namespace
{
    thread_local long long allocations = 0, locks = 0, lockWaits = 0;
}

long long benchAllocationCount() noexcept   { return allocations; }
long long benchLockCount() noexcept         { return locks; }
long long benchLockWaitCount() noexcept     { return lockWaits; }

#if ZENTREL_BENCH_COUNTS_MALLOC_AND_LOCKS
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);

    void* malloc (std::size_t size)
    {
        ++allocations;
        return __libc_malloc (size);
    }

    void* calloc (std::size_t n, std::size_t size)
    {
        ++allocations;
        return __libc_calloc (n, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        ++allocations;
        return __libc_realloc (p, size);
    }

    // Found by the linker before the C library's: a lock that cannot be had at once
    // is a wait.
    int pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        using LockFunction = int (*) (pthread_mutex_t*);
        static const auto real = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));

        ++locks;

        if (pthread_mutex_trylock (mutex) == 0)
            return 0;

        ++lockWaits;
        return real (mutex);
    }
}

namespace
{
    void* allocate (std::size_t size)
    {
        // Counted by malloc.
        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        std::abort();
    }
}
#else
namespace
{
    void* allocate (std::size_t size)
    {
        ++allocations;

        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        std::abort();
    }
}
#endif

void* operator new (std::size_t size)                                  { return allocate (size); }
void* operator new[] (std::size_t size)                                { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept  { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void operator delete (void* p) noexcept                                { std::free (p); }
void operator delete[] (void* p) noexcept                              { std::free (p); }
void operator delete (void* p, std::size_t) noexcept                   { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept                 { std::free (p); }

//==============================================================================
// The sound holders, banks and processors are JUCE objects: run with JUCE
// initialised as in the plug-in.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

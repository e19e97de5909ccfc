#include <benchmark/benchmark.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "plugins/QuorinAudioProcessorEditor.h"
#include "support/BareXServer.h"
#include "support/PendingMessages.h"
#include "widgets/XQueueWatch.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <poll.h>

#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

// What an open editor costs while nobody touches it: the editor in a real window on
// the X display, the message loop run as a host runs it (woken only when one of the
// descriptors JUCE registered is ready), for a second of wall time an iteration. It
// reports the process's CPU time per second of wall time and how often the loop woke,
// beside an empty JUCE editor of the same size in the same kind of window, without
// and with the timer that hands on X events left in Xlib's queue (XQueueWatch), and
// that timer alone with no window. Needs an X display; bench/run.sh gives it a
// virtual one when there is none.
namespace
{
class EmptyEditor : public juce::AudioProcessorEditor
{
public:
    explicit EmptyEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (1148, 702); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xFF2E3335)); }
};

double processCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

// Runs the message loop as a VST3 host does for `seconds`: waits until one of the
// descriptors JUCE registered is ready, runs its callback, and again. Returns how
// many times it woke.
long long runLikeAHost (double seconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    long long wakeUps = 0;

    for (;;)
    {
        const auto left = end - juce::Time::getMillisecondCounterHiRes();

        if (left <= 0.0)
            return wakeUps;

        std::vector<pollfd> fds;

        for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
            fds.push_back ({ fd, POLLIN, 0 });

        if (poll (fds.data(), (nfds_t) fds.size(), (int) std::ceil (left)) <= 0)
            continue;

        ++wakeUps;

        for (const auto& ready : fds)
            if (ready.revents != 0)
                juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (ready.fd);
    }
}

// The loop's CPU time per second of wall time, and its wake-ups per second.
void measureLoop (benchmark::State& state)
{
    double cpu = 0.0, wall = 0.0;
    long long wakeUps = 0;

    for (auto _ : state)
    {
        const auto cpuBefore = processCpuSeconds();
        const auto wallBefore = juce::Time::getMillisecondCounterHiRes();
        wakeUps += runLikeAHost (1.0);
        const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wallBefore) / 1000.0;
        cpu += processCpuSeconds() - cpuBefore;
        wall += wallSeconds;
        state.SetIterationTime (wallSeconds);
    }

    state.counters["cpu_%"] = 100.0 * cpu / wall;
    state.counters["wakeups/s"] = (double) wakeUps / wall;
}

void measureIdle (benchmark::State& state, juce::Component& editor)
{
    if (! BareXServer::hasDisplay())
    {
        state.SkipWithError ("needs an X display");
        return;
    }

    editor.setTopLeftPosition (0, 0);
    editor.addToDesktop (0);
    editor.setVisible (true);
    // Shown and painted before anything is measured.
    runLikeAHost (1.0);
    measureLoop (state);
    editor.removeFromDesktop();
}

// range(0): 1 with the X queue's timer held as the plug-in's windows hold it.
void idleEmptyEditor (benchmark::State& state)
{
    QuorinAudioProcessor processor;
    std::optional<XQueueWatch::WindowOpen> watch;

    if (state.range (0) != 0)
        watch.emplace();

    {
        EmptyEditor editor (processor);
        measureIdle (state, editor);
        processor.editorBeingDeleted (&editor);
    }

    runPendingMessages();
}

void idleEditor (benchmark::State& state)
{
    QuorinAudioProcessor processor (QuorinAudioProcessorEditor::create);
    // Every opening after the first: no about overlay over the pages.
    processor.getMidiCntrState().setFirstOpen (true);

    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        measureIdle (state, *editor);
        processor.editorBeingDeleted (editor.get());
    }

    runPendingMessages();
}

// range(0): 1 with the timer held. No window is shown, so no timer of JUCE's own
// shares its wake-ups: what it costs by itself.
void idleTimerAlone (benchmark::State& state)
{
    std::optional<XQueueWatch::WindowOpen> watch;

    if (state.range (0) != 0)
        watch.emplace();

    measureLoop (state);
}
}

BENCHMARK (idleEmptyEditor)->Arg (0)->Arg (1)->Iterations (5)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (idleEditor)->Iterations (5)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (idleTimerAlone)->Arg (0)->Arg (1)->Iterations (5)->UseManualTime()->Unit (benchmark::kMillisecond);

// A small host that loads the built Zentrel.vst3 through JUCE's VST3 hosting, opens
// its editor in a real window on an X display and drives it with real X input
// (xdotool), as a user would, while another thread keeps processing audio blocks
// with host MIDI. It checks what the host sees (parameter values, gestures, value
// texts) and saves a screenshot of each state. Exit code 0 when every check held.
//
// Usage: zentrel_gui_host SCREENSHOT_DIR   (under xvfb-run; see run-gui-test.sh)
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <thread>

void installQuietXErrorHandler();
std::vector<std::vector<int>> shownTopLevelWindows();

namespace
{
juce::File vst3Bundle()
{
    // The binary sits in VST3/Zentrel.vst3/Contents/<arch>/.
    return juce::File (ZENTREL_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
}

std::unique_ptr<juce::AudioPluginInstance> createZentrel (double rate, int block)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, vst3Bundle().getFullPathName());

    if (types.size() != 1)
        return {};

    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], rate, block, error);

    if (instance != nullptr)
        instance->prepareToPlay (rate, block);

    return instance;
}

bool run (const juce::StringArray& command)
{
    juce::ChildProcess process;

    if (! process.start (command, 0))
        return false;

    return process.waitForProcessToFinish (10000) && process.getExitCode() == 0;
}

// What the host is told about parameters, in order.
struct HostLog : public juce::AudioProcessorListener
{
    struct Entry { char what; int index; };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override   { add ('c', index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override         {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { add ('b', index); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override   { add ('e', index); }

    void add (char what, int index)
    {
        const std::lock_guard<std::mutex> l (lock);
        entries.push_back ({ what, index });
    }

    // The events so far of one parameter, without taking them.
    juce::String shapeOf (int index);

    std::vector<Entry> take()
    {
        const std::lock_guard<std::mutex> l (lock);
        auto result = std::move (entries);
        entries.clear();
        return result;
    }

    std::mutex lock;
    std::vector<Entry> entries;
};

// The events of one parameter as a string of 'b', 'c' and 'e', repeats of 'c' folded.
juce::String gestureShape (const std::vector<HostLog::Entry>& entries, int index)
{
    juce::String shape;

    for (const auto& e : entries)
        if (e.index == index && ! (e.what == 'c' && shape.endsWithChar ('c')))
            shape << juce::String::charToString (e.what);

    return shape;
}

juce::String HostLog::shapeOf (int index)
{
    const std::lock_guard<std::mutex> l (lock);
    return gestureShape (entries, index);
}

class HostWindow : public juce::DocumentWindow
{
public:
    HostWindow() : juce::DocumentWindow ("Zentrel", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar (true);
    }

    void closeButtonPressed() override {}
};

// Runs the steps one after another from a timer on the message thread, so the
// plug-in's editor keeps handling its events between them.
class Scenario : private juce::Timer
{
public:
    explicit Scenario (juce::File shots) : screenshots (std::move (shots)) {}

    ~Scenario() override
    {
        stopTimer();
        closeEditor();
        stopAudio();

        if (instance != nullptr)
            instance->removeListener (&log);
    }

    int failures = 0;

    void start()
    {
        instance = createZentrel (44100.0, 256);

        if (instance == nullptr)
        {
            fail ("the VST3 could not be loaded from " + vst3Bundle().getFullPathName());
            juce::MessageManager::getInstance()->stopDispatchLoop();
            return;
        }

        instance->addListener (&log);
        startAudio();
        buildSteps();
        startTimer (150);
    }

private:
    juce::File screenshots;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
    HostLog log;

    std::thread audio;
    std::atomic<bool> audioRunning { false };
    std::atomic<int> blocks { 0 };

    // A step with `ready` waits (up to readyTimeoutMs) until it holds before it runs:
    // what the plug-in does after a click reaches the host from later messages.
    struct Step { juce::String name; std::function<void()> action; int waitMs; std::function<bool()> ready {}; };
    static constexpr juce::uint32 readyTimeoutMs = 15000;
    juce::uint32 waitingSince = 0;
    std::vector<Step> steps;
    size_t next = 0;
    juce::uint32 dueAt = 0;

    void fail (const juce::String& message)
    {
        ++failures;
        std::cout << "FAILED: " << message << std::endl;
    }

    void check (bool condition, const juce::String& message)
    {
        if (! condition)
            fail (message);
        else
            std::cout << "ok: " << message << std::endl;
    }

    //==============================================================================
    void startAudio()
    {
        audioRunning = true;
        audio = std::thread ([this]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            int n = 0;

            while (audioRunning)
            {
                buffer.clear();
                juce::MidiBuffer midi;
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + (n % 24), (juce::uint8) 90), 0);
                midi.addEvent (juce::MidiMessage::noteOff (1, 48 + ((n + 23) % 24)), 128);
                instance->processBlock (buffer, midi);
                ++n;
                ++blocks;
                std::this_thread::sleep_for (std::chrono::milliseconds (5));
            }
        });
    }

    void stopAudio()
    {
        audioRunning = false;

        if (audio.joinable())
            audio.join();
    }

    void openEditor()
    {
        editor.reset (instance->createEditorIfNeeded());

        if (editor == nullptr)
        {
            fail ("the plug-in has no editor");
            return;
        }

        window = std::make_unique<HostWindow>();
        window->setContentNonOwned (editor.get(), true);
        window->setTopLeftPosition (20, 20);
        window->setVisible (true);
    }

    void closeEditor()
    {
        if (window != nullptr)
            window->clearContentComponent();

        window.reset();

        if (editor != nullptr)
            instance->editorBeingDeleted (editor.get());

        editor.reset();
    }

    // A point of the editor in design pixels, on the screen.
    juce::Point<int> at (int x, int y) const
    {
        const auto scale = editor->getWidth() / 1148.0f;
        return editor->getScreenPosition() + juce::Point<int> ((int) (x * scale), (int) (y * scale));
    }

    bool xdo (juce::StringArray args)
    {
        args.insert (0, "xdotool");
        const auto ok = run (args);

        if (! ok)
            fail ("xdotool " + args.joinIntoString (" "));

        return ok;
    }

    void moveTo (juce::Point<int> p)    { xdo ({ "mousemove", juce::String (p.x), juce::String (p.y) }); }
    void click (juce::Point<int> p, int button = 1)
    {
        xdo ({ "mousemove", juce::String (p.x), juce::String (p.y), "click", juce::String (button) });
    }

    void drag (juce::Point<int> from, int dy)
    {
        juce::StringArray args { "mousemove", juce::String (from.x), juce::String (from.y), "mousedown", "1" };

        for (int i = 1; i <= 10; ++i)
            args.addArray (juce::StringArray { "sleep", "0.03", "mousemove", juce::String (from.x), juce::String (from.y + dy * i / 10) });

        args.addArray (juce::StringArray { "sleep", "0.05", "mouseup", "1" });
        xdo (args);
    }

    void screenshot (const juce::String& name)
    {
        const auto area = editor->getScreenBounds();
        const auto file = screenshots.getChildFile (name + ".png");
        file.deleteFile();
        const auto geometry = juce::String (area.getWidth()) + "x" + juce::String (area.getHeight())
                            + "+" + juce::String (area.getX()) + "+" + juce::String (area.getY());
        check (run ({ "import", "-window", "root", "-crop", geometry, "+repage", file.getFullPathName() }) && file.existsAsFile(),
               "screenshot " + file.getFileName());
    }

    void screenshotOf (juce::Rectangle<int> area, const juce::String& name)
    {
        const auto file = screenshots.getChildFile (name + ".png");
        file.deleteFile();
        const auto geometry = juce::String (area.getWidth()) + "x" + juce::String (area.getHeight())
                            + "+" + juce::String (area.getX()) + "+" + juce::String (area.getY());
        check (run ({ "import", "-window", "root", "-crop", geometry, "+repage", file.getFullPathName() }) && file.existsAsFile(),
               "screenshot " + file.getFileName());
    }

    // The library window's content on the screen: a shown top-level window of its
    // size (1000 x 620 inside a thin frame), or an empty rectangle.
    static juce::Rectangle<int> libraryContent()
    {
        for (const auto& w : shownTopLevelWindows())
        {
            const auto border = (w[2] - 1000) / 2;

            if (border >= 0 && border <= 4 && w[3] == 620 + 2 * border)
                return { w[0] + border, w[1] + border, 1000, 620 };
        }

        return {};
    }

    juce::AudioProcessorParameter* parameter (int index) const
    {
        return instance->getParameters()[index];
    }

    // X input reaches the editor late on a loaded machine: a check after a drag or a
    // wheel step waits until the value has moved and the gesture has ended.
    bool settled (int index, float valueBefore)
    {
        return parameter (index)->getValue() != valueBefore && log.shapeOf (index).endsWithChar ('e');
    }

    //==============================================================================
    void buildSteps()
    {
        // Host parameter 20 is the filter's "Frequency", the first knob of its section.
        const int filterFrequency = 20;
        auto knobTextBefore = std::make_shared<juce::String>();
        auto knobValueBefore = std::make_shared<float>();
        auto library = std::make_shared<juce::Rectangle<int>>();
        auto programBefore = std::make_shared<int> (-1);

        steps = {
            { "open the editor", [this] { openEditor(); }, 1200 },
            { "the first opening shows the about overlay", [this] { screenshot ("gui_01_first_opening_about"); }, 300 },
            { "a click closes the overlay", [this] { click (at (900, 600)); }, 600 },
            { "the program page", [this] { screenshot ("gui_02_program_page"); log.take(); }, 300 },

            { "COMBO in the app bar", [this] { click (at (157, 12)); }, 600 },
            { "combo mode", [this] { screenshot ("gui_03_combo_mode"); }, 300 },
            { "PROGRAM in the app bar", [this] { click (at (84, 12)); }, 600 },

            // The pointer rests on the knob before the press, as a hand's does: a press that
            // arrives with the pointer's jump onto the knob can reach the editor first.
            { "point at the filter knob", [this] { moveTo (at (52, 248)); }, 500 },
            { "drag a knob", [this, knobTextBefore, knobValueBefore, filterFrequency]
              {
                  log.take();
                  *knobTextBefore = parameter (filterFrequency)->getCurrentValueAsText();
                  *knobValueBefore = parameter (filterFrequency)->getValue();
                  drag (at (52, 248), -60);
              }, 1500 },
            { "the host saw the drag", [this, knobTextBefore, knobValueBefore, filterFrequency]
              {
                  const auto entries = log.take();
                  const auto shape = gestureShape (entries, filterFrequency);
                  check (parameter (filterFrequency)->getValue() > *knobValueBefore,
                         "the dragged knob's parameter rose (" + juce::String (*knobValueBefore) + " -> "
                             + juce::String (parameter (filterFrequency)->getValue()) + ")");
                  check (shape == "bce", "the drag is one gesture around its changes (" + shape + ")");
                  check (parameter (filterFrequency)->getCurrentValueAsText() != *knobTextBefore,
                         "the value text followed (" + *knobTextBefore + " -> " + parameter (filterFrequency)->getCurrentValueAsText() + ")");
                  screenshot ("gui_04_knob_dragged");
              }, 300, [this, knobValueBefore, filterFrequency] { return settled (filterFrequency, *knobValueBefore); } },

            { "turn the wheel over the knob", [this, knobValueBefore, filterFrequency]
              {
                  log.take();
                  *knobValueBefore = parameter (filterFrequency)->getValue();
                  const auto p = at (52, 248);
                  xdo ({ "mousemove", juce::String (p.x), juce::String (p.y), "click", "4" });
              }, 1200 },
            { "the host saw the wheel step", [this, knobValueBefore, filterFrequency]
              {
                  const auto shape = gestureShape (log.take(), filterFrequency);
                  check (parameter (filterFrequency)->getValue() != *knobValueBefore, "a wheel step changed the parameter");
                  check (shape == "bce", "a wheel step is one gesture around its change (" + shape + ")");
              }, 300, [this, knobValueBefore, filterFrequency] { return settled (filterFrequency, *knobValueBefore); } },

            // A right click on the filter section opens its zoomed view over the page;
            // its knobs edit like the page's; a press outside the box closes it.
            { "right-click the filter section", [this] { click (at (200, 330), 3); }, 1000 },
            { "the zoomed view", [this] { screenshot ("gui_13_zoomed_view"); }, 300 },
            // The section's box is centred, 1.2 times its size, 100 below the view's top:
            // the knob is at (245, 127) of the view, which starts at 23.
            { "point at the zoomed filter knob", [this] { moveTo (at (245 + 38, 23 + 127 + 38)); }, 500 },
            { "drag the zoomed filter knob", [this, knobValueBefore, filterFrequency]
              {
                  log.take();
                  *knobValueBefore = parameter (filterFrequency)->getValue();
                  drag (at (245 + 38, 23 + 127 + 38), -60);
              }, 2500 },
            { "the host saw the drag in the zoomed view", [this, knobValueBefore, filterFrequency]
              {
                  const auto shape = gestureShape (log.take(), filterFrequency);
                  check (parameter (filterFrequency)->getValue() > *knobValueBefore,
                         "the zoomed knob's parameter rose (" + juce::String (*knobValueBefore) + " -> "
                             + juce::String (parameter (filterFrequency)->getValue()) + ")");
                  check (shape == "bce", "the drag in the zoomed view is one gesture around its changes (" + shape + ")");
                  screenshot ("gui_14_zoomed_knob_dragged");
              }, 300, [this, knobValueBefore, filterFrequency] { return settled (filterFrequency, *knobValueBefore); } },
            { "a click outside the box closes it", [this] { click (at (20, 660)); }, 1500 },
            { "the zoomed view closed", [this] { screenshot ("gui_15_zoomed_view_closed"); }, 300 },

            // "SEQUENCER" on the program page opens the sequencer page (only with the
            // zoomed view closed: a press on its veil would close it instead); its
            // "PROGRAM" button, at the same place, returns.
            { "SEQUENCER on the program page", [this] { click (at (958, 55)); }, 1500 },
            { "point at the sequencer's tempo knob", [this] { moveTo (at (817, 72)); }, 500 },
            { "drag the sequencer's tempo knob", [this, knobValueBefore]
              {
                  log.take();
                  *knobValueBefore = parameter (101)->getValue();
                  drag (at (817, 72), -40);
              }, 2500 },
            { "the sequencer page", [this, knobValueBefore]
              {
                  const auto shape = gestureShape (log.take(), 101);
                  check (parameter (101)->getValue() > *knobValueBefore, "the sequencer page's tempo knob raised the tempo");
                  check (shape == "bce", "the tempo drag is one gesture around its changes (" + shape + ")");
                  screenshot ("gui_16_sequencer_page");
              }, 300, [this, knobValueBefore] { return settled (101, *knobValueBefore); } },
            { "PROGRAM on the sequencer page", [this] { click (at (957, 54)); }, 1500 },
            { "back on the program page", [this] { screenshot ("gui_17_back_from_sequencer"); }, 300 },

            // The library window, from the app bar's three-bar button: a desktop
            // window of its own, with two pages and a close tool.
            { "the three-bar button in the app bar", [this, programBefore]
              {
                  *programBefore = instance->getCurrentProgram();
                  click (editor->getScreenPosition() + juce::Point<int> (24, 11));
              }, 1500 },
            { "the library window opened", [this, library]
              {
                  *library = libraryContent();
                  juce::String shown;
                  for (const auto& w : shownTopLevelWindows())
                      shown << " " << w[2] << "x" << w[3] << "@" << w[0] << "," << w[1];
                  check (! library->isEmpty(), "the three-bar button showed the library window (shown:" + shown + ")");

                  if (! library->isEmpty())
                      screenshotOf (*library, "gui_07_library_preset_bank");
              }, 300, [] { return ! libraryContent().isEmpty(); } },
            { "the LIBRARY tab", [this, library] { click (library->getPosition() + juce::Point<int> (180, 39)); }, 800 },
            { "the library page", [this, library] { screenshotOf (*library, "gui_08_library_page"); }, 300 },
            { "the PRESET BANK tab", [this, library] { click (library->getPosition() + juce::Point<int> (70, 39)); }, 800 },
            // The sixth row of the host's program list (the page at y 50, its list at 20, 10, rows 34 high).
            { "a record of the preset bank", [this, library] { click (library->getPosition() + juce::Point<int> (90, 50 + 10 + 5 * 34 + 17)); }, 1000 },
            { "the host's current program followed", [this, library, programBefore]
              {
                  const auto now = instance->getCurrentProgram();
                  check (now != *programBefore, "a click on a record changed the host's current program ("
                                                    + juce::String (*programBefore) + " -> " + juce::String (now) + ")");
                  screenshotOf (*library, "gui_09_library_record_chosen");
              }, 300, [this, programBefore] { return instance->getCurrentProgram() != *programBefore; } },
            { "the close tool", [this, library] { click (library->getPosition() + juce::Point<int> (1000 - 20 + 8, 6 + 8)); }, 800 },
            { "the library window closed", [this]
              {
                  check (libraryContent().isEmpty(), "the close tool hid the library window");
                  screenshot ("gui_10_library_closed");
              }, 300, [] { return libraryContent().isEmpty(); } },

            // WRITE in the app bar opens the write window over the program page and closes it again.
            { "WRITE in the app bar", [this] { click (at (679, 12)); }, 800 },
            { "the write window", [this] { screenshot ("gui_11_write_window"); }, 300 },
            { "WRITE again closes it", [this] { click (at (679, 12)); }, 800 },
            { "the program page again", [this] { screenshot ("gui_12_write_window_closed"); }, 300 },

            // BANKS opens the bank page over the program page; a row plays that program
            // (the editor shows it; the host is not told of values chosen this way), a
            // category button filters the list, and BANKS again closes the page.
            { "BANKS in the app bar", [this] { click (at (298, 12)); }, 800 },
            { "the bank page", [this] { screenshot ("gui_13_bank_page"); }, 300 },
            { "a row of the bank", [this] { click (at (420, 237 + 5 * 26 + 13)); }, 800 },
            { "the row's program in the editor", [this] { screenshot ("gui_14_bank_page_row_chosen"); }, 300 },
            { "a category button", [this] { click (at (714, 237 + 36 * 1 + 9)); }, 800 },
            { "the list of one category", [this] { screenshot ("gui_15_bank_page_category"); }, 300 },
            { "BANKS again", [this] { click (at (298, 12)); }, 800 },
            { "the program page after the bank page", [this] { screenshot ("gui_16_bank_page_closed"); }, 300 },

            { "a larger window", [this] { editor->setSize (1377, 842); }, 1200 },
            { "the editor at the larger scale", [this]
              {
                  check (editor->getWidth() == 1377, "the editor took the larger size");
                  screenshot ("gui_05_larger_scale");
              }, 300 },

            { "close while audio runs", [this] { closeEditor(); }, 800 },
            { "reopen", [this] { openEditor(); }, 1500 },
            { "the reopened editor", [this]
              {
                  check (editor->getWidth() == 1377, "the reopened editor has the last size");
                  screenshot ("gui_06_reopened");
              }, 300 },
            { "close again", [this] { closeEditor(); }, 500 },
            { "audio kept running", [this] { check (blocks.load() > 50, "audio blocks ran throughout (" + juce::String (blocks.load()) + ")"); }, 0 },
        };
    }

    void timerCallback() override
    {
        installQuietXErrorHandler();

        if (juce::Time::getMillisecondCounter() < dueAt)
            return;

        if (next >= steps.size())
        {
            stopTimer();
            juce::MessageManager::getInstance()->stopDispatchLoop();
            return;
        }

        if (const auto& waiting = steps[next]; waiting.ready && editor != nullptr && ! waiting.ready())
        {
            const auto now = juce::Time::getMillisecondCounter();

            if (waitingSince == 0)
                waitingSince = now;

            if (now - waitingSince < readyTimeoutMs)
                return;
        }

        waitingSince = 0;
        const auto& step = steps[next++];
        std::cout << "step: " << step.name << std::endl;

        if (editor != nullptr || step.name.startsWith ("open") || step.name.startsWith ("reopen") || step.name.startsWith ("audio"))
            step.action();

        dueAt = juce::Time::getMillisecondCounter() + (juce::uint32) step.waitMs;
    }
};
}

int main (int argc, char** argv)
{
    installQuietXErrorHandler();

    const auto shots = argc > 1 ? juce::File (juce::String (argv[1]))
                                : juce::File::getCurrentWorkingDirectory().getChildFile ("screenshots");
    shots.createDirectory();

    int failures = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        installQuietXErrorHandler();

        auto scenario = std::make_unique<Scenario> (shots);
        scenario->start();
        juce::MessageManager::getInstance()->runDispatchLoop();
        failures = scenario->failures;
        scenario.reset();
    }

    std::cout << (failures == 0 ? "all checks held" : juce::String (failures) + " checks failed") << std::endl;
    return failures == 0 ? 0 : 1;
}

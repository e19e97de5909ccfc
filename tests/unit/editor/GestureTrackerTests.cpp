#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "support/editor/EditorRig.h"
#include "ui/editor/GestureTracker.h"

namespace
{
    // What the host hears of host parameter 25: b(egin), c(hange), e(nd).
    struct HostEar : juce::AudioProcessorListener
    {
        juce::String heard;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float) override         { if (i == 25) heard << "c"; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override           {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int i) override     { if (i == 25) heard << "b"; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int i) override       { if (i == 25) heard << "e"; }
    };

    // A processor, with no MIDI devices, whose host hears host parameter 25.
    struct Rig : EditorRig
    {
        Rig() : EditorRig ({ .devices = false, .openEditor = false })   { processor->addListener (&ear); }
        ~Rig()                                                          { processor->removeListener (&ear); }

        HostEar ear;
    };
}

TEST (GestureTracker, TheHostNeverHearsAChangeOutsideAGestureNorAnEndWithoutItsBegin)
{
    // Reports as the page sees them after coalescing: s(tart), c(hange), e(nd).
    struct Case { const char* reports; const char* heard; };
    const Case cases[] = {
        { "sce", "bce" },
        { "ccce", "bce" },      // the press was coalesced into the drag
        { "e", "" },            // a release whose press never arrived
        { "ssee", "be" },
        { "scsce", "bce" },
        { "sccec", "bcebc" },   // a late change after the release opens a gesture of its own
    };

    for (const auto& c : cases)
    {
        Rig rig;
        GestureTracker gestures (rig.link());
        int value = 10;

        for (auto* r = c.reports; *r != 0; ++r)
        {
            if (*r == 's')  gestures.begin (25);
            if (*r == 'c')  gestures.change (25, value++);
            if (*r == 'e')  gestures.end (25);
            rig.deliverToHost();
        }

        // Repeated changes folded into one.
        auto heard = rig.ear.heard;
        while (heard.contains ("cc"))
            heard = heard.replace ("cc", "c");

        EXPECT_EQ (heard, juce::String (c.heard)) << c.reports;
    }
}

TEST (GestureTracker, AChangeNoReleaseFollowsClosesAfterAQuietSecond)
{
    Rig rig;
    GestureTracker gestures (rig.link());

    gestures.change (25, 40);
    const auto start = juce::Time::getMillisecondCounter();
    gestures.closeQuiet (start + 500);
    rig.deliverToHost();
    EXPECT_EQ (rig.ear.heard, "bc");
    EXPECT_TRUE (gestures.isOpen (25));

    gestures.closeQuiet (start + GestureTracker::quietMs + 10);
    rig.deliverToHost();
    EXPECT_EQ (rig.ear.heard, "bce");
    EXPECT_FALSE (gestures.isOpen (25));

    // A press that joins such a gesture makes it wait for its release instead.
    gestures.change (25, 41);
    gestures.begin (25);
    gestures.closeQuiet (juce::Time::getMillisecondCounter() + 60000);
    rig.deliverToHost();
    EXPECT_EQ (rig.ear.heard, "bcebc");
    gestures.end (25);
    rig.deliverToHost();
    EXPECT_EQ (rig.ear.heard, "bcebce");
}

TEST (GestureTracker, WhatIsOpenClosesWhenThePageGoes)
{
    Rig rig;
    {
        GestureTracker gestures (rig.link());
        gestures.begin (25);
        gestures.change (25, 3);
    }
    rig.deliverToHost();
    EXPECT_EQ (rig.ear.heard, "bce");
    EXPECT_FALSE (rig.processor->isGestureOpen (25));
}

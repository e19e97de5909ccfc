#pragma once

#include "librarian/FileMan.h"

#include <vector>

// Stands in for the file dialogs while it lives: it records what each dialog was
// asked for and holds its answer until the test gives one, as a real asynchronous
// dialog would.
class FakeFileChooser : public FileChooserSeam
{
public:
    FakeFileChooser()           { FileMan::setChooserOverride (this); }
    ~FakeFileChooser() override { FileMan::setChooserOverride (nullptr); }

    void launch (const FileChooserRequest& request, std::function<void (const juce::File&)> onChosen) override
    {
        requests.push_back (request);
        pending = std::move (onChosen);
    }

    void confirmOverwrite (const juce::File& file, std::function<void (bool)> onAnswer) override
    {
        overwriteQuestions.push_back (file);
        onAnswer (replaceExisting);
    }

    bool isOpen() const noexcept   { return pending != nullptr; }

    // The user picks the file (an empty File: the user cancels).
    void choose (const juce::File& file)
    {
        auto handler = std::move (pending);
        pending = nullptr;

        if (handler)
            handler (file);
    }

    void cancel()   { choose ({}); }

    std::vector<FileChooserRequest> requests;
    std::vector<juce::File> overwriteQuestions;
    bool replaceExisting = true;

private:
    std::function<void (const juce::File&)> pending;
};

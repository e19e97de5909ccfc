/*
 * Puts a received program or combo record either into a bank slot or into the current host
 * program. applyDataBlock accepts only blocks whose length matches one of the two record sizes.
 * Once an editor exists, it stores them as current; otherwise it hands them to the announce calls.
 * Each store either writes a checked bank slot and posts a stored event, or replaces the current
 * program, calls noteValuesChangedOutsideHost and posts dataChanged.
 */
#include "core/synthlink/MidiCntrState.h"

// Sound data chosen on the synthesizer or in the editor, into the banks or the
// current host program. Whole records are copied under the model lock; events are
// posted after it is released.

void MidiCntrState::applyDataBlock (const uint8_t* data, size_t size)
{
    // The length alone tells a program from a combo, so a null block or any other size is dropped.
    if (data == nullptr || (size != ProgramData::size && size != ComboData::size))
        return;

    if (editorCreated.load())
    {
        if (size == ProgramData::size)
            storeProgramAsCurrent (ProgramData::fromBytes (data, size));
        else
            storeComboAsCurrent (ComboData::fromBytes (data, size));
    }
    else if (size == ProgramData::size)
    {
        announceProgram (data, size);
    }
    else
    {
        announceCombo (data, size);
    }
}

void MidiCntrState::storeProgram (bool toBank, int bank, int slot, const juce::MemoryBlock& record)
{
    // Reads the block's bytes as a program record and then goes through the same checks as the
    // typed overload.
    storeProgram (toBank, bank, slot, ProgramData::fromBytes (record.getData(), record.getSize()));
}

void MidiCntrState::storeProgram (bool toBank, int bank, int slot, const ProgramData& record)
{
    if (toBank)
    {
        // A bank or slot out of range stores nothing and posts no event.
        if (! juce::isPositiveAndBelow (bank, numProgramBanks) || ! juce::isPositiveAndBelow (slot, Bank_Program::numSlots))
            return;

        getProgramBank (bank).setProgram (slot, record);
        postEvent (MidiCntrEventKind::programStored);
    }
    else
    {
        virBank.setCurrentFromProgram (record);
        noteValuesChangedOutsideHost();
        postEvent (MidiCntrEventKind::dataChanged);
    }
}

void MidiCntrState::storeCombo (bool toBank, int slot, const juce::MemoryBlock& record)
{
    storeCombo (toBank, slot, ComboData::fromBytes (record.getData(), record.getSize()));
}

void MidiCntrState::storeCombo (bool toBank, int slot, const ComboData& record)
{
    if (toBank)
    {
        if (! juce::isPositiveAndBelow (slot, Bank_Combo::numSlots))
            return;

        getComboBank().setCombo (slot, record);
        postEvent (MidiCntrEventKind::comboStored);
    }
    else
    {
        virBank.setCurrentFromCombo (record);
        noteValuesChangedOutsideHost();
        postEvent (MidiCntrEventKind::dataChanged);
    }
}

void MidiCntrState::setPartData (int part, const uint8_t* record, size_t size)
{
    if (! juce::isPositiveAndBelow (part, 4))
        return;

    // A null record passes a length of zero, whatever size says.
    virBank.setCurrentPart (part, record, record != nullptr ? size : 0);
    noteValuesChangedOutsideHost();
    postEvent (MidiCntrEventKind::dataChanged);
}

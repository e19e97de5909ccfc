#include "ui/MainMenus.h"

#include "core/model/DsiPacking.h"
#include "core/tables/ProgramCategory.h"

#include <cstring>
#include <memory>

namespace MainMenus
{
namespace
{
    Item item (int id, const juce::String& text, bool ticked = false)   { return PopupItem::item (id, text, {}, ticked); }
    Item separator()                                                   { return PopupItem::separator(); }
    Item submenu (const juce::String& text, List items)                { return PopupItem::submenu (text, std::move (items)); }

    juce::String pasteText (bool clipboardValid, const juce::String& clipboardName)
    {
        return clipboardValid ? "Paste " + clipboardName : juce::String ("Paste ");
    }

    // "Bank A".."Bank D" with ids first..first + 3.
    List bankItems (int first)
    {
        List items;

        for (int b = 0; b < 4; ++b)
            items.add (item (first + b, "Bank " + bankLetter (b)));

        return items;
    }
}

juce::String bankLetter (int bank)
{
    return juce::isPositiveAndBelow (bank, 4) ? juce::String::charToString ((juce::juce_wchar) ('A' + bank)) : juce::String();
}

List programFileMenu (const juce::String& partName)
{
    return { item (1, "Load Single Program"), item (2, "Save " + partName), separator(), item (3, "About") };
}

List comboFileMenu (const juce::String& partName)
{
    return { item (1, "Load Single Combo"), item (2, "Save " + partName) };
}

List clipboardMenu (bool combo, const juce::String& partName, bool clipboardValid, const juce::String& clipboardName)
{
    return { item (1, (combo ? "Copy Combo: " : "Copy Program: ") + partName),
             item (2, pasteText (clipboardValid, clipboardName)) };
}

List sendMenu (const juce::String& partName, const juce::String& hostSlotName)
{
    return { item (1, "Current Preset: " + partName), item (2, "FX Bank Preset: " + hostSlotName) };
}

List channelMenu()
{
    List items;

    for (int n = 1; n <= 16; ++n)
        items.add (item (n, "Channel " + juce::String (n)));

    return items;
}

List programSelectMenu (const std::array<juce::String, 4>& bankTitles, int partBank, const juce::StringArray& slotNames)
{
    List items;

    for (int b = 0; b < 4; ++b)
        items.add (item (Ids::bankTitle + b, bankTitles[(size_t) b], b == partBank));

    items.add (separator());

    for (int n = 0; n < slotNames.size(); ++n)
        items.add (item (Ids::slot + n, slotNames[n]));

    return items;
}

List comboSelectMenu (const juce::String& bankTitle, const juce::StringArray& slotNames)
{
    List items { item (Ids::bankTitle, bankTitle, true), separator() };

    for (int n = 0; n < slotNames.size(); ++n)
        items.add (item (Ids::slot + n, slotNames[n]));

    return items;
}

List slotEditMenu (bool combo, const juce::String& slotName, bool clipboardValid, const juce::String& clipboardName)
{
    return { item (1, (combo ? "Copy Combo: " : "Copy Program: ") + slotName),
             item (2, pasteText (clipboardValid, clipboardName)),
             separator(),
             item (3, "Save " + slotName),
             item (4, combo ? "Load Combo " : "Load Program ") };
}

List categoryMenu()
{
    List items;

    for (int c = 0; c < ProgramCategory::numCategories; ++c)
        items.add (item (c + 1, ::categoryName (c)));

    return items;
}

int categoryOfId (int id) noexcept
{
    return id >= 1 && id <= ProgramCategory::numCategories ? id - 1 : -1;
}

List programBankMenu()
{
    List items;

    for (int b = 0; b < 4; ++b)
        items.add (item (Ids::loadProgramBank + b, "Load Program Bank To Bank " + bankLetter (b)));

    items.add (separator());

    for (int b = 0; b < 4; ++b)
        items.add (item (Ids::saveProgramBank + b, "Save Program Bank " + bankLetter (b)));

    return items;
}

List comboBankMenu()
{
    return { item (Ids::loadComboBank, "Load Combo Bank"), item (Ids::saveComboBank, "Save Combo Bank"),
             separator(), item (Ids::closeBankPage, "Close") };
}

List programFactoryMenu (int partBank)
{
    return { submenu ("Factory Presets ", bankItems (Ids::factoryBank)),
             separator(),
             item (Ids::initialiseBank, "Initialize Program Bank " + bankLetter (partBank)) };
}

List comboFactoryMenu()
{
    return { item (Ids::loadComboFactory, "Load Factory Presets "), item (Ids::initialiseBank, "Initialize Combo Bank") };
}

//==============================================================================
//==============================================================================
juce::MemoryBlock comboAsHostProgram (const ComboData& combo)
{
    // The host program's 200 spare bytes after the four parts stay 0.
    juce::MemoryBlock record (hostProgramSize, true);
    auto* dest = static_cast<uint8_t*> (record.getData());

    for (std::size_t k = 0; k < ComboData::numParts; ++k)
        std::memcpy (dest + k * ProgramData::layerSize, combo.data() + k * ComboData::partSize, ProgramData::layerSize);

    return record;
}

ComboData comboFromHostProgram (const juce::MemoryBlock& record)
{
    std::array<uint8_t, ComboData::size> bytes {};
    const auto* src = static_cast<const uint8_t*> (record.getData());

    for (std::size_t k = 0; k < ComboData::numParts; ++k)
    {
        const auto from = k * ProgramData::layerSize;

        if (src != nullptr && from < record.getSize())
            std::memcpy (bytes.data() + k * ComboData::partSize, src + from,
                         juce::jmin (ProgramData::layerSize, record.getSize() - from));
    }

    return ComboData::fromBytes (bytes.data(), bytes.size());
}
}

#include "ui/MainMenus.h"

#include "core/model/DsiPacking.h"
#include "core/tables/PopupMenus.h"
#include "core/tables/ProgramCategory.h"

#include <cstring>
#include <memory>

namespace MainMenus
{
namespace
{
    Item item (int id, const juce::String& text, bool ticked = false)   { return { id, text, ticked, {} }; }
    Item separator()                                                   { return {}; }
    Item submenu (const juce::String& text, List items)                { return { 0, text, false, std::move (items) }; }

    juce::String pasteText (bool clipboardValid, const juce::String& clipboardName)
    {
        return clipboardValid ? "Paste " + clipboardName : juce::String ("Paste ");
    }

    // "Bank A".."Bank D" with ids first..first + 3.
    List bankItems (int first)
    {
        List items;

        for (int b = 0; b < 4; ++b)
            items.push_back (item (first + b, "Bank " + bankLetter (b)));

        return items;
    }

    void addTo (juce::PopupMenu& menu, const List& items, juce::LookAndFeel* look)
    {
        for (const auto& i : items)
        {
            if (! i.subItems.empty())
            {
                juce::PopupMenu sub;
                sub.setLookAndFeel (look);
                addTo (sub, i.subItems, look);
                menu.addSubMenu (i.text, sub);
            }
            else if (i.isSeparator())
            {
                menu.addSeparator();
            }
            else
            {
                menu.addItem (i.id, i.text, true, i.ticked);
            }
        }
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
        items.push_back (item (n, "Channel " + juce::String (n)));

    return items;
}

List programSelectMenu (const std::array<juce::String, 4>& bankTitles, int partBank, const juce::StringArray& slotNames)
{
    List items;

    for (int b = 0; b < 4; ++b)
        items.push_back (item (Ids::bankTitle + b, bankTitles[(size_t) b], b == partBank));

    items.push_back (separator());

    for (int n = 0; n < slotNames.size(); ++n)
        items.push_back (item (Ids::slot + n, slotNames[n]));

    return items;
}

List comboSelectMenu (const juce::String& bankTitle, const juce::StringArray& slotNames)
{
    List items { item (Ids::bankTitle, bankTitle, true), separator() };

    for (int n = 0; n < slotNames.size(); ++n)
        items.push_back (item (Ids::slot + n, slotNames[n]));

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
        items.push_back (item (c + 1, ::categoryName (c)));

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
        items.push_back (item (Ids::loadProgramBank + b, "Load Program Bank To Bank " + bankLetter (b)));

    items.push_back (separator());

    for (int b = 0; b < 4; ++b)
        items.push_back (item (Ids::saveProgramBank + b, "Save Program Bank " + bankLetter (b)));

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
juce::PopupMenu toPopupMenu (const List& items)
{
    juce::PopupMenu menu;
    addTo (menu, items, nullptr);
    return menu;
}

void show (const List& items, juce::Component* target, std::function<void (int)> onChosen)
{
    // The look must outlive the menu's windows, which JUCE deletes before it calls
    // back; the callback owns it.
    std::shared_ptr<juce::LookAndFeel> look = makePopupLookAndFeel();
    juce::PopupMenu menu;
    menu.setLookAndFeel (look.get());
    addTo (menu, items, look.get());

    // A menu without an item opens no window, and JUCE would never call back.
    if (menu.getNumItems() == 0)
    {
        if (onChosen != nullptr)
            onChosen (0);

        return;
    }

    auto options = juce::PopupMenu::Options();
    options = target != nullptr ? options.withTargetComponent (target) : options.withMousePosition();

    menu.showMenuAsync (options, [look, onChosen = std::move (onChosen)] (int result)
    {
        if (onChosen != nullptr)
            onChosen (result);
    });
}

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

juce::MemoryBlock programBankFile (const juce::MemoryBlock& bankData, int bank)
{
    constexpr int slots = 128;
    juce::MemoryBlock file ((std::size_t) slots * DsiProgramDump::length, true);
    auto* dest = static_cast<uint8_t*> (file.getData());
    const auto* src = static_cast<const uint8_t*> (bankData.getData());

    for (int n = 0; n < slots; ++n)
    {
        const auto at = (std::size_t) n * ProgramData::size;
        const auto record = at < bankData.getSize() ? ProgramData::fromBytes (src + at, bankData.getSize() - at)
                                                    : ProgramData {};
        DsiProgramDump::build (record, bank, n, dest + (std::size_t) n * DsiProgramDump::length);
    }

    return file;
}
}

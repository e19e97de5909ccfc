/*
 * Builds the popup lists the plug-in's menus show, and copies combos to and from the flat host
 * program layout. Each list entry gets an id and, when a choice callback is given, an action that
 * hands that entry's number to the callback. The builders take only plain values (titles, slot
 * names, the part's bank), so a list can be made without opening anything. The two copy routines
 * move one layer-sized block per combo part between the combo's spaced-out parts and the host
 * program's back-to-back stretches.
 */
#include "ui/MainMenus.h"

#include "core/model/DsiPacking.h"
#include "core/tables/ProgramCategory.h"

#include <cstring>
#include <memory>

namespace MainMenus
{
namespace
{
    // Binds an entry's number to what choosing it does.
    List::Action choiceOf (const Choice& choice, int number)
    {
        // An empty choice gives an entry with no action, so the entry still shows but choosing it
        // does nothing.
        if (! choice)
            return {};

        // The choice and the number are captured by value, so the action stays valid after the
        // builder returns.
        return [choice, number] { choice (number); };
    }
}

juce::String bankLetter (int bank)
{
    // Bank 2 gives "C". Any bank outside 0..3 gives an empty string, so "Bank " + bankLetter (7)
    // reads just "Bank ".
    return juce::isPositiveAndBelow (bank, 4) ? juce::String::charToString ((juce::juce_wchar) ('A' + bank)) : juce::String();
}

List categoryMenu (Choice onCategory)
{
    List items;

    // Ids start at 1 because id 0 marks a separator, so category 0 gets id 1.
    for (int c = 0; c < ProgramCategory::numCategories; ++c)
        items.add (::categoryName (c), c + 1, choiceOf (onCategory, c));

    return items;
}

int categoryOfId (int id) noexcept
{
    // This is the inverse of categoryMenu's ids: id 1 gives category 0, while id 0 or any id past
    // the list gives -1.
    return id >= 1 && id <= ProgramCategory::numCategories ? id - 1 : -1;
}

List programSelectMenu (const std::array<juce::String, 4>& bankTitles, int partBank, const juce::StringArray& slotNames,
                        Choice onBank, Choice onSlot)
{
    List items;

    // Only the title whose bank equals partBank is ticked; a partBank outside 0..3 ticks none.
    for (int b = 0; b < 4; ++b)
        items.add (PopupItem::item (Ids::bankTitle + b, bankTitles[(size_t) b], choiceOf (onBank, b), b == partBank));

    items.addSeparator();

    // Slot n gets id Ids::slot + n, so slot 5 is 1005, well below the bank titles' 100000 + b.
    for (int n = 0; n < slotNames.size(); ++n)
        items.add (slotNames[n], Ids::slot + n, choiceOf (onSlot, n));

    return items;
}

List comboSelectMenu (const juce::String& bankTitle, const juce::StringArray& slotNames, List::Action onTitle, Choice onSlot)
{
    List items { PopupItem::item (Ids::bankTitle, bankTitle, std::move (onTitle), true), PopupItem::separator() };

    for (int n = 0; n < slotNames.size(); ++n)
        items.add (slotNames[n], Ids::slot + n, choiceOf (onSlot, n));

    return items;
}

List programFactoryMenu (int partBank, Choice onFactoryBank, List::Action onInitialise)
{
    List banks;

    for (int b = 0; b < 4; ++b)
        banks.add ("Bank " + bankLetter (b), Ids::factoryBank + b, choiceOf (onFactoryBank, b));

    return { PopupItem::submenu ("Factory Presets ", std::move (banks)),
             PopupItem::separator(),
             PopupItem::item (Ids::initialiseBank, "Initialize Program Bank " + bankLetter (partBank), std::move (onInitialise)) };
}

//==============================================================================
//==============================================================================
juce::MemoryBlock comboAsHostProgram (const ComboData& combo)
{
    // The host program's 200 spare bytes after the four parts stay 0.
    juce::MemoryBlock record (hostProgramSize, true);
    auto* dest = static_cast<uint8_t*> (record.getData());

    // Only the first layerSize bytes of each combo part are copied; the rest of that part is not
    // carried over.
    for (std::size_t k = 0; k < ComboData::numParts; ++k)
        std::memcpy (dest + k * ProgramData::layerSize, combo.data() + k * ComboData::partSize, ProgramData::layerSize);

    return record;
}

ComboData comboFromHostProgram (const juce::MemoryBlock& record)
{
    // The array starts zeroed, so the bytes of each part past the copied layer, and any part the
    // record does not reach, stay 0.
    std::array<uint8_t, ComboData::size> bytes {};
    const auto* src = static_cast<const uint8_t*> (record.getData());

    for (std::size_t k = 0; k < ComboData::numParts; ++k)
    {
        const auto from = k * ProgramData::layerSize;

        // A short or empty record leaves later parts zero. A record two and a quarter layers long
        // fills parts 0 and 1, then only the first quarter of part 2.
        if (src != nullptr && from < record.getSize())
            std::memcpy (bytes.data() + k * ComboData::partSize, src + from,
                         juce::jmin (ProgramData::layerSize, record.getSize() - from));
    }

    return ComboData::fromBytes (bytes.data(), bytes.size());
}
}

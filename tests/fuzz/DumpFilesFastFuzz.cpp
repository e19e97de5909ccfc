// A program or combo bank file chosen by the user, scanned for dumps and loaded into
// a bank, and the record holders' setters, all in memory. The scan finds the dumps
// the file holds, in order and whole; a bank loaded from them holds exactly what
// they decode to, from slot 0, and nothing else changes; a record set from bytes
// or from a dump holds what they carry, and its edit dump sets it again unchanged.
#include "FuzzFast.h"
#include "FuzzDumps.h"
#include "FuzzEnvironment.h"

#include "core/model/Bank_Combo.h"
#include "core/model/Bank_Program.h"
#include "core/model/DSI_Combo.h"
#include "core/model/DSI_Program.h"

#include <cstdlib>
#include <vector>

namespace
{
    // Every F0 with an F7 where a dump of that length ends, the next search after
    // it; with the header required, a message of another kind is passed over.
    std::vector<uint8_t> scan (const uint8_t* data, std::size_t size, const FuzzDumps::Layout& l, bool header)
    {
        std::vector<uint8_t> found;

        for (std::size_t i = 0; i < size;)
        {
            if (data[i] == 0xf0 && size - i >= l.length && data[i + l.length - 1] == 0xf7
                 && (! header || FuzzDumps::hasHeader (data + i, l.length, l.operation)))
            {
                found.insert (found.end(), data + i, data + i + l.length);
                i += l.length;
            }
            else
            {
                ++i;
            }
        }

        return found;
    }

    void checkName (SoundRecordHolder& holder, const juce::String& text)
    {
        holder.setName (text);
        juce::String expected;

        for (int i = 0; i < (int) SoundName::length; ++i)
        {
            const auto c = i < text.length() ? text[i] : (juce::juce_wchar) ' ';
            expected += juce::String::charToString ((juce::juce_wchar) SoundName::charCode ((char32_t) c));
        }

        if (holder.getName() != expected)
            std::abort();
    }

    template <typename Holder, typename Bank, typename Record>
    void check (const uint8_t* data, std::size_t size, const FuzzDumps::Layout& numbered,
                const FuzzDumps::Layout& edit, Bank& bank, Record (*decode) (const uint8_t*, const FuzzDumps::Layout&),
                Record (Bank::*get) (int) const)
    {
        static Holder holder;

        const auto count = holder.scanDumps (data, size);
        const auto& dumps = holder.getRawData();
        const auto* dumpBytes = static_cast<const uint8_t*> (dumps.getData());
        const std::vector<uint8_t> got (dumpBytes, dumpBytes + dumps.getSize());

        // Today any message of the dump's length counts; a scan that asks for the
        // synthesizer's header as well is as right.
        if (count < 0 || got.size() != (std::size_t) count * numbered.length
             || (got != scan (data, size, numbered, false) && got != scan (data, size, numbered, true)))
            std::abort();

        // Into slots 0.. in file order; the other slots as they were.
        static std::vector<uint8_t> before (Bank::dataSize), after (Bank::dataSize);
        bank.copyDataTo (before.data());
        bank.loadFromDumps (dumps);
        bank.copyDataTo (after.data());

        const auto loaded = std::min (count, Bank::numSlots);

        for (int k = 0; k < loaded; ++k)
        {
            const auto expected = decode (got.data() + (std::size_t) k * numbered.length, numbered);

            if ((bank.*get) (k) != expected)
                std::abort();
        }

        const auto untouched = (std::size_t) loaded * Record::size;

        if (std::memcmp (before.data() + untouched, after.data() + untouched, Bank::dataSize - untouched) != 0)
            std::abort();

        // The setters: raw bytes, the first dump found, and the edit dump built from
        // the record, which sets the record again unchanged (past the dumped bytes, 0).
        static Holder setter;

        if (size >= Record::size)
        {
            if (! setter.setFromBytes (data, Record::size) || std::memcmp (setter.getRecord().data(), data, Record::size) != 0)
                std::abort();
        }
        else if (setter.setFromBytes (data, size))
        {
            std::abort();
        }

        if (count > 0)
        {
            const auto record = decode (got.data(), numbered);

            if (! setter.setFromBytes (got.data(), numbered.length) || setter.getRecord() != record)
                std::abort();

            const auto editDump = setter.makeEditDump (record);
            const auto* edited = static_cast<const uint8_t*> (editDump.getData());

            if (editDump.getSize() != edit.length || ! FuzzDumps::hasHeader (edited, edit.length, edit.operation)
                 || decode (edited, edit) != record
                 || ! setter.setFromBytes (editDump) || setter.getRecord() != record)
                std::abort();
        }

        // A name of any characters, cut or padded to 16, each kept or made a blank.
        checkName (setter, juce::String::createStringFromData (data, (int) std::min<std::size_t> (size, 40)));
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzEnvironment::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Bank_Program programs ("Programs");
    static Bank_Combo combos ("Combos");

    check<DSI_Program> (data, size, FuzzDumps::programDump, FuzzDumps::programEditDump, programs,
                        &FuzzDumps::decodeProgram, &Bank_Program::getProgram);
    check<DSI_Combo> (data, size, FuzzDumps::comboDump, FuzzDumps::comboEditDump, combos,
                      &FuzzDumps::decodeCombo, &Bank_Combo::getCombo);

    // Bytes that were never scanned go in as well, a dump's length at a time.
    static std::vector<uint8_t> before (Bank_Program::dataSize);
    programs.copyDataTo (before.data());
    programs.loadFromDumps (data, size);

    const auto chunks = std::min<std::size_t> (size / FuzzDumps::programDump.length, Bank_Program::numSlots);

    for (std::size_t k = 0; k < chunks; ++k)
        if (programs.getProgram ((int) k) != FuzzDumps::decodeProgram (data + k * FuzzDumps::programDump.length, FuzzDumps::programDump))
            std::abort();

    for (int k = (int) chunks; k < Bank_Program::numSlots; ++k)
        if (std::memcmp (programs.getProgram (k).data(), before.data() + (std::size_t) k * ProgramData::size, ProgramData::size) != 0)
            std::abort();

    return 0;
}

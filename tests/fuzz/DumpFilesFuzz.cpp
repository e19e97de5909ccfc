// Program and combo bank files chosen by the user: any file is scanned for dumps,
// and what the scan finds, or any other bytes, loads into a bank.
#include "FuzzEnvironment.h"

#include "core/model/Bank_Combo.h"
#include "core/model/Bank_Program.h"
#include "core/model/DSI_Combo.h"
#include "core/model/DSI_Program.h"

#include <cstdlib>

namespace
{
    template <typename Holder, typename Bank, typename GetRecord>
    void scanAndLoad (const uint8_t* data, size_t size, size_t dumpLength, GetRecord&& getRecord)
    {
        Holder holder;
        const auto count = holder.scanDumps (data, size);
        const auto& dumps = holder.getRawData();

        if (count < 0 || dumps.getSize() != (size_t) count * dumpLength)
            std::abort();

        for (int k = 0; k < count; ++k)
            if (dumps[(size_t) k * dumpLength] != (char) 0xf0 || dumps[(size_t) (k + 1) * dumpLength - 1] != (char) 0xf7)
                std::abort();

        Bank bank ("Bank");
        const auto before = bank.getData();
        bank.loadFromDumps (dumps);

        if (count == 0 && bank.getData() != before)
            std::abort();

        // The first dump found lands in the first slot, as it decodes on its own.
        if (count > 0)
        {
            Holder first;
            first.setFromBytes (dumps.getData(), dumpLength);

            if (getRecord (bank) != first.getRecord())
                std::abort();
        }

        // Bytes that were never scanned go in as well.
        Bank other ("Other");
        other.loadFromDumps (data, size);
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzEnvironment::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    scanAndLoad<DSI_Program, Bank_Program> (data, size, DsiProgramDump::length,
                                            [] (const Bank_Program& b) { return b.getProgram (0); });
    scanAndLoad<DSI_Combo, Bank_Combo> (data, size, DsiComboDump::length,
                                        [] (const Bank_Combo& b) { return b.getCombo (0); });
    return 0;
}

// The VST 2 preset and bank store layouts (".fxp" / ".fxb"), written from the
// publicly documented file format. JUCE's VST3 wrapper writes its state in the
// bank layout when it is built to stand in for a VST2 plug-in; this header gives
// it that layout when the VST2 SDK itself is not available.
//
// Every field is stored big-endian in a file; the structures only fix the offsets.
// The wrapper includes this file inside its own namespace, so it declares types only.

#pragma once

#include <cstddef>
#include <cstdint>

enum
{
    fxbStoreNameLength = 28
};

// One program: "CcnK", then "FxCk" (parameter list) or "FPCh" (opaque chunk).
struct fxProgram
{
    int32_t chunkMagic;   // 'CcnK'
    int32_t byteSize;     // bytes that follow this field
    int32_t fxMagic;      // 'FxCk' or 'FPCh'
    int32_t version;
    int32_t fxID;         // the plug-in's unique identifier
    int32_t fxVersion;    // the plug-in's version
    int32_t numParams;
    char prgName[fxbStoreNameLength];

    union
    {
        float params[1];

        struct
        {
            int32_t size;
            char chunk[1];
        } data;
    } content;
};

// A bank: "CcnK", then "FxBk" (list of programs) or "FBCh" (opaque chunk).
// The opaque chunk's size sits at offset 156 and its data starts at offset 160.
struct fxBank
{
    int32_t chunkMagic;   // 'CcnK'
    int32_t byteSize;     // bytes that follow this field
    int32_t fxMagic;      // 'FxBk' or 'FBCh'
    int32_t version;      // 1, or 2 when currentProgram is used
    int32_t fxID;
    int32_t fxVersion;
    int32_t numPrograms;
    int32_t currentProgram;
    char future[124];

    union
    {
        fxProgram programs[1];

        struct
        {
            int32_t size;
            char chunk[1];
        } data;
    } content;
};

static_assert (sizeof (fxBank) >= 160, "the bank header is 160 bytes before the chunk data");
static_assert (offsetof (fxBank, content) == 156, "the chunk size sits at offset 156");

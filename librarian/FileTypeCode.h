#pragma once

// What a file dialog asks the user for: each code gives the dialog its title and
// file patterns (FileMan::setFileType). Codes that open a file run from 1, codes
// that save one from 101; the preset bank saves with 122, and 107 is no type.
enum class FileTypeCode : int
{
    loadProgram           = 1,
    loadMainSettings      = 2,
    loadProgramBank       = 3,
    loadProgramLibrary    = 4,
    loadSequenceTemplates = 5,
    loadTetraData         = 6,
    loadSysex             = 7,
    loadCombo             = 8,
    loadComboBank         = 9,
    loadComboLibrary      = 10,
    loadPreset            = 11,
    loadPresetBank        = 12,

    saveProgram           = 101,
    saveMainSettings      = 102,
    saveProgramBank       = 103,
    saveProgramLibrary    = 104,
    saveSequenceTemplates = 105,
    saveTetraData         = 106,
    saveCombo             = 108,
    saveComboBank         = 109,
    saveComboLibrary      = 110,
    savePreset            = 111,
    savePresetBank        = 122,
};

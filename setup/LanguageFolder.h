#pragma once
// The folder of the per-language text files, by the user's language id.

#include "win32/language.h"

// "ChinesePRC", "CHINESETAIWAN", "ENGLISHUK", ...; "ENGLISH" for every id without a folder
// of its own. The names are written exactly so, case included.
const char* GetLanguageFolder(LANGID id);

#pragma once
// Reading a console line's words as numbers: a word that is not a number changes nothing.

#include <cstdint>

class CConsoleParms;

// Word `index` as a decimal number (an optional sign, digits, for a float also a fraction
// and an exponent), the whole word; false when the word is missing or is not such a number.
bool ConsoleFloatArg(const CConsoleParms* parms, int index, float* value);
bool ConsoleIntArg(const CConsoleParms* parms, int index, int32_t* value);

#pragma once
// Typed readers of result cells for the ranking-mission commands: each checks the cell and
// converts it, and throws std::runtime_error with the reason instead of returning a code.
// The commands that read catch them.

#include <cstdint>
#include <ctime>
#include <string>

class CDataBaseResult;
class CDataBaseResultAtom;

// By atoi.
void getvalue_throw(const CDataBaseResultAtom& atom, int32_t* out);
// By atoi, after requiring more than 2 bytes of field data.
void getvalue_throw_wide(const CDataBaseResultAtom& atom, int32_t* out);
// By atof.
void getvalue_throw(const CDataBaseResultAtom& atom, float* out);
void getvalue_throw(const CDataBaseResultAtom& atom, std::tm* out);
// The cell's bytes as 16-bit characters (little-endian pairs).
void getvalue_throw(const CDataBaseResultAtom& atom, std::u16string* out);

// The first cell of the first row as a number; -1 when there is none or it does not read.
int32_t SortMissionFirstInt(const CDataBaseResult& result);

// Local time of a tm (isdst left to the C library), as seconds since 1970.
int64_t SortMissionMakeTime(std::tm tm);
// "%Y-%m-%d %H:%M:%S" of the local time `t`; false when it cannot be formatted.
bool SortMissionFormatTime(int64_t t, char (&out)[20]);

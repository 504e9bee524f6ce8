#pragma once
// Texts of the corps dialogs: a numbered text (empty when missing), a printf-style wide
// format filled in order (%d, %u, %i, %x with integers, %s with texts), and a wide name
// read from a fixed field of UTF-16 units.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

using CorpsArg = std::variant<int64_t, std::u16string>;

std::u16string CorpsText(uint32_t id);
std::u16string CorpsFormat(const std::u16string& format, std::initializer_list<CorpsArg> args);
std::u16string CorpsNumber(int64_t value);
// The units of `field` up to the first NUL (at most `units`), little-endian.
std::u16string CorpsWideField(const uint8_t* field, int units);
// Stores `text` (cut to units - 1) and a NUL into a field of `units` UTF-16 units.
void CorpsPutWide(uint8_t* field, int units, const std::u16string& text);
uint32_t CorpsU32(const uint8_t* at);
uint16_t CorpsU16(const uint8_t* at);
void CorpsPutU32(uint8_t* at, uint32_t value);
void CorpsPutU16(uint8_t* at, uint16_t value);
// Year, month and day of a time in seconds (local time); 0 each when it cannot be converted.
void CorpsDate(int64_t seconds, int& year, int& month, int& day);

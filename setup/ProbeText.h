#pragma once
// Readers of the texts the system probe looks at: /proc/cpuinfo, os-release and the
// processor description with its clock.

#include <cstdint>
#include <string>
#include <string_view>

// The value of the first "key<blanks>: value" line of a /proc/cpuinfo text, without the
// blanks around it; empty when no line has the key.
std::string CpuInfoField(std::string_view cpuinfo, std::string_view key);

// PRETTY_NAME of an os-release text, its quotes and backslash escapes undone; empty when the
// text has none.
std::string OsReleasePrettyName(std::string_view osRelease);

// The first number of a kernel release ("6.1.0-18-amd64" gives 6); 0 without one.
uint32_t ReleaseMajorVersion(std::string_view release);

// The clock in MHz a processor description names: the run of digits and points directly
// before "GHz" (its first place) times 1000, else the run of digits directly before "MHz";
// -1 when neither holds a value above 0; at most 2^40. The decimals are taken exactly
// (2.30GHz is 2300).
int64_t ClockFromProcessorText(std::string_view text);

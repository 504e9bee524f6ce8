#pragma once
// The operating system's name and version as the system analysis shows it.

#include <string>

class ISystemProbe;

// The text of the version record (extended when it can be read, else plain); empty when
// neither can be read or, for a plain NT record, the product type cannot be read. `valid`
// becomes 1 when a record was read, the text is not empty and the major version is at least
// `requiredMajor` (the minor version is not compared); else it is left alone.
std::string GetOSVersionText(ISystemProbe& probe, int requiredMajor, int requiredMinor, int& valid);

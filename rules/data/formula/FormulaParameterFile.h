#pragma once
// Writes a complete "FormulaParameter.cfg" from the key tables: every required key with the
// value a missing key would take (so that it loads with result 0), the list counts
// ("NumBirthScenes", "PVP_NumLinks", the special-pickaxe "COUNT" and "SceneCount") at 0,
// and on request every optional key too. Each section is written once, in reading order.
//
// Changes apply to the text written: a key that the file holds gets the new value, or is
// left out when the change has no value; any other key is added to its section (a new
// section at the end). Sections and keys match as the ini reader matches them (ASCII case
// ignored, blanks around them dropped).

#include <optional>
#include <string>
#include <vector>

struct SFormulaFileChange
{
    std::string section;
    std::string key;
    std::optional<std::string> value;  // none: leave the key out
};

std::string MakeDefaultFormulaParameterText(const std::vector<SFormulaFileChange>& changes = {},
                                            bool withOptional = false);
// True when the file was written (CRLF line ends).
bool WriteDefaultFormulaParameterFile(const char* path, const std::vector<SFormulaFileChange>& changes = {},
                                      bool withOptional = false);

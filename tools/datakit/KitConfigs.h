#pragma once
// The kit's configuration files: "para.cfg" (log settings), "FormulaParameter.cfg" (every
// required and optional key, so that it loads without a missing-key report; GLB
// ItemInvalidExcelID naming the placeholder item), "LoadNewExecl.cfg" (switch off, no
// renamed tables) and "CompoundRecipe.txt" (the compound recipes the outcome rules name).

#include <string>

namespace datakit::detail
{
bool WriteConfigFiles(const std::string& dataDir, std::string* error);
}  // namespace datakit::detail

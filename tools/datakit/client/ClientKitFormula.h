#pragma once
// The client kit's "KVData/FormulaParameter.cfg": every key at the value the program holds
// without the file, but the two switches of the kit's windows, which it turns on: the star-soul
// plate ("XingChenOpen") and the game shop's gold exchange ("Optimize" "ChangeGoldSwitch").

#include <string>

namespace datakit
{
std::string ClientKitFormulaText();
}  // namespace datakit

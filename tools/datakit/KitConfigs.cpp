#include "datakit/KitConfigs.h"

#include <cstdio>

#include "datakit/DataKit.h"
#include "rules/data/formula/FormulaParameterFile.h"

namespace datakit::detail
{
namespace
{
struct SIniKey
{
    const char* key;
    const char* value;
};

void Section(std::string& text, const char* name, std::initializer_list<SIniKey> keys)
{
    text += std::string("[") + name + "]\r\n";
    for (const auto& k : keys) text += std::string(k.key) + "=" + k.value + "\r\n";
    text += "\r\n";
}

std::string ParaText()
{
    std::string text;
    for (const char* log : {"ErrorLog", "HeartJump", "OperatorLog", "GMCommandLog", "MemoryUsageLog", "CmdStatLog",
                            "MsgQueueLog", "CustomLog", "LoseItemLog", "SaveItemInfoLog"})
    {
        std::string name = log;
        if (name == "MemoryUsageLog")
            Section(text, log,
                    {{"OutLogCondition", "0"},
                     {"BreakCondition", ""},
                     {"BreakType", "0"},
                     {"OutDebugString", "0"},
                     {"MemoryLowAlarmLine", "400"},
                     {"MemoryHighAlarmLine", "800"},
                     {"ServerMaxMemory", "100"},
                     {"ServerCloseMsgTime", "5"},
                     {"ServerRestartTime", "30"},
                     {"OutLogInterval", "5"},
                     {"RecordLogInterval", "10"}});
        else if (name == "CmdStatLog")
            Section(text, log,
                    {{"OutLogCondition", "0"},
                     {"BreakCondition", ""},
                     {"BreakType", "0"},
                     {"OutDebugString", "0"},
                     {"OutLogInterval", "30"},
                     {"CmdExecTimeLimit", "2"}});
        else
            Section(text, log,
                    {{"OutLogCondition", "0"}, {"BreakCondition", ""}, {"BreakType", "0"}, {"OutDebugString", "0"}});
    }
    Section(text, "MessageQueueStatLog", {{"LowLimitQueueSize", "5000"}, {"HighLimitQueueSize", "30000"}});
    return text;
}

bool WriteText(const std::string& path, const std::string& text, std::string* error)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok && error) *error = "cannot write " + path;
    return ok;
}

// The compound recipe table with the rows the outcome rules name themselves.
std::string CompoundRecipeText()
{
    std::string text = "recipe\tresult\tkept\r\n";
    const auto row = [&text](int recipe, long long result, long long kept)
    { text += std::to_string(recipe) + "\t" + std::to_string(result) + "\t" + std::to_string(kept) + "\r\n"; };
    row(11001, 120134, -1);
    row(11010, 283195, -1);
    row(11045, 72136, -1);
    const int xuanTian[9] = {154666, 214636, 274636, 54636, 220636, 350666, 200656, 40656, 120646};
    for (int i = 0; i < 18; ++i) row(12132 + i, xuanTian[i % 9] + i / 9, -1);
    row(12186, 293380, -1);
    row(12933, -1, 274636);
    row(12934, -1, 54636);
    row(12935, -1, 200656);
    return text;
}
}  // namespace

bool WriteConfigFiles(const std::string& dataDir, std::string* error)
{
    if (!WriteText(dataDir + "/para.cfg", ParaText(), error)) return false;
    if (!WriteText(dataDir + "/LoadNewExecl.cfg", LoadNewExeclText(), error)) return false;
    if (!WriteText(dataDir + "/CompoundRecipe.txt", CompoundRecipeText(), error)) return false;
    const std::string formula = dataDir + "/FormulaParameter.cfg";
    if (!WriteDefaultFormulaParameterFile(formula.c_str(),
                                          {{"GLB", "ItemInvalidExcelID", std::to_string(kPlaceholderItemID)}}, true))
    {
        if (error) *error = "cannot write " + formula;
        return false;
    }
    return true;
}
}  // namespace datakit::detail

namespace datakit
{
std::string LoadNewExeclText()
{
    std::string text = "[Server]\r\nLoadNewExcel=0\r\n\r\n[Client]\r\n";
    for (int i = 1; i <= 10; ++i)
        text += "ServerName_" + std::to_string(i) + "=测试服务器" + std::to_string(i) + "\r\n";
    text += "\r\n[LoadExcel]\r\n";
    for (int i = 1; i <= 30; ++i)
        text += "OldExcel_" + std::to_string(i) + "=\r\nNewExcel_" + std::to_string(i) + "=\r\n";
    return text;
}
}  // namespace datakit

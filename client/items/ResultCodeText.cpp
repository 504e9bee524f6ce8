#include "client/items/ResultCodeText.h"

#include <map>
#include <string>

namespace
{
std::map<uint32_t, std::u16string>& ResultCodeTextTable()
{
    static std::map<uint32_t, std::u16string> table;
    return table;
}
}  // namespace

const char16_t* GetResultCodeText(uint32_t code)
{
    const auto& table = ResultCodeTextTable();
    const auto it = table.find(code);
    return it == table.end() ? nullptr : it->second.c_str();
}

void SetResultCodeText(uint32_t code, const char16_t* text)
{
    if (code == 0xFFFFFFFFu) return;
    if (text)
        ResultCodeTextTable()[code] = text;
    else
        ResultCodeTextTable().erase(code);
}

void ClearResultCodeTexts()
{
    ResultCodeTextTable().clear();
}

// The optional per-recipe table of the compound outcomes.
#include "rules/items/checks/CompoundRecipeTable.h"

#include <cstdint>

#include "brelix/ExcelTextTable.h"
#include "win32/host_path.h"

namespace
{
constexpr DWORD kNoRecipeID = 0xFFFFFFFFu;
}

CCompoundRecipeTable& CCompoundRecipeTable::Instance()
{
    static CCompoundRecipeTable table;
    return table;
}

int CCompoundRecipeTable::Load(const char* path)
{
    m_Rows.clear();
    if (!path) return 0;
    CExcelTextTable table(1, 1);
    if (!table.ReadExcelTable(plat::HostPath(path).c_str(), 1, -1)) return 0;
    for (int row = 0; row < table.GetMaxLn(); ++row)
    {
        int32_t recipe = -1;
        DWORD result = kNoRecipeID;
        DWORD kept = kNoRecipeID;
        table.Get(row, 0, recipe, -1);
        table.Get(row, 1, result, kNoRecipeID);
        table.Get(row, 2, kept, kNoRecipeID);
        if (recipe >= 0) m_Rows[recipe] = {result, kept};
    }
    return static_cast<int>(m_Rows.size());
}

DWORD CCompoundRecipeTable::GetResult(int recipe) const
{
    const auto it = m_Rows.find(recipe);
    return it == m_Rows.end() ? kNoRecipeID : it->second.first;
}

DWORD CCompoundRecipeTable::GetKept(int recipe) const
{
    const auto it = m_Rows.find(recipe);
    return it == m_Rows.end() ? kNoRecipeID : it->second.second;
}

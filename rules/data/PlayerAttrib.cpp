#include "rules/data/PlayerAttrib.h"

#include "rules/data/schemas/CharacterTables.h"

namespace
{
// The role row of each profession, by column 0.
constexpr const char* kModelName[PROFESSION_COUNT] = {
    "ManZu_ZhuJue_NvXia_Nv_001",      "HanZu_ZhuJue_WuJiang_Nan_001", "HanZu_ZhuJue_GongJianShou_Nv_001",
    "ManZu_ZhuJue_PaoTouShi_Nan_001", "HanZu_ZhuJue_ShuShi_Nan_001",  "HanZu_ZhuJue_MouShi_Nv_001",
};

// The column of each int value; the float values come from columns 75 to 78.
constexpr int kIntColumn[CPlayerAttrib::INT_COUNT] = {11, 10, 12, 13, 27, 18, 19, 20, 21, 14,
                                                      38, 35, 36, 16, 37, 70, 71, 72, 73, 74};
constexpr int kFirstFloatColumn = 75;
}  // namespace

int GetPlayerAttrib(ENUM_PROFESSION profession, CPlayerAttrib& out)
{
    if (profession < 0 || profession >= PROFESSION_COUNT) return 0;
    const int row = g_PlayerTable.FindLn(0, kModelName[profession]);
    if (row < 0) return 0;
    for (int k = 0; k < CPlayerAttrib::INT_COUNT; ++k)
        g_PlayerTable.GetIntValue(row, kIntColumn[k], out.m_nValue[k], -1);
    for (int k = 0; k < CPlayerAttrib::FLOAT_COUNT; ++k)
        g_PlayerTable.GetFloatValue(row, kFirstFloatColumn + k, out.m_fValue[k], 0.0f);
    return 1;
}

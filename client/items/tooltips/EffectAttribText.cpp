#include "client/items/tooltips/EffectAttribText.h"

#include <cmath>
#include <string>
#include <tuple>

#include "base/math/TruncToInt.h"
#include "base/tables/ExcelTableMng.h"
#include "brelix/KVString.h"
#include "brelix/PointerArray.h"
#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "system/actor/libs/ItemShapeLib.h"

namespace
{
// Texts of the id blocks (id - 20000) / 10000; 0 for a block without one.
constexpr uint32_t kItemKindBlockTexts[55] = {
    24176, 24177, 24178, 24179, 24180, 24181, 24182, 24183, 24184, 24185, 24186, 24187, 24188, 24189,
    24190, 24191, 24192, 24193, 24194, 24217, 24218, 24219, 24220, 24221, 24222, 24223, 24195, 24196,
    24197, 24198, 24199, 24200, 24201, 24202, 24203, 24204, 24205, 24206, 24207, 0,     0,     0,
    0,     24208, 0,     0,     0,     24209, 24210, 24211, 24212, 24213, 24214, 24215, 24215,
};

int ReadEffectCell(CExcelTableMng* table, int row, int col)
{
    int value = -1;
    table->Get(row, col, value, -1);
    return value;
}

const char16_t* EffectTextOrEmpty(int id)
{
    return id < 1 ? u"" : Quillet_GetStringW(static_cast<uint32_t>(id));
}
}  // namespace

int FormatEffectAttribText(CExcelTableMng* table, int row, float value, CKVStringW& out)
{
    int unitId = -1, nameId = -1, mode = -1, absolute = -1, numeric = -1;
    if (table)
    {
        unitId = ReadEffectCell(table, row, 1);
        nameId = ReadEffectCell(table, row, 2);
        mode = ReadEffectCell(table, row, 3);
        absolute = ReadEffectCell(table, row, 4);
        numeric = ReadEffectCell(table, row, 5);
    }
    const char16_t* name = EffectTextOrEmpty(nameId);
    const char16_t* unit = EffectTextOrEmpty(unitId);
    const bool useAbsolute = absolute == 1;
    if (useAbsolute) value = std::fabs(value);

    float v = value;
    if (mode == 1)
        v = (value - 1.0f) * 100.0f;
    else if (mode == 2)
        v = value * 0.01f;
    else if (mode == 3)
        v = value * 0.0001f;

    const float t = std::trunc(v);
    const float frac = std::fabs(v - t);
    const bool whole = frac < 0.005f || frac >= 0.995f;
    const bool percent = mode == 1;
    int n = 0;
    std::u16string format;
    if (whole)
    {
        n = TruncToInt32(v > 0.0f ? v + 0.5f : v - 0.5f);
        if (n < 0)
            format = percent ? u"%s %d%% %s" : u"%s %d %s";
        else
            format = percent ? u"%s +%d%% %s" : u"%s +%d %s";
    }
    else if (v > 0.0f)
        format = percent ? u"%s +%.2f%% %s" : u"%s +%.2f %s";
    else
        format = percent ? u"%s %.2f%% %s" : u"%s %.2f %s";
    if (useAbsolute)
        if (const size_t plus = format.find(u'+'); plus != std::u16string::npos) format.erase(plus, 1);

    std::u16string line;
    if (numeric == 1)
        line = whole ? FormatCheckedW(format.c_str(), {FmtText(name), FmtInt(n), FmtText(unit)})
                     : FormatCheckedW(format.c_str(), {FmtText(name), FmtReal(v), FmtText(unit)});
    else
        line = FormatCheckedW(u"%s%s", {FmtText(name), FmtText(unit)});
    out = line.c_str();
    return 1;
}

int GetItemBackIconID(int32_t itemId)
{
    const SItemShape* shape = GetItemIdShape(itemId);
    return shape ? static_cast<int>(shape->GetBackGroundDisplayType()) : 0;
}

const char16_t* GetItemGradeText(int grade)
{
    static constexpr uint32_t kGradeTexts[7] = {24387, 24386, 24385, 24384, 24383, 24382, 24381};
    int index = grade - 23;
    if (index < 0) index = 0;
    if (index > 6) index = 6;
    return Quillet_GetStringW(kGradeTexts[index]);
}

const char16_t* GetItemKindText(int32_t itemId)
{
    const int32_t textId = GetItemExcelDataInt(itemId, 89, -1);
    if (textId != -1)
    {
        const char16_t* text = Quillet_GetStringW(static_cast<uint32_t>(textId));
        if (text[0] && std::u16string_view(text) != std::u16string_view(Quillet_GetStringW(15946))) return text;
    }
    if (itemId >= 20000)
    {
        const int32_t block = (itemId - 20000) / 10000;
        // A block text the text resources do not hold names no kind: the tooltip shows no empty "()".
        if (block < 55 && kItemKindBlockTexts[block])
            if (const char16_t* text = Quillet_GetStringW(kItemKindBlockTexts[block]); text && text[0]) return text;
    }
    return nullptr;
}

namespace
{
// The item of this id in a panel, among cells first..last (x), or null.
SPDItem* FindSuitMemberIn(CPlayerData* data, int panel, int32_t itemId, int first, int last)
{
    for (int x = first; x <= last; ++x)
    {
        SPDItem* item = data->GetPDItem(panel, x, 0);
        if (item && static_cast<int32_t>(item->GetExcelID()) == itemId) return item;
    }
    return nullptr;
}

int SuitMemberFound(SPDItem* item, SPDItem* out, int state)
{
    if (out) *out = *item;
    return state;
}
}  // namespace

int GetSuitMemberState(int32_t itemId, SPDItem* out)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return 2;
    if (SPDItem* worn = FindSuitMemberIn(data, 3, itemId, 0, 16))
    {
        const int x = worn->GetCurPos().byX;
        return SuitMemberFound(worn, out, (x == 11 || x == 12) ? 1 : (worn->IsCanUse() ? 0 : 1));
    }
    for (const auto& [panel, first, last] : {std::tuple{13, 0, 16}, std::tuple{37, 12, 22}})
        if (SPDItem* item = FindSuitMemberIn(data, panel, itemId, first, last))
            return SuitMemberFound(item, out, item->IsCanUse() ? 0 : 1);
    if (IsTaoZhuangBaoShi(static_cast<DWORD>(itemId)))
    {
        // Set gems count where they are inlaid in worn equipment (first four sockets).
        for (int x = 0; x <= 16; ++x)
        {
            SPDItem* worn = data->GetPDItem(3, x, 0);
            if (!worn) continue;
            for (int k = 0; k < 4; ++k)
            {
                SPDItem* gem = worn->GetInlaidItem(k);
                if (!IsSPDItemValid(gem) || static_cast<int32_t>(gem->GetExcelID()) != itemId) continue;
                return SuitMemberFound(gem, out, (x == 11 || x == 12) ? 1 : (gem->IsCanUse() ? 0 : 1));
            }
        }
    }
    for (int panel : {1, 16, 17, 18, 2, 12, 10, 11, 9, 19, 20, 21, 15, 32, 33})
    {
        const CPointerArray* list = data->GetPDItemPanel(panel, nullptr);
        if (!list) continue;
        for (DWORD i = 0; i < list->GetNumber(); ++i)
        {
            auto* item = static_cast<SPDItem*>(list->GetPointer(i));
            if (!item || static_cast<int32_t>(item->GetExcelID()) != itemId) continue;
            const int amulet = item->GetAmuletType();
            const bool active = (amulet == -2 || amulet == -1 || amulet >= 1) && item->IsInActivation();
            return SuitMemberFound(item, out, active ? 0 : 1);
        }
    }
    return 2;
}

int IsItemTradable(const SPDItem* item)
{
    if (!item) return 0;
    const int32_t id = static_cast<int32_t>(item->GetExcelID());
    CExcelTableMng* table = GetItemTableByItemID(id);
    if (!table || table->FindLn(1, id) < 0) return 0;
    const uint8_t own = item->m_byFlag[1];
    const int32_t flags = (own >= 1 && own <= 199) ? own : GetItemExcelDataInt(id, 21, 0);
    return (flags & 2) ? 0 : 1;
}

bool ReadSubEffectParams(int effectID, SSubEffectParams& out)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_SUB_EFFECT, nullptr);
    const int row = table ? table->FindLn(0, effectID) : -1;
    if (row < 0) return false;
    table->Get(row, 1, out.c1, 0);
    table->Get(row, 3, out.c3, 0.0f);
    table->Get(row, 4, out.c4, 0.0f);
    table->Get(row, 5, out.c5, 0);
    return true;
}

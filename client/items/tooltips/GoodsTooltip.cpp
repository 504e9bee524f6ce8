// The tooltips of items the player does not own: a shop goods entry (with its price, stock and
// re-buy wait) and a bare item id (suit name, name and description).

#include <string>
#include <utility>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "brelix/KVString.h"
#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/items/TradeCaptionTexts.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/shops/ShopPage.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/items/tooltips/GoodsTooltip.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/notices/RebuyCoolDownTable.h"
#include "objects/playerdata/ItemExcelData.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "system/config/SystemConfig.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
using std::u16string;

const SConfigUI& GoodsColors()
{
    return g_CfgMirvane.m_UI;
}

const char16_t* GoodsTipText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

void GoodsTipLine(UI_ITEM_TOOTIPS_DESC* desc, const u16string& text, DWORD color, int align = 1, int font = 0)
{
    desc->AddString(text.c_str(), color, 0, align, font, 0);
}

int GoodsSellInt(int row, int col, int def)
{
    int v = def;
    g_NpcSellItemsTable.GetIntValue(row, col, v, def);
    return v;
}

// A cell of the item's own table row (column 1 = id); -1 without the row.
int GoodsItemCell(CExcelTableMng* table, int row, int col)
{
    int v = -1;
    if (table && row >= 0) table->Get(row, col, v, -1);
    return v;
}

DWORD GoodsMet(bool met)
{
    return met ? GoodsColors().Normal : GoodsColors().Useless;
}

void GoodsNeedLine(UI_ITEM_TOOTIPS_DESC* desc, uint32_t label, int need, int have)
{
    if (need <= 0) return;
    GoodsTipLine(desc, FormatCheckedW(u"%s %d", {FmtText(GoodsTipText(label)), FmtInt(need)}), GoodsMet(have >= need));
}

// The plain effect value (the trailing arguments 0) of an effect id at a level.
float GoodsEffectValue(int effectID, int level, int index, int* textRow)
{
    *textRow = -1;
    DWORD key = 0;
    CExcelTableMng* texts = GetExcelTextTableFromType(ETT_EFFECT_TOOLTIPS, &key);
    float value = 0.0f;
    SSubEffectParams p;
    if (ReadSubEffectParams(effectID, p))
        value = CalculateEffectValue(p.c1, level, 0, p.c3, p.c4, p.c5, index, index ? effectID : 0, 0, 0);
    if (texts) *textRow = texts->FindLn(0, effectID);
    return value;
}

void GoodsEffectLine(UI_ITEM_TOOTIPS_DESC* desc, int textRow, float value, const char16_t* prefix, DWORD color)
{
    DWORD key = 0;
    CExcelTableMng* texts = GetExcelTextTableFromType(ETT_EFFECT_TOOLTIPS, &key);
    CKVStringW line;
    FormatEffectAttribText(texts, textRow, value, line);
    u16string text = prefix ? prefix : u"";
    text += line.GetString() ? line.GetString() : u"";
    GoodsTipLine(desc, text, color);
}

void GoodsWaitLine(UI_ITEM_TOOTIPS_DESC* desc, int64_t wait)
{
    const double hours = wait / 3600.0;
    const double minutes = wait / 60.0;
    u16string line;
    if (hours >= 1)
        line = FormatCheckedW(CaptionText(kCaptionTipBuyAfterHours, u"请在%.1f小时后再购买此物品"), {FmtReal(hours)});
    else if (minutes >= 1)
        line = FormatCheckedW(CaptionText(kCaptionTipBuyAfterMinutes, u"请在%d分钟后再购买此物品"),
                              {FmtInt(static_cast<int32_t>(minutes))});
    else
        line = FormatCheckedW(CaptionText(kCaptionTipBuyAfterSeconds, u"请在%d秒后再购买此物品"),
                              {FmtInt(static_cast<int32_t>(wait))});
    GoodsTipLine(desc, line, GoodsColors().Useless);
}

bool IsGoodsWearUIType(int type)
{
    return type == 1 || type == 3 || type == 7 || (type >= 9 && type <= 23) || (type >= 25 && type <= 31);
}
}  // namespace

void SShopGoods::BuildGoodsTooltip(UI_ITEM_TOOTIPS_DESC* desc, int flags, int)
{
    if (!desc) return;
    desc->ClearString();
    const SConfigUI& ui = GoodsColors();
    const auto id = static_cast<int32_t>(dwItemID);
    // 1. The random effects the goods carries.
    dwEffectMask = 0;
    for (int k = 0; k < 8; ++k)
        if (GoodsSellInt(nRow, 3 + 2 * k, -1) == 1) dwEffectMask |= 1u << (16 + k);
    // 2. Name and kind.
    const int nameText = GetItemExcelDataInt(id, 2, -1);
    GoodsTipLine(desc, nameText >= 0 ? GoodsTipText(static_cast<uint32_t>(nameText)) : u"",
                 GetItemNameColor(id, nUIType, GetItemSonLevelByFlag(dwEffectMask)), 1, 0);
    const bool stamp = IsStampItem(dwItemID) != 0;
    if (!stamp)
        if (const char16_t* kind = GetItemKindText(id))
            GoodsTipLine(desc, FormatCheckedW(u"(%s)", {FmtText(kind)}), ui.Normal);
    desc->SetLastLineGap(10);
    // 3. The item's row.
    CExcelTableMng* table = GetItemTableByItemID(id);
    const int row = table ? table->FindLn(1, id) : -1;
    const int wearType = GoodsItemCell(table, row, 36);
    auto cell = [&](int col) { return GoodsItemCell(table, row, col); };
    // Without the row or a wear type only the lines of the goods themselves follow: the price
    // is what a person looks for before buying.
    if (row >= 0 && wearType >= 0)
    {
        // 4. Requirements.
        CPlayerData* pd = CPlayerData::GetPlayerData();
        GoodsNeedLine(desc, 4620, cell(6), pd ? pd->GetStr() + pd->GetStr0() : 0);
        GoodsNeedLine(desc, 4621, cell(7), pd ? pd->GetWisdom() + pd->GetWisdom0() : 0);
        GoodsNeedLine(desc, 4622, cell(8), pd ? pd->GetCon() + pd->GetCon0() : 0);
        GoodsNeedLine(desc, 4623, cell(9), pd ? pd->GetDex() + pd->GetDex0() : 0);
        GoodsNeedLine(desc, 4619, cell(5), pd ? pd->GetLevel() : 0);
        const int race = cell(11);
        if (race >= 0 && race <= 2)
        {
            static constexpr uint32_t kGoodsRaceTexts[3] = {18537, 18603, 1818};
            GoodsTipLine(
                desc,
                FormatCheckedW(u"%s%s", {FmtText(GoodsTipText(4513)), FmtText(GoodsTipText(kGoodsRaceTexts[race]))}),
                GoodsMet(pd && pd->GetRace() == race));
        }
        const int profession = cell(10);
        if (profession > 12)
        {
            OutputError(0xE0010000u, __FILE__, __LINE__, "职业配置出错啦，应该位于（0-12）之间，您给的是:%d",
                        profession);
        }
        else if (profession > 0)
        {
            SPDItem byId;  // the bag's profession line reads the need from the item's row
            byId.m_dwExcelID = dwItemID;
            AddItemTipsProfessionNeed(&byId, desc);
        }
        const int sex = cell(12);
        if (sex >= 0) GoodsTipLine(desc, GoodsTipText(sex == 1 ? 11130 : 11129), GoodsMet(pd && pd->GetSex() == sex));
        // 5. Durability.
        if (IsGoodsWearUIType(nUIType))
        {
            uint32_t label = 0;
            if (wearType == 0 || wearType == 4) label = 4511;
            if (wearType == 1 || wearType == 5) label = 4631;
            if (wearType == 8) label = 24290;
            if (label)
            {
                const int maxWear = cell(18);
                if (maxWear == -1)
                    GoodsTipLine(desc, GoodsTipText(26801), ui.Lasting);
                else
                {
                    const int d = GetClientWear(maxWear);
                    const char16_t* format = d < 1 ? u"%s &103%d&199/%d" : u"%s %d/%d";
                    GoodsTipLine(desc, FormatCheckedW(format, {FmtText(GoodsTipText(label)), FmtInt(d), FmtInt(d)}),
                                 ui.Normal);
                }
            }
        }
        // 6. Charges.
        if (IsGhostItem(dwItemID))
        {
            int v1 = 0, v2 = 0, v3 = 0, v4 = 0;
            GetGhostItemData(dwItemID, v1, v2, v3, v4);
            GoodsTipLine(desc, u16string(GoodsTipText(1820)) + FormatCheckedW(u"0/%d", {FmtInt(v3 - 1)}), ui.Normal);
        }
        else if (wearType == 2 || wearType == 6)
        {
            GoodsTipLine(desc, FormatCheckedW(u"%s %d", {FmtText(GoodsTipText(4632)), FmtInt(cell(32))}), ui.Normal);
        }
        // 7. Binding and trade marks.
        const int binding = cell(21);
        if (binding > 0 && (binding & 1)) GoodsTipLine(desc, GoodsTipText(4515), ui.Useless);
        if (binding > 0 && (binding & 2)) GoodsTipLine(desc, GoodsTipText(4516), ui.Useless);
        if (cell(27) == 0) GoodsTipLine(desc, GoodsTipText(4518), ui.Normal);
        // 8. Restrictions.
        if (flags & 0x01)
        {
            if (cell(23) == 1) GoodsTipLine(desc, GoodsTipText(4520), ui.Useless);
            if (cell(24) == 1) GoodsTipLine(desc, GoodsTipText(4521), ui.Useless);
            if (cell(28) == 1) GoodsTipLine(desc, GoodsTipText(4522), ui.Useless);
        }
        // 9. Grade and note.
        if (cell(13) > 0)
        {
            const char16_t* grade = GetItemGradeText(cell(13));
            GoodsTipLine(desc, FormatCheckedW(u"%s %s", {FmtText(GoodsTipText(6852)), FmtText(grade ? grade : u"")}),
                         ui.Normal);
        }
        if (cell(37) == 1) GoodsTipLine(desc, GoodsTipText(18607), ui.Normal);
        desc->SetLastLineGap(10);
        // 10. Repair note.
        if ((flags & 0x08) && (wearType == 0 || wearType == 4) && cell(18) > 0 && cell(42) == 1)
            GoodsTipLine(desc, GoodsTipText(26802), ui.Price);
        // 11. Gem prefix; the mask is rebuilt from the effects shown.
        const bool gemPrefix = nUIType == 3 && cell(28) == 0;
        dwEffectMask = 0;
        // 12. Fixed effects.
        for (int k = 0; k < 8; ++k)
        {
            const int effect = cell(56 + 2 * k);
            if (effect < 0) continue;
            int textRow = -1;
            const float value = GoodsEffectValue(effect, cell(57 + 2 * k), 0, &textRow);
            if (textRow < 0) continue;
            dwEffectMask |= 1u << k;
            const char16_t* prefix = nullptr;
            if (gemPrefix && !stamp && k < 4 && !(flags & 0x10)) prefix = GoodsTipText(34695 + k);
            if (gemPrefix && stamp) prefix = GoodsTipText(34696);
            GoodsEffectLine(desc, textRow, value, prefix, ui.Normal);
        }
        // 13. Random effects of the goods.
        for (int k = 0; k < 8; ++k)
        {
            if (GoodsSellInt(nRow, 3 + 2 * k, -1) != 1) continue;
            const int group = cell(72 + 2 * k);
            if (group < 0) continue;
            const int extra = cell(73 + 2 * k);
            int effect = -1, level = 0;
            if (!GetEffectByGroupID(group, GoodsSellInt(nRow, 4 + 2 * k, 0), effect, level)) continue;
            int textRow = -1;
            const float value = GoodsEffectValue(effect, level, 16 + k, &textRow);
            if (textRow < 0) continue;
            dwEffectMask |= 1u << (16 + k);
            const char16_t* prefix = k < 4 && !(flags & 0x10) && gemPrefix ? GoodsTipText(34695 + k) : nullptr;
            GoodsEffectLine(desc, textRow, value, prefix, extra >= 1000000 ? ui.Normal : ui.EffectPlus);
        }
        // 14. Ride items.
        if (nUIType == 17)
            if (const int rideRow = g_RideItemExtraAttribTable.FindLn(0, id); rideRow >= 0)
                for (const auto& [text, col] : {std::pair<uint32_t, int>{31758, 21}, {31759, 22}, {35281, 23}})
                {
                    int rideValue = -1;
                    g_RideItemExtraAttribTable.Get(rideRow, col, rideValue, -1);
                    GoodsTipLine(desc, FormatCheckedW(GoodsTipText(text), {FmtInt(rideValue)}), ui.Normal);
                }
    }
    // 15. Game-shop mark.
    if (GoodsSellInt(nRow, 20, 0) != 0) GoodsTipLine(desc, GoodsTipText(35278), ui.Price);
    desc->SetLastLineGap(10);
    // 16. Price, read after the mask is rewritten.
    const int price = GetGoodsPrice(*this);
    int merit = 1;
    for (int r = 0, n = static_cast<int>(g_NpcSellItemsTable.GetMaxLn()); r < n; ++r)
        if (GoodsSellInt(r, 2, -1) == id)
        {
            merit = GoodsSellInt(r, 25, 1);
            break;
        }
    if (merit == -1) merit = 0;
    if (price == 0 && merit != 0)
        GoodsTipLine(desc, FormatCheckedW(CaptionText(kCaptionTipMeritPrice, u"买入军功值:%d积分"), {FmtInt(merit)}),
                     ui.Price);
    else
        GoodsTipLine(desc, u16string(GoodsTipText(18539)) + FormatCheckedW(u"%d", {FmtInt(price)}) + GoodsTipText(2206),
                     ui.Price);
    // 17. Stock and re-buy wait, keyed by the plain shop window's shop id.
    const CNpcTradeDlg* shop = CNpcTradeDlg::GetInstance();
    const SRebuyCoolDownTable& rebuy = GetRebuyCoolDownTable();
    if (const SRebuyCoolDownEntry* entry = rebuy.Find(shop ? shop->GetShopID() : 0, dwItemID))
    {
        const int remaining = static_cast<int>(entry->GetCount());
        float base = -1.0f;
        g_NpcSellItemsTable.GetFloatValue(nRow, 22, base, -1.0f);
        const u16string limit = base <= 0
                                    ? u16string(CaptionText(kCaptionTipNoLimit, u"无限"))
                                    : FormatCheckedW(u"%d", {FmtInt(static_cast<int32_t>(base * rebuy.fFactor * 10))});
        const DWORD tag = remaining == 0 ? ui.WearMaxInvalid : ui.Normal;
        const u16string tagText = FormatCheckedW(u"&2%03u%03u%03u", {FmtInt(static_cast<int32_t>((tag >> 16) & 0xFF)),
                                                                     FmtInt(static_cast<int32_t>((tag >> 8) & 0xFF)),
                                                                     FmtInt(static_cast<int32_t>(tag & 0xFF))});
        GoodsTipLine(desc,
                     FormatCheckedW(CaptionText(kCaptionTipStock, u"库存量: %s%d&199/%s"),
                                    {FmtText(tagText.c_str()), FmtInt(remaining), FmtText(limit.c_str())}),
                     ui.Subordinate);
        const int64_t wait =
            static_cast<int64_t>(entry->dwCoolDown) - static_cast<int64_t>(GetGameTime() - entry->fTime);
        if (wait > 0) GoodsWaitLine(desc, wait);
    }
    // 18. Description.
    desc->SetLastLineGap(10);
    if (cell(3) > 0) GoodsTipLine(desc, GoodsTipText(static_cast<uint32_t>(cell(3))), ui.Normal, 0);
}

void AddIDTipsSuitName(int32_t id, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int suit = GetItemExcelDataInt(id, 17, -1);
    DWORD key = 0;
    CExcelTableMng* suits = GetExcelTextTableFromType(ETT_SUIT_ITEM_INFO, &key);
    const int row = suits && suit >= 0 ? suits->FindLn(0, suit) : -1;
    if (row < 0) return;
    for (int k = 0; k < 8; ++k)
    {
        int member = -1, name = -1;
        suits->Get(row, 2 + 4 * k, member, -1);
        if (member != id) continue;
        suits->Get(row, 3 + 4 * k, name, -1);
        GoodsTipLine(desc, GoodsTipText(static_cast<uint32_t>(name)),
                     GetItemNameColor(id, GetItemExcelDataInt(id, 21, -1), GetItemExcelDataInt(id, 4, 0)));
        return;
    }
}

void AddIDTipsName(int32_t id, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int nameText = GetItemExcelDataInt(id, 2, -1);
    const u16string name = nameText >= 0 ? GoodsTipText(static_cast<uint32_t>(nameText)) : u"";
    const int kind = GetItemExcelDataInt(id, 21, -1);
    const DWORD color = kind == -1 || kind == 1 || kind == 7 || kind == 42
                            ? GetItemNameColor(id, kind, GetItemExcelDataInt(id, 4, 0))
                            : GoodsColors().Normal;
    if (GetItemExcelDataInt(id, 42, 0) != 0 && GetItemTableTypeByItemID(id) == 2)
        desc->AddString(name.c_str(), color, 0x80808080u, 0, 1, 0);
    else
        desc->AddString(name.c_str(), color, 0, 1, 1, 0);
    if (!IsStampItem(static_cast<DWORD>(id)))
        if (const char16_t* kindText = GetItemKindText(id))
            GoodsTipLine(desc, FormatCheckedW(u"(%s)", {FmtText(kindText)}), GoodsColors().Normal);
    const int stars = GetSoldierSoulTraitByID(id);
    if (stars > 0) GoodsTipLine(desc, u16string(static_cast<size_t>(stars), u'★'), 0xFFD9D919u);
}

void AddIDTipsDescription(int32_t id, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int text = GetItemExcelDataInt(id, 3, -1);
    if (text > 0) GoodsTipLine(desc, GoodsTipText(static_cast<uint32_t>(text)), GoodsColors().Normal, 0);
}

int BuildItemTooltipByID(int32_t id, UI_ITEM_TOOTIPS_DESC* desc, int flags, int, int)
{
    if (id == 0 || !desc) return 0;
    if (!(flags & 0x80)) desc->ClearString();
    AddIDTipsSuitName(id, desc);
    AddIDTipsName(id, desc);
    AddIDTipsDescription(id, desc);
    return 1;
}

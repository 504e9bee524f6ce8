#include "client/items/tooltips/ItemTooltip.h"

#include <algorithm>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "base/tables/ExcelTableMng.h"
#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/TradeCaptionTexts.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltipSections.h"
#include "objects/playerdata/ClientStallMng.h"
#include "objects/playerdata/ItemExcelData.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KvItemLookups.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "system/config/SystemConfig.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBallMng.h"

namespace
{
using std::u16string;

const SConfigUI& TipColors()
{
    return g_CfgMirvane.m_UI;
}

constexpr DWORD Rgb(int r, int g, int b)
{
    return 0xFF000000u | (static_cast<DWORD>(r) << 16) | (static_cast<DWORD>(g) << 8) | static_cast<DWORD>(b);
}

void AddTipLine(UI_ITEM_TOOTIPS_DESC* desc, const u16string& text, DWORD color, int align = 1, int font = 0)
{
    desc->AddString(text.c_str(), color, 0, align, font, 0);
}
void AddTipLine(UI_ITEM_TOOTIPS_DESC* desc, const char16_t* text, DWORD color, int align = 1, int font = 0)
{
    desc->AddString(text ? text : u"", color, 0, align, font, 0);
}

const char16_t* Text(uint32_t id)
{
    return Quillet_GetStringW(id);
}

int32_t ItemId(const SPDItem* item)
{
    return static_cast<int32_t>(item->GetExcelID());
}

// A cell of the item's row in its own table (FindLn on column 1); -1 without a table or row.
int ItemRowCell(const SPDItem* item, int col)
{
    const int32_t id = ItemId(item);
    CExcelTableMng* table = GetItemTableByItemID(id);
    if (!table) return -1;
    const int row = table->FindLn(1, id);
    if (row < 0) return -1;
    int value = -1;
    table->Get(row, col, value, -1);
    return value;
}

int IsBagPanel(int panel)
{
    return panel == 1 || panel == 2 || panel == 12 || panel == 16 || panel == 17 || panel == 18 || panel == 32;
}

// The NPC shop window when the in-game shell has one and it is shown.
CNpcTradeDlg* ShownShop()
{
    CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    CNpcTradeDlg* shop = shell ? shell->GetCurNpcTradeWnd() : nullptr;
    return shop && shop->IsShown() ? shop : nullptr;
}

// The player's value of a requirement, less the change the equipment rules apply.
struct STipPlayer
{
    int level = 0, str = 0, wisdom = 0, con = 0, dex = 0;
};

STipPlayer TipPlayer()
{
    STipPlayer p;
    const CPlayerData* pd = CPlayerData::GetPlayerData();
    if (!pd) return p;
    const SEquipNeedAttChange* change = pd->GetEquipNeedAttChange();
    p.level = pd->GetLevel() - change->nValue[0];
    p.str = pd->GetStr() + pd->GetStr0() - change->nValue[1];
    p.wisdom = pd->GetWisdom() + pd->GetWisdom0() - change->nValue[2];
    p.dex = pd->GetDex() + pd->GetDex0() - change->nValue[3];
    p.con = pd->GetCon() + pd->GetCon0() - change->nValue[4];
    return p;
}

DWORD MetColor(bool met)
{
    return met ? TipColors().Normal : TipColors().Useless;
}

void AddNeedLine(UI_ITEM_TOOTIPS_DESC* desc, uint32_t label, int need, int have)
{
    if (need < 1) return;
    AddTipLine(desc, FormatCheckedW(u"%s %d", {FmtText(Text(label)), FmtInt(need)}), MetColor(have >= need));
}

u16string ColorTag(DWORD color)
{
    char16_t tag[12];
    UI_D3DCOLOR_TO_CTRLSTR(tag, color);
    return tag;
}

u16string Repeat(const char16_t* piece, int n)
{
    u16string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

bool IsExpStarId(int32_t id)
{
    for (int32_t v : gFormulaParaSet.ExpStarExecelId)
        if (v == id) return true;
    return false;
}

// The bodyguard block's words: level (0: no block), rank, experience and its maximum (two
// words each, low first), four attributes (floats), star flag, star count, score (float).
float BlockFloat(const SPDItem* item, int word)
{
    float f = 0.0f;
    static_assert(sizeof f == sizeof item->m_dwHousecarl[0]);
    __builtin_memcpy(&f, &item->m_dwHousecarl[word], sizeof f);
    return f;
}
int64_t BlockInt64(const SPDItem* item, int word)
{
    return static_cast<int64_t>(static_cast<uint64_t>(item->m_dwHousecarl[word]) |
                                (static_cast<uint64_t>(item->m_dwHousecarl[word + 1]) << 32));
}

bool IsBodyguardId(int32_t id)
{
    return (id >= 440592 && id <= 440689) || (id >= 440693 && id <= 440700) || (id >= 442100 && id <= 442544);
}
}  // namespace

uint32_t GetItemBindFlags(const SPDItem* item)
{
    if (!item) return 0;
    const uint8_t own = item->m_byFlag[1];
    if (own >= 1 && own <= 199) return own;
    const int32_t column = GetItemExcelDataInt(ItemId(item), 21, 0);
    return column < 0 ? 0u : static_cast<uint32_t>(column);  // no row: no binding lines
}

int BuildItemTooltip(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags, int value, const SPDItem* shortcut)
{
    if (!item || !desc) return 0;
    if (!(flags & 0x80)) desc->ClearString();
    if (!(flags & 0x40)) AddItemTipsTitle(item, desc, shortcut);
    AddItemTipsSuitName(item, desc);
    AddItemTipsName(item, desc);
    desc->SetLastLineGap(10);
    AddItemTipsStrNeed(item, desc);
    AddItemTipsWisdomNeed(item, desc);
    AddItemTipsConNeed(item, desc);
    AddItemTipsDexNeed(item, desc);
    AddItemTipsLevelNeed(item, desc);
    AddItemTipsRaceNeed(item, desc);
    AddItemTipsProfessionNeed(item, desc);
    AddItemTipsSexNeed(item, desc);
    AddItemTipsWear(item, desc);
    AddItemTipsContain(item, desc);
    AddItemTipsRepair(item, desc, flags);
    AddItemTipsStallTime(item, desc);
    AddItemTipsBindBit0(item, desc);
    AddItemTipsBindBit1(item, desc);
    if (item->IsItemCanUnite()) AddTipLine(desc, Text(4518), TipColors().Subordinate);
    AddItemTipsLimits(item, desc, flags);
    AddItemTipsMarks(item, desc);
    AddItemTipsGrade(item, desc);
    AddItemTipsExtraNote(item, desc);
    desc->SetLastLineGap(10);
    AddItemTipsAttribs(item, desc, flags, value);
    AddItemTipsStarSoulValue(item, desc);
    AddItemTipsGemAttribs(item, desc);
    AddItemTipsScrollGemAttribs(item, desc);
    AddItemTipsRideExtraAttribs(item, desc);
    AddItemTipsSuit(item, desc);
    AddItemTipsPrice(item, desc, flags, value);
    desc->SetLastLineGap(10);
    AddItemTipsDescription(item, desc);
    AddItemTipsBodyguard(item, desc);
    return 1;
}

void SetSlotPicTooltip(CUICtrlPic* pic, SPDItem* item, int flags)
{
    if (!pic) return;
    if (!item)
    {
        pic->ClearItemTootips();
        return;
    }
    UI_ITEM_TOOTIPS_DESC desc;
    BuildItemTooltip(item, &desc, flags, 0, nullptr);
    pic->SetItemTootips(&desc);
}

void AddItemTipsTitle(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, const SPDItem* shortcut)
{
    if (!item || !desc || item->GetExcelID() == 0xFFFFFFFFu) return;
    const DWORD normal = TipColors().Normal;
    const bool m1 = g_CfgMirvane.m_UI.ui_MouseButtonMode == 1;
    auto hint = [&] { AddTipLine(desc, Text(6908), normal); };
    auto rule = [&] { desc->AddLine(10); };
    auto p1 = [&] { AddTipLine(desc, Text(m1 ? 6907 : 9950), normal); };
    auto p2 = [&] { AddTipLine(desc, Text(m1 ? 7040 : 9954), normal); };
    auto p3 = [&] { AddTipLine(desc, Text(m1 ? 7041 : 9955), normal); };
    auto p4 = [&]
    {
        AddTipLine(desc, Text(m1 ? 32200 : 35008), normal);
        AddTipLine(desc, Text(m1 ? 32201 : 35009), normal);
    };
    auto uniteHint = [&]
    {
        AddTipLine(desc, Text(24573), normal);
        if (item->IsItemCanSplit()) AddTipLine(desc, Text(24572), normal);
        rule();
    };
    const int kind = item->GetType();
    const int amulet = item->GetAmuletType();

    if (shortcut && shortcut->GetExcelID() != 0xFFFFFFFFu)
    {
        const SPDItem& s = *shortcut;
        const int panel = const_cast<SPDItem&>(s).GetCurPos().nPanel;
        if (panel < 5 || panel > 8 || !CNUIQuickBar::GetInstance()) return;
        // The key line: text 6906 and the keys of the cell while the bar shows the panel.
        u16string buffer;
        bool keyLine = false;
        if (CNUIQuickBar::GetInstance()->GetCurrentPage() == panel)
        {
            char16_t keys[64] = {};
            const u16string label = Text(6906);
            label.copy(keys, std::min<size_t>(label.size(), 63));
            const int cell = const_cast<SPDItem&>(s).GetCurPos().byX;
            if (cell <= 9)
                AppendShortcutKeyText(keys, 64, static_cast<uint32_t>(8 + 2 * cell),
                                      static_cast<uint32_t>(9 + 2 * cell), 0);
            buffer = keys;
            AddTipLine(desc, buffer, normal);
            keyLine = true;
        }
        const int trueKind = s.GetTrueItemType();
        if (trueKind == 40)
        {
            hint();
            AddTipLine(desc, buffer + Text(m1 ? 6907 : 9950), normal);
            rule();
        }
        else if (trueKind == 1 || (trueKind == 41 && s.GetSkillType() != 5))
        {
            hint();
            p1();
            rule();
        }
        else if (keyLine)
            rule();
        return;
    }

    const int panel = item->GetCurPos().nPanel;
    if (IsBagPanel(panel))
    {
        CNpcTradeDlg* shop = ShownShop();
        const uint32_t bind = GetItemBindFlags(item);
        if (!shop)
        {
            if (item->IsItemCanUnite())
                uniteHint();
            else if (kind == 1)
            {
                hint();
                p1();
                rule();
            }
            else if (kind < 9 || kind > 23)
            {
                // An item without a use of its own (a soul, a material) is still taken up by a click: the hint
                // never stands alone.
                hint();
                if (amulet > 0 || amulet == -1)
                    p4();
                else
                    AddTipLine(desc, Text(m1 ? 32201 : 35009), normal);
                rule();
            }
            else
            {
                hint();
                p2();
                rule();
            }
        }
        else if (shop->IsItemActionMode2())
        {
            if (bind & 1u) return;
            AddTipLine(desc, Text(7027), normal);
            rule();
        }
        else if (shop->IsItemActionMode1())
        {
            AddTipLine(desc, Text(7028), normal);
            rule();
        }
        else if (item->IsItemCanUnite())
            uniteHint();
        else
        {
            hint();
            if (!(bind & 1u))
            {
                if (amulet > 0 || amulet == -1)
                    p4();
                else
                    p2();
            }
            rule();
        }
        return;
    }
    if (panel == 3)
    {
        hint();
        p3();
        rule();
    }
    else if ((panel == 4 && item->GetSkillType() != 5) || panel == 57)
    {
        hint();
        p1();
        rule();
    }
}

void AddItemTipsSuitName(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (!item->IsSuitEquip()) return;
    const int suit = item->GetSuitID();
    const int row = g_SuitItemInfoTable.FindLn(0, suit);
    if (row < 0) return;
    for (int k = 0; k < 8; ++k)
    {
        int member = -1, name = -1;
        g_SuitItemInfoTable.Get(row, 2 + 4 * k, member, -1);
        g_SuitItemInfoTable.Get(row, 3 + 4 * k, name, -1);
        if (member == ItemId(item))
        {
            AddTipLine(desc, Text(static_cast<uint32_t>(name)),
                       GetItemNameColor(suit, item->GetType(), item->GetSonLevel()));
            return;
        }
    }
}

void AddItemTipsName(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int32_t id = ItemId(item);
    const int kind = item->GetType();
    const DWORD normal = TipColors().Normal;
    const DWORD color = item->IsSuitEquip() ? normal : GetItemNameColor(item->GetSuitID(), kind, item->GetSonLevel());
    const char16_t* rawName = item->GetName();
    const u16string name = rawName ? rawName : u"";

    const int wearType = GetItemExcelDataInt(id, 36, -1);
    if (!IsRepairEquip(static_cast<DWORD>(id)) && GetItemExcelDataInt(id, 42, 0) == 1 &&
        (wearType == 0 || wearType == 4 || wearType == 8) && GetItemTableTypeByItemID(id) == 2)
    {
        u16string prefix;
        if (name.size() > 1 && IsMarkupTagAt(name.c_str()))
        {
            const size_t n = name[1] == u'1' ? 4 : name[1] == u'2' ? 11 : 0;
            if (n && name.size() > n) prefix = name.substr(0, n);
        }
        const u16string line = prefix + Text(35384) + (prefix.empty() ? u"" : u"&199") + name;
        desc->AddString(line.c_str(), color, 0x80808080u, 1, 1, 0);
    }
    else
    {
        u16string line = name;
        if (IsBingHun(static_cast<DWORD>(id)) && item->GetSoldierSoul())
        {
            int level = 0;
            __builtin_memcpy(&level, item->GetSoldierSoul(), sizeof level);
            if (level > 0) line += FormatCheckedW(u"+%d", {FmtInt(level)});
        }
        if (kind == 8)
        {
            if (IsExpStarId(id))
            {
                AddTipLine(desc, line, color, 0, 1);
                return;
            }
            line += FormatCheckedW(u" LV%d", {FmtInt(GetXingHunLevel(static_cast<DWORD>(id)))});
        }
        AddTipLine(desc, line, color, 1, 1);
    }

    if (const char16_t* kindText = GetItemKindText(id); kindText && !IsStampItem(static_cast<DWORD>(id)))
        AddTipLine(desc, FormatCheckedW(u"(%s)", {FmtText(kindText)}), normal);
    if (const int traits = IsBingHun(static_cast<DWORD>(id)) ? GetSoldierSoulTraitByID(id) : 0; traits > 0)
        AddTipLine(desc, Repeat(u"★", traits), Rgb(217, 217, 25));
    const int stars = item->m_byFlag[2];
    if (stars > 0)
    {
        if (stars <= 9)
            AddTipLine(desc, Repeat(u"★", stars), Rgb(247, 254, 65));
        else if (stars <= 15)
            AddTipLine(desc, Repeat(u"★", stars), Rgb(246, 41, 33));
        else if (stars <= 20)
            AddTipLine(desc, Repeat(u"★", stars), Rgb(201, 60, 247));
        else
        {
            AddTipLine(desc, Repeat(u"★", stars), Rgb(58, 243, 206));
            AddTipLine(desc, CaptionText(kCaptionTipBadStars, u"（您的装备星级有误，请联系客服人员解决！）"),
                       Rgb(58, 243, 206));
        }
    }
    if (kind == 8)
    {
        AddTipLine(desc, CaptionText(kCaptionTipStarDust, u"星尘类型"), normal);
        static const struct
        {
            uint32_t id;
            const char16_t* chinese;
        } kTypes[] = {{kCaptionTipDustAttack, u"攻击"},
                      {kCaptionTipDustDamage, u"伤害"},
                      {kCaptionTipDustDefence, u"防御"},
                      {kCaptionTipDustShield, u"减伤"},
                      {kCaptionTipDustMixed, u"混合"}};
        const int type = GetXingHunType(static_cast<DWORD>(id));
        AddTipLine(desc, type >= 1 && type <= 5 ? CaptionText(kTypes[type - 1].id, kTypes[type - 1].chinese) : u"",
                   normal);
    }
}

void AddItemTipsStrNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    AddNeedLine(desc, 4620, item->GetEquipStrNeed(), TipPlayer().str);
}
void AddItemTipsWisdomNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    AddNeedLine(desc, 4621, item->GetEquipWisdomNeed(), TipPlayer().wisdom);
}
void AddItemTipsConNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    AddNeedLine(desc, 4622, item->GetEquipComNeed(), TipPlayer().con);
}
void AddItemTipsDexNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    AddNeedLine(desc, 4623, item->GetEquipDexNeed(), TipPlayer().dex);
}

void AddItemTipsLevelNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int need = item->GetEquipLevelNeed();
    int lower = need > 0 ? need : 0;
    int upper = need < 0 ? (-need < 10000 ? -need : 10000) : 10000;
    if (item->GetMaxStoneNun() > 0)
        for (int i = 0; i < SPDItem::MAX_INLAID; ++i)
        {
            const SPDItem* child = item->GetInlaidItem(i);
            if (!IsSPDItemValid(child)) continue;
            const int childNeed = child->GetEquipLevelNeed();
            if (childNeed < 0 && -childNeed < upper) upper = -childNeed;
            if (childNeed > lower) lower = childNeed;
        }
    if (lower == 0 && upper == 10000) return;
    const int level = TipPlayer().level;
    const DWORD color = MetColor(lower <= level && level < upper);
    if (upper == 10000)
        AddTipLine(desc, FormatCheckedW(u"%s %d", {FmtText(Text(4619)), FmtInt(lower)}), color);
    else if (lower > 0)
        AddTipLine(desc, FormatCheckedW(u"%s %d - %d", {FmtText(Text(4619)), FmtInt(lower), FmtInt(upper)}), color);
    else
        AddTipLine(desc, FormatCheckedW(u"%s %d", {FmtText(Text(35629)), FmtInt(upper)}), color);
}

void AddItemTipsRaceNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    int race = ItemRowCell(item, 11);
    if (race < 0) return;
    if (race > 2) race = 2;
    static constexpr uint32_t kRaceTexts[3] = {18542, 18603, 1818};
    const CPlayerData* pd = CPlayerData::GetPlayerData();
    const u16string line = u16string(Text(4513)) + Text(kRaceTexts[race]);
    AddTipLine(desc, line, MetColor(pd && pd->GetRace() == race));
}

void AddItemTipsProfessionNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int need = ItemRowCell(item, 10);
    if (need < 1) return;
    if (need > 12)
    {
        OutputError(0xE0010000, __FILE__, __LINE__, "item %d: profession need %d", ItemId(item), need);
        return;
    }
    const CPlayerData* pd = CPlayerData::GetPlayerData();
    const int p = pd ? pd->GetPro() : -1;
    bool met = false;
    switch (need)
    {
        case 7:
            met = p == 1 || p == 3;
            break;
        case 8:
            met = p == 1 || p == 0;
            break;
        case 9:
            met = p == 4 || p == 5;
            break;
        case 10:
            met = p == 1 || p == 4;
            break;
        case 11:
            met = p == 0 || p == 5;
            break;
        case 12:
            met = p == 0 || p == 1 || p == 2 || p == 4 || p == 5;
            break;
        default:
            met = p == need - 1;
            break;
    }
    const uint32_t text = need <= 9 ? 8442 + need : need == 10 ? 7265 : need == 11 ? 7266 : 51019;
    AddTipLine(desc, FormatCheckedW(u"%s %s", {FmtText(Text(4512)), FmtText(Text(text))}), MetColor(met));
}

void AddItemTipsSexNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int sex = ItemRowCell(item, 12);
    if (sex < 0) return;
    const CPlayerData* pd = CPlayerData::GetPlayerData();
    AddTipLine(desc, Text(sex == 1 ? 11130 : 11129), MetColor(pd && pd->GetSex() == sex));
}

void AddItemTipsWear(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int32_t id = ItemId(item);
    const int wearType = GetItemExcelDataInt(id, 36, -1);
    if (item->GetType() == 42 || wearType < 0) return;
    uint32_t label = 0, note = 0;
    if (wearType == 0 || wearType == 4)
    {
        label = 4511;
        note = 1824;
    }
    else if (wearType == 1 || wearType == 5)
    {
        label = 4631;
        note = 1825;
    }
    else if (wearType == 8)
        label = 24290;
    else
        return;
    const SConfigUI& c = TipColors();
    const int fixed = GetItemExcelDataInt(id, 42, 0);
    if (item->GetWearMax() == -1)
        AddTipLine(desc, Text(26801), c.Lasting);
    else
    {
        const int maxShown = fixed == 0 ? item->GetWearMax() : item->GetWear();
        const DWORD current = item->GetWear() < 1 ? c.WearMaxInvalid : c.Normal;
        const float maxIntensity = item->GetMaxRepairIntensity();
        const float r = maxIntensity != 0.0f ? item->GetRepairIntensity() / maxIntensity : 0.0f;
        DWORD maxColor = c.Normal;
        if (r < gFormulaParaSet.MinNpcRepairIntensityRate)
            maxColor = c.WearMaxInvalid;
        else if (r < gFormulaParaSet.RepairIntensityLessB)
            maxColor = c.WearMaxLessB;
        else if (r < gFormulaParaSet.RepairIntensityLessA)
            maxColor = c.WearMaxLessA;
        const u16string line = FormatCheckedW(
            u"%s %s%d&199/%s%d&199",
            {FmtText(Text(label)), FmtText(ColorTag(current).c_str()), FmtInt(GetClientWear(item->GetWear())),
             FmtText(ColorTag(maxColor).c_str()), FmtInt(GetClientWear(maxShown))});
        AddTipLine(desc, line, c.Normal);
        if (fixed == 1 && note) AddTipLine(desc, Text(note), c.Subordinate);
    }
    if (item->GetMaxStoneNun() <= 0) return;
    for (int i = 0; i < SPDItem::MAX_INLAID; ++i)
    {
        const SPDItem* child = item->GetInlaidItem(i);
        if (!IsSPDItemValid(child)) continue;
        u16string line = child->GetName() ? child->GetName() : u"";
        if (!FuMoShu(child->GetExcelID()))
            line += u16string(Text(4511)) + Text(15946) +
                    FormatCheckedW(u"%d/%d", {FmtInt(GetClientWear(child->GetWear())),
                                              FmtInt(GetClientWear(child->GetWearMax()))});
        AddTipLine(desc, line, c.Normal);
    }
}

void AddItemTipsContain(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int kind = item->GetType();
    if (kind == 42 && item->GetTrueItemType() != 7) return;
    const int32_t id = ItemId(item);
    const SConfigUI& c = TipColors();
    if (IsGhostItem(static_cast<DWORD>(id)))
    {
        int a = 0, b = 0, cc = 0, d = 0;
        GetGhostItemData(static_cast<DWORD>(id), a, b, cc, d);
        int64_t current = item->GetContain() - 1;
        int64_t maximum = cc - 1;
        if (kind == 42)
        {
            current = item->GetGhostNumb();
            maximum = static_cast<int64_t>(cc - 1) * static_cast<int64_t>(item->m_dwCount);
        }
        AddTipLine(desc, u16string(Text(1820)) + FormatCheckedW(u"%I64d/%I64d", {FmtInt64(current), FmtInt64(maximum)}),
                   c.Normal);
        return;
    }
    const int wearType = GetItemExcelDataInt(id, 36, -1);
    if (wearType != 2 && wearType != 6) return;
    AddTipLine(desc, FormatCheckedW(u"%s %d", {FmtText(Text(4632)), FmtInt(item->GetContain())}), c.Normal);
    if (GetItemExcelDataInt(id, 42, 0) == 1 && wearType == 2) AddTipLine(desc, Text(1824), c.Subordinate);
}

void AddItemTipsRepair(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags)
{
    const int32_t id = ItemId(item);
    const int wearType = GetItemExcelDataInt(id, 36, -1);
    if (!(flags & 0x08) || wearType < 0 || GetItemExcelDataInt(id, 42, 0) != 0) return;
    const SConfigUI& c = TipColors();
    if (item->GetRepairIntensity() < item->GetMinRepairIntensity())
    {
        AddTipLine(desc, FormatCheckedW(u"(%s)", {FmtText(Text(7063))}), c.Subordinate);
        return;
    }
    CNpcTradeDlg* shop = ShownShop();
    const bool special = shop && shop->IsItemActionMode3();
    uint32_t label = 0;
    if (!special && (wearType == 0 || wearType == 2 || wearType == 8))
        label = 1826;
    else if (special && wearType == 1)
        label = 1827;
    if (!label || !item->IsNeedRepair()) return;
    AddTipLine(desc,
               FormatCheckedW(u"%s: %d%s", {FmtText(Text(label)), FmtInt(item->GetPrice(2)), FmtText(Text(2206))}),
               c.Price);
}

void AddItemTipsStallTime(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    CClientStallMng* stalls = CClientStallMng::GetInstance();
    if (!stalls) return;
    const int32_t id = ItemId(item);
    if (id < stalls->GetMinID() || id > stalls->GetMaxID()) return;
    const int minutes = TruncToInt32(static_cast<float>(item->GetWear()) * (1.0f / 60.0f));
    if (minutes < 1)
        AddTipLine(desc, Text(26803), TipColors().Normal);
    else
        AddTipLine(desc, FormatCheckedW(Text(26804), {FmtInt(minutes)}), TipColors().Normal);
}

void AddItemTipsBindBit0(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (GetItemBindFlags(item) & 1u) AddTipLine(desc, Text(4515), TipColors().Useless);
}

void AddItemTipsBindBit1(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (GetItemBindFlags(item) & 2u) AddTipLine(desc, Text(4516), TipColors().Useless);
}

void AddItemTipsLimits(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags)
{
    if (!(flags & 0x01)) return;
    const std::pair<int, uint32_t> limits[] = {{23, 4520}, {24, 4521}, {28, 4522}};
    for (const auto& [col, text] : limits)
        if (ItemRowCell(item, col) == 1) AddTipLine(desc, Text(text), TipColors().Useless);
    if (item->GetMaxStoneNun() > 0)
        AddTipLine(desc, u16string(Text(4510)) + FormatCheckedW(u"%d", {FmtInt(item->GetMaxStoneNun())}),
                   TipColors().Subordinate);
}

void AddItemTipsMarks(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int32_t id = ItemId(item);
    if (GetItemExcelDataInt(id, 47, 0) == 1) AddTipLine(desc, Text(1436), TipColors().Subordinate);
    if (id >= 460000 && id < 470000) AddTipLine(desc, Text(34112), TipColors().Normal);
}

void AddItemTipsGrade(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int grade = ItemRowCell(item, 13);
    const int amulet = item->GetAmuletType();
    if (grade <= 0 || !(amulet < -2 || amulet == 0)) return;
    AddTipLine(desc, FormatCheckedW(u"%s %s", {FmtText(Text(6852)), FmtText(GetItemGradeText(grade))}),
               TipColors().Normal);
}

void AddItemTipsExtraNote(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (ItemRowCell(item, 37) == 1) AddTipLine(desc, Text(18607), TipColors().Normal);
}

void AddItemTipsRideExtraAttribs(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (item->GetType() != 17) return;
    const int row = g_RideItemExtraAttribTable.FindLn(0, ItemId(item));
    if (row < 0) return;
    const std::pair<uint32_t, int> lines[] = {{31758, 21}, {31759, 22}, {35281, 23}};
    for (const auto& [text, col] : lines)
    {
        int value = -1;
        g_RideItemExtraAttribTable.Get(row, col, value, -1);
        AddTipLine(desc, FormatCheckedW(Text(text), {FmtInt(value)}), TipColors().Normal);
    }
}

void AddItemTipsPrice(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags, int value)
{
    u16string line;
    if (flags & 0x02)
    {
        const int points = item->GetPricePoint();
        if (points > 0 && value > 0)
            line =
                FormatCheckedW(Text(35279), {FmtText(Text(10990)), FmtInt(value), FmtText(Text(2206)), FmtInt(points)});
        else if (points > 0)
            line = FormatCheckedW(Text(35280), {FmtText(Text(10990)), FmtInt(points)});
        else if (value > 0)
            line = FormatCheckedW(u"%s %d%s", {FmtText(Text(10990)), FmtInt(value), FmtText(Text(2206))});
        else
            return;
    }
    else if ((flags & 0x04) && !(GetItemBindFlags(item) & 1u) && !(item->GetType() == 7 && item->GetContain() > 1))
        line = FormatCheckedW(u"%s %d%s", {FmtText(Text(10990)), FmtInt(item->GetPrice(1)), FmtText(Text(2206))});
    else
        return;
    AddTipLine(desc, line, TipColors().Price);
}

void AddItemTipsDescription(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    const int text = ItemRowCell(item, 3);
    if (text > 0) AddTipLine(desc, Text(static_cast<uint32_t>(text)), TipColors().Normal, 0);
}

void AddItemTipsBodyguard(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (!IsBodyguardId(ItemId(item)) || item->m_dwHousecarl[0] == 0) return;
    const DWORD normal = TipColors().Normal;
    if (item->m_dwHousecarl[10])
    {
        const DWORD star = Rgb(255, 0, 255);
        AddTipLine(desc,
                   FormatCheckedW(CaptionText(kCaptionTipGuardStars, u"%d★(星级)"),
                                  {FmtInt(static_cast<int32_t>(item->m_dwHousecarl[11]))}),
                   star);
        AddTipLine(desc,
                   FormatCheckedW(CaptionText(kCaptionTipGuardScore, u"分数: %.2f"), {FmtReal(BlockFloat(item, 12))}),
                   star);
    }
    static const struct
    {
        uint32_t id;
        const char16_t* chinese;
    } kAttribs[4] = {{kCaptionTipGuardStr, u"力量: %.2f"},
                     {kCaptionTipGuardWis, u"智慧: %.2f"},
                     {kCaptionTipGuardCon, u"体质: %.2f"},
                     {kCaptionTipGuardDex, u"敏捷: %.2f"}};
    for (int i = 0; i < 4; ++i)
        AddTipLine(desc,
                   FormatCheckedW(CaptionText(kAttribs[i].id, kAttribs[i].chinese), {FmtReal(BlockFloat(item, 6 + i))}),
                   normal);
    AddTipLine(desc,
               FormatCheckedW(CaptionText(kCaptionTipGuardRank, u"侍卫 阶: %d"),
                              {FmtInt(static_cast<int32_t>(item->m_dwHousecarl[1]))}),
               normal);
    AddTipLine(desc,
               FormatCheckedW(CaptionText(kCaptionTipGuardLevel, u"侍卫 等级: %d"),
                              {FmtInt(static_cast<int32_t>(item->m_dwHousecarl[0]))}),
               normal);
    AddTipLine(desc,
               FormatCheckedW(CaptionText(kCaptionTipGuardExp, u"侍卫 经验: %I64d / %I64d"),
                              {FmtInt64(BlockInt64(item, 2)), FmtInt64(BlockInt64(item, 4))}),
               normal);
}

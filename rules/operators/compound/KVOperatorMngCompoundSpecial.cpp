// Special compounds: the hero-star, colour and tycoon upgrades of a recipe, the xuan-tian and
// skill compounds, the white-or-yellow re-rolls, the bind for trade and the item a recipe may
// delete alone.

#include <cstring>
#include <vector>

#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVChildren.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_CompoundMaterial.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/compound/CompoundScan.h"

namespace
{
constexpr const char* kSpecialSource = "KVOperatorMng";
constexpr ENUM_OPERA_LOG_TYPE kSpecialCreatedLog = static_cast<ENUM_OPERA_LOG_TYPE>(10019);
constexpr int kSpecialAdSlot = 16;

std::vector<CKVItem*> SpecialPanelItems(CKVPlayer* player, bool& havePanel)
{
    std::vector<CKVItem*> items;
    CAutoPanel panel = player->GetItemPanel(compound_rules::kPanel);
    havePanel = panel.get() != nullptr;
    if (!havePanel) return items;
    for (POSITION pos = panel->GetHeadPosChild(); pos;)
        if (CKVItem* item = CKVOperatorMng::GetItemByID(panel->GetNextChild(pos))) items.push_back(item);
    return items;
}

// The checks every re-roll starts with: 1 to go on, else the result.
int SpecialEntry(CKVPlayer* player, int preview)
{
    if (player->IsHaveKill())
    {
        if (preview) return compound_rules::kPreviewRefused;
        CKVOperatorMng::SendItemCompoundMsg(player, 41, -1);
        return 1;
    }
    if (player->GetInt(98) != 0)
    {
        if (preview) return compound_rules::kPreviewRefused;
        CKVOperatorMng::SendItemCompoundMsg(player, 42, -1);
        return 1;
    }
    if (!player->IsHaveForgeItem()) return -20;
    CAutoPanel panel = player->GetItemPanel(compound_rules::kPanel);
    if (!panel.get()) return -2;
    return compound_rules::kNotApplied;
}

// Every item but the kept one goes (mode 1 with its Excel ID).
void DeleteAllBut(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* kept)
{
    const DWORD id = static_cast<DWORD>(kept->GetInt(3));
    mng.DelCompoundPanelItem(player, 1, &id, 1, 1);
}

void DeleteAll(CKVOperatorMng& mng, CKVPlayer* player)
{
    const DWORD none = compound_rules::kNone;
    mng.DelCompoundPanelItem(player, 0, &none, 0, 1);
}

void RefreshEffects(CKVItem* item, int adCount)
{
    for (int slot = 0; slot < 8; ++slot) item->ActiveItemEffect(slot, 0, 0, 0);
    for (int i = 0; i < adCount; ++i)
        item->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_GIVEN, i, item->GetAdEffectIndex(i), 0);
}

CKVItem* CreateTycoonItem(const DWORD* results)
{
    if (!results || results[0] == compound_rules::kNone) return nullptr;
    return CreateItemFromTable(static_cast<int>(results[0]), CREATE_ITEM_AD_ALL, 0, 1, 1);
}

void FinishTycoonItem(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* item, const SKVSubEffect* records,
                      const int8_t* seeds, const uint8_t* indexes, DWORD mask, BYTE heroStar, DWORD bind, BYTE proStar)
{
    item->SetHeroStar(heroStar);
    item->CopyOtherTycoonEffect(records, reinterpret_cast<const char*>(seeds), indexes, static_cast<int>(mask));
    item->SetInt(98, static_cast<int>(bind));
    item->SetCollEquid(static_cast<unsigned char>(bind));
    item->SetProStarLv(proStar);
    RefreshEffects(item, CKVItem::AD_EFFECTS);
    compound_rules::PutOrDrop(mng, player, item, static_cast<DWORD>(item->GetInt(3)), __LINE__);
    CKVOperatorMng::OutputOperaLog(kSpecialCreatedLog, player, item, kSpecialSource, __LINE__, 0);
}

// The upgrade's end: code 21, the hook, 1.
int FinishUpgrade(CKVPlayer* player, DWORD recipe)
{
    CKVOperatorMng::SendItemCompoundMsg(player, 21, -1);
    player->OnAfterForgeSucceed(static_cast<int>(recipe));
    return 1;
}

int PlainEnding(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* equip, DWORD recipe)
{
    mng.SendUpdateOneItemInfoMsg(player, compound_rules::kPanel, equip);
    DeleteAllBut(mng, player, equip);
    return FinishUpgrade(player, recipe);
}

// A new item replaces every panel item: it exists before anything is deleted; -7 keeps them all.
int ReplacePanel(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* made, DWORD recipe, int heroStar)
{
    if (!made) return -7;
    DeleteAll(mng, player);
    compound_rules::PutOrDrop(mng, player, made, static_cast<DWORD>(made->GetInt(3)), __LINE__);
    if (heroStar >= 0)
    {
        made->SetHeroStar(static_cast<unsigned char>(heroStar));
        RefreshEffects(made, 5);
    }
    mng.SendUpdateOneItemInfoMsg(player, compound_rules::kPanel, made);
    return FinishUpgrade(player, recipe);
}

int HeroStarUpgrade(CKVOperatorMng& mng, CKVPlayer* player, compound_rules::SScan& scan, DWORD recipe)
{
    CKVItem* equip = scan.pEquip;
    const int id = equip->GetInt(3);
    const int h = equip->GetHeroStar();
    if (!IsHeroStarEquip(id) && !IsHeroSBStarEquip(id)) return PlainEnding(mng, player, equip, recipe);
    int colour = IsEquidColor(id);
    if (colour < 0) colour = IsSBEquidColor(id);
    if (scan.bHeroStarCheck && !scan.b423286 && !scan.b423287)
    {
        if (colour == 1 || colour == 2)
        {
            SKVSubEffect records[8] = {};
            for (int i = 0; i < 8; ++i)
                if (const SKVSubEffect* effect = equip->GetItemEffect(kSpecialAdSlot + i)) records[i] = *effect;
            SSubEffectCopy& copy = mng.m_SubEffectCopy;
            for (int slot = 0; slot < 32; ++slot)
                copy.cSeed[slot] = static_cast<int8_t>(equip->GetEffectRandSeed(slot));
            for (int i = 0; i < 8; ++i) copy.byIndex[i] = equip->GetAdEffectIndex(i);
            CKVItem* made = colour == 1 ? mng.CopyRedEquidToYellowEquid(player, equip, id, records, scan.bTycoonEquip)
                                        : mng.CopyPurpleEquid(player, equip, id, records);
            const int star = h < 30 ? h + 1 : (h == 30 ? 30 : 0);
            return ReplacePanel(mng, player, made, recipe, star);
        }
        if (colour == 0)
        {
            equip->SetHeroStar(static_cast<unsigned char>(h + 1));
            mng.UpdateItem(equip);
            return PlainEnding(mng, player, equip, recipe);
        }
        return PlainEnding(mng, player, equip, recipe);
    }
    const DWORD white = ReturnColorsToWhite(id, colour, scan.bTycoonEquip);
    if (white == 0) return PlainEnding(mng, player, equip, recipe);
    return ReplacePanel(mng, player, CreateItemFromTable(static_cast<int>(white), CREATE_ITEM_PLAIN, 1, 1, 1), recipe,
                        -1);
}

int TycoonUpgrade(CKVOperatorMng& mng, CKVPlayer* player, compound_rules::SScan& scan, compound_rules::SOutcome& o,
                  DWORD recipe, DWORD bind)
{
    CKVItem* equip = scan.pEquip;
    SKVSubEffect records[8] = {};
    DWORD mask = 0;
    int copied = 0;
    for (int slot = kSpecialAdSlot; slot < 32 && copied < 8; ++slot)
    {
        const SKVSubEffect* effect = equip->GetItemEffect(slot);
        if (!effect) continue;
        records[copied++] = *effect;
        const bool mark = scan.nHallmarkCount > 0 ? !(scan.b423287 && !scan.b423286) : scan.bTycoonEquip != 0;
        if (mark) mask |= 1u << (slot % 32);
    }
    SSubEffectCopy& copy = mng.m_SubEffectCopy;
    for (int slot = 0; slot < 32; ++slot) copy.cSeed[slot] = static_cast<int8_t>(equip->GetEffectRandSeed(slot));
    for (int i = 0; i < 8; ++i) copy.byIndex[i] = equip->GetAdEffectIndex(i);
    const BYTE h = equip->GetHeroStar();
    const BYTE proStar = (scan.b423287 && o.dwResults[0] < 283149) ? 0 : equip->GetProStarLv();

    // The product exists before the inputs go; without it everything stays.
    CKVItem* made = CreateTycoonItem(o.dwResults);
    if (!made) return -7;
    o.dwConsume[0] = static_cast<DWORD>(equip->GetInt(3));
    mng.DelCompoundPanelItem(player, o.nMode, o.dwConsume, o.nConsumeCount, 1);
    FinishTycoonItem(mng, player, made, records, copy.cSeed, copy.byIndex, mask, h, bind, proStar);
    CKVOperatorMng::SendItemCompoundMsg(player, 3, -1);
    player->OnAfterForgeSucceed(static_cast<int>(recipe));
    return 1;
}
}  // namespace

namespace compound_rules
{
int RunSpecialUpgrade(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan, SOutcome& outcome, DWORD recipe, DWORD bind)
{
    CKVItem* equip = scan.pEquip;
    SSubEffectCopy& copy = mng.m_SubEffectCopy;
    std::memset(copy.cSeed, 0, sizeof(copy.cSeed));
    std::memset(copy.byIndex, 0, sizeof(copy.byIndex));
    bool noEffects = true;
    for (int i = 0; i < 8; ++i)
    {
        copy.byIndex[i] = equip->GetAdEffectIndex(i);
        if (copy.byIndex[i] != 0) noEffects = false;
    }
    if (scan.nMingCount == 2 && noEffects)
    {
        DeleteAll(mng, player);
        return -1;
    }
    if (scan.pTycoonMaterial && !In(recipe, 10788, 10797) && !In(recipe, 10901, 11000))
    {
        int grade = 0;
        const int row = g_StuffTable.FindLn(1, scan.pTycoonMaterial->GetInt(3));
        if (row >= 0) g_StuffTable.Get(row, 4, grade, 0);
        if (player->TycoonCompoundOfSusOdds(grade) == 0) return HeroStarUpgrade(mng, player, scan, recipe);
    }
    return TycoonUpgrade(mng, player, scan, outcome, recipe, bind);
}
}  // namespace compound_rules

void CKVOperatorMng::DoTycoonCompound(CKVPlayer* player, SKVSubEffect* records, int8_t* seeds, uint8_t* indexes,
                                      const DWORD* results, int, DWORD mask, BYTE heroStar, DWORD bind, BYTE proStar)
{
    if (!player || !results) return;
    CKVItem* item = CreateTycoonItem(results);
    if (item) FinishTycoonItem(*this, player, item, records, seeds, indexes, mask, heroStar, bind, proStar);
}

CKVItem* CKVOperatorMng::CopyRedEquidToYellowEquid(CKVPlayer* player, CKVItem* equip, int excelID,
                                                   SKVSubEffect* records, int single)
{
    if (!player || !equip) return nullptr;
    CKVItem* item =
        CreateItemFromTable(static_cast<int>(GetYellowEquidId(excelID, single)), CREATE_ITEM_AD_ALL, 1, 1, 1);
    if (!item) return nullptr;
    item->SetHeroStar(equip->GetHeroStar());
    item->SetProStarLv(equip->GetProStarLv());
    item->CopyOtherTycoon(records, reinterpret_cast<const char*>(m_SubEffectCopy.cSeed), m_SubEffectCopy.byIndex);
    return item;
}

CKVItem* CKVOperatorMng::CopyPurpleEquid(CKVPlayer* player, CKVItem* equip, int excelID, SKVSubEffect* records)
{
    if (!player || !equip) return nullptr;
    CKVItem* item = CreateItemFromTable(excelID, CREATE_ITEM_AD_ALL, 1, 1, 1);
    if (!item) return nullptr;
    item->SetHeroStar(equip->GetHeroStar());
    item->SetProStarLv(equip->GetProStarLv());
    item->CopyOtherTycoon(records, reinterpret_cast<const char*>(m_SubEffectCopy.cSeed), m_SubEffectCopy.byIndex);
    return item;
}

int CKVOperatorMng::DoCompXuanTian(CKVPlayer* player, const DWORD* results, int count, int kind)
{
    if (!player || !results || count < 1) return 0;
    bool havePanel = false;
    const std::vector<CKVItem*> items = SpecialPanelItems(player, havePanel);
    if (!havePanel) return -2;
    CKVItem* equip = nullptr;
    bool marker = false;
    for (CKVItem* item : items)
    {
        const int id = item->GetInt(3);
        if (GetItemTableTypeByItemID(id) == ITT_EQUIP)
        {
            if (item->IsHaveBeset())
            {
                ShowRollMsg(player, u"请先摘除装备上的宝石或其他", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
                return 0;
            }
            equip = item;
            if (IsXuanTian(static_cast<DWORD>(id))) return 0;
        }
        else if (id == 443590)
        {
            marker = true;
        }
        else
        {
            break;
        }
    }
    const DWORD markerID = 443590;
    DelCompoundPanelItem(player, 3, &markerID, 1, 1);
    for (int i = 0; i < count && i < compound_rules::kIDPlaces; ++i)
    {
        if (results[i] == compound_rules::kNone) continue;
        CKVItem* item =
            CreateItemFromTable(static_cast<int>(results[i]), static_cast<ENUM_CREATE_ITEM_TYPE>(kind), 1, 1, 1);
        if (!item) continue;
        if (equip)
        {
            equip->InheritFromItemEffectex(item, marker ? 0 : 1);
            if (equip->GetProStarLv() > 0) item->SetProStarLv(equip->GetProStarLv());
            item->SetInt(25, equip->GetInt(25));
        }
        compound_rules::PutOrDrop(*this, player, item, results[i], __LINE__);
        OutputOperaLog(kSpecialCreatedLog, player, item, kSpecialSource, __LINE__, 0);
    }
    DelCompoundPanelItem(player, 1, results, 1, 1);
    return 1;
}

namespace
{
// The walk of the re-rolls: the target, the material kind (0 none, 1 first, 2 second) and the
// number of items; false when the walk refuses.
struct SReRollWalk
{
    CKVItem* pTarget = nullptr;
    int nMaterial = 0;
    int nCount = 0;
};

bool IsReRollTarget(DWORD id, bool xuanTianOnly)
{
    return IsXuanTian(id) || (!xuanTianOnly && IsFaBao(id));
}

int ReRollWalk(CKVPlayer* player, SReRollWalk& walk, bool second)
{
    bool havePanel = false;
    const std::vector<CKVItem*> items = SpecialPanelItems(player, havePanel);
    DWORD previous = compound_rules::kNone;
    for (CKVItem* item : items)
    {
        const DWORD id = static_cast<DWORD>(item->GetInt(3));
        if (item->IsHaveBeset())
        {
            if (!second) CKVOperatorMng::SendItemCompoundMsg(player, 83, -1);
            return 0;
        }
        if (++walk.nCount > 2 || id == previous) return 0;
        previous = id;
        if (IsReRollTarget(id, second))
            walk.pTarget = item;
        else if (!second && (id == 443591 || id == 443592))
            walk.nMaterial = 1;
        else if (!second && (id == 443602 || id == 443603 || id == 443615 || id == 443616))
            walk.nMaterial = 2;
        else if (second && id == 443605)
            walk.nMaterial = 1;
        else
            return 0;
    }
    return 1;
}
}  // namespace

int CKVOperatorMng::ChangeWhiteOrYellowAttr(CKVPlayer* player, int preview, int kind)
{
    if (!player) return 0;
    const int entry = SpecialEntry(player, preview);
    if (entry != compound_rules::kNotApplied) return entry;
    SReRollWalk walk;
    if (!ReRollWalk(player, walk, false)) return 0;
    if (preview) return walk.nCount == 2 ? 1 : 0;
    if (!walk.pTarget) return 0;
    if (walk.nMaterial == 2)
        walk.pTarget->ChangeWYAttrByJL(kind, -1.0f);
    else if (walk.pTarget->ChangeWYAttr(kind) != 0)
        SendItemCompoundMsg(player, 1, -1);
    else
        ShowRollMsg(player, u"洗属性失败，重新再来", MSG_FUNC_0, MSG_BALL_TYPE_0, 0);
    SendUpdateOneItemInfoMsg(player, compound_rules::kPanel, walk.pTarget);
    DeleteAllBut(*this, player, walk.pTarget);
    return 1;
}

int CKVOperatorMng::ReChangeWhiteAndYellowAttr(CKVPlayer* player, int preview)
{
    if (!player) return 0;
    const int entry = SpecialEntry(player, preview);
    if (entry != compound_rules::kNotApplied) return entry;
    SReRollWalk walk;
    if (!ReRollWalk(player, walk, true)) return 0;
    if (preview) return walk.nCount == 2 ? 1 : 0;
    if (!walk.pTarget) return 0;
    if (walk.nMaterial == 1) walk.pTarget->REChangeWYAttrByJL();
    SendUpdateOneItemInfoMsg(player, compound_rules::kPanel, walk.pTarget);
    DeleteAllBut(*this, player, walk.pTarget);
    return 1;
}

int CKVOperatorMng::DoCompound4Skill(CKVPlayer* player, int)
{
    if (!player) return 0;
    const int entry = SpecialEntry(player, 0);
    if (entry != compound_rules::kNotApplied) return entry;
    bool havePanel = false;
    const std::vector<CKVItem*> items = SpecialPanelItems(player, havePanel);
    CKVItem* target = nullptr;
    DWORD previous = compound_rules::kNone;
    int count = 0;
    for (CKVItem* item : items)
    {
        const DWORD id = static_cast<DWORD>(item->GetInt(3));
        if (item->IsHaveBeset() || ++count > 2 || id == previous) return 0;
        previous = id;
        if (IsXuanTian(id))
            target = item;
        else if (id != 443593)
            return 0;
    }
    if (!target) return 0;
    const int effect = target->GetEfectIDForSkill();
    if (effect == -1) return 0;
    target->FillItemEffect(24, effect, 0, 0);
    target->ActiveItemEffect(24, 1, -120, 1);
    SendUpdateOneItemInfoMsg(player, compound_rules::kPanel, target);
    DeleteAllBut(*this, player, target);
    SendItemCompoundMsg(player, 1, -1);
    return 1;
}

int CKVOperatorMng::DealBindForTrade(CKVPlayer* player, int preview)
{
    if (!player) return -1;
    const int entry = SpecialEntry(player, preview);
    if (entry != compound_rules::kNotApplied) return entry;
    bool havePanel = false;
    const std::vector<CKVItem*> items = SpecialPanelItems(player, havePanel);
    CKVItem* target = nullptr;
    DWORD previous = compound_rules::kNone;
    int count = 0;
    for (CKVItem* item : items)
    {
        const DWORD id = static_cast<DWORD>(item->GetInt(3));
        ++count;
        if (id != 443588)
        {
            if (id == 443590 || id == 443615 || id == 443616 || item->IsHaveBeset() || count > 2 || id == previous ||
                (item->GetInt(98) & 4) != 0)
                return 0;
            target = item;
        }
        previous = id;
    }
    if (preview) return count == 2 ? 1 : 0;
    if (!target) return 0;
    target->SetHaveDealEx(1);
    target->SetCollEquid(4);
    SendUpdateOneItemInfoMsg(player, compound_rules::kPanel, target);
    DeleteAllBut(*this, player, target);
    SendItemCompoundMsg(player, 1, -1);
    return 1;
}

int CKVOperatorMng::CheckDelItemDealType(CKVPlayer* player, DWORD& special)
{
    if (!player) return 2;
    bool havePanel = false;
    const std::vector<CKVItem*> items = SpecialPanelItems(player, havePanel);
    if (items.empty()) return 0;
    int result = 4;
    bool found = false;
    for (CKVItem* item : items)
    {
        const DWORD id = static_cast<DWORD>(item->GetInt(3));
        if (id == 443512 || id == 443441 || id == 443587 || id == 443540) special = id;
        if (!found && (item->GetInt(98) & 2) != 0)
        {
            result = item->GetInt(98);
            found = true;
        }
    }
    return result;
}

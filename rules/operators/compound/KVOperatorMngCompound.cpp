// The compound over the compound panel: the entry checks, the panel scan, the order in which
// the operations are tried, recipe matching and the ordinary recipe completion.

#include <algorithm>
#include <cstring>

#include "quillet/TextRes.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVChildren.h"
#include "rules/front/hirelings/HirelingCompound.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_CompoundMaterial.h"
#include "rules/items/checks/KVCheckFunc_CompoundOutcome.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/compound/CompoundScan.h"

namespace compound_rules
{
SScan::SScan()
{
    std::fill(std::begin(dwIDs), std::end(dwIDs), kNone);
    std::fill(std::begin(nWear), std::end(nWear), -1);
    std::fill(std::begin(dwBind), std::end(dwBind), kNone);
}

SOutcome::SOutcome()
{
    std::fill(std::begin(dwResults), std::end(dwResults), kNone);
    std::fill(std::begin(dwConsume), std::end(dwConsume), kNone);
}

namespace
{
constexpr int kCompoundSealLimit = 15;

enum ECompoundOutcomeKind
{
    OUTCOME_HOOK,
    OUTCOME_A,
    OUTCOME_11001,
    OUTCOME_C,
    OUTCOME_11877,
    OUTCOME_12132,
    OUTCOME_FIXED,
    OUTCOME_14269,
    OUTCOME_E,
    OUTCOME_16084,
    OUTCOME_NONE,
};

ECompoundOutcomeKind OutcomeOf(DWORD r)
{
    if (In(r, 8739, 8892) || In(r, 9566, 9603)) return OUTCOME_A;
    if (In(r, 11001, 11094) || In(r, 11097, 11237) || In(r, 11300, 11749)) return OUTCOME_11001;
    if (In(r, 11750, 11876) || In(r, 11941, 12001) || In(r, 12026, 12131) || r == 14268 || In(r, 14973, 15060) ||
        In(r, 16256, 16258) || In(r, 16264, 16288) || r == 16385)
        return OUTCOME_C;
    if (In(r, 11877, 11940) || In(r, 12002, 12025)) return OUTCOME_11877;
    if (In(r, 12132, 14000) || In(r, 15142, 15221) || In(r, 15924, 16003)) return OUTCOME_12132;
    if (In(r, 14001, 14267)) return OUTCOME_FIXED;
    if (In(r, 14269, 14328)) return OUTCOME_14269;
    if (In(r, 15280, 15393)) return OUTCOME_E;
    if (In(r, 16084, 16141) || In(r, 16259, 16263)) return OUTCOME_16084;
    if (In(r, 16386, 17987)) return OUTCOME_NONE;
    return OUTCOME_HOOK;
}

int ForgeEvent(CKVPlayer* player, DWORD r, SOutcome& o)
{
    ENUM_COMPOUND_LGC_TYPE mode = static_cast<ENUM_COMPOUND_LGC_TYPE>(o.nMode);
    const int answer =
        player->OnForgeEvent(static_cast<int>(r), o.dwResults, o.nResultCount, mode, o.dwConsume, o.nConsumeCount);
    o.nMode = mode;
    return answer;
}

// Runs the outcome of r; nonzero when the compound proceeds.
int RunOutcome(CKVPlayer* player, DWORD r, SOutcome& o, DWORD smallest)
{
    ENUM_COMPOUND_LGC_TYPE mode = static_cast<ENUM_COMPOUND_LGC_TYPE>(o.nMode);
    const int recipe = static_cast<int>(r);
    int answer = 1;
    switch (OutcomeOf(r))
    {
        case OUTCOME_A:
            CompoundOutcomeA(recipe, o.dwResults, o.nResultCount, mode, o.dwConsume, o.nConsumeCount);
            o.nMode = mode;
            return ForgeEvent(player, r, o);
        case OUTCOME_HOOK:
            return ForgeEvent(player, r, o);
        case OUTCOME_11001:
            answer = CompoundOutcome11001(recipe, o.dwResults, o.nResultCount, mode, o.dwConsume, o.nConsumeCount);
            break;
        case OUTCOME_C:
            answer = CompoundOutcomeC(recipe, o.dwResults, o.nResultCount, mode, o.dwConsume, o.nConsumeCount, o.nKeep);
            break;
        case OUTCOME_11877:
            answer = CompoundOutcome11877(recipe, o.dwResults, o.nResultCount, mode, o.dwConsume, o.nConsumeCount);
            break;
        case OUTCOME_12132:
            answer = CompoundOutcome12132(recipe, o.dwResults, o.nResultCount, mode, o.dwConsume, o.nConsumeCount);
            break;
        case OUTCOME_FIXED:
            answer =
                CompoundOutcomeFixed(recipe, o.dwResults, o.nResultCount, mode, o.dwConsume, o.nConsumeCount, smallest);
            break;
        case OUTCOME_14269:
            answer =
                CompoundOutcome14269(recipe, o.dwResults, o.nResultCount, mode, o.dwConsume, o.nConsumeCount, o.nKeep);
            break;
        case OUTCOME_E:
            answer = CompoundOutcomeE(recipe, o.dwResults, o.nResultCount, mode, o.dwConsume, o.nConsumeCount, o.nKeep);
            break;
        case OUTCOME_16084:
            answer =
                CompoundOutcome16084(recipe, o.dwResults, o.nResultCount, mode, o.dwConsume, o.nConsumeCount, o.nKeep);
            break;
        case OUTCOME_NONE:
            break;
    }
    o.nMode = mode;
    return answer;
}

// 1 when the talisman has collected the experience its upgrade needs; 0 (with the roll
// message when the table is there) otherwise.
int TalismanReady(CKVPlayer* player, CKVItem* item, DWORD id)
{
    if (!g_FaBaoExpTable.IsLoaded()) return 0;
    DWORD need = kNone;
    const int row = g_FaBaoExpTable.FindLn(1, static_cast<int>(id));
    if (row >= 0) g_FaBaoExpTable.Get(row, 2, need, kNone);
    if (item->GetCurrentExp() < need)
    {
        ShowRollMsg(player, u"经验还没有升满,还不可以升级呦!!!", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
        return 0;
    }
    return 1;
}

// A recipe matches when its ingredients equal the sorted IDs up to the first pair of -1
// entries (or over all places).
bool RecipeMatches(const DWORD* recipe, const DWORD* ids)
{
    for (int i = 0; i < kIDPlaces; ++i)
    {
        if (recipe[i] != ids[i]) return false;
        if (i > 0 && recipe[i] == kNone && recipe[i - 1] == kNone) return true;
    }
    return true;
}

DWORD ReduceRecipe(DWORD r)
{
    if (In(r, 14329, 14862) || In(r, 16004, 16083) || In(r, 16142, 16255)) return r - 862;
    return r;
}

bool IsSealRecipe(DWORD r)
{
    return In(r, 11909, 11940) || In(r, 12014, 12025);
}

// The seal counter: false (code 80 sent) when today's fifteen are done.
bool CountSeal(CKVPlayer* player)
{
    const DWORD today = static_cast<DWORD>(GetToday()) & 0xFFFFu;
    const DWORD info = player->GetStampInfo();
    const DWORD day = info >> 16;
    const DWORD count = info & 0xFFFFu;
    if (day != today)
    {
        player->SetStampInfo(today << 16 | 1u);
        return true;
    }
    if (count == kCompoundSealLimit)
    {
        CKVOperatorMng::SendItemCompoundMsg(player, 80, -1);
        return false;
    }
    player->SetStampInfo(today << 16 | ((count + 1) & 0xFFFFu));
    return true;
}

int Consume(CKVOperatorMng& mng, CKVPlayer* player, const SOutcome& o, int flag)
{
    return mng.DelCompoundPanelItem(player, o.nMode, o.dwConsume, o.nConsumeCount, flag);
}

// The ordinary recipe completion.
int CompleteRecipe(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan, SOutcome& o, DWORD r, DWORD bind)
{
    int proStar = 255;
    if ((In(r, 11097, 11237) || In(r, 11300, 11749)) && scan.pEquip) proStar = scan.pEquip->GetProStarLv();

    DWORD special = kNone;
    if (In(r, 11750, 11876) || In(r, 11941, 12000) || In(r, 12094, 12131) || In(r, 16256, 16258) || In(r, 16285, 16288))
    {
        bind = static_cast<DWORD>(mng.CheckDelItemDealType(player, special));
        if (o.nKeep == 0 && special != kNone)
            mng.DelCompoundPanelItem(player, 3, &special, 1, 1);
        else
            Consume(mng, player, o, 1);
    }
    else if (In(r, 12132, 12398))
    {
        if (mng.DoCompXuanTian(player, o.dwResults, o.nResultCount, 2) != 0)
        {
            CKVOperatorMng::SendItemCompoundMsg(player, 1, -1);
            player->OnAfterForgeSucceed(static_cast<int>(r));
        }
        return 1;
    }
    else if (In(r, 12399, 12665) || In(r, 13467, 13733) || In(r, 15924, 16003) || In(r, 16386, 16652) ||
             In(r, 16920, 17186) || In(r, 17454, 17720))
    {
        mng.ChangeWhiteOrYellowAttr(player, 0, 0);
    }
    else if (In(r, 12666, 12932) || In(r, 13734, 14000) || In(r, 15142, 15221) || In(r, 16653, 16919) ||
             In(r, 17187, 17453) || In(r, 17721, 17987))
    {
        mng.ChangeWhiteOrYellowAttr(player, 0, 1);
    }
    else if (In(r, 12933, 13199))
    {
        mng.DoCompound4Skill(player, 0);
    }
    else if (In(r, 14001, 14267))
    {
        mng.ReChangeWhiteAndYellowAttr(player, 0);
    }
    else if (In(r, 13200, 13466))
    {
        CAutoPanel panel = player->GetItemPanel(kPanel);
        if (!panel.get()) return -2;
        for (POSITION pos = panel->GetHeadPosChild(); pos;)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(panel->GetNextChild(pos));
            if (item && item->GetInt(3) != 443604 && item->IsHaveBeset()) return -2;
        }
        Consume(mng, player, o, o.nKeep);
    }
    else
    {
        Consume(mng, player, o, o.nKeep);
    }

    const bool gemOutput = scan.bGemRecipe || OutcomeOf(r) == OUTCOME_C;
    if (proStar < 30)
    {
        mng.AddCompoundPanelItem(player, o.dwResults, o.nResultCount, o.nConsumeCount, bind, proStar);
    }
    else if (gemOutput)
    {
        if (scan.bGemRecipe) o.nResultCount = o.nConsumeCount;
        if (o.nKeep != 0)
        {
            mng.AddCompoundPanelGemItem(player, o.dwResults, o.nResultCount, o.nConsumeCount, scan.nWear, o.nKeep, bind,
                                        255);
            CKVOperatorMng::SendItemCompoundMsg(player, 1, -1);
        }
        else
        {
            if (special == kNone)
                mng.AddCompoundPanelGemItem(player, o.dwResults, o.nResultCount, o.nConsumeCount, scan.nWear, 0, bind,
                                            255);
            CKVOperatorMng::SendItemCompoundMsg(player, 21, -1);
        }
    }
    else if (In(r, 11877, 11940) || In(r, 12002, 12025))
    {
        if (In(r, 11877, 11908) || In(r, 12002, 12014)) bind = 4;
        mng.AddCompoundPanelItem(player, o.dwResults, o.nResultCount, o.nConsumeCount, bind, 255);
        CKVOperatorMng::SendItemCompoundMsg(player, In(r, 11877, 11908) ? 81 : 1, -1);
    }
    else if (In(r, 15280, 15393))
    {
        mng.AddspeciaLGemItem(player, o.dwResults, o.nResultCount, o.nConsumeCount, bind, 255);
        CKVOperatorMng::SendItemCompoundMsg(player, 2, -1);
    }
    else
    {
        mng.AddCompoundPanelItem(player, o.dwResults, o.nResultCount, o.nConsumeCount, bind, 255);
        CKVOperatorMng::SendItemCompoundMsg(player, 3, -1);
    }
    player->OnAfterForgeSucceed(static_cast<int>(r));
    if (In(scan.dwLastNoted, 431662, 431692) || In(scan.dwLastNoted, 431707, 431740))
    {
        const char16_t* text = Quillet_GetStringW(o.dwConsume[0] < 500000 ? 54898 : 54908);
        if (text) ShowRollMsg(player, text, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    }
    return 1;
}

int RunRecipe(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan, const SSpecialItemCombine& recipe, DWORD bind,
              int preview)
{
    // A hireling and a compound item together make a hireling compound.
    int hirelings = 0;
    int compounds = 0;
    {
        CAutoPanel panel = player->GetItemPanel(kPanel);
        if (panel.get())
            for (POSITION pos = panel->GetHeadPosChild(); pos;)
            {
                const CKVItem* item = CKVOperatorMng::GetItemByID(panel->GetNextChild(pos));
                const DWORD id = item ? static_cast<DWORD>(item->GetInt(3)) : 0;
                if (IsHousecarlItem(id)) ++hirelings;
                if (IsCompoundItem(id) || IsCompoundItemEx(id)) ++compounds;
            }
    }
    if (hirelings > 0 && compounds > 0)
    {
        if (preview) return 1;
        int hireling = -1;
        int compound = -1;
        for (int i = 0; i < 2; ++i)
        {
            if (IsHousecarlItem(scan.dwIDs[i])) hireling = static_cast<int>(scan.dwIDs[i]);
            if (IsCompoundItem(scan.dwIDs[i]) || IsCompoundItemEx(scan.dwIDs[i]))
                compound = static_cast<int>(scan.dwIDs[i]);
        }
        return DoHousecarlCompoundEx(player, hireling, compound, 0, nullptr, static_cast<int>(bind));
    }

    CPersonStack guard(player);
    const DWORD r = ReduceRecipe(recipe.dwID);
    if (!preview && IsSealRecipe(r) && !CountSeal(player)) return 1;

    SOutcome outcome;
    if (RunOutcome(player, r, outcome, scan.dwIDs[0]) == 0) return 1;
    if (preview) return 1;
    if (scan.bSpecial && scan.pEquip) return RunSpecialUpgrade(mng, player, scan, outcome, r, bind);
    return CompleteRecipe(mng, player, scan, outcome, r, bind);
}
}  // namespace

const SSpecialItemCombine* FindRecipe(const std::list<SSpecialItemCombine>& recipes, const DWORD* sortedIDs)
{
    for (const SSpecialItemCombine& recipe : recipes)
        if (RecipeMatches(recipe.dwItems, sortedIDs)) return &recipe;
    return nullptr;
}

int ScanPanel(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan)
{
    CAutoPanel panel = player->GetItemPanel(kPanel);
    if (!panel.get()) return -2;
    for (POSITION pos = panel->GetHeadPosChild(); pos;)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(panel->GetNextChild(pos));
        if (!item) continue;
        if (mng.IsItemCanSplice(item) && item->GetContain() > 1) return -33;
        if (scan.nCount >= kMaxItems) return -3;
        const DWORD id = static_cast<DWORD>(item->GetInt(3));
        const int at = scan.nCount;
        if (id == 443588) scan.bBindForTrade = 1;
        if (id != 443441 && id != 443512) scan.nWear[at] = item->GetInt(25);
        if (scan.nIDCount < kIDPlaces) scan.dwIDs[scan.nIDCount++] = id;

        if (GetItemTableTypeByItemID(static_cast<int>(id)) == ITT_EQUIP) scan.pEquip = item;
        if (IsMingStuff(id))
        {
            ++scan.nMingCount;
            scan.bSpecial = 1;
        }
        if (IsHallmarkItem(id))
        {
            ++scan.nHallmarkCount;
            scan.bSpecial = 1;
        }
        if (scan.bTycoonEquip == 0 && IsSusTycoonCom(id, scan.bTycoonEquip))
        {
            scan.pTycoonMaterial = item;
            scan.bSpecial = 1;
        }
        CheckCompoundMaterialId(id, scan.bTycoonEquip);
        if (IsCompoundItem423286(static_cast<int>(id))) scan.b423286 = 1;
        if (IsCompoundItem423287(static_cast<int>(id))) scan.b423287 = 1;
        if (In(id, 423137, 423141))
        {
            scan.pTycoonMaterial = item;
            scan.bSpecial = 0;
        }
        if (IsCompoundItem443441Or443512(id)) scan.bGemRecipe = 1;
        DWORD noted = id;
        if (IsHaveGroupEffect(item, EQUAL_EFFECT_POS_0)) scan.pGroup = item;
        if (!scan.pGroup)
        {
            scan.pPending = item;
        }
        else
        {
            CKVItem* candidate = scan.pPending ? scan.pPending : item;
            if (IsWashFit(scan.pGroup, candidate))
            {
                scan.pWash = candidate;
                if (candidate != item && scan.pGroup == item) noted = static_cast<DWORD>(candidate->GetInt(3));
            }
            scan.pPending = nullptr;
        }
        scan.dwLastNoted = noted;
        if (IsFuWenItem(id)) scan.pRune = item;
        if (IsFuWenXiLianItem(id)) scan.pRuneWash = item;
        if (IsZhanHunItem(id)) scan.pWarSoul = item;
        if (IsXiZhanHunItem(id)) scan.pWarSoulWash = item;
        if (IsUpdateLevelZhanHunItem(id)) scan.pWarSoulLevel = item;

        if (IsFaBao(id) && !TalismanReady(player, item, id)) return 0;
        if (IsHeroStarEquip(static_cast<int>(id))) scan.bHeroStarEquip = 1;
        if (IsHaveHeroStarCheck(static_cast<int>(id))) scan.bHeroStarCheck = 1;

        SPanelRecord& record = scan.Records[at];
        record.pItem = item;
        record.dwID = id;
        const BYTE collect = item->GetCollEquid();
        scan.dwBind[at] = collect != 0 ? collect : static_cast<DWORD>(item->GetInt(98));
        ++scan.nCount;
    }
    return 1;
}

int DoCompound(CKVOperatorMng& mng, CKVPlayer* player, DWORD& bind, int preview)
{
    if (!player) return -1;
    if (player->IsHaveKill())
    {
        if (preview) return kPreviewRefused;
        CKVOperatorMng::SendItemCompoundMsg(player, 41, -1);
        return 1;
    }
    if (player->GetInt(98) != 0)
    {
        if (preview) return kPreviewRefused;
        CKVOperatorMng::SendItemCompoundMsg(player, 42, -1);
        return 1;
    }
    if (!player->IsHaveForgeItem()) return -20;
    CKVPlayer* players[1] = {player};
    CheckCopyItemOfPlayers(players, 1);
    {
        CAutoPanel panel = player->GetItemPanel(kPanel);
        if (!panel.get()) return -2;
    }

    SScan scan;
    const int scanned = ScanPanel(mng, player, scan);
    if (scanned != 1) return scanned;

    if (scan.bBindForTrade && mng.DealBindForTrade(player, preview) != 0) return 1;
    DWORD value = 0;
    GetRulebyItem(value, scan.dwBind, scan.nCount);
    bind = value;
    if (scan.nCount == 0) return -15;
    if (scan.bTycoonEquip)
    {
        scan.bTycoonEquip = scan.pEquip ? IsHeroStarEquip(scan.pEquip->GetInt(3)) : 0;
        if (scan.bTycoonEquip == 0)
        {
            scan.pTycoonMaterial = nullptr;
            scan.bSpecial = 0;
        }
    }

    if (scan.pGroup && scan.pWash)
    {
        const int washed = RunEffectWash(mng, player, scan, value, preview);
        if (washed != kNotApplied) return washed;
    }
    if (!preview)
    {
        const int washed = RunWarSoulAndRuneWashes(mng, player, scan, value);
        if (washed != kNotApplied) return washed;
    }

    std::sort(std::begin(scan.dwIDs), std::end(scan.dwIDs));
    if (const SSpecialItemCombine* recipe = FindRecipe(mng.m_SpecialItemCombineList, scan.dwIDs))
        return RunRecipe(mng, player, scan, *recipe, value, preview);
    return RunNoRecipe(mng, player, scan, value, preview);
}
}  // namespace compound_rules

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kFunctionalSource = "KVPlayerFunctional.cpp";
constexpr WORD kMsgFunctionalItem = 13754;
constexpr WORD kMsgForbReduceWear = 13391;
constexpr DWORD kScrollWalkError = 0x50010002;
constexpr int kStrengthMission = 2020070202;

// Each panel once: a second visit would make a bound item remember the bind as its flags.
constexpr int kBindPanels[] = {0, 1, 11, 2, 3, 9, 12, 13, 16, 17, 18, 19, 20, 21, 32, 33, 37};
constexpr int kScrollPanels[] = {0,  1,  3,  9,  12, 14, 16, 17, 18, 19, 20, 21, 24, 27, 28, 32, 33, 34,
                                 40, 41, 42, 43, 44, 45, 46, 35, 36, 31, 37, 38, 39, 47, 48, 49, 50, 51};
constexpr int kJingShiPanels[] = {1, 16, 17, 18, 32};

int64_t FunctionalNow()
{
    return static_cast<int64_t>(plat::Time());
}
}  // namespace

void CKVPlayer::AddFunctionalItem(const SFunctionalItem& item)
{
    SFunctionalItem* held = GetFunctionalItem(item.nExcelID);
    if (!held)
    {
        m_FunctionalItems.push_back(item);
        held = &m_FunctionalItems.back();
    }
    else if (held->tEnd != -1 && item.tEnd != -1)
    {
        // A right for good stays so, and a right for good makes the held one so.
        if (item.tEnd == 0)
            held->tEnd = 0;
        else if (held->tEnd != 0)
            held->tEnd = static_cast<int64_t>(static_cast<uint64_t>(held->tEnd) +
                                              (static_cast<uint64_t>(item.tEnd) - static_cast<uint64_t>(item.tStart)));
    }
    if (gpKVCmdCentral)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgFunctionalItem, 0, 1, 0xFFFF, held,
                                           sizeof(SFunctionalItem));
}

void CKVPlayer::RemoveFunctionalItem(int excelID)
{
    auto it = std::find_if(m_FunctionalItems.begin(), m_FunctionalItems.end(),
                           [excelID](const SFunctionalItem& f) { return f.nExcelID == excelID; });
    if (it != m_FunctionalItems.end()) m_FunctionalItems.erase(it);
}

const CKVPlayer::SFunctionalItem* CKVPlayer::GetFunctionalItem(int excelID) const
{
    for (const SFunctionalItem& f : m_FunctionalItems)
        if (f.nExcelID == excelID) return &f;
    return nullptr;
}

CKVPlayer::SFunctionalItem* CKVPlayer::GetFunctionalItem(int excelID)
{
    for (SFunctionalItem& f : m_FunctionalItems)
        if (f.nExcelID == excelID) return &f;
    return nullptr;
}

void CKVPlayer::LogicClearFunctionalItem()
{
    const int64_t now = FunctionalNow();
    std::erase_if(m_FunctionalItems, [now](const SFunctionalItem& f) { return f.tEnd != 0 && f.tEnd <= now; });
}

void CKVPlayer::SetItemBind(int excelID, int bind)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    std::set<int> handled;
    for (int number : kBindPanels)
    {
        for (int id : PanelChildIDs(this, number))
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(id);
            if (!item || item->GetInt(3) != excelID || !handled.insert(id).second) continue;
            if (bind != 0)
            {
                item->SetHaveDealEx(1);
                const int value = excelID == 440670 || excelID == 440671 ? 10 : bind;
                item->SetCollEquid(static_cast<unsigned char>(value));
                item->SetInt(98, value);
            }
            else
            {
                item->SetCollEquid(0);
                item->SetInt(98, 0);
            }
            if (mng) mng->SendUpdateOneItemInfoMsg(this, number, item);
        }
    }
    if (mng)
        for (int number : kBindPanels) mng->SendUpdateItemInfoMsg(this, number, -1, -1, 1);
}

void CKVPlayer::CheckHaveCoolTimeItems(int countdown)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    std::set<int> handled;
    int index = 0;
    for (int number : kScrollPanels)
    {
        for (int id : PanelChildIDs(this, number))
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(id);
            if (!item)
            {
                OutputError(kScrollWalkError, kFunctionalSource, __LINE__,
                            "为什么崩溃啊````` GlobleID = %d  IDUser = %d  nP = %d", IDGlobal(),
                            static_cast<int>(IDUser()), index);
                continue;
            }
            if (!handled.insert(id).second) continue;
            if (item->GetType() != KV_TYPE_ITEM || !IsScrollItem(static_cast<DWORD>(item->GetInt(3))) ||
                item->GetConsolValue() <= 0)
                continue;
            // The value's setter clears the full flag from 59 down.
            if (countdown == 1) item->SetConsolValue(item->GetConsolValue() - 1);
            if (item->GetConsolCoolTime() > 0) item->SetConsolCoolTime(item->GetConsolCoolTime() - 1);
            if (mng) mng->SendUpdateOneItemInfoMsg(this, number, item);
        }
        ++index;
    }
}

void CKVPlayer::SetForbReduceWearValue(int seconds, int startNow)
{
    if (seconds == 0)
    {
        m_nForbReduceWear = 0;
        m_dwForbReduceWearTick = 0;
        m_bForbReduceWearActive = 0;
        return;
    }
    if (startNow) m_dwForbReduceWearTick = GetTickCount();
    m_nForbReduceWear = seconds;
    m_bForbReduceWearActive = 1;
}

void CKVPlayer::CallBackForbReduceWear()
{
    if (!m_bForbReduceWearActive) return;
    const auto left = static_cast<uint32_t>(m_nForbReduceWear);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgForbReduceWear, 128,
                                       static_cast<WORD>(left & 0xFFFFu), static_cast<WORD>(left >> 16), nullptr, 0);
}

void CKVPlayer::LogicReduceWearValue()
{
    if (!m_bForbReduceWearActive) return;
    if (m_nForbReduceWear < 1)
    {
        SetForbReduceWearValue(0, 0);
        return;
    }
    if (m_nForbReduceWear == 60)
    {
        SetForbReduceWearValue(0, 0);
        m_dwForbReduceWearTick = GetTickCount();
        return;
    }
    m_nForbReduceWear -= 60;
    m_bForbReduceWearActive = 1;
    m_dwForbReduceWearTick = GetTickCount();
}

void CKVPlayer::LogicForbReduceWear()
{
    const DWORD now = GetTickCount();
    const int64_t passed = static_cast<int64_t>((now - m_dwForbReduceWearTick) / 60000u) * 60;
    if (passed < m_nForbReduceWear)
    {
        m_nForbReduceWear -= static_cast<int>(passed);
        m_dwForbReduceWearTick = now;
    }
    else
    {
        m_nForbReduceWear = 0;
        m_dwForbReduceWearTick = 0;
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgForbReduceWear, 128, 0, 0, nullptr, 0);
    }
    m_bForbReduceWearActive = m_nForbReduceWear > 0 ? 1 : 0;
}

void CKVPlayer::AfterUseStimulateItem()
{
    m_tStimulateItemUseTime = FunctionalNow();
}

bool CKVPlayer::UseJingShiUpFashion(int excelID, int& panel)
{
    for (int number : kJingShiPanels)
    {
        for (int id : PanelChildIDs(this, number))
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(id);
            if (!item || item->GetInt(3) != excelID) continue;
            panel = number;
            if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->UseItem(this, this, item);
            return true;
        }
    }
    return false;
}

void CKVPlayer::SetCopyScenenStrength(int change)
{
    const int64_t strength = static_cast<int64_t>(m_nCopyScenenStrength) + change;
    const int64_t most = std::max<int64_t>(0, gFormulaParaSet.Strength.MaxStrength);
    m_nCopyScenenStrength = static_cast<int>(std::clamp<int64_t>(strength, 0, most));
    if (IsHaveMission(this, kStrengthMission))
        EditMissionValue(this, kStrengthMission, m_nCopyScenenStrength, 56234, 0);
}

// The depot: opening behind the password and its protection time, pages, money transfers,
// the password change with its failure count, and the watch over listed characters' depots.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/trade/PlayerMoneyLimits.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/OperaLogTypes.h"
#include "rules/services/CheckGuid.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kDepotSource = "KVPlayer";
constexpr WORD kDepotStatusMsg = 13523;
constexpr WORD kDepotStatusKind = 9;
constexpr WORD kDepotNone = 0xFFFF;
constexpr int kDepotStateAttr = 98;
constexpr int kDepotMoneyAttr = 156;
constexpr int kDepotBankAttr = 169;
constexpr int kDepotPanel = 9;
constexpr int kDepotMaxPage = 6;
constexpr DWORD kDepotUnitMs = 1024;
constexpr DWORD kDepotProtectMask = 0xFFFFFu;  // 20 bits of protection time
constexpr int kDepotProtectShift = 5;
constexpr int kDepotFailShift = 2;
constexpr DWORD kDepotFailMask = 7u;
constexpr auto kDepotWatchLog = static_cast<ENUM_OPERA_LOG_TYPE>(10055);

DWORD DepotNow()
{
    const DWORD now = GetTickCount();
    return now ? now : 1;  // 0 stands for "never"
}

// Compares without an early exit, so the time taken tells nothing of the bytes.
bool DepotBytesEqual(const uint8_t* a, const uint8_t* b, size_t n)
{
    uint8_t diff = 0;
    for (size_t i = 0; i < n; ++i) diff = static_cast<uint8_t>(diff | (a[i] ^ b[i]));
    return diff == 0;
}

uint64_t DepotProtectMs(DWORD flags)
{
    return static_cast<uint64_t>((flags >> kDepotProtectShift) & kDepotProtectMask) * kDepotUnitMs;
}

// Whether the protection time after the last opening has run out (or it never opened).
bool DepotProtectionOver(const CKVPlayer::SDepotState& depot)
{
    if (depot.dwOpenTime == 0) return true;
    return static_cast<uint64_t>(static_cast<DWORD>(GetTickCount() - depot.dwOpenTime)) >=
           DepotProtectMs(depot.dwFlags);
}

void DepotStatus(const CKVPlayer& player, WORD pages, int32_t needPassword)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player.IDNet(), kDepotStatusMsg, kDepotStatusKind, pages,
                                       kDepotNone, &needPassword, sizeof(needPassword));
}
}  // namespace

void CKVPerson::OpenDepot()
{
    if (CKVPlayer* player = ThisPlayer()) player->BeginDepotTrade(nullptr);
}

void CKVPlayer::DepotCopyChecks()
{
    CKVPlayer* pair[2] = {this, nullptr};
    CheckCopyItemOfPlayers(pair, 1);
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->CheckCopyItem_OperatorMng(pair, 2);
    if (CCheckGuid::m_sCheckGuid) CCheckGuid::m_sCheckGuid->CheckAndPushPlayerData(this, 4);
}

void CKVPlayer::SendDepotPage(int page)
{
    std::vector<ENUM_UI_PANEL> pages;
    GetItemPanelArray(kDepotPanel, pages, 0);
    if (page < 0 || static_cast<size_t>(page) >= pages.size()) return;
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
        mng->SendUpdateItemInfoMsg(this, pages[static_cast<size_t>(page)], -1, -1, 1);
}

void CKVPlayer::BeginDepotTrade(const void* password)
{
    const int state = GetInt(kDepotStateAttr);
    if (state != PERSON_STATE_NPC_INQUIRY && state != PERSON_STATE_DEPOT) return;
    if (state != PERSON_STATE_DEPOT) SetState(PERSON_STATE_DEPOT);
    SDepotState& depot = m_DepotState;
    const bool needed =
        !(depot.dwFlags & DEPOT_FLAG_OPEN) && (depot.dwFlags & DEPOT_FLAG_PASSWORD) && DepotProtectionOver(depot);
    const bool passed =
        !needed || (password && DepotBytesEqual(static_cast<const uint8_t*>(password), depot.byPassword, 16));
    if (!passed)
    {
        DepotStatus(*this, 0, 1);
        return;
    }
    DepotCopyChecks();
    depot.dwFlags |= DEPOT_FLAG_OPEN;
    depot.dwOpenTime = DepotNow();
    std::vector<ENUM_UI_PANEL> pages;
    GetItemPanelArray(kDepotPanel, pages, 0);
    SendDepotPage(0);
    DepotStatus(*this, static_cast<WORD>(pages.size()), 0);
}

void CKVPlayer::UpdateOneTrade(int page)
{
    // A page request never opens the depot by itself: it needs the opening of BeginDepotTrade.
    if (GetInt(kDepotStateAttr) != PERSON_STATE_DEPOT || !(m_DepotState.dwFlags & DEPOT_FLAG_OPEN)) return;
    if (page < 0 || page > kDepotMaxPage) return;
    std::vector<ENUM_UI_PANEL> pages;
    GetItemPanelArray(kDepotPanel, pages, 0);
    if (static_cast<size_t>(page) >= pages.size()) return;
    DepotCopyChecks();
    m_DepotState.dwOpenTime = DepotNow();
    SendDepotPage(page);
}

void CKVPlayer::EndDepotTrade()
{
    if (GetInt(kDepotStateAttr) != PERSON_STATE_DEPOT) return;
    SetState(PERSON_STATE_IDLE);
    m_DepotState.dwFlags &= ~DEPOT_FLAG_OPEN;
}

void CKVPlayer::ChangeDepotMoney(int direction, int amount)
{
    if (!(m_DepotState.dwFlags & DEPOT_FLAG_OPEN))
    {
        if (GetInt(kDepotStateAttr) == PERSON_STATE_DEPOT) EndDepotTrade();
        return;
    }
    if (amount < 0 || amount > MoneyLimitInTrade()) return;
    const int money = GetInt(kDepotMoneyAttr);
    const int bank = GetInt(kDepotBankAttr);
    if (direction == 1)
    {
        if (int64_t{money} + amount > MoneyLimitInPlayer() || bank < amount) return;
        SetInt(kDepotBankAttr, bank - amount);
        SChangeMoneyPara gain{amount, CHANGE_MONEY_DEPOT, -1, -1};
        DoGetMoney(gain, true);
    }
    else if (direction == 0)
    {
        if (int64_t{bank} + amount > MoneyLimitInStorage() || money < amount) return;
        SetInt(kDepotBankAttr, bank + amount);
        SChangeMoneyPara pay{-amount, CHANGE_MONEY_DEPOT, -1, -1};
        DoGetMoney(pay, true);
    }
}

int CKVPlayer::ClearDepotPWD()
{
    m_DepotState.dwFlags &= ~DEPOT_FLAG_PASSWORD;
    return 0;
}

int CKVPlayer::ChangeDepotPWD(const SChangeDepotProtectedState& request)
{
    SDepotState& depot = m_DepotState;
    const DWORD protect = (request.dwFlags >> 2) & kDepotProtectMask;
    depot.dwFlags = (depot.dwFlags & ~(kDepotProtectMask << kDepotProtectShift)) | (protect << kDepotProtectShift);
    if (!(request.dwFlags & 1u)) return 1;

    const uint64_t window = static_cast<uint64_t>(std::max(gFormulaParaSet.DepotPWDErrorSaveTime, 0)) * kDepotUnitMs;
    const DWORD now = DepotNow();
    const bool recent =
        depot.dwFailTime != 0 && static_cast<uint64_t>(static_cast<DWORD>(now - depot.dwFailTime)) < window;
    DWORD failures = (depot.dwFlags >> kDepotFailShift) & kDepotFailMask;
    if (failures == kDepotFailMask && recent) return 0;

    const bool hasPassword = (depot.dwFlags & DEPOT_FLAG_PASSWORD) != 0;
    const bool oldGiven = (request.dwFlags & 2u) != 0;
    const bool proved =
        hasPassword ? oldGiven && DepotBytesEqual(request.byOldPassword, depot.byPassword, 4) : !oldGiven;
    if (!proved)
    {
        failures = recent ? std::min<DWORD>(failures + 1, kDepotFailMask) : 1;
        depot.dwFlags = (depot.dwFlags & ~(kDepotFailMask << kDepotFailShift)) | (failures << kDepotFailShift);
        depot.dwFailTime = now;
        return 0;
    }
    std::copy(std::begin(request.byNewPassword), std::end(request.byNewPassword), depot.byPassword);
    depot.dwFlags |= DEPOT_FLAG_PASSWORD;
    depot.dwFailTime = 0;
    return 1;
}

DWORD CKVPlayer::CheckAndCalcAllDepotExcelSum()
{
    if (gFormulaParaSet.OpenDepotGlobalID == 0) return 1;
    const int32_t* listed = gFormulaParaSet.DepotGlobalID;
    if (std::find(listed, listed + 10, IDGlobal()) == listed + 10) return 1;
    uint32_t sum = 0;
    for (const int panel : {9, 19, 20, 21, 33})
    {
        CAutoPanel handle = GetItemPanel(panel);
        const CKVChildren* list = handle.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            const CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
            if (!item || item->GetInt(3) < 0) continue;
            const uint32_t units = static_cast<uint32_t>(item->GetInt(97));
            sum += static_cast<uint32_t>(item->GetInt(3)) * (units ? units : 1u);
        }
    }
    const int32_t total = static_cast<int32_t>(sum);
    if (total != m_nDepotExcelSum)
    {
        const int32_t change = static_cast<int32_t>(static_cast<uint32_t>(m_nDepotExcelSum) - sum);
        CKVOperatorMng::OutputOperaLog(kDepotWatchLog, this, change, kDepotSource, __LINE__, 0);
        m_nDepotExcelSum = total;
    }
    return 1;
}

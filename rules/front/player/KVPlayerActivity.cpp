// Activities of a player: the records made from the summary and content tables, their
// values, the activity list, claimed and bought rewards, the day change and the shuffled
// activity-mission log.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "base/log/LogRecord.h"
#include "base/log/OperaLog.h"
#include "base/records/CommandInfo.h"
#include "base/records/CurrencyActivityInfo.h"
#include "base/tables/ExcelTableMng.h"
#include "base/timefmt/TimeFunctions.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Activity.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr WORD kMsgActivityList = 13283;
constexpr WORD kMsgActivityListAfterAward = 13284;
constexpr WORD kMsgActivityAward = 13286;
constexpr WORD kMsgPointBalance = 13701;
constexpr WORD kActivityMsgSaveCharacterFile = 1029;
constexpr size_t kActivityListBuffer = 4096;
constexpr unsigned kMoneyInfoBuffer = 120;
constexpr int kOnlineMinutesActivity = 1100;
constexpr int kDayPointsActivity = 100;
constexpr int kWeekPointsActivity = 200;
constexpr int kActivityPointsLimit = 500;
constexpr int kAwardLogEntry = 50032;
constexpr int kPurchaseLogEntry = 10086;
constexpr DWORD kPurchaseLogLevel = 4;
constexpr int kPurchasePointType = 10;
constexpr int kAnyProfession = 65535;

enum EActivityAwardResult : int
{
    AWARD_DONE = 0,
    AWARD_NO_ROOM = 1,
    AWARD_NO_RECORD = 2,
    AWARD_TAKEN = 3,
    AWARD_BELOW_REQUIRED = 4,
    AWARD_SOLD_OUT = 5,
    AWARD_NO_POINTS = 6,
    AWARD_NOT_RUNNING = 7,
    AWARD_WRONG_PROFESSION = 8,
};

// Summary columns.
constexpr int kSummaryID = 0;
constexpr int kSummaryEnabled = 1;
constexpr int kSummaryBegin = 2;
constexpr int kSummaryEnd = 3;
constexpr int kSummaryZone = 6;
// Content columns.
constexpr int kContentSummary = 1;
constexpr int kContentID = 2;
constexpr int kContentRequired = 3;
constexpr int kContentItems = 4;  // four (item ID, count) pairs from here
constexpr int kContentPrice = 15;
constexpr int kContentProfession = 16;
constexpr int kContentPoints = 17;

int64_t TableDate(CExcelTableMng& table, int row, int col)
{
    char text[128] = {};
    table.Get(row, col, text, sizeof(text), "");
    return static_cast<int64_t>(StringToDatetime(text));
}

bool ZoneMatches(int zone)
{
    return zone == -1 || zone == gFormulaParaSet.QuHaoID;
}

// The values of one content row an award reads.
struct SActivityContentRow
{
    int nSummaryID = -1;
    int nRequired = 0;
    int nItem[4] = {-1, -1, -1, -1};
    int nCount[4] = {0, 0, 0, 0};
    int nPrice = 0;
    int nProfession = kAnyProfession;
    int nPoints = 0;
};

bool ReadContentRow(int contentID, SActivityContentRow& out)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_ACTIVITY_CONTENT, nullptr);
    if (!table) return false;
    const int rows = static_cast<int>(table->GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        if (ActivityCell(*table, row, kContentID) != contentID) continue;
        out.nSummaryID = ActivityCell(*table, row, kContentSummary);
        out.nRequired = ActivityCell(*table, row, kContentRequired);
        for (int i = 0; i < 4; ++i)
        {
            out.nItem[i] = ActivityCell(*table, row, kContentItems + 2 * i);
            out.nCount[i] = ActivityCell(*table, row, kContentItems + 2 * i + 1);
        }
        out.nPrice = ActivityCell(*table, row, kContentPrice);
        out.nProfession = ActivityCell(*table, row, kContentProfession);
        out.nPoints = ActivityCell(*table, row, kContentPoints);
        return true;
    }
    return false;
}

void SendAwardResult(const CKVPlayer& player, int contentID, int result, WORD third = 0)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player.IDNet(), kMsgActivityAward, static_cast<WORD>(contentID),
                                       static_cast<WORD>(result), third, nullptr, 0);
}

void SendAwardDone(const CKVPlayer& player, int contentID)
{
    SendAwardResult(player, contentID, AWARD_DONE, 0xFFFF);
    SendAwardResult(player, contentID, AWARD_DONE, 0);
}

// Whether the activity the purchase belongs to runs; the summary row is looked up by the
// content ID, as the purchase requests name it.
bool PurchaseRunning(int contentID)
{
    CActivityInfoTableMng* tables = CActivityInfoTableMng::GetInstance();
    return tables->IsActivityTime(tables->GetActivitySummaryTableLine(contentID)) == 1;
}
}  // namespace

void CKVPlayer::AddActivityInfo(int row, int summaryID)
{
    CCurrencyActivityInfoMng* mng = GetActivityInfoMng();
    CExcelTableMng* summary = GetExcelTextTableFromType(ETT_ACTIVITY_SUMMARY, nullptr);
    CExcelTableMng* content = GetExcelTextTableFromType(ETT_ACTIVITY_CONTENT, nullptr);
    if (!mng || !summary || !content || row < 0 || row >= static_cast<int>(summary->GetMaxLn())) return;
    if (ActivityCell(*summary, row, kSummaryEnabled) != 1) return;
    const int64_t begin = TableDate(*summary, row, kSummaryBegin);
    const int64_t end = TableDate(*summary, row, kSummaryEnd);
    if (begin <= 0 || end <= 0) return;
    if (!ZoneMatches(ActivityCell(*summary, row, kSummaryZone))) return;
    const int64_t now = static_cast<int64_t>(plat::Time());
    const int rows = static_cast<int>(content->GetMaxLn());
    for (int line = 0; line < rows; ++line)
    {
        if (ActivityCell(*content, line, kContentSummary) != summaryID) continue;
        const int contentID = ActivityCell(*content, line, kContentID);
        auto record = std::make_unique<CActivityInfo>();
        record->SetSummaryID(summaryID);
        record->SetContentID(contentID);
        record->SetState(0);
        record->SetBeginTime(begin);
        record->SetEndTime(end);
        record->SetUpdateTime(now);
        record->SetValue(ACTIVITY_INFO_VALUE_0, 0);
        if (mng->AddAcivityInfo(contentID, record.get())) record.release();
    }
}

void CKVPlayer::AddTotalActivityInfo()
{
    CCurrencyActivityInfoMng* mng = GetActivityInfoMng();
    CExcelTableMng* summary = GetExcelTextTableFromType(ETT_ACTIVITY_SUMMARY, nullptr);
    if (!mng || !summary) return;
    CActivityInfoTableMng* tables = CActivityInfoTableMng::GetInstance();
    const int rows = static_cast<int>(summary->GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        const int summaryID = ActivityCell(*summary, row, kSummaryID);
        if (ZoneMatches(ActivityCell(*summary, row, kSummaryZone)) && tables->IsActivityTime(row) == 1 &&
            !mng->IsActivitySummary(summaryID))
            AddActivityInfo(row, summaryID);
    }
}

int CKVPlayer::SetActivityInfo(int summaryID, int value)
{
    CCurrencyActivityInfoMng* mng = GetActivityInfoMng();
    if (!mng) return -1;
    CActivityInfoTableMng* tables = CActivityInfoTableMng::GetInstance();
    const int row = tables->GetActivitySummaryTableLine(summaryID);
    if (row < 0) return -1;
    if (tables->IsActivityTime(row) != 1) return -2;
    if (!mng->IsActivitySummary(summaryID)) return 0;
    return mng->SetActivityInfo(summaryID, value);
}

int CKVPlayer::UpdateActivityInfo(int summaryID, int delta)
{
    CCurrencyActivityInfoMng* mng = GetActivityInfoMng();
    if (!mng) return -1;
    CActivityInfoTableMng* tables = CActivityInfoTableMng::GetInstance();
    const int row = tables->GetActivitySummaryTableLine(summaryID);
    if (row < 0) return -1;
    if (tables->IsActivityTime(row) != 1) return -2;
    if (!mng->IsActivitySummary(summaryID))
    {
        AddActivityInfo(row, summaryID);
        return 0;
    }
    return mng->UpdateActivityInfo(summaryID, delta);
}

void CKVPlayer::DelActivityInfo()
{
    if (CCurrencyActivityInfoMng* mng = GetActivityInfoMng()) mng->DelActivityInfo();
}

void CKVPlayer::UpdateActivityDayValue()
{
    if (CCurrencyActivityInfoMng* mng = GetActivityInfoMng()) mng->UpdateActivityDayValue();
}

void CKVPlayer::OnDayChange(bool monday)
{
    SetInt(216, 0);
    if (CCurrencyActivityInfoMng* mng = GetActivityInfoMng()) mng->ResetHuoYueDu(monday);
}

namespace
{
void SendActivityList(CKVPlayer& player, WORD message)
{
    CCurrencyActivityInfoMng* mng = player.GetActivityInfoMng();
    if (!mng) return;
    STOC_CurrencyActivityInfo list;
    for (const auto& [contentID, record] : mng->Records())
    {
        SCurrencyActivityEntry entry;
        if (!IsZhanHunGeOpen())
        {
            ShowRollMsg(&player, u"当前活动已经结束！！", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0xFFFFFFFFu);
        }
        else if (record)
        {
            entry.nValue[0] = record->GetSummaryID();
            entry.nValue[1] = record->GetContentID();
            entry.nValue[2] = record->GetState();
            entry.nValue[3] = record->GetValue(ACTIVITY_INFO_VALUE_0);
            entry.nValue[4] = record->GetValue(ACTIVITY_INFO_VALUE_1);
        }
        list.lstActivity.push_back(entry);
    }
    uint8_t buffer[kActivityListBuffer];
    const int length = list.SaveToBuffer(buffer, sizeof(buffer));
    if (length < 0) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player.IDNet(), message, 0xFFFF, 0xFFFF, 0xFFFF, buffer, length);
}

// The point balance after a purchase to the client, the character stored at once, the
// turn-table told of the charge.
void ChargeShopPoints(CKVPlayer& player, int price)
{
    player.SetPoint(std::max(player.GetCurrentPoint() - price, 0));
    player.SetPointExp(price, static_cast<PointType>(kPurchasePointType));
    CGetMoneyInfo money;
    money.nValue[0] = player.GetCurrentPoint();
    money.nValue[1] = 0;
    money.nValue[2] = static_cast<int32_t>(player.GetGoldReserve());
    uint8_t buffer[kMoneyInfoBuffer];
    const int length = money.SaveToBuffer(buffer, sizeof(buffer));
    if (length >= 0)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player.IDNet(), kMsgPointBalance, 0, 0xFFFF, 0xFFFF, buffer,
                                           length);
    int words[2] = {0, 0};
    if (gpKVCmdCentral)
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kActivityMsgSaveCharacterFile, words, 2, nullptr, player.IDNet());
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->ZhuanPan(&player, price, 3);
}

// The player's record of a purchase while it can still be bought; else null, answered with
// result 2, 3 or 5.
CActivityInfo* PurchaseRecord(CKVPlayer& player, CCurrencyActivityInfoMng& mng, int contentID, int limit)
{
    CActivityInfo* record = mng.GetActivityInfo(contentID);
    int refusal = AWARD_DONE;
    if (!record)
        refusal = AWARD_NO_RECORD;
    else if (record->GetState() == 1)
        refusal = AWARD_TAKEN;
    else if (record->GetValue(ACTIVITY_INFO_VALUE_0) >= limit)
        refusal = AWARD_SOLD_OUT;
    if (refusal == AWARD_DONE) return record;
    SendAwardResult(player, contentID, refusal);
    return nullptr;
}

void WritePurchaseLog(CKVPlayer& player, int item, int count, int price)
{
    STableCurrencyLog record{};
    std::snprintf(record.szText, sizeof(record.szText), "XianGou Buy %d ,  sum,%d  ConsumptionTongbao %d ", item, count,
                  price);
    CKVOperatorMng::InitOutputOperaLogPara(record, static_cast<ENUM_OPERA_LOG_TYPE>(kPurchaseLogEntry),
                                           kPurchaseLogLevel, &player, nullptr, nullptr, 0);
    ::OutputOperaLog(record);
}
}  // namespace

void CKVPlayer::GetActivityInfo()
{
    CCurrencyActivityInfoMng* mng = GetActivityInfoMng();
    if (!mng) return;
    mng->DelActivityInfo();
    mng->UpdateActivityDayValue();
    AddTotalActivityInfo();
    SetActivityInfo(kOnlineMinutesActivity, GetInt(216) / 60);
    SendActivityList(*this, kMsgActivityList);
}

void CKVPlayer::ArawActivityAward(int contentID)
{
    CCurrencyActivityInfoMng* mng = GetActivityInfoMng();
    if (!mng) return;
    CActivityInfo* record = mng->GetActivityInfo(contentID);
    SActivityContentRow row;
    if (!record || !ReadContentRow(contentID, row)) return SendAwardResult(*this, contentID, AWARD_NO_RECORD);
    if (record->GetState() == 1) return SendAwardResult(*this, contentID, AWARD_TAKEN);
    const int items =
        static_cast<int>(std::count_if(std::begin(row.nItem), std::end(row.nItem), [](int id) { return id != 0; }));
    if (!IsCanPutItem(this, row.nItem[0], items, -1)) return SendAwardResult(*this, contentID, AWARD_NO_ROOM);
    if (record->GetValue(ACTIVITY_INFO_VALUE_0) < row.nRequired)
        return SendAwardResult(*this, contentID, AWARD_BELOW_REQUIRED);
    record->SetState(1);
    for (int i = 0; i < 4; ++i)
    {
        if (row.nItem[i] == -1) continue;
        AutoItemOnNew(row.nItem[i], row.nCount[i], -1, 1, 0, 0, 1, 1);
        CKVOperatorMng::OutputOperaLog_new(static_cast<ENUM_OPERA_LOG_TYPE>(kAwardLogEntry), this, row.nItem[i],
                                           row.nCount[i], contentID, __FILE__, __LINE__, 0);
    }
    if (row.nPoints > 0 && row.nPoints < kActivityPointsLimit && row.nSummaryID != kDayPointsActivity &&
        row.nSummaryID != kWeekPointsActivity)
    {
        UpdateActivityInfo(kDayPointsActivity, row.nPoints);
        UpdateActivityInfo(kWeekPointsActivity, row.nPoints);
    }
    SendActivityList(*this, kMsgActivityListAfterAward);
    SendAwardDone(*this, contentID);
}

void CKVPlayer::BuyArawActivityAward(int contentID)
{
    CCurrencyActivityInfoMng* mng = GetActivityInfoMng();
    if (!mng) return;
    SActivityContentRow row;
    if (!ReadContentRow(contentID, row)) return SendAwardResult(*this, contentID, AWARD_NO_RECORD);
    const int limit = row.nRequired;
    const int item = row.nItem[0];
    const int count = row.nCount[0];
    if (!PurchaseRunning(contentID)) return SendAwardResult(*this, contentID, AWARD_NOT_RUNNING);
    if (row.nPrice > GetCurrentPoint()) return SendAwardResult(*this, contentID, AWARD_NO_POINTS);
    if (!IsCanPutItem(this, item, count != 0 ? 1 : 0, -1))
    {
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgActivityAward, 1, 0xFFFF, 0xFFFF, nullptr, 0);
        return SendAwardResult(*this, contentID, AWARD_NO_ROOM);
    }
    CActivityInfo* record = PurchaseRecord(*this, *mng, contentID, limit);
    if (!record) return;
    if (row.nPrice > 0)
    {
        ChargeShopPoints(*this, row.nPrice);
        m_nActivityAwardWord[0] = 1;
    }
    AutoItemOnNew(item, count, -1, 1, 0, 0, 1, 1);
    WritePurchaseLog(*this, item, count, row.nPrice);
    UpdateActivityIofo(this, contentID, 1);
    if (record->GetValue(ACTIVITY_INFO_VALUE_0) == limit) record->SetState(1);
    SendActivityList(*this, kMsgActivityListAfterAward);
    SendAwardDone(*this, contentID);
}

void CKVPlayer::BuyArawActivityAwardNew(int contentID)
{
    CCurrencyActivityInfoMng* mng = GetActivityInfoMng();
    if (!mng) return;
    SActivityContentRow row;
    if (!ReadContentRow(contentID, row)) return SendAwardResult(*this, contentID, AWARD_NO_RECORD);
    const int items = static_cast<int>(
        std::count_if(std::begin(row.nItem), std::end(row.nItem), [](int id) { return id != -1 && id != 0; }));
    if (!IsCanPutItem(this, row.nItem[0], items, -1)) return SendAwardResult(*this, contentID, AWARD_NO_ROOM);
    if (!PurchaseRunning(contentID)) return SendAwardResult(*this, contentID, AWARD_NOT_RUNNING, 0xFFFF);
    if (row.nProfession != kAnyProfession && row.nProfession != GetInt(137))
        return SendAwardResult(*this, contentID, AWARD_WRONG_PROFESSION, 0xFFFF);
    if (row.nPrice > GetCurrentPoint()) return SendAwardResult(*this, contentID, AWARD_NO_POINTS, 0xFFFF);
    CActivityInfo* record = PurchaseRecord(*this, *mng, contentID, row.nRequired);
    if (!record) return;
    if (row.nPrice > 0)
    {
        ChargeShopPoints(*this, row.nPrice);
        m_nActivityAwardWord[0] = 1;
    }
    for (int i = 0; i < 4; ++i)
        if (row.nItem[i] != -1) AutoItemOnNew(row.nItem[i], row.nCount[i], -1, 1, 0, 0, 1, 1);
    WritePurchaseLog(*this, row.nItem[0], row.nCount[0], row.nPrice);
    record->SetState(1);
    SendActivityList(*this, kMsgActivityListAfterAward);
    SendAwardDone(*this, contentID);
}

void CKVPlayer::InitActivityMissionLog(int n)
{
    m_ActivityMissionLog.clear();
    for (int i = 0; i < n; ++i) m_ActivityMissionLog.push_back(i);
    // The C library's rand drives the shuffle, as the mission scripts' draws do.
    for (size_t i = 1; i < m_ActivityMissionLog.size(); ++i)
        std::swap(m_ActivityMissionLog[i], m_ActivityMissionLog[static_cast<size_t>(msvc_rand()) % (i + 1)]);
}

int CKVPlayer::GetNextActivityMissionID(int* id)
{
    if (!id || m_ActivityMissionLog.empty()) return 0;
    *id = m_ActivityMissionLog.back();
    m_ActivityMissionLog.pop_back();
    return 1;
}

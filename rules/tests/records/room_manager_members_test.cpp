#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVMsgItem.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/records/KVPurposeMng.h"
#include "rules/records/KVRefreshMng.h"
#include "rules/records/KVTurnTableMng.h"
#include "rules/records/OptCommand.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/AutoKillLogic.h"
#include "rules/services/CheckGuid.h"

namespace
{
class ResettingRoom : public CKVRoom
{
public:
    using CKVRoom::RoomReset;
    int RoomReset(int a) override { return a * 2; }
};

class ClockedRefreshMng : public CKVRefreshMng
{
public:
    void SetNow(float now) { m_fNow = now; }
};
}  // namespace

TEST(RoomMembers, CountryRelationIsSymmetricAndAlwaysSent)
{
    kvtest::RecordingHost central;
    CKVRoom room;
    room.SetInt(1, 77);
    const SRoomCountryRelation& relation = room.GetRoomCountryRelation();
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) EXPECT_EQ(relation.GetCountryRelation(a, b), RELATION_FRIEND);

    const struct
    {
        int a;
        int b;
        int result;
    } cases[] = {{0, 2, 1}, {1, 1, 1}, {1, 3, 0}, {-1, 0, 0}, {3, 3, 0}};
    for (const auto& c : cases)
    {
        const SRoomCountryRelation before = relation;
        const size_t sent = central.messages.size();
        EXPECT_EQ(room.SetCountryRelation(c.a, c.b, RELATION_ENEMY), c.result) << c.a << "," << c.b;
        if (c.result)
        {
            EXPECT_EQ(relation.GetCountryRelation(c.a, c.b), RELATION_ENEMY);
            EXPECT_EQ(relation.GetCountryRelation(c.b, c.a), RELATION_ENEMY);
        }
        else
        {
            EXPECT_EQ(std::memcmp(&before, &relation, sizeof(relation)), 0);
        }
        ASSERT_EQ(central.messages.size(), sent + 1);
        const auto& item = central.messages.back();
        EXPECT_EQ(item.scope, MSG_SCOPE_HOST);
        EXPECT_EQ(item.id, 1081);
        ASSERT_EQ(item.words.size(), 3u);
        EXPECT_EQ(GetHostParamAddress<SRoomCountryRelation>(item.words.data()), &relation);
        EXPECT_EQ(item.words[2], 77);
    }
    EXPECT_EQ(relation.GetCountryRelation(0, 1), RELATION_FRIEND);

    room.SetCountryRelationActive(1);
    EXPECT_EQ(room.IsCountryRelationActive(), 1);
    EXPECT_EQ(central.messages.size(), 6u);
}

TEST(RoomMembers, DefaultsAndHooks)
{
    ResettingRoom room;
    EXPECT_FLOAT_EQ(room.GetRoomClearanceLimit(), -1.0f);
    EXPECT_EQ(room.GetRoomMonsterMaster(), nullptr);
    EXPECT_EQ(room.GetLockPKType(), ROOM_LOCK_PK_NONE);
    EXPECT_EQ(room.RoomReset(3, 9), 6);  // the two-argument reset reaches the override
    CKVRoom plain;
    CKVRoom& base = plain;
    EXPECT_EQ(base.RoomReset(3, 9), 1);
    EXPECT_EQ(base.IsPlayerHaveOldLeadNewTask(nullptr), 0);
    EXPECT_EQ(base.LgcUse_MilistaryExploit(nullptr, nullptr, 0, 0, nullptr, nullptr), 1);
    CKvRoomMonsterMaster master(&plain);
    plain.SetRoomMonsterMaster(&master);
    EXPECT_EQ(plain.GetRoomMonsterMaster(), &master);
}

TEST(MonsterMasters, DefaultsRandomDirectionAndSettings)
{
    CKVMonsterMaster master;
    EXPECT_STREQ(master.GetTypeIndex(), "");
    EXPECT_EQ(master.GetCurNum(), 0);
    EXPECT_EQ(master.GetMaxNum(), -1);
    EXPECT_EQ(master.GetTravelAreaID(), -1);
    EXPECT_EQ(master.GetRoomMaster(), nullptr);
    EXPECT_FLOAT_EQ(master.GetDelay(), 4.0f);
    EXPECT_FLOAT_EQ(master.GetAskTime(), -1.0f);
    EXPECT_EQ(master.IsEnable(), 1);
    EXPECT_EQ(master.IsAllwaysOnRadar(), 0);
    EXPECT_FLOAT_EQ(master.GetRandRange(), -1.0f);
    EXPECT_FLOAT_EQ(master.GetDir(), -1.0f);
    EXPECT_EQ(master.IsAutoDisable(), 0);
    EXPECT_EQ(master.IsAllwaysBirthOnStartPoint(), 0);
    EXPECT_EQ(master.IsNeedReduce(), 0);  // 0 alive, maximum -1

    CKVSSpecialMaster special;
    const struct
    {
        float dir;
        int random;
    } dirs[] = {{-1.0f, 1}, {0.0f, 0}, {-0.0005f, 0}, {-0.001f, 0}, {-0.0011f, 1}, {3.0f, 0}};
    for (const auto& d : dirs)
    {
        special.SetDir(d.dir);
        EXPECT_EQ(special.IsRandDir(), d.random) << d.dir;
    }

    master.IncreaseMonsterMasterSettings(5, 2.5f, 0, 1, 0.5f, 3.0f, 1, 1);
    master.IncreaseMonsterMasterSettings(3, 6.0f, 1, 1, -2.0f, 4.0f, 0, 1);
    EXPECT_EQ(master.GetMaxNum(), 7);  // -1 + 5 + 3
    EXPECT_FLOAT_EQ(master.GetDelay(), 6.0f);
    EXPECT_EQ(master.IsEnable(), 1);
    EXPECT_EQ(master.IsAllwaysOnRadar(), 1);
    EXPECT_FLOAT_EQ(master.GetDir(), -2.0f);
    EXPECT_FLOAT_EQ(master.GetRandRange(), 4.0f);
    EXPECT_EQ(master.IsAutoDisable(), 0);
    EXPECT_EQ(master.IsAllwaysBirthOnStartPoint(), 1);
    EXPECT_EQ(master.IsNeedReduce(), 1);
    master.TypeIndex() = "wolf";
    master.SetAskTime(9.0f);
    const CKVMonsterMaster copy = master;
    EXPECT_STREQ(copy.GetTypeIndex(), "wolf");
    EXPECT_EQ(copy.GetMaxNum(), 7);
    EXPECT_FLOAT_EQ(copy.GetAskTime(), 9.0f);

    special.SetPos(1.5f, -2.5f);
    CKVSSpecialMaster other;
    other = special;
    EXPECT_FLOAT_EQ(other.GetPosX(), 1.5f);
    EXPECT_FLOAT_EQ(other.GetPosZ(), -2.5f);
    EXPECT_FLOAT_EQ(CKVSSpecialMaster().GetPosX(), 0.0f);

    const SKVMonsterMasterSubSet subSet;
    EXPECT_EQ(subSet.nCount, 0);
    EXPECT_FLOAT_EQ(subSet.fDelay, 8.0f);
    EXPECT_EQ(subSet.bEnable, 1);
    EXPECT_FLOAT_EQ(subSet.fDir, -1.0f);
    EXPECT_FLOAT_EQ(subSet.fRandRange, -1.0f);
    EXPECT_EQ(subSet.bAutoDisable + subSet.bAllwaysBirthOnStartPoint + subSet.bAllwaysOnRadar, 0);
}

TEST(MonsterMasters, RoomSlotsAndTravelAreas)
{
    kvtest::RecordingHost central;
    float areaValue = 0.0f;  // the host's answer to the area-value question
    central.answers[CKVTAMonsterMaster::MSG_ASK_AREA_VALUE] = [&](const std::vector<int>& w)
    {
        if (w.size() == 4) *kvtest::RecordingHost::Address<float>(w, 2) = areaValue;
    };
    CKVRoom room;
    room.SetInt(1, 12);
    CKvRoomMonsterMaster master(&room);
    EXPECT_EQ(master.GetRoom(), &room);
    EXPECT_FLOAT_EQ(master.GetNumberAdjust(), 1.0f);
    EXPECT_EQ(master.IsEmpty(), 1);
    for (int slot : {-1, 0, 5, 2047, 2048, 1 << 30}) EXPECT_EQ(master.GetMonsterMaster(slot), nullptr) << slot;

    const struct
    {
        int area;
        float reported;
        float kept;
    } areas[] = {{5, 300.0f, 300.0f}, {2047, 2.0e6f, 1048576.0f}, {0, -3.0f, -1.0f}};
    for (const auto& a : areas)
    {
        areaValue = a.reported;
        CKVTAMonsterMaster* area = master.MakeTravelAreaMaster(a.area);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(master.MakeTravelAreaMaster(a.area), area);  // made once
        EXPECT_EQ(area->GetTravelAreaID(), a.area);
        EXPECT_EQ(area->GetRoomMaster(), &master);
        EXPECT_FLOAT_EQ(area->GetAcreage(), a.kept);
        EXPECT_EQ(central.messages.back().words[0], 12);
        EXPECT_EQ(central.messages.back().words[1], a.area);
    }
    EXPECT_EQ(master.MakeTravelAreaMaster(2048), nullptr);
    EXPECT_EQ(master.GetNumTravelAreaMasters(), 3);
    EXPECT_EQ(master.GetMaxNumTravelAreaMasters(), 3);
    EXPECT_EQ(master.IsEmpty(), 0);
    const CKvRoomMonsterMaster& constMaster = master;
    EXPECT_NE(constMaster.GetMonsterMaster(2047), nullptr);
    EXPECT_EQ(constMaster.GetMonsterMaster(6), nullptr);
}

TEST(RefreshMng, SpeedAndFastPass)
{
    CKVRefreshMng* const library = GetKVRefreshMng();
    struct Restore
    {
        CKVRefreshMng* saved;
        ~Restore() { CKVRefreshMng::m_pRefreshMng = saved; }
    } restore{library};
    ClockedRefreshMng mng;
    EXPECT_EQ(GetKVRefreshMng(), &mng);  // the newest one registers itself
    mng.SetSpeed(-2.0f);
    EXPECT_FLOAT_EQ(mng.GetSpeed(), 0.0f);
    mng.SetSpeed(1.5f);
    EXPECT_FLOAT_EQ(mng.GetSpeed(), 1.5f);
    EXPECT_EQ(mng.IsRuning(), 0);

    mng.SetNow(3.0f);
    EXPECT_EQ(mng.PassLogicFrameFast(2, 3.0f), 1);  // exactly the minimum
    EXPECT_FLOAT_EQ(mng.GetElapsed(2), 3.0f);
    EXPECT_FLOAT_EQ(mng.GetLastPass(2), 3.0f);
    mng.SetNow(5.5f);
    EXPECT_EQ(mng.PassLogicFrameFast(2, 3.0f), 0);
    EXPECT_FLOAT_EQ(mng.GetLastPass(2), 3.0f);
    EXPECT_EQ(mng.PassLogicFrameFast(8, 5.5f), 1);
    EXPECT_EQ(mng.PassLogicFrameFast(9, 0.0f), 0);
    EXPECT_EQ(mng.PassLogicFrameFast(-1, 0.0f), 0);
}

namespace
{
// A task that notes when it runs and when it goes.
class NotingTask : public CKVRefreshMng::CLogicTask
{
public:
    NotingTask(int frequency, int64_t runTime, int name, std::vector<int>& ran, int& gone)
        : CLogicTask(frequency, runTime), m_name(name), m_ran(ran), m_gone(gone)
    {
    }
    ~NotingTask() override { ++m_gone; }
    void DoTask() override { m_ran.push_back(m_name); }

private:
    int m_name;
    std::vector<int>& m_ran;
    int& m_gone;
};
}  // namespace

TEST(RefreshMng, LogicTasksRunInTheirClassWhenDueAndAreDestroyed)
{
    struct Restore
    {
        CKVRefreshMng* saved;
        ~Restore() { CKVRefreshMng::m_pRefreshMng = saved; }
    } restore{GetKVRefreshMng()};
    std::vector<int> ran;
    int gone = 0;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    {
        CKVRefreshMng mng;
        mng.PushLogicTask(nullptr);
        const struct
        {
            int frequency;
            int64_t runTime;
        } tasks[] = {{0, now - 5}, {0, now + 3600}, {1, now - 9}, {0, now - 10}, {9, now - 20}, {0, now - 5}};
        for (int i = 0; i < 6; ++i)
            mng.PushLogicTask(new NotingTask(tasks[i].frequency, tasks[i].runTime, i, ran, gone));
        EXPECT_EQ(mng.GetLogicTaskCount(), 6u);

        mng.RunLogicTask(0);
        EXPECT_EQ(ran, (std::vector<int>{3, 0, 5}));  // by run time, equal times in push order
        EXPECT_EQ(gone, 4);                           // the class-9 task is dropped unrun
        EXPECT_EQ(mng.GetLogicTaskCount(), 2u);
        mng.RunLogicTask(1);
        EXPECT_EQ(ran, (std::vector<int>{3, 0, 5, 2}));
        mng.RunLogicTask(0);
        EXPECT_EQ(ran.size(), 4u);  // the later task waits
        EXPECT_EQ(gone, 5);
    }
    EXPECT_EQ(gone, 6);  // the manager destroys what is still queued
}

TEST(TurnTable, CopyPrizeIdsOnlyWhenFilledAndGuardsShortLists)
{
    CKVTurnTableMng& mng = *GetKVTurnTableMng();
    DWORD ids[CKVTurnTableMng::PRIZE_ID_WORDS];
    std::fill(std::begin(ids), std::end(ids), 0xABCDu);
    ASSERT_EQ(mng.IsLoaded(), 0);
    EXPECT_EQ(mng.TurnTable_CopyPrizeIds(ids), 0);
    for (DWORD id : ids) EXPECT_EQ(id, 0xABCDu);

    for (DWORD i = 0; i < 7; ++i) mng.GetPrizeList(0)->emplace_back(100 + i, 1);
    mng.GetPrizeList(1)->emplace_back(200, 1);
    mng.GetPrizeList(1)->emplace_back(201, 1);
    for (DWORD i = 0; i < 5; ++i) mng.GetPrizeList(2)->emplace_back(300 + i, 1);
    mng.GetPrizeList(3)->emplace_back(400, 1);
    EXPECT_EQ(mng.GetPrizeList(5), nullptr);
    mng.SetLoaded(1);
    EXPECT_EQ(mng.TurnTable_CopyPrizeIds(ids), 1);
    const std::vector<DWORD> got(std::begin(ids), std::end(ids));
    EXPECT_EQ(got, (std::vector<DWORD>{100, 101, 102, 103, 104, 200, 201, 0, 0, 0, 300, 301, 302, 303, 304}));

    mng.SetLoaded(0);
    for (int c = 0; c < CKVTurnTableMng::PRIZE_CLASSES; ++c) mng.GetPrizeList(c)->clear();
}

TEST(MsgItemCopy, TheCopyReadsItsOwnParameters)
{
    CKVMsgItem source;
    COptCommand* header = source.GetOptMsgHeader();
    *header = COptCommand();
    header->SetBufPointer();
    const int values[] = {4, 5, 6};
    ASSERT_EQ(OPT_setIntParams(header, values, 3, "hi"), S_OK);

    CKVMsgItem copy;
    copy = source;
    const CKVMsgItem constructed(source);
    for (const CKVMsgItem* item : std::initializer_list<const CKVMsgItem*>{&copy, &constructed})
    {
        EXPECT_EQ(item->m_nLength, source.m_nLength);
        EXPECT_EQ(const_cast<CKVMsgItem*>(item)->GetOptMsgHeader()->m_byCount, 3);
        EXPECT_EQ(const_cast<CKVMsgItem*>(item)->GetOptMsgHeader()->GetBufPointer(),
                  item->m_szBody + COptCommand::BUF_OFFSET);
    }
    // The source changes afterwards; the copy keeps what it had.
    const int changed[] = {9};
    ASSERT_EQ(OPT_setIntParams(header, changed, 1, nullptr), S_OK);
    int read[3] = {};
    EXPECT_EQ(OPT_getIntParams(copy.GetOptMsgHeader(), read, 3), 3);
    EXPECT_EQ(read[0], 4);
    EXPECT_EQ(read[2], 6);
}

TEST(SingleInstances, AccessorsGiveTheLibraryObjectsAndNeverCreate)
{
    CCheckGuid* check = GetCheckGuid();
    CKVRefreshMng* refresh = GetKVRefreshMng();
    CKVTurnTableMng* turnTable = GetKVTurnTableMng();
    CAutoKillLogicMng* autoKill = g_pAutoKillLogicMng;
    ASSERT_NE(check, nullptr);
    ASSERT_NE(refresh, nullptr);
    ASSERT_NE(turnTable, nullptr);
    ASSERT_NE(autoKill, nullptr);
    EXPECT_EQ(refresh, CKVRefreshMng::m_pRefreshMng);
    EXPECT_EQ(turnTable, CKVTurnTableMng::m_pTurnTableMng);
    EXPECT_EQ(GetCheckGuid(), check);
    EXPECT_EQ(GetKVRefreshMng(), refresh);
    EXPECT_EQ(GetKVTurnTableMng(), turnTable);
}

TEST(FormulaParameterMembers, ValidScenesAndSwitchTests)
{
    SFormulaParameter para;
    EXPECT_EQ(para.SeServerValidSceneID(19, 235), 1);
    EXPECT_EQ(para.GetServerValidSceneID(19), 235u);
    EXPECT_EQ(para.SeServerValidSceneID(20, 235), 0);
    EXPECT_EQ(para.GetServerValidSceneID(20), 0xFFFFFFFFu);
    EXPECT_EQ(para.GetServerValidSceneID(0xFFFFFFFFu), 0xFFFFFFFFu);

    const struct
    {
        float rangeMin, centerDist, centerSpeed;
        int32_t clientCount;
        DWORD npcLength, playerLength;
        int autoAdjust, centerMove, unlimitedSpeed, clientLimited, npcLimited, playerLimited;
    } cases[] = {
        {24.0f, 16.0f, 8.0f, 48, 64, 48, 1, 1, 0, 1, 1, 1},
        {-1.0f, -1.0f, -1.0f, 0, 0, 1, 0, 0, 1, 0, 0, 0},
        {0.001f, 0.001f, 0.001f, 1, 1, 2, 0, 0, 0, 1, 1, 1},
    };
    for (const auto& c : cases)
    {
        para.UpdateChaRangeMin = c.rangeMin;
        para.MaxUpdateChaCenterDist = c.centerDist;
        para.UpdateChaCenterSpeed = c.centerSpeed;
        para.MaxClientBeNotifiedCount = c.clientCount;
        para.MaxNPCNotifyListLength = c.npcLength;
        para.MaxPlayerNotifyListLength = c.playerLength;
        EXPECT_EQ(para.IsAutoAdjustUpdateChaRange(), c.autoAdjust) << c.rangeMin;
        EXPECT_EQ(para.IsEnableUpdateChaCenterMove(), c.centerMove) << c.centerDist;
        EXPECT_EQ(para.IsUnlimitedUpdateChaCenterSpeed(), c.unlimitedSpeed) << c.centerSpeed;
        EXPECT_EQ(para.IsClientBeNotifiedCountLimited(), c.clientLimited) << c.clientCount;
        EXPECT_EQ(para.IsNPCNotifyListLengthLimited(), c.npcLimited) << c.npcLength;
        EXPECT_EQ(para.IsPlayerNotifyListLengthLimited(), c.playerLimited) << c.playerLength;
    }
}

TEST(PurposeMng, FieldsCopiesAndNoInstanceMade)
{
    EXPECT_EQ(GetKVPurposeMng(), nullptr);
    CKVPurposeMng mng;
    mng.SetBeginTime(10);
    mng.SetEndTime(20);
    mng.SetExecute(1);
    mng.SetGMExecute(2);
    mng.SetState(static_cast<PURPOSESTATE>(3));
    mng.SetIP("10.1.2.3");
    CKVPurposeMng copy(mng);
    mng.SetIP(nullptr);
    EXPECT_EQ(mng.GetIP(), "");
    EXPECT_EQ(copy.GetIP(), "10.1.2.3");
    EXPECT_EQ(copy.GetBeginTime() + copy.GetEndTime(), 30u);
    EXPECT_EQ(copy.GetExecute() + copy.GetGMExecute(), 3);
    EXPECT_EQ(copy.GetState(), 3);
    EXPECT_EQ(copy.GetStartTime(), 0u);
    EXPECT_EQ(GetKVPurposeMng(), nullptr);
}

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/records/SkillRows.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "win32/clock.h"

namespace
{
std::vector<uint8_t> SkillBytes(const kvtest::Bytes& b)
{
    return {b.data(), b.data() + b.size()};
}

// A skill record at (4, slot, 0).
void PlaceSkill(CPlayerData& data, int slot, DWORD excelID)
{
    SPDItem skill;
    skill.SetType(41);
    skill.SetID(excelID);
    skill.SetType(41);
    skill.GetCurPos().nPanel = 4;
    skill.GetCurPos().byX = static_cast<uint8_t>(slot);
    skill.m_nSkillType = 3;  // switchable, with a cool-down
    skill.m_nSkillCoolDownTime = 5;
    ASSERT_EQ(data.InsertItem(&skill), S_OK);
}

std::vector<std::string> g_skillNotices;

void RecordSkillNotice(int kind, int a, int b, int c, const char*, const char16_t*, int)
{
    g_skillNotices.push_back(std::to_string(kind) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                             std::to_string(c));
}

// A quick-bar shortcut of a record at (panel, x, 0).
void PlaceShortcut(CPlayerData& data, const SPDItem* source, int panel, int x)
{
    SPDItem shortcut;
    shortcut.CreateShortcut(source);
    shortcut.GetCurPos().nPanel = panel;
    shortcut.GetCurPos().byX = static_cast<uint8_t>(x);
    shortcut.GetCurPos().byY = 0;
    ASSERT_EQ(data.InsertItem(&shortcut), S_OK);
}
}  // namespace

TEST(PlayerDataRecvSkill, LeftSkillAndSwitchStates)
{
    CPlayerData data;
    const std::vector<uint8_t> left = SkillBytes(kvtest::Bytes().u32(77).u32(700020));
    EXPECT_EQ(data.ReceiveUpdateLeftSkillMsg(left.data(), 7), E_FAIL);
    EXPECT_EQ(data.ReceiveUpdateLeftSkillMsg(left.data(), 8), S_OK);
    EXPECT_EQ(data.GetSkillRecord(20)->GetKVID(), 77);
    EXPECT_EQ(data.GetSkillRecord(20)->GetExcelID(), 700020u);

    PlaceSkill(data, 0, 700001);
    PlaceSkill(data, 3, 700004);
    const std::vector<uint8_t> on = SkillBytes(kvtest::Bytes().u32(0x9).u32(0));
    EXPECT_EQ(data.ReceiveSkillSwitchActiveState(on.data(), 7), E_FAIL);
    EXPECT_EQ(data.GetSkillRecord(0)->IsActive(), 0);
    EXPECT_EQ(data.ReceiveSkillSwitchActiveState(on.data(), 8), S_OK);
    EXPECT_EQ(data.GetSkillRecord(0)->IsActive(), 1);
    EXPECT_EQ(data.GetSkillRecord(3)->IsActive(), 1);
    EXPECT_EQ(data.GetSkillRecord(1)->IsActive(), 0);  // no skill in the slot
    const std::vector<uint8_t> off = SkillBytes(kvtest::Bytes().u32(0x8).u32(0));
    EXPECT_EQ(data.ReceiveSkillSwitchActiveState(off.data(), 8), S_OK);
    EXPECT_EQ(data.GetSkillRecord(0)->IsActive(), 0);
    EXPECT_EQ(data.GetSkillRecord(3)->IsActive(), 1);
}

TEST(PlayerDataRecvSkill, ShortcutPositionsBuildTheQuickBars)
{
    kvtest::ErrorLogCapture capture;  // the default shortcut's announcement cannot leave here
    CPlayerData data;
    SSvrItem svr;
    svr.dwKVID = 5;
    svr.dwExcelID = 410001;
    svr.nPanel = 1;
    SPDItem drug;
    drug.Init(svr);
    ASSERT_EQ(data.InsertItem(&drug), S_OK);
    ASSERT_EQ(data.GetPDItem(1, 0, 0)->GetType(), 1);
    PlaceSkill(data, 20, 700021);

    // Flag, shortcut panel, x, y, source panel, x, y, the source's Excel id.
    const std::vector<uint8_t> entries = SkillBytes(kvtest::Bytes()
                                                        .u8(0)
                                                        .u8(5)
                                                        .u8(2)
                                                        .u8(0)
                                                        .u8(1)
                                                        .u8(0)
                                                        .u8(0)
                                                        .u32(410001)
                                                        .u8(1)
                                                        .u8(6)
                                                        .u8(0)
                                                        .u8(0)
                                                        .u8(1)
                                                        .u8(0)
                                                        .u8(0)
                                                        .u32(410001)
                                                        .u8(0)
                                                        .u8(6)
                                                        .u8(1)
                                                        .u8(0)
                                                        .u8(3)
                                                        .u8(4)
                                                        .u8(0)
                                                        .u32(0xFFFFFFFF));
    EXPECT_EQ(data.ReceiveShortCutPosMsg(4, entries.data(), static_cast<int>(entries.size())), E_FAIL);
    EXPECT_EQ(data.ReceiveShortCutPosMsg(3, entries.data(), static_cast<int>(entries.size()) - 1), E_FAIL);
    EXPECT_EQ(data.GetPDItem(5, 2, 0), nullptr);
    EXPECT_EQ(data.GetPDItem(8, 0, 0), nullptr);

    EXPECT_EQ(data.ReceiveShortCutPosMsg(3, entries.data(), static_cast<int>(entries.size())), S_OK);
    const SPDItem* shortcut = data.GetPDItem(5, 2, 0);
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->GetType(), 42);
    EXPECT_EQ(shortcut->GetExcelID(), 410001u);
    EXPECT_EQ(shortcut->GetConstServerPos().nPanel, 1);
    EXPECT_EQ(data.GetPDItem(6, 0, 0), nullptr);  // flagged entry
    EXPECT_EQ(data.GetPDItem(6, 1, 0), nullptr);  // no source
    const SPDItem* right = data.GetPDItem(8, 0, 0);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetExcelID(), 700021u);
}

TEST(PlayerDataRecvSkill, ALevelUpRebuildsTheSkillAndItsQuickBarShortcut)
{
    kvtest::ErrorLogCapture capture;  // the shortcut's announcement cannot leave here
    CPlayerData data;
    PlaceSkill(data, 3, 900004);
    SPDItem* skill = data.GetSkillRecord(3);
    skill->m_nKVID = 44;
    skill->SetState(1, 2.0f);
    skill->SetActiveState(1);
    PlaceShortcut(data, skill, 6, 2);
    g_skillNotices.clear();
    data.SetUICallBackFunc(RecordSkillNotice);

    // Slot, an unused value, the wash skill points.
    const std::vector<uint8_t> body = SkillBytes(kvtest::Bytes().u32(3).u32(0).u32(9));
    const struct
    {
        int p1;
        std::vector<uint8_t> body;
        int length;
        long want;
    } refused[] = {
        {3, body, 12, 1},                                               // not the skill panel
        {4, SkillBytes(kvtest::Bytes().u32(24).u32(0).u32(9)), 12, 1},  // no such slot
        {4, SkillBytes(kvtest::Bytes().u32(2).u32(0).u32(9)), 12, 1},   // an empty slot
        {4, body, 11, E_FAIL},                                          // short body
    };
    for (const auto& c : refused)
    {
        EXPECT_EQ(data.ReceiveSkillLevelUp(c.p1, 4, 17, c.body.data(), c.length), c.want) << c.p1;
        EXPECT_EQ(data.GetSkillRecord(3)->GetSkillLevel(), 0);
        EXPECT_EQ(data.GetSkillPoint(), 0u);
    }
    EXPECT_TRUE(g_skillNotices.empty());

    EXPECT_EQ(data.ReceiveSkillLevelUp(4, 4, 17, body.data(), 12), S_OK);
    skill = data.GetSkillRecord(3);
    EXPECT_EQ(skill->GetSkillLevel(), 5);
    EXPECT_EQ(skill->GetKVID(), 44);
    EXPECT_EQ(skill->GetState(), 1);
    EXPECT_EQ(skill->GetMaxStateTime(), FLT_MAX);
    EXPECT_EQ(skill->IsActive(), 1);
    EXPECT_EQ(data.GetSkillPoint(), 17u);
    EXPECT_EQ(data.GetSkillPointWash(), 9u);
    EXPECT_EQ(g_skillNotices, std::vector<std::string>{"2 4 3 0"});
    const SPDItem* shortcut = data.GetPDItem(6, 2, 0);
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->GetType(), 42);
    EXPECT_EQ(shortcut->GetSkillLevel(), 5);

    EXPECT_EQ(data.ReceiveSkillLevelUp(4, 25, 17, body.data(), 12), S_OK);
    EXPECT_EQ(data.GetSkillRecord(3)->GetSkillLevel(), 0);
}

TEST(PlayerDataRecvSkill, TheSkillListRebuildsEverySlotFromTheProfessionsRow)
{
    kvtest::ErrorLogCapture capture;
    std::map<int, std::string> cells{{66, "3"}};
    for (int col = 39; col <= 61; ++col) cells[col] = std::to_string(900000 + col);
    kvtest::ScopedTableLoad<CPlayerTable> roles{g_PlayerTable, kvtest::TableRow(g_PlayerTable.GetMaxCol(), cells)};
    CPlayerData data;
    data.SetPro(3);
    PlaceSkill(data, 0, 900001);
    SPDItem standIn;  // the right-button shortcut stands for skill 21
    standIn.SetID(900061);
    PlaceShortcut(data, &standIn, 8, 0);

    // Pairs of KV id and level index; index 25 gives level 0.
    kvtest::Bytes pairs;
    for (int j = 0; j < 23; ++j) pairs.u32(static_cast<uint32_t>(100 + j)).u32(j == 5 ? 25u : static_cast<uint32_t>(j));
    const std::vector<uint8_t> body = SkillBytes(pairs);
    EXPECT_EQ(data.ReceiveUpdateSkillListMsg(25, body.data(), static_cast<int>(body.size())), 1);
    EXPECT_EQ(data.ReceiveUpdateSkillListMsg(23, body.data(), static_cast<int>(body.size()) - 1), E_FAIL);
    EXPECT_EQ(data.GetSkillRecord(0)->GetExcelID(), 900001u);

    ASSERT_EQ(data.ReceiveUpdateSkillListMsg(23, body.data(), static_cast<int>(body.size())), S_OK);
    const struct
    {
        int slot;
        DWORD excelID;
        int kvid, level, x;
    } want[] = {
        {0, 900039, 100, 1, 0},   {5, 900044, 105, 0, 5},   {19, 900058, 119, 20, 19},
        {20, 900060, 120, 1, 20}, {21, 900061, 121, 1, 21}, {22, 900059, 122, 22, 255},
    };
    for (const auto& w : want)
    {
        const SPDItem* record = data.GetSkillRecord(w.slot);
        EXPECT_EQ(record->GetExcelID(), w.excelID) << w.slot;
        EXPECT_EQ(record->GetKVID(), w.kvid) << w.slot;
        EXPECT_EQ(record->GetSkillLevel(), w.level) << w.slot;
        EXPECT_EQ(record->GetType(), 41) << w.slot;
        if (w.x != 255)
        {
            EXPECT_EQ(record->GetConstCurPos().byX, w.x) << w.slot;
        }
    }
    // The shortcut took the right skill's record and level index and stayed where it was.
    const SPDItem* right = data.GetPDItem(8, 0, 0);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetType(), 42);
    EXPECT_EQ(right->GetKVID(), 121);
    EXPECT_EQ(right->GetSkillLevel(), 21);
}

TEST(PlayerDataRecvSkill, CooldownsStartOnlyUnderTheDrugCooldownFlag)
{
    plat::TestClock frozen;
    CGameClock clock;
    clock.StartAppClock(1);
    frozen.Advance(3000);
    clock.Run();
    CPlayerData data;
    PlaceSkill(data, 0, 900001);
    PlaceSkill(data, 1, 900002);
    data.GetSkillRecord(0)->m_nSkillCoolDownTime = 5;
    data.GetSkillRecord(1)->m_nSkillCoolDownTime = 4;
    SPDItemSingleUseState drug;
    drug.fBeginTime = -1.0f;
    data.GetDrugUseStateList().push_back(drug);
    g_skillNotices.clear();
    data.SetUICallBackFunc(RecordSkillNotice);

    const SSkillDebugFlag saved = CKVSkillNewMng::m_DebugFlag;
    CKVSkillNewMng::m_DebugFlag.byCooldown = 0;
    EXPECT_EQ(data.ReceiveCooldownItem(), S_OK);
    EXPECT_EQ(data.GetSkillRecord(0)->GetState(), 0);
    EXPECT_EQ(data.GetDrugUseStateList()[0].fBeginTime, -1.0f);
    EXPECT_TRUE(g_skillNotices.empty());

    CKVSkillNewMng::m_DebugFlag.byCooldown = 1;
    EXPECT_EQ(data.ReceiveCooldownItem(), S_OK);
    CKVSkillNewMng::m_DebugFlag = saved;
    const SPDItem* cooling = data.GetSkillRecord(0);
    EXPECT_EQ(cooling->GetState(), 2);
    EXPECT_EQ(cooling->GetMaxStateTime(), 5.0f);
    EXPECT_EQ(cooling->GetBeginStateTime(), clock.GetAppTime());
    EXPECT_EQ(data.GetSkillRecord(1)->GetState(), 0);  // below 5 does not cool
    EXPECT_EQ(data.GetDrugUseStateList()[0].fBeginTime, clock.GetAppTime());
    EXPECT_EQ(g_skillNotices, std::vector<std::string>{"3 4 0 0"});
}

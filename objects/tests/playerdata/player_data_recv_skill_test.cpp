#include <gtest/gtest.h>

#include <vector>

#include "objects/playerdata/PlayerData.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"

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

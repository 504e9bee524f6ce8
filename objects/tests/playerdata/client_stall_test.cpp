#include "objects/playerdata/ClientStallMng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/BattleUnit.h"
#include "objects/tests/core/game_obj_test_env.h"
#include "rules/data/schemas/NpcTables.h"
#include "system/scene/StallMng.h"
#include "testing/base/table_load.h"
#include "win32/clock.h"

namespace
{
// Stall ids 0 to 5.
std::string StallIdRows()
{
    std::string rows;
    for (int id = 0; id <= 5; ++id) rows += std::to_string(id + 100) + "\t" + std::to_string(id) + "\n";
    return rows;
}

TEST(ClientStall, RemainingTimeFromTheClockAndFromFrames)
{
    plat::TestClock frozen;
    CGameClock clock;
    clock.StartAppClock(1);
    clock.PassLogicFrame();

    CClientStall stall;
    EXPECT_EQ(stall.GetOwner(), -1);
    stall.SetTime(30.0f);
    frozen.Advance(10000);
    clock.PassLogicFrame();
    stall.UpdateTime();
    EXPECT_NEAR(stall.GetTime(), 20.0f, 1e-3f);

    stall.LogicFrame(15.0f);
    EXPECT_NEAR(stall.GetTime(), 5.0f, 1e-3f);
    stall.LogicFrame(15.0f);
    EXPECT_EQ(stall.GetTime(), 0.0f);
    frozen.Advance(5000);
    clock.PassLogicFrame();
    stall.UpdateTime();
    EXPECT_EQ(stall.GetTime(), 0.0f);
}

TEST(ClientStall, TextsAreBoundedAndOwnersWithoutAUnitOnlyStored)
{
    CClientStall stall;
    const std::u16string longSign(40, u'a');
    stall.SetNameAndBrief(longSign.c_str(), nullptr);
    EXPECT_EQ(std::u16string(stall.GetName()), std::u16string(31, u'a'));
    EXPECT_EQ(std::u16string(stall.GetBrief()), u"");
    stall.SetNameAndBrief(nullptr, u"cheap");
    EXPECT_EQ(std::u16string(stall.GetName()), std::u16string(31, u'a'));
    EXPECT_EQ(std::u16string(stall.GetBrief()), u"cheap");
    stall.SetOwner(0x1000123);
    stall.SetOwner(0x1000124);
    EXPECT_EQ(stall.GetOwner(), 0x1000124);
    EXPECT_EQ(stall.GetOwnerName(), nullptr);
    EXPECT_EQ(stall.GetBillboardIndex(), -1);
}

// Records the stall signs put on plates; every other operation does nothing.
class CStallSignPlates : public C2DBillboardMngBase
{
public:
    CStallSignPlates() { SetInstance(this); }
    ~CStallSignPlates() { SetInstance(nullptr); }
    int AddBillboard(DWORD, const char16_t*, int, int, DWORD) override { return 0; }
    int SetBillboardContent(int, const char16_t*) override { return 0; }
    int SetBillboardPos(int, D3DXVECTOR3&, DWORD) override { return 0; }
    int SetBilloard(int, const char16_t*, const char16_t*, int, int) override { return 0; }
    void SetBillboardExitFlag(int, int) override {}
    int DeleteBillboard(int) override { return 0; }
    void SetBillboardRenderState(int, int) override {}
    void SetBillboardColor(int, int, DWORD, DWORD) override {}
    void SetBillboardDesignationType(int, ENUM_BB_DES_TYPE) override {}
    void SetOwnBillboard(int) override {}
    void ChangeBillboardType(int, int) override {}
    int GetBillboardType(int) override { return 0; }
    void SetBillboardStallName(int slot, const char16_t* text) override
    {
        signs.push_back(std::to_string(slot) + ":" +
                        (text ? std::string(text, text + std::char_traits<char16_t>::length(text)) : "null"));
    }
    void SetBillboardTeamName(int, const char16_t*) override {}
    void SetBillboardDesignation(int, const char16_t*, ENUM_BB_DES_TYPE) override {}
    void SetBillboardPraiseIcon(int, DWORD, ENUM_BB_DES_TYPE) override {}
    void DeleteBillboardPraiseIcon(int) override {}
    void SetBillboardGlobleID(int, DWORD) override {}
    void SetBillboardCRID(int, DWORD) override {}
    void SetBillboardCountry(int, DWORD) override {}
    void SetBillboardBlood(int, int, int) override {}
    void SetMouseCallBackFunc(int, C2DBillboardMsg*) override {}
    SBillboardTextPic& NewBillboardTextPic() override { return pic; }
    void SetBillbarodTxtPicRender(DWORD, int) override {}
    int IsNeedRenderBillboard(int, int) override { return 0; }
    int FindBillboardByGlobleID(DWORD) override { return -1; }

    std::vector<std::string> signs;
    SBillboardTextPic pic;
};

class StallOwnerUnit : public CBattleUnit
{
public:
    StallOwnerUnit() { m_nObjType = 1150; }
    using CBattleUnit::m_nBillboardIndex;
};

TEST(ClientStall, TheOwnersPlateShowsAndLosesTheSign)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CStallSignPlates plates;
    StallOwnerUnit owner;
    g_CRTable.AddCmdReceiver_TypeClient_GenID(&owner);
    owner.SetNameText(u"Seller");
    owner.m_nBillboardIndex = 7;

    CClientStall stall;
    stall.SetOwner(static_cast<int32_t>(owner.GetCRID()));  // no owner before: nothing to take off
    EXPECT_TRUE(plates.signs.empty());
    EXPECT_EQ(std::u16string(stall.GetOwnerName()), u"Seller");
    stall.SetNameAndBrief(u"Rare goods", u"come in");
    stall.SetOwner(-1);
    EXPECT_EQ(plates.signs, (std::vector<std::string>{"7:Rare goods", "7:null"}));
    EXPECT_EQ(stall.GetBillboardIndex(), 7);

    // A plate the unit does not have is left alone.
    owner.m_nBillboardIndex = -1;
    stall.SetOwner(static_cast<int32_t>(owner.GetCRID()));
    stall.SetNameAndBrief(u"Other", nullptr);
    EXPECT_EQ(plates.signs.size(), 2u);
}

TEST(ClientStallMng, GrowsOnlyWithinTheStallTable)
{
    CClientStallMng mng;
    EXPECT_EQ(mng.GetMaxID(), 0);  // no rows yet: read again next time
    kvtest::ScopedTableLoad<CStallItemsTable> rows{g_StallItemsTable, StallIdRows()};
    EXPECT_EQ(mng.GetMaxID(), 5);
    EXPECT_EQ(mng.GetMinID(), 0);

    ASSERT_NE(mng.GetStall(5), nullptr);
    EXPECT_EQ(mng.GetStallNum(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mng.GetStall(i)->GetOwner(), -1);
    for (int hostile : {6, -1, 0x7FFFFFFF, -0x7FFFFFFF - 1}) EXPECT_EQ(mng.GetStall(hostile), nullptr) << hostile;
    EXPECT_EQ(mng.GetStallNum(), 6);

    // The scene library's lookup answers through the table.
    CStallMng::PFN_GetStallOwner lookup = CStallMng::GetGetStallOwnerFunc();
    ASSERT_NE(lookup, nullptr);
    mng.GetStall(1)->SetOwner(0x1000200);
    mng.GetStall(4)->SetOwner(0x1000200);
    EXPECT_EQ(lookup(4), 0x1000200u);
    EXPECT_EQ(lookup(9), 0xFFFFFFFFu);
    EXPECT_EQ(mng.GetStallIndexByOwner(0x1000200), 4);
    EXPECT_EQ(mng.GetStallPtrByOwner(0x1000200), mng.GetStall(4));
    EXPECT_EQ(mng.GetStallIndexByOwner(-1), -1);
    EXPECT_EQ(mng.GetStallPtrByOwner(-5), nullptr);
    EXPECT_EQ(mng.GetStallIndexByOwner(7), -1);

    mng.SetStallNum(2);
    EXPECT_EQ(mng.GetStallNum(), 2);
    mng.SetStallNum(-3);
    EXPECT_EQ(mng.GetStallNum(), 2);
    EXPECT_EQ(mng.GetStallIndexByOwner(0x1000200), 1);
}
}  // namespace

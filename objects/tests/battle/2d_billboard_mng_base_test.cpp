#include <gtest/gtest.h>

#include "objects/battle/2DBillboardMngBase.h"

namespace
{
// One plate's type word; every other operation does nothing.
class CTypeOnlyPlates : public C2DBillboardMngBase
{
public:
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
    void ChangeBillboardType(int slot, int type) override
    {
        lastSlot = slot;
        this->type = type;
    }
    int GetBillboardType(int) override { return type; }
    void SetBillboardStallName(int, const char16_t*) override {}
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

    void Register() { SetInstance(this); }

    int type = 0;
    int lastSlot = -1;
    SBillboardTextPic pic;
};

TEST(BillboardMngBase, NamedSettersChangeOneBitEach)
{
    using Setter = void (C2DBillboardMngBase::*)(int, int);
    const struct
    {
        Setter set;
        int bit;
    } cases[] = {
        {&C2DBillboardMngBase::SetBillboardTeamLeader, 0x8000},
        {&C2DBillboardMngBase::SetBillboardGMFlag, 0x10000},
        {&C2DBillboardMngBase::SetBillboardPKFlag, 0x20000},
        {&C2DBillboardMngBase::SetBillboardFickerName, 0x40000},
        {&C2DBillboardMngBase::SetBillboardHideBlood, 0x80000},
        {&C2DBillboardMngBase::SetBillbaordHideName, 0x100000},
        {&C2DBillboardMngBase::SetBillbaordHideProlevelName, 0x200000},
        {&C2DBillboardMngBase::SetBillbaordHideVIPSign, 0x400000},
        {&C2DBillboardMngBase::SetBillboardBlueName, 0x2000},
    };
    CTypeOnlyPlates plates;
    for (const auto& c : cases)
    {
        plates.type = 0x11;
        (plates.*c.set)(7, 1);
        EXPECT_EQ(plates.type, 0x11 | c.bit) << c.bit;
        EXPECT_EQ(plates.lastSlot, 7);
        (plates.*c.set)(7, 1);
        EXPECT_EQ(plates.type, 0x11 | c.bit) << c.bit;
        (plates.*c.set)(7, 0);
        EXPECT_EQ(plates.type, 0x11) << c.bit;
    }
    plates.AddBillboardType(2, 0x804);
    EXPECT_EQ(plates.type, 0x815);
    plates.DelBillboardType(2, 0x14);
    EXPECT_EQ(plates.type, 0x801);
}

TEST(BillboardMngBase, OneRegisteredInstance)
{
    C2DBillboardMngBase* const saved = C2DBillboardMngBase::GetInstance();
    CTypeOnlyPlates plates;
    plates.Register();
    EXPECT_EQ(C2DBillboardMngBase::GetInstance(), &plates);
    EXPECT_EQ(C2DBillboardMngBase::m_pInstance, &plates);
    SBillboardTextPic& pic = C2DBillboardMngBase::GetInstance()->NewBillboardTextPic();
    EXPECT_EQ(pic.nKind, 0);
    EXPECT_EQ(pic.fAge, 0.0f);
    C2DBillboardMngBase::m_pInstance = saved;
}
}  // namespace

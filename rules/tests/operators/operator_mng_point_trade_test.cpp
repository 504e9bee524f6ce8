#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rules/front/trade/P2PTradeRecords.h"
#include "rules/records/PointTradeRecords.h"
#include "trade_world.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<uint32_t> PointWords(const std::vector<uint8_t>& bytes)
{
    std::vector<uint32_t> words(bytes.size() / 4);
    if (!words.empty()) std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

class PointTradeTest : public testing::Test
{
protected:
    PointTradeTest()
    {
        gFormulaParaSet.Optimize.ChangeGoldSwitch = 7;
        w.mng.m_nRequestSerial = 40;
    }
    SPointLock_R Answer(const CKVPlayer* payer, const CKVPlayer* receiver, DWORD serial, DWORD result)
    {
        SPointLock_R r{};
        r.dwMsgSerial = serial;
        r.dwFromUserID = payer->IDUser();
        r.dwFromGlobleID = static_cast<DWORD>(payer->IDGlobal());
        r.dwToUserID = receiver->IDUser();
        r.dwToGlobleID = static_cast<DWORD>(receiver->IDGlobal());
        r.dwResult = result;
        return r;
    }
    kvtest::TradeWorld w;
};

TEST_F(PointTradeTest, OnlyTheDifferenceOfTheOffersIsLocked)
{
    struct Case
    {
        int a, b, result;
        size_t sends;
    };
    const Case cases[] = {
        {50, 80, 0, 1}, {80, 50, 0, 1}, {60, 60, -2, 0}, {5000, 0, 0, 1}, {5001, 0, -1, 0}, {-1, 3, -1, 0},
    };
    for (const Case& c : cases)
    {
        w.host.worldCmds.clear();
        EXPECT_EQ(w.mng.LockTradePoint(w.a, w.b, c.a, c.b), c.result) << c.a << " " << c.b;
        EXPECT_EQ(w.host.worldCmds.size(), c.sends) << c.a << " " << c.b;
    }
    EXPECT_EQ(w.mng.LockTradePoint(nullptr, w.b, 1, 2), -1);

    w.host.worldCmds.clear();
    const int serial = w.mng.m_nRequestSerial;
    ASSERT_EQ(w.mng.LockTradePoint(w.a, w.b, 50, 80), 0);
    ASSERT_EQ(w.host.worldCmds.size(), 1u);
    const auto& send = w.host.worldCmds[0];
    EXPECT_THAT(send.header, ElementsAre(319, 36, 0, 0));
    // B pays 30 to A.
    EXPECT_THAT(PointWords(send.bytes),
                ElementsAre(36, serial + 1, 110, w.b->IDUser(), 902, w.a->IDUser(), 901, 30, 7));
}

TEST_F(PointTradeTest, ReleaseAndCommitRecords)
{
    CP2PTradeDBLockReturnInfo lock;
    lock.nLockRef = 77;
    lock.nLockID = 1234;
    w.mng.UnLockTradPoint(lock);
    w.mng.PointTRade2DB(lock);
    ASSERT_EQ(w.host.worldCmds.size(), 2u);
    EXPECT_THAT(w.host.worldCmds[0].header, ElementsAre(319, 16, 0, 0));
    EXPECT_THAT(PointWords(w.host.worldCmds[0].bytes), ElementsAre(16, 77, 112, 1234));
    EXPECT_THAT(w.host.worldCmds[1].header, ElementsAre(319, 36, 0, 0));
    EXPECT_THAT(PointWords(w.host.worldCmds[1].bytes), ElementsAre(36, 77, 106, 0, 0, 0, 0, 1234, 7));
    // Neither raises the serial.
    EXPECT_EQ(w.mng.m_nRequestSerial, 40);
}

TEST_F(PointTradeTest, StallLocksOfOneAccountAndPendingOrder)
{
    // Two characters of one account: 13128 {11} and no lock.
    w.c->SetIDUser(w.a->IDUser());
    EXPECT_EQ(w.mng.StallTradeDBLockPoint(w.a, w.c, 10, 5), 0);
    auto refused = w.Packs(13128, w.a);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].p1, 11);
    EXPECT_EQ(refused[0].p2, 0xFFFF);
    EXPECT_EQ(refused[0].p3, 0xFFFF);
    EXPECT_THAT(w.host.worldCmds, IsEmpty());
    EXPECT_THAT(w.mng.GetPointLockList(), IsEmpty());

    EXPECT_EQ(w.mng.StallTradeDBLockPoint(w.a, w.b, 0, 5), -2);
    EXPECT_EQ(w.mng.StallTradeDBLockPoint(w.a, w.b, 5001, 5), -1);
    EXPECT_EQ(w.mng.StallTradeDBLockPoint(w.a, w.b, 10, -1), -1);
    EXPECT_THAT(w.host.worldCmds, IsEmpty());

    // Two purchases of one buyer are matched in sending order.
    EXPECT_EQ(w.mng.StallTradeDBLockPoint(w.a, w.b, 10, 5), 0);
    EXPECT_EQ(w.mng.StallTradeDBLockPoint(w.a, w.b, 20, 6), 0);
    ASSERT_EQ(w.mng.GetPointLockList().size(), 2u);
    EXPECT_EQ(PointWords(w.host.worldCmds[1].bytes)[1], PointWords(w.host.worldCmds[0].bytes)[1] + 1);
    SPointLock_R failed = Answer(w.a, w.b, 41, 0);
    w.mng.LockTradePoint_R(&failed);
    ASSERT_EQ(w.mng.GetPointLockList().size(), 1u);
    EXPECT_EQ(w.mng.GetPointLockList().front().nStallSlot, 6);
    EXPECT_THAT(w.NewLogTexts(), testing::Contains(HasSubstr("锁定点卡失败，msgid <41> from GlobleID<901>")));
    SPointLock_R other = Answer(w.a, w.b, 42, 0xFFFFFFFFu);
    w.mng.LockTradePoint_R(&other);
    EXPECT_THAT(w.mng.GetPointLockList(), IsEmpty());
}

TEST_F(PointTradeTest, ALockForAPayerWhoLeftIsReleasedAtOnce)
{
    SPointLock_R r = Answer(w.a, w.b, 9, 555);
    r.dwFromGlobleID = 4242;  // nobody here
    w.mng.LockTradePoint_R(&r);
    ASSERT_EQ(w.host.worldCmds.size(), 1u);
    EXPECT_THAT(PointWords(w.host.worldCmds[0].bytes), ElementsAre(16, 9, 112, 555));
    w.mng.LockTradePoint_R(nullptr);
    EXPECT_EQ(w.host.worldCmds.size(), 1u);
}

TEST_F(PointTradeTest, CommitAnswersRefreshTheBalanceOrLog)
{
    SPointChange_R ok{};
    static_cast<SPointLock_R&>(ok) = Answer(w.a, w.b, 3, 1);
    w.mng.PointTrade_R(&ok);
    EXPECT_EQ(w.a->GetReflushRemnantMoneyState(), 1);
    SPointChange_R failed{};
    static_cast<SPointLock_R&>(failed) = Answer(w.b, w.a, 4, 0);
    w.mng.PointTrade_R(&failed);
    EXPECT_EQ(w.b->GetReflushRemnantMoneyState(), 0);
    EXPECT_THAT(w.NewLogTexts(), testing::Contains(HasSubstr("扣费失败，msgid <4> from GlobleID<902>")));
    w.mng.PointTrade_R(nullptr);
}
}  // namespace

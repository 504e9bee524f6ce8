// The depot: the password and its protection time, the failure count, money transfers,
// page requests, the request record and the watch of listed characters.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rules/front/trade/DepotRecords.h"
#include "trade_world.h"
#include "win32/clock.h"

namespace
{
constexpr uint8_t kDepotTestPassword[16] = {'s', 'e', 'c', 'r', 'e', 't', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

SChangeDepotProtectedState DepotTestRequest(uint32_t flags, const uint8_t* oldFirst4 = nullptr)
{
    SChangeDepotProtectedState request;
    request.dwFlags = flags;
    std::memcpy(request.byNewPassword, kDepotTestPassword, 16);
    if (oldFirst4) std::memcpy(request.byOldPassword, oldFirst4, 4);
    return request;
}

class PlayerDepotTest : public testing::Test
{
protected:
    PlayerDepotTest()
    {
        gFormulaParaSet.DepotPWDErrorSaveTime = 2;  // 2048 ms
        gFormulaParaSet.MaxMoneyInStorage = 1000;
        p = w.a;
    }
    // The last depot status {pages, body}; {-1, -1} for none.
    std::pair<int, int> Status()
    {
        const auto packs = w.Packs(13523, p);
        if (packs.empty()) return {-1, -1};
        int32_t body = -1;
        if (packs.back().body.size() == 4) std::memcpy(&body, packs.back().body.data(), 4);
        EXPECT_EQ(packs.back().p1, 9);
        return {packs.back().p2, body};
    }
    void Reopen(const void* password)
    {
        p->EndDepotTrade();
        p->SetState(PERSON_STATE_NPC_INQUIRY);
        p->BeginDepotTrade(password);
    }
    unsigned Failures() { return (p->GetDepotState().dwFlags >> 2) & 7u; }

    plat::TestClock clock;
    kvtest::TradeWorld w;
    CKVPlayer* p = nullptr;
};

TEST_F(PlayerDepotTest, ThePasswordGuardsTheDepotOutsideItsProtectionTime)
{
    // Only from talk or the depot.
    p->BeginDepotTrade(nullptr);
    EXPECT_EQ(p->GetInt(98), PERSON_STATE_IDLE);
    EXPECT_EQ(Status().first, -1);

    // No password: it opens.
    Reopen(nullptr);
    const int pages = static_cast<int>(p->GetItemPanelNumber(9, 0));
    EXPECT_GE(pages, 1);
    EXPECT_EQ(Status(), std::make_pair(pages, 0));
    EXPECT_TRUE(p->IsOpeningDepot());

    // A password with 10 units (10240 ms) of protection.
    ASSERT_EQ(p->ChangeDepotPWD(DepotTestRequest((10u << 2) | 1u)), 1);
    clock.Advance(20000);
    Reopen(nullptr);
    EXPECT_EQ(p->GetInt(98), PERSON_STATE_DEPOT) << "the depot state even when refused";
    EXPECT_EQ(Status(), std::make_pair(0, 1));
    EXPECT_FALSE(p->IsOpeningDepot());
    uint8_t wrong[16];
    std::memcpy(wrong, kDepotTestPassword, 16);
    wrong[15] ^= 1;
    p->BeginDepotTrade(wrong);
    EXPECT_EQ(Status(), std::make_pair(0, 1));
    p->BeginDepotTrade(kDepotTestPassword);
    EXPECT_EQ(Status(), std::make_pair(pages, 0));

    // Within the protection time after an opening no password is asked; after it, again.
    clock.Advance(5000);
    Reopen(nullptr);
    EXPECT_EQ(Status(), std::make_pair(pages, 0));
    clock.Advance(10240);
    Reopen(nullptr);
    EXPECT_EQ(Status(), std::make_pair(0, 1));
    EXPECT_EQ(p->ClearDepotPWD(), 0);
    Reopen(nullptr);
    EXPECT_EQ(Status(), std::make_pair(pages, 0));
}

TEST_F(PlayerDepotTest, PasswordChangesCountTheirFailures)
{
    // Bit 0 clear: only the protection time is stored, whatever the old password.
    EXPECT_EQ(p->ChangeDepotPWD(DepotTestRequest((3u << 2) | 2u, kDepotTestPassword + 4)), 1);
    EXPECT_EQ(p->GetDepotState().dwFlags & ~0x1Fu, 3u << 5);
    EXPECT_EQ(p->GetDepotState().dwFlags & CKVPlayer::DEPOT_FLAG_PASSWORD, 0u);
    // Without a password an old one may not be given.
    EXPECT_EQ(p->ChangeDepotPWD(DepotTestRequest(3u)), 0);
    EXPECT_EQ(Failures(), 1u);
    EXPECT_EQ(p->ChangeDepotPWD(DepotTestRequest(1u)), 1);
    EXPECT_EQ(p->GetDepotState().dwFailTime, 0u);
    EXPECT_EQ(Failures(), 1u) << "a success keeps the count";
    EXPECT_EQ(std::memcmp(p->GetDepotState().byPassword, kDepotTestPassword, 16), 0);

    // With one, the old password's first four bytes must come with bit 1.
    const uint8_t bad[4] = {'s', 'e', 'c', 'x'};
    EXPECT_EQ(p->ChangeDepotPWD(DepotTestRequest(1u, kDepotTestPassword)), 0) << "bit 1 missing";
    for (int i = 0; i < 6; ++i)
    {
        clock.Advance(1000);
        EXPECT_EQ(p->ChangeDepotPWD(DepotTestRequest(3u, bad)), 0);
    }
    EXPECT_EQ(Failures(), 7u);
    const DWORD lastFailure = p->GetDepotState().dwFailTime;
    clock.Advance(1000);
    EXPECT_EQ(p->ChangeDepotPWD(DepotTestRequest(3u, kDepotTestPassword)), 0) << "locked within the window";
    EXPECT_EQ(p->GetDepotState().dwFailTime, lastFailure);
    clock.Advance(2048);
    EXPECT_EQ(p->ChangeDepotPWD(DepotTestRequest(3u, bad)), 0);
    EXPECT_EQ(Failures(), 1u) << "after the window a failure counts as the first";
    EXPECT_EQ(p->ChangeDepotPWD(DepotTestRequest(3u, kDepotTestPassword)), 1);
}

TEST_F(PlayerDepotTest, MoneyMovesOnlyWhileOpenAndWithinTheLimits)
{
    p->SetInt(156, 500);
    p->SetState(PERSON_STATE_DEPOT);
    p->ChangeDepotMoney(0, 100);  // not open: the player leaves the depot
    EXPECT_EQ(p->GetInt(98), PERSON_STATE_IDLE);
    EXPECT_EQ(p->GetInt(156), 500);
    Reopen(nullptr);
    ASSERT_TRUE(p->IsOpeningDepot());

    struct SCase
    {
        int direction;
        int amount;
        int money;
        int bank;
    };
    const SCase cases[] = {
        {0, 300, 200, 300},     // in
        {1, 100, 300, 200},     // out
        {0, 900, 300, 200},     // above MaxMoneyInStorage: refused
        {0, 400, 300, 200},     // more than the bag holds
        {1, 201, 300, 200},     // more than the depot holds
        {0, -1, 300, 200},      // a negative amount
        {2, 10, 300, 200},      // no such direction
        {0, 100001, 300, 200},  // above MaxMoneyInTrade
    };
    for (const SCase& c : cases)
    {
        p->ChangeDepotMoney(c.direction, c.amount);
        EXPECT_EQ(p->GetInt(156), c.money) << c.direction << " " << c.amount;
        EXPECT_EQ(p->GetInt(169), c.bank) << c.direction << " " << c.amount;
    }
    const auto notices = w.Packs(13012, p);
    ASSERT_EQ(notices.size(), 2u) << "refusals send nothing";
    EXPECT_EQ(notices[0].body, kvtest::Bytes{}.i32(300).i32(200).vec());
    EXPECT_EQ(notices[1].body, kvtest::Bytes{}.i32(200).i32(300).vec());
    // Taking out above MaxMoneyInPlayer is refused.
    gFormulaParaSet.MaxMoneyInPlayer = 350;
    p->ChangeDepotMoney(1, 100);
    EXPECT_EQ(p->GetInt(156), 300);
}

TEST_F(PlayerDepotTest, PageRequestsNeedAnOpenDepot)
{
    w.Item(p, 440001, 9, 0, 0);
    const size_t before = w.host.clientPacks.size();
    p->UpdateOneTrade(0);  // never opened: nothing, and it stays closed
    p->SetState(PERSON_STATE_DEPOT);
    p->UpdateOneTrade(0);
    EXPECT_FALSE(p->IsOpeningDepot());
    EXPECT_EQ(w.host.clientPacks.size(), before);
    Reopen(nullptr);
    const size_t opened = w.host.clientPacks.size();
    p->UpdateOneTrade(7);
    p->UpdateOneTrade(-1);
    EXPECT_EQ(w.host.clientPacks.size(), opened);
    p->UpdateOneTrade(0);
    EXPECT_GT(w.host.clientPacks.size(), opened);
}

TEST_F(PlayerDepotTest, TheRequestIsReadWithinItsLength)
{
    const std::vector<uint8_t> bytes =
        kvtest::Bytes{}.u32(0x0000002Bu).raw(kDepotTestPassword, 16).raw("abcd", 4).vec();
    const SChangeDepotProtectedState full = ReadChangeDepotProtectedState(bytes.data(), bytes.size() + 10);
    EXPECT_EQ(full.dwFlags, 0x2Bu);
    EXPECT_EQ(std::memcmp(full.byOldPassword, "abcd", 4), 0);
    const SChangeDepotProtectedState cut = ReadChangeDepotProtectedState(bytes.data(), 6);
    EXPECT_EQ(cut.dwFlags, 0x2Bu);
    EXPECT_EQ(cut.byNewPassword[0], 's');
    EXPECT_EQ(cut.byNewPassword[1], 'e');
    EXPECT_EQ(cut.byNewPassword[2], 0);
    EXPECT_EQ(cut.byOldPassword[0], 0);
    EXPECT_EQ(ReadChangeDepotProtectedState(nullptr, 24).dwFlags, 0u);
}

TEST_F(PlayerDepotTest, TheWatchSumsListedDepots)
{
    CKVItem* stack = w.Item(p, 440001, 9, 0, 0);
    stack->SetInt(97, 3);
    w.Item(p, 440002, 9, 1, 0)->SetInt(97, 0);
    EXPECT_EQ(p->CheckAndCalcAllDepotExcelSum(), 1u);
    EXPECT_EQ(p->GetDepotExcelSum(), 0) << "the watch is off";
    gFormulaParaSet.OpenDepotGlobalID = 1;
    EXPECT_EQ(p->CheckAndCalcAllDepotExcelSum(), 1u);
    EXPECT_EQ(p->GetDepotExcelSum(), 0) << "not a listed character";
    gFormulaParaSet.DepotGlobalID[4] = p->IDGlobal();
    EXPECT_EQ(p->CheckAndCalcAllDepotExcelSum(), 1u);
    EXPECT_EQ(p->GetDepotExcelSum(), 440001 * 3 + 440002);
}
}  // namespace

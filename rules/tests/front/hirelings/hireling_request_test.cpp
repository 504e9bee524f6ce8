// The client's hireling requests (4557): layouts, refusals and the replies 13790.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "hireling_world.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/WordFilter.h"
#include "rules/front/hirelings/HirelingRequest.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "testing/bytes.h"

namespace
{
CKVObject* MakeRequestHireling()
{
    return new CKVPerson;
}

// Refuses every name holding a 'X'.
class HirelingNameFilter : public IWordFilter
{
public:
    int CheckText(const char16_t* text, int*, char16_t*) override
    {
        for (; *text; ++text)
            if (*text == u'X') return 2;
        return 0;
    }
};

// A request pack: total length, 4557, the sub-command, 0, 0, then the data.
std::vector<uint8_t> HirelingRequest(int sub, const std::vector<uint8_t>& data = {})
{
    // The 10-byte header (length, message id, the sub-command, zeros), then the data.
    const int total = 10 + static_cast<int>(data.size());
    std::vector<uint8_t> pack(static_cast<size_t>(total), 0);
    pack[0] = static_cast<uint8_t>(total & 0xFF);
    pack[1] = static_cast<uint8_t>(total >> 8);
    pack[2] = 0xCD;
    pack[3] = 0x11;
    pack[4] = static_cast<uint8_t>(sub);
    std::copy(data.begin(), data.end(), pack.begin() + 10);
    return pack;
}

class HirelingRequestTest : public ::testing::Test
{
protected:
    HirelingRequestTest()
    {
        PT_Begin();
        KV_createPrepareObject(MakeRequestHireling, nullptr, "QuvOnline/场景/游戏世界/特殊NPC/雇佣兵/雇佣兵", 0, 0);
    }
    ~HirelingRequestTest() override
    {
        PT_End();
        gGMForbidGuard = 0;
        InitWordFilter(nullptr);
    }

    int Send(const std::vector<uint8_t>& pack)
    {
        return ExplainHousecarlMsg(pack.data(), static_cast<int>(pack.size()), w.player);
    }
    // The replies 13790 as {p1, p2, p3}.
    std::vector<std::vector<int>> Replies() const
    {
        std::vector<std::vector<int>> out;
        for (const auto& pack : w.Packs(13790)) out.push_back({pack.p1, pack.p2, pack.p3});
        return out;
    }
    CKVItem* Hireling(SKVItemHirelInfo record = {})
    {
        record.phase = record.phase ? record.phase : 2;
        record.level = record.level ? record.level : 1;  // set up already
        return w.Item(kvtest::kHirelingMain, 22, 0, &record);
    }

    kvtest::HirelingWorld w;
};

TEST_F(HirelingRequestTest, MalformedRequestsAreDroppedSilently)
{
    Hireling();
    const std::vector<uint8_t> three = {1, 2, 3};
    const std::vector<uint8_t> twelve(12, 0);
    const std::vector<uint8_t> fortyTwo(42, 'a');
    const std::vector<uint8_t> requests[] = {
        HirelingRequest(3, three),  HirelingRequest(9, twelve), HirelingRequest(10, fortyTwo),
        HirelingRequest(11, three), HirelingRequest(4),         HirelingRequest(7),
        HirelingRequest(13),        HirelingRequest(200),
    };
    for (const auto& pack : requests) EXPECT_EQ(Send(pack), -1) << kvtest::HexOf(pack);
    // A total length beyond the bytes held, and a header cut short.
    std::vector<uint8_t> claims = HirelingRequest(9, std::vector<uint8_t>(16, 0));
    claims.resize(20);
    EXPECT_EQ(Send(claims), -1);
    EXPECT_EQ(ExplainHousecarlMsg(claims.data(), 9, w.player), -1);
    EXPECT_EQ(ExplainHousecarlMsg(nullptr, 0, w.player), -1);
    for (const auto& pack : w.host.clientPacks) ADD_FAILURE() << kvtest::HexOf(pack.bytes);
    EXPECT_EQ(ExplainHousecarlMsg(HirelingRequest(0).data(), 10, nullptr), -1);
}

TEST_F(HirelingRequestTest, SummonRefusalsAndSuccess)
{
    gGMForbidGuard = 1;
    EXPECT_EQ(Send(HirelingRequest(0)), 2);
    EXPECT_EQ(Replies(), (std::vector<std::vector<int>>{{0, 0, 2}}));
    EXPECT_EQ(w.Packs(13372).size(), 1u) << "the roll message";
    gGMForbidGuard = 0;
    EXPECT_EQ(Send(HirelingRequest(0)), 1) << "no item";

    SKVItemHirelInfo record;
    record.level = 1;  // set up already
    record.dead = 1;
    CKVItem* item = Hireling(record);
    EXPECT_EQ(Send(HirelingRequest(0)), 4);
    record.dead = 0;
    record.summonReady = 0;
    item->SetItemHirelInfo(&record);
    EXPECT_EQ(Send(HirelingRequest(0)), 118);
    record.summonReady = 1;
    record.phase = 9;
    item->SetItemHirelInfo(&record);
    EXPECT_EQ(Send(HirelingRequest(0)), 120) << "level 45 summons up to phase 5";
    record.phase = 2;
    record.state = 2;  // fused: the fusion ends first
    item->SetItemHirelInfo(&record);
    w.host.clientPacks.clear();
    EXPECT_EQ(Send(HirelingRequest(0)), 0);
    EXPECT_EQ(Replies().front(), (std::vector<int>{13, 1, 0xFFFF})) << "the fusion ended";
    EXPECT_EQ(Replies().back(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(item->GetItemHirelInfo()->state, 1);
    EXPECT_EQ(w.player->GetHirelingCount(), 1);
    EXPECT_EQ(Send(HirelingRequest(0)), 3);

    w.player->SetHaveKill(1);
    EXPECT_EQ(Send(HirelingRequest(0)), 9);
    EXPECT_EQ(Send(HirelingRequest(3, {1, 2, 3, 4})), 9);
}

TEST_F(HirelingRequestTest, FuseRefusalsWhileForbidden)
{
    gGMForbidGuard = 1;
    Send(HirelingRequest(1));
    EXPECT_EQ(Replies(), (std::vector<std::vector<int>>{{1, 0, 0}}));
    gGMForbidGuard = 0;
    SKVItemHirelInfo record;
    record.phase = 4;
    Hireling(record);
    EXPECT_EQ(Send(HirelingRequest(1)), 116);
    w.player->SetMixPlayerLimit(0);
    EXPECT_EQ(Send(HirelingRequest(1)), 117);
}

TEST_F(HirelingRequestTest, RevivalUsesOneMedicine)
{
    SKVItemHirelInfo record;
    record.hp = 50.0f;
    CKVItem* item = Hireling(record);
    CKVItem* medicine = w.Item(9001, 22, 1);
    medicine->SetInt(73, -1);
    medicine->SetContain(3);
    EXPECT_EQ(Send(HirelingRequest(2)), 8) << "alive with HP 50";
    EXPECT_EQ(medicine->GetContain(), 3);

    record.hp = 0.0f;
    record.dead = 1;
    item->SetItemHirelInfo(&record);
    w.host.clientPacks.clear();
    EXPECT_EQ(Send(HirelingRequest(2)), 0);
    EXPECT_EQ(medicine->GetContain(), 2);
    EXPECT_EQ(item->GetItemHirelInfo()->dead, 0);
    const auto update = w.Packs(13324);
    ASSERT_EQ(update.size(), 1u);
    EXPECT_EQ(update[0].p1, 2);
    EXPECT_EQ(Replies().back(), (std::vector<int>{2, 1, 0}));

    item->SetItemHirelInfo(&record);
    medicine->SetContain(1);
    const int medicineID = medicine->ID();
    EXPECT_EQ(Send(HirelingRequest(2)), 0);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(medicineID), nullptr) << "the last medicine goes";
    item->SetItemHirelInfo(&record);
    EXPECT_EQ(Send(HirelingRequest(2)), 5);
}

TEST_F(HirelingRequestTest, RenameKeepsNineteenCharacters)
{
    CKVItem* item = Hireling();
    std::u16string name(20, u'n');
    name[0] = u'A';
    std::vector<uint8_t> data(40);
    std::memcpy(data.data(), name.data(), 40);
    Send(HirelingRequest(10, data));
    EXPECT_EQ(Replies().back(), (std::vector<int>{10, 1, 0xFFFF}));
    const char16_t* stored = item->GetItemHirelInfo()->name;
    EXPECT_EQ(std::u16string(stored), name.substr(0, 19));

    HirelingNameFilter filter;
    InitWordFilter(&filter);
    const std::u16string bad = u"aXb";
    Send(HirelingRequest(10, std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(bad.data()),
                                                  reinterpret_cast<const uint8_t*>(bad.data()) + 6)));
    EXPECT_EQ(Replies().back(), (std::vector<int>{10, 0, 0xFFFF}));
    EXPECT_EQ(item->GetItemHirelInfo()->name[0], u'A');
    SKVItemHirelInfo fused = *item->GetItemHirelInfo();
    fused.state = 2;
    item->SetItemHirelInfo(&fused);
    Send(HirelingRequest(10, {0x41, 0}));
    EXPECT_EQ(Replies().back(), (std::vector<int>{10, 2, 0xFFFF}));
}

TEST_F(HirelingRequestTest, OptimizeInformationAndCommand)
{
    const std::vector<uint8_t> sixteen(16, 0);
    EXPECT_EQ(Send(HirelingRequest(9, sixteen)), 137);
    EXPECT_EQ(Replies().back(), (std::vector<int>{9, 0, 137}));
    Send(HirelingRequest(8));
    EXPECT_EQ(w.Packs(13790).size(), 1u) << "no item: no information";

    CKVItem* item = Hireling();
    Send(HirelingRequest(8));
    EXPECT_EQ(Replies().back(), (std::vector<int>{8, 1, 0}));
    Send(HirelingRequest(11, {7, 0, 0, 0}));
    EXPECT_TRUE(w.host.Sent(1103).empty()) << "no summoned hireling";

    std::vector<int> listed;
    w.host.answers[1103] = [&listed](const std::vector<int>& words)
    { listed.push_back(*kvtest::RecordingHost::Address<int32_t>(words, 3)); };
    const int crid = w.player->CallHireling(900, item, 1, -1.0f, -1.0f);
    ASSERT_NE(crid, -1);
    Send(HirelingRequest(11, {7, 0, 0, 0}));
    const auto sent = w.host.Sent(1103);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].scope, 4);
    EXPECT_EQ(sent[0].target, w.player->IDNet());
    ASSERT_EQ(sent[0].words.size(), 5u);
    EXPECT_EQ(sent[0].words[0], 1);
    EXPECT_EQ(sent[0].words[1], 7);
    EXPECT_EQ(sent[0].words[2], 1);
    EXPECT_EQ(listed, (std::vector<int>{crid}));
}

TEST_F(HirelingRequestTest, WithdrawResetsTheMouseItemItself)
{
    CKVItem* slot = Hireling();
    const int crid = w.player->CallHireling(900, slot, 1, -1.0f, -1.0f);
    ASSERT_NE(crid, -1);
    // The summoned item is taken onto the mouse, another lies in the slot.
    SKVItemHirelInfo held = *slot->GetItemHirelInfo();
    slot->SetInt(108, 0);
    w.player->GetItemPanel(22)->RemoveChild(slot->ID());
    w.player->GetItemPanel(0)->AddChild(slot->ID());
    CKVItem* other = Hireling();
    Send(HirelingRequest(12));
    EXPECT_EQ(slot->GetItemHirelInfo()->state, 0) << "the mouse item's record";
    EXPECT_EQ(other->GetItemHirelInfo()->state, 0);
    EXPECT_EQ(CKVOperatorMng::GetPersonByCRID(crid), nullptr) << "killed and destroyed";
    EXPECT_EQ(Replies().back(), (std::vector<int>{12, 1, 0xFFFF}));
    EXPECT_EQ(held.state, 1);

    // A summoned slot item is withdrawn and the pause starts.
    SKVItemHirelInfo summoned = *other->GetItemHirelInfo();
    summoned.state = 1;
    other->SetItemHirelInfo(&summoned);
    w.player->GetItemPanel(0)->RemoveChild(slot->ID());
    Send(HirelingRequest(12));
    EXPECT_EQ(other->GetItemHirelInfo()->state, 1) << "not listed: nothing to withdraw";
    EXPECT_NE(w.player->GetSummonTime().GetBeginTime64(), 0);
}
}  // namespace

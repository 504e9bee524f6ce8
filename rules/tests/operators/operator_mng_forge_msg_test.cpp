// Answers of forge and store-box operations: each sender's message, parameters and body.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "base/records/StoreBoxRecords.h"
#include "recording_host.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using kvtest::RecordingHost;
using ForgeMsgMng = CKVOperatorMng;

struct ForgeMsgCase
{
    const char* name;
    std::function<void(CKVPlayer*)> send;
    WORD id, p1, p2, p3;
    std::vector<uint8_t> body;
};

TEST(OperatorMngForgeMsg, EachSenderBuildsItsRow)
{
    kvtest::TestWorld world;
    RecordingHost host;
    CKVPlayer* player = world.Player(9, 1009);
    const std::vector<uint8_t> none;
    const std::vector<ForgeMsgCase> cases = {
        {"ProSuc", [](CKVPlayer* p) { ForgeMsgMng::SendMsgProSuc(p); }, 13801, 1, 0xFFFF, 0xFFFF, none},
        {"ProError", [](CKVPlayer* p) { ForgeMsgMng::SendMsgProError(p, 3, 4); }, 13801, 0, 3, 4, none},
        {"DesSuc", [](CKVPlayer* p) { ForgeMsgMng::SendMsgDesSuc(p); }, 13802, 1, 0xFFFF, 0xFFFF, none},
        {"DesError", [](CKVPlayer* p) { ForgeMsgMng::SendMsgDesError(p, 5, 6); }, 13802, 0, 5, 6, none},
        {"RuneSummonSuc", [](CKVPlayer* p) { ForgeMsgMng::SendMsgFuWenZhaoHuanSuc(p); }, 13813, 1, 0xFFFF, 0xFFFF,
         none},
        {"RuneSummonError", [](CKVPlayer* p) { ForgeMsgMng::SendMsgFuWenZhaoHuanError(p, 7, 8); }, 13813, 0, 7, 8,
         none},
        {"RuneUpgradeSuc", [](CKVPlayer* p) { ForgeMsgMng::SendMsgFuWenShengJiSuc(p); }, 13814, 1, 0xFFFF, 0xFFFF,
         none},
        {"RuneUpgradeError", [](CKVPlayer* p) { ForgeMsgMng::SendMsgFuWenShengJiError(p, 9, 10); }, 13814, 0, 9, 10,
         none},
        {"RuneInlaySuc", [](CKVPlayer* p) { ForgeMsgMng::SendMsgFuWenXiangQianSuc(p); }, 13815, 1, 0xFFFF, 0xFFFF,
         none},
        {"RuneInlayError", [](CKVPlayer* p) { ForgeMsgMng::SendMsgFuWenXiangQianError(p, 11, 12); }, 13815, 0, 11, 12,
         none},
        {"TalismanUpgrade", [](CKVPlayer* p) { ForgeMsgMng::SendMsgFaBaoShengJi(p, 1, 2); }, 13818, 0, 1, 2, none},
        {"SoldierCompose", [](CKVPlayer* p) { ForgeMsgMng::SendClientSoldierMSG(p, 3, -2); }, 4789, 3, 0xFFFF, 0xFFFF,
         kvtest::Bytes().i32(-2).vec()},
        {"SoldierInherit", [](CKVPlayer* p) { ForgeMsgMng::SendClientSoldInheritMSG(p, 4, 0x01020304); }, 12002, 4,
         0xFFFF, 0xFFFF, kvtest::Bytes().i32(0x01020304).vec()},
        {"StoreBox",
         [](CKVPlayer* p)
         {
             const uint8_t data[3] = {1, 2, 3};
             ForgeMsgMng::SendStoreBoxMsg(p, 13799, 5, 6, 7, data, 3);
         },
         13799, 5, 6, 7, std::vector<uint8_t>{1, 2, 3}},
        {"OpenErr", [](CKVPlayer* p) { ForgeMsgMng::OpenStoreMsgErr(p, 21, 0x12345678u); }, 13793, 0, 21, 0x5678, none},
        {"CloseSuc", [](CKVPlayer* p) { ForgeMsgMng::CloseStoreMsgSuc(p); }, 13794, 1, 0, 0, none},
        {"CloseErr", [](CKVPlayer* p) { ForgeMsgMng::CloseStoreMsgErr(p, 22); }, 13794, 0, 22, 0, none},
        {"StartSuc", [](CKVPlayer* p) { ForgeMsgMng::StartStoreMsgSuc(p, 23); }, 13795, 1, 23, 0, none},
        {"StartErr", [](CKVPlayer* p) { ForgeMsgMng::StartStoreMsgErr(p, 24); }, 13795, 0, 24, 0, none},
        {"EndSuc", [](CKVPlayer* p) { ForgeMsgMng::EndStoreMsgSuc(p, 25); }, 13796, 1, 25, 0, none},
        {"EndErr", [](CKVPlayer* p) { ForgeMsgMng::EndStoreMsgErr(p, 26); }, 13796, 0, 26, 0, none},
        {"DefaultSuc", [](CKVPlayer* p) { ForgeMsgMng::DefaultStoreMsgSuc(p, 27); }, 13797, 1, 27, 0, none},
        {"DefaultErr", [](CKVPlayer* p) { ForgeMsgMng::DefaultStoreMsgErr(p, 28); }, 13797, 0, 28, 0, none},
        {"Info", [](CKVPlayer* p) { ForgeMsgMng::StoreMsgInfo(p, 29); }, 13800, 1, 29, 0, none},
    };
    for (const ForgeMsgCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        host.clientPacks.clear();
        c.send(nullptr);
        EXPECT_TRUE(host.clientPacks.empty());
        c.send(player);
        const auto packs = host.PacksOf(c.id);
        ASSERT_EQ(packs.size(), 1u);
        EXPECT_EQ(host.clientPacks.size(), 1u);
        EXPECT_EQ(packs[0].netID, 9);
        EXPECT_EQ(std::vector<WORD>({packs[0].p1, packs[0].p2, packs[0].p3}), std::vector<WORD>({c.p1, c.p2, c.p3}));
        EXPECT_EQ(packs[0].body, c.body);
    }
}

TEST(OperatorMngForgeMsg, OpenedBoxSendsTheSavedGoodsRecord)
{
    kvtest::TestWorld world;
    RecordingHost host;
    CKVPlayer* player = world.Player(9, 1009);
    STOC_CStoreBoxGoods goods;
    goods.dwValue1 = 17;
    goods.dwValue2 = 18;
    goods.vecValue = {1, 2, 3};
    uint8_t saved[12568];
    const int length = goods.SaveToBuffer(saved, sizeof(saved));
    ASSERT_GT(length, 0);

    ForgeMsgMng::OpenStoreMsgSuc(player, 0x4321, &goods);
    ForgeMsgMng::OpenStoreMsgSuc(nullptr, 1, &goods);
    const auto packs = host.PacksOf(13793);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(std::vector<WORD>({packs[0].p1, packs[0].p2, packs[0].p3}), std::vector<WORD>({1, 0, 0x4321}));
    EXPECT_EQ(packs[0].body, std::vector<uint8_t>(saved, saved + length));

    ForgeMsgMng::SendStoreBoxMsg(player, 1, 2, 3, 4, nullptr, 0);
    EXPECT_EQ(ForgeMsgMng::SendStoreBoxItemInfoMsg(player, &goods), -1);
    EXPECT_EQ(ForgeMsgMng::SavePlayerStoreBoxDefultGoods(player, nullptr), -1);
    EXPECT_EQ(ForgeMsgMng::UpdatePlayerGoods(player, nullptr, nullptr), -1);
}
}  // namespace

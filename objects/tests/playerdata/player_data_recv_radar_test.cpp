#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "objects/playerdata/PlayerData.h"
#include "testing/bytes.h"

namespace
{
std::vector<int32_t> Ids(const SRadarVipListChain* chain)
{
    std::vector<int32_t> out;
    if (chain)
        for (const SRadarVipInfo& marker : chain->VipList) out.push_back(marker.nID);
    return out;
}

kvtest::Bytes& Marker(kvtest::Bytes& to, int32_t id, float x)
{
    return to.i32(id).f32(x).f32(2.0f).u32(5).i32(6);
}

TEST(PlayerDataRadarVip, ListsPerSceneAreReplacedAddedToAndThinned)
{
    CPlayerData data;
    EXPECT_EQ(data.ReceiveRadarVipMsg(0xFFFFFFFFu, "x", 1), E_FAIL);
    EXPECT_EQ(data.ReceiveRadarVipMsg(3, nullptr, 0), E_FAIL);
    EXPECT_EQ(data.GetRadarVipListChainBySceneID(3), nullptr);

    kvtest::Bytes two;
    Marker(Marker(two.u32(0).i32(2), 7, 1.5f), 8, 3.0f);
    const std::vector<uint8_t> list = two.vec();
    EXPECT_EQ(data.ReceiveRadarVipMsg(3, list.data(), static_cast<uint32_t>(list.size())), 0);
    EXPECT_EQ(data.ReceiveRadarVipMsg(4, list.data(), static_cast<uint32_t>(list.size())), 0);
    const SRadarVipListChain* three = data.GetRadarVipListChainBySceneID(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(Ids(three), (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(three->VipList.front().fX, 1.5f);
    EXPECT_EQ(three->VipList.front().nValue16, 6);

    // Adding takes exactly 20 bytes and a known scene; removing exactly 4.
    kvtest::Bytes oneBytes;
    const std::vector<uint8_t> one = Marker(oneBytes, 7, 9.0f).vec();
    data.AddVipInfo(3, one.data(), 20);
    data.AddVipInfo(3, one.data(), 19);
    data.AddVipInfo(9, one.data(), 20);
    EXPECT_EQ(Ids(three), (std::vector<int32_t>{7, 8, 7}));
    EXPECT_EQ(data.GetRadarVipListChainBySceneID(9), nullptr);
    const std::vector<uint8_t> seven = kvtest::Bytes().i32(7).vec();
    data.RemoveVipInfo(3, seven.data(), 3);
    EXPECT_EQ(Ids(three).size(), 3u);
    data.RemoveVipInfo(3, seven.data(), 4);
    EXPECT_EQ(Ids(three), (std::vector<int32_t>{8}));
    EXPECT_EQ(Ids(data.GetRadarVipListChainBySceneID(4)), (std::vector<int32_t>{7, 8}));

    // A count the body does not hold, or a body shorter than its header, is refused before
    // the list is touched: the markers stay, and no list is made for a new scene.
    struct Lie
    {
        int32_t count;
        int markers;
        size_t cut;  // bytes taken off the end
    } const lies[] = {{1000, 1, 0}, {3, 2, 0}, {2, 2, 1}, {1, 0, 0}, {0, 0, 1}, {0, 0, 8}};
    for (const Lie& lie : lies)
    {
        kvtest::Bytes lyingBytes;
        lyingBytes.u32(0).i32(lie.count);
        for (int i = 0; i < lie.markers; ++i) Marker(lyingBytes, 1, 0.0f);
        std::vector<uint8_t> lying = lyingBytes.vec();
        lying.resize(lying.size() - lie.cut);
        const auto size = static_cast<uint32_t>(lying.size());
        EXPECT_EQ(data.ReceiveRadarVipMsg(4, lying.data(), size), E_FAIL) << lie.count << " " << size;
        EXPECT_EQ(Ids(data.GetRadarVipListChainBySceneID(4)), (std::vector<int32_t>{7, 8})) << lie.count;
        EXPECT_EQ(data.ReceiveRadarVipMsg(5, lying.data(), size), E_FAIL);
        EXPECT_EQ(data.GetRadarVipListChainBySceneID(5), nullptr);
    }

    // A list of no markers empties the scene's list.
    const std::vector<uint8_t> none = kvtest::Bytes().u32(0).i32(0).vec();
    EXPECT_EQ(data.ReceiveRadarVipMsg(4, none.data(), static_cast<uint32_t>(none.size())), 0);
    EXPECT_TRUE(Ids(data.GetRadarVipListChainBySceneID(4)).empty());
}

}  // namespace

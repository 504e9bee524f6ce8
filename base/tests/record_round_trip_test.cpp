// Every record class: save, load into a fresh record, save again gives the same bytes; every
// shorter prefix of the saved form fails to load.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/records/CommandInfo.h"
#include "base/records/ConsignShopView.h"
#include "base/records/HousecarlInfo.h"
#include "base/records/TeamRecords.h"
#include "serialize_adapter.h"
#include "testing/bytes.h"

namespace
{
struct RecordFactory
{
    std::string name;
    std::function<std::unique_ptr<CSendInfoBase>(bool filled)> make;
};

template <class T>
RecordFactory Factory(std::string name, std::function<void(T&)> fill)
{
    return {std::move(name), [fill](bool filled)
            {
                auto r = std::make_unique<T>();
                if (filled) fill(*r);
                return std::unique_ptr<CSendInfoBase>(std::move(r));
            }};
}

template <size_t N>
void SetText(char16_t (&text)[N], std::u16string_view value)
{
    value.copy(text, N - 1);
}

SShopItem ShopItem(uint32_t id, uint8_t children)
{
    SShopItem item;
    item.byShopData[0] = static_cast<uint8_t>(id);
    item.byShopData[259] = 0xA5;
    item.sItem.dwKVID = id;
    item.sItem.dwEffectFlag = 0x10000;
    item.sItem.dwExcelID = 490001;
    item.sItem.dwSpecialFlag = 3;
    item.sItem.nAttrib[31] = -7;
    item.sItem.fXuanTianB[15] = 0.25f;
    item.sItem.byChildNum = children;
    for (uint8_t i = 0; i < children; ++i)
    {
        item.vecChildren.emplace_back();
        item.vecChildren.back().dwKVID = id * 100 + i;
        item.vecChildren.back().nBingHunB[31] = i + 1;
    }
    return item;
}

const RecordFactory kFactories[] = {
    Factory<CDeleteNPCEffect>("DeleteNPCEffect", [](auto& r) { r.nEffectID = -3; }),
    Factory<CChangeNPCState>("ChangeNPCState",
                             [](auto& r)
                             {
                                 r.nID = 4;
                                 r.dwValue = 0xF0000001;
                             }),
    Factory<CAttachNPCEffect>("AttachNPCEffect",
                              [](auto& r)
                              {
                                  r.nEffectID = 1;
                                  r.nValue = -2;
                                  r.nParam = 3;
                              }),
    Factory<CCommandNPCForceAttack>("CommandNPCForceAttack",
                                    [](auto& r)
                                    {
                                        r.nSkillID = 11;
                                        r.fX = 512.5f;
                                        r.fY = 1023.0f;
                                    }),
    Factory<CCommandNPCForceAttackAngle>("CommandNPCForceAttackAngle",
                                         [](auto& r)
                                         {
                                             r.nSkillID = 12;
                                             r.fAngle = -1.75f;
                                         }),
    Factory<CBuildingStateInfo>("BuildingStateInfo",
                                [](auto& r)
                                {
                                    r.nID = 13;
                                    r.nState = 2;
                                }),
    Factory<CModiSceneLinkState>("ModiSceneLinkState",
                                 [](auto& r)
                                 {
                                     r.dwSceneID = 14;
                                     r.nLinkID = 15;
                                     r.nState = 1;
                                 }),
    Factory<CBuyGoodsInfo>("BuyGoodsInfo",
                           [](auto& r)
                           {
                               r.nMoney = 16;
                               r.nGoodsID = -17;
                               r.nCount = 18;
                           }),
    Factory<CGetMoneyInfo>("GetMoneyInfo",
                           [](auto& r)
                           {
                               r.nValue[0] = 19;
                               r.nValue[1] = 20;
                               r.nValue[2] = -21;
                           }),
    Factory<CChangeGoldInfo>("ChangeGoldInfo",
                             [](auto& r)
                             {
                                 r.nID = 22;
                                 r.dwGold = 23;
                             }),
    Factory<CKVRoomInfo>("KVRoomInfo",
                         [](auto& r)
                         {
                             for (int i = 0; i < 8; ++i) r.nInfo[i] = 100 + i;
                             SetText(r.wszName, u"Arena");
                         }),
    Factory<CKVPlayerPKInfo>("KVPlayerPKInfo",
                             [](auto& r)
                             {
                                 r.dwInfo0 = 1;
                                 r.nInfo1 = 2;
                                 r.nInfo2 = 3;
                                 r.dwInfo3 = 4;
                                 r.nInfo4 = 5;
                                 r.nInfo5 = 6;
                                 r.nInfo6 = 7;
                                 r.nInfo7 = 8;
                                 SetText(r.wszName, u"Duelist");
                             }),
    Factory<SHousecarlInfo>("HousecarlInfoNone", [](auto& r) { r.bNone = 1; }),
    Factory<SHousecarlInfo>("HousecarlInfo",
                            [](auto& r)
                            {
                                r.dwID1 = 1;
                                r.dwID3 = 3;
                                r.nValue2 = -9;
                                r.fValue1 = 0.5f;
                                r.llValue = -5;
                                r.nByte1 = 250;
                                r.nByte2 = -3;
                                r.bFlag = 1;
                                r.fValue6 = 6.5f;
                                SetText(r.wszName, u"Guard");
                            }),
    Factory<CSerializeAdapter<SRadarVipInfo>>("RadarVipInfo",
                                              [](auto& r)
                                              {
                                                  r.value.nID = 30;
                                                  r.value.fX = 4.5f;
                                                  r.value.nValue16 = 2;
                                              }),
    Factory<CSerializeAdapter<SConsignForSaleReturn_ViewShopItem>>("ConsignForSaleReturn_ViewShopItem",
                                                                   [](auto& r)
                                                                   {
                                                                       r.value.m_Items.push_back(ShopItem(1, 0));
                                                                       r.value.m_Items.push_back(ShopItem(2, 2));
                                                                   }),
};

class RecordRoundTrip : public testing::TestWithParam<RecordFactory>
{
};
}  // namespace

TEST_P(RecordRoundTrip, SaveLoadSaveKeepsTheBytes)
{
    auto record = GetParam().make(true);
    const std::vector<uint8_t> saved = SavedBytes(*record);
    ASSERT_GE(saved.size(), 3u);
    EXPECT_EQ(record->GetDataSize(), saved.size());

    auto loaded = GetParam().make(false);
    ASSERT_EQ(loaded->LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())),
              static_cast<int>(saved.size()));
    EXPECT_EQ(kvtest::Hex(SavedBytes(*loaded)), kvtest::Hex(saved));
}

TEST_P(RecordRoundTrip, EveryShortBufferFails)
{
    auto record = GetParam().make(true);
    const std::vector<uint8_t> saved = SavedBytes(*record);
    ASSERT_FALSE(saved.empty());
    for (size_t n = 1; n < saved.size(); ++n)
    {
        // A copy of exactly n bytes, so that the sanitizer sees any read past them.
        std::vector<uint8_t> cut(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(n));
        auto loaded = GetParam().make(false);
        ASSERT_EQ(loaded->LoadFromBuffer(cut.data(), static_cast<unsigned>(n)), -1) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(AllRecords, RecordRoundTrip, testing::ValuesIn(kFactories),
                         [](const testing::TestParamInfo<RecordFactory>& info) { return info.param.name; });

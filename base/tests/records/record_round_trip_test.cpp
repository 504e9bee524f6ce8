// Every record class: a filled record saves, loads into a fresh one and saves again to the
// same bytes; every shorter prefix of its saved form is refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/records/ChatLine.h"
#include "base/records/ChatRoomRecords.h"
#include "base/records/CommandInfo.h"
#include "base/records/ConsignShopView.h"
#include "base/records/CurrencyActivityInfo.h"
#include "base/records/HousecarlInfo.h"
#include "base/records/ItemSubRecords.h"
#include "base/records/ItemWholeInfo.h"
#include "base/records/StoreBoxRecords.h"
#include "base/records/TeamRecords.h"
#include "brelix/BXArchive.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/base/serialize_adapter.h"
#include "testing/bytes.h"

namespace
{
// A plain record with its own Serialize, saved and loaded through the record base.
template <class T>
class TPlainRecord : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD) override { return rec->Serialize(ar); }
    std::unique_ptr<T> rec = std::make_unique<T>();
};

template <class T>
std::unique_ptr<CSendInfoBase> Plain(const std::function<void(T&)>& fill)
{
    auto r = std::make_unique<TPlainRecord<T>>();
    if (fill) fill(*r->rec);
    return r;
}

template <class T>
std::unique_ptr<CSendInfoBase> Record(const std::function<void(T&)>& fill)
{
    auto r = std::make_unique<T>();
    if (fill) fill(*r);
    return r;
}

void FillChild(SSTOCUpdateItemChildInfo& c, DWORD seed)
{
    c.dwKVID = seed;
    c.dwExcelID = 495001;
    c.dwEffectFlag = 0x00030001;
    c.byEffectPoint[2][7] = 0x77;
    c.dwEffectValue[3] = seed * 3;
    c.dwSpecialFlag = 2;
    c.wSpecialValue[7] = -7;
    c.nHousecarl[17] = 17;
    c.fXuanTianB[15] = 0.5f;
    c.sSoldierSoul.nLevel = 3;
    c.nBingHunB[31] = 31;
    c.sJewelrySetsAppends.wLevel[1] = 4;
    c.sXingHun.dwValue[1] = 6;
    c.sJiangHun.nValue[7] = 8;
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

struct SRecordCase
{
    std::string name;
    // A filled record with `filled`, an empty one without.
    std::function<std::unique_ptr<CSendInfoBase>(bool filled)> make;
};

template <class T>
SRecordCase PlainCase(std::string name, std::function<void(T&)> fill)
{
    return {std::move(name), [fill](bool filled) { return Plain<T>(filled ? fill : nullptr); }};
}

template <class T>
SRecordCase RecordCase(std::string name, std::function<void(T&)> fill)
{
    return {std::move(name), [fill](bool filled) { return Record<T>(filled ? fill : nullptr); }};
}

std::vector<SRecordCase> AllRecords()
{
    const uint8_t data[3] = {9, 8, 7};
    return {
        PlainCase<SSTOCUpdateItemChildInfo>("ItemChild", [](auto& r) { FillChild(r, 11); }),
        RecordCase<SSTOCUpdateItemWholeInfo>("ItemWhole",
                                             [](auto& r)
                                             {
                                                 FillChild(r.sItemInfo, 1);
                                                 r.sItemInfo.byChildNum = 2;
                                                 FillChild(r.sChildInfo[0], 2);
                                                 FillChild(r.sChildInfo[1], 3);
                                             }),
        PlainCase<SJewelrySets_Appends>("JewelryAppends", [](auto& r) { r.wLevel[1] = 2, r.nValue[0] = -1; }),
        PlainCase<SJewelrySetsEffects>("JewelryEffects", [](auto& r) { r.sEffect[2].fValue = 2.5f; }),
        PlainCase<SKVXingHunInfo>("XingHun", [](auto& r) { r.dwValue[1] = 5; }),
        PlainCase<SKVJiangHunInfo>("JiangHun", [](auto& r) { r.nValue[3] = -3; }),
        PlainCase<SKVSoldierSoul>("SoldierSoul", [](auto& r) { r.nValue[4] = 4, r.nLevel = 2; }),
        PlainCase<SChatCtoSInfo>("ChatCtoS",
                                 [data](auto& r)
                                 {
                                     r.wChannel = 6;
                                     r.dwTarget = 12;
                                     r.SetChatName(u"name");
                                     r.SetChatText(u"text");
                                     r.SetGateName(u"gate");
                                     r.AddAccessoryPack(100, data, 3);
                                     r.AddAccessoryPack(101, data, 1);
                                 }),
        PlainCase<SChatStoCInfo>("ChatStoC",
                                 [data](auto& r)
                                 {
                                     r.wChannel = 5;
                                     r.wTextLen = 4, r.wszText[0] = u't';
                                     r.wNameLen = 4, r.wszName[0] = u'n';
                                     r.wName2Len = 4, r.wszName2[0] = u'm';
                                     r.AddAccessoryPack(200, data, 3);
                                     r.wGateNameLen = 2;
                                 }),
        PlainCase<SChatStoCInfo>("ChatStoCChannel11",
                                 [](auto& r)
                                 {
                                     r.wChannel = 11;
                                     r.dwChannel11Param = 3;
                                     r.wTextLen = 2;
                                 }),
        RecordCase<SJoinChatRoom_R>("JoinChatRoom", [](auto& r) { r.dwRoomID = 3, r.wszText[0] = u'x'; }),
        RecordCase<SCTOSChatRoomCreateInfo>("CreateChatRoom", [](auto& r) { r.byData[15] = 1, r.wszRoomName[8] = 1; }),
        RecordCase<SSimpleChatRoomInfo>("SimpleChatRoom", [](auto& r) { r.wValue2 = 9, r.wszName[0] = u'y'; }),
        RecordCase<SFullChatRoomInfo>("FullChatRoom", [](auto& r) { r.byType = 1, r.wszName2[0] = u'z'; }),
        RecordCase<CTOS_CStoreBox>("StoreBox", [](auto& r) { r.wValue[4] = 4; }),
        RecordCase<STOC_CStoreBoxCour>("StoreBoxCour", [](auto& r) { r.strText = u"courier"; }),
        RecordCase<CTOS_CStonePro>("StonePro",
                                   [](auto& r) {
                                       r.vecValue = {1, 2, 3, 4, 5};
                                   }),
        RecordCase<STOC_CStoreBoxGoods>("StoreBoxGoods",
                                        [](auto& r)
                                        {
                                            FillChild(r.sGoodsB.sItemInfo, 4);
                                            r.vecValue.assign(11, 7);
                                        }),
        RecordCase<STOC_CurrencyActivityInfo>("CurrencyActivity", [](auto& r) { r.lstActivity.resize(3); }),
        RecordCase<CDeleteNPCEffect>("DeleteNPCEffect", [](auto& r) { r.nEffectID = -3; }),
        RecordCase<CChangeNPCState>("ChangeNPCState",
                                    [](auto& r)
                                    {
                                        r.nID = 4;
                                        r.dwValue = 0xF0000001;
                                    }),
        RecordCase<CAttachNPCEffect>("AttachNPCEffect",
                                     [](auto& r)
                                     {
                                         r.nEffectID = 1;
                                         r.nValue = -2;
                                         r.nParam = 3;
                                     }),
        RecordCase<CCommandNPCForceAttack>("CommandNPCForceAttack",
                                           [](auto& r)
                                           {
                                               r.nSkillID = 11;
                                               r.fX = 512.5f;
                                               r.fY = 1023.0f;
                                           }),
        RecordCase<CCommandNPCForceAttackAngle>("CommandNPCForceAttackAngle",
                                                [](auto& r)
                                                {
                                                    r.nSkillID = 12;
                                                    r.fAngle = -1.75f;
                                                }),
        RecordCase<CBuildingStateInfo>("BuildingStateInfo",
                                       [](auto& r)
                                       {
                                           r.nID = 13;
                                           r.nState = 2;
                                       }),
        RecordCase<CModiSceneLinkState>("ModiSceneLinkState",
                                        [](auto& r)
                                        {
                                            r.dwSceneID = 14;
                                            r.nLinkID = 15;
                                            r.nState = 1;
                                        }),
        RecordCase<CBuyGoodsInfo>("BuyGoodsInfo",
                                  [](auto& r)
                                  {
                                      r.nMoney = 16;
                                      r.nGoodsID = -17;
                                      r.nCount = 18;
                                  }),
        RecordCase<CGetMoneyInfo>("GetMoneyInfo",
                                  [](auto& r)
                                  {
                                      r.nValue[0] = 19;
                                      r.nValue[1] = 20;
                                      r.nValue[2] = -21;
                                  }),
        RecordCase<CChangeGoldInfo>("ChangeGoldInfo",
                                    [](auto& r)
                                    {
                                        r.nID = 22;
                                        r.dwGold = 23;
                                    }),
        RecordCase<CKVRoomInfo>("KVRoomInfo",
                                [](auto& r)
                                {
                                    for (int i = 0; i < 8; ++i) r.nInfo[i] = 100 + i;
                                    SetText(r.wszName, u"Arena");
                                }),
        RecordCase<CKVPlayerPKInfo>("KVPlayerPKInfo",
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
        RecordCase<SHousecarlInfo>("HousecarlInfoNone", [](auto& r) { r.bNone = 1; }),
        RecordCase<SHousecarlInfo>("HousecarlInfo",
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
        RecordCase<CSerializeAdapter<SRadarVipInfo>>("RadarVipInfo",
                                                     [](auto& r)
                                                     {
                                                         r.value.nID = 30;
                                                         r.value.fX = 4.5f;
                                                         r.value.nValue16 = 2;
                                                     }),
        RecordCase<CSerializeAdapter<SConsignForSaleReturn_ViewShopItem>>("ConsignForSaleReturn_ViewShopItem",
                                                                          [](auto& r)
                                                                          {
                                                                              r.value.m_Items.push_back(ShopItem(1, 0));
                                                                              r.value.m_Items.push_back(ShopItem(2, 2));
                                                                          }),
    };
}

class RecordRoundTrip : public ::testing::TestWithParam<SRecordCase>
{
};

std::vector<uint8_t> Save(CSendInfoBase& r)
{
    std::vector<uint8_t> buffer(16384);
    const int n = r.SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size()));
    buffer.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return buffer;
}
}  // namespace

TEST_P(RecordRoundTrip, SavesLoadsAndRefusesEveryPrefix)
{
    const SRecordCase& c = GetParam();
    std::unique_ptr<CSendInfoBase> filled = c.make(true);
    const std::vector<uint8_t> saved = Save(*filled);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(filled->GetDataSize(), saved.size());

    std::unique_ptr<CSendInfoBase> loaded = c.make(false);
    ASSERT_EQ(loaded->LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())),
              static_cast<int>(saved.size()));
    EXPECT_EQ(Save(*loaded), saved);

    for (size_t n = 1; n < saved.size(); ++n)
    {
        // A copy of exactly n bytes, so that the sanitizer sees any read past them.
        const std::vector<uint8_t> bytes(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(n));
        std::unique_ptr<CSendInfoBase> cut = c.make(false);
        ASSERT_EQ(cut->LoadFromBuffer(bytes.data(), static_cast<unsigned>(n)), -1) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(AllRecords, RecordRoundTrip, ::testing::ValuesIn(AllRecords()),
                         [](const auto& info) { return info.param.name; });

TEST(RecordLoad, ShortBufferIsReportedAsABadlyError)
{
    kvtest::ErrorLogCapture capture;
    CTOS_CStoreBox box;
    const uint8_t bytes[5] = {};
    EXPECT_EQ(box.LoadFromBuffer(bytes, sizeof(bytes)), -1);
    const std::vector<std::string> entries = kvtest::ReportEntries(capture);
    ASSERT_EQ(entries.size(), 1u);
    const std::string head =
        "BadlyError： CSendInfoBase::LoadFromBuffer() : 从缓冲中读取数据时，发生了致命错误，可能会内存越界"
        "(nBufferSize = 5)|0x0|4|SendInfoBase|";
    ASSERT_EQ(entries[0].substr(0, head.size()), head);
    const std::string line = entries[0].substr(head.size());
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << line;
}

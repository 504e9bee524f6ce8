// The property and command updates of the scene object.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "system/sceneobj/SceneObj.h"
#include "test_scene_obj.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/bytes.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

std::vector<int> PublishedProps(const CSceneObj& obj)
{
    std::vector<int> ids;
    for (int id = 0; id < static_cast<int>(obj.GetChangedPropArraySize()); ++id)
        if (const SObjUpdatePropInfo* info = obj.GetPropInfo(id))
        {
            EXPECT_EQ(info->m_wPropID, id);
            ids.push_back(id);
        }
    return ids;
}

// The property ids of a filled message, checking its header against the bytes walked.
std::vector<int> MessageProps(const uint8_t* msg, WORD size)
{
    SObjUpdatePropMsgHeader header;
    std::memcpy(&header, msg, sizeof(header));
    EXPECT_EQ(header.m_wSize, size);
    std::vector<int> ids;
    size_t offset = sizeof(header);
    while (offset < size)
    {
        uint16_t id = 0;
        std::memcpy(&id, msg + offset, 2);
        ids.push_back(id);
        offset += 2 + GetPropValueSize(id);
    }
    EXPECT_EQ(offset, size);
    EXPECT_EQ(header.m_wNumProps, ids.size());
    return ids;
}

TEST(SceneObjUpdate, TheBaseClassPublishesItsProperties)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    TestSceneObj obj(1100);
    ASSERT_EQ(obj.Build(), S_OK);
    EXPECT_EQ(obj.GetChangedPropArraySize(), 177u);
    EXPECT_EQ(PublishedProps(obj), (std::vector<int>{1, 3, 4, 5, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    obj.ChangeProp(3);
    EXPECT_TRUE(obj.GetPropInfo(3)->IsPropChange());
    obj.InitChangePropArray();
    EXPECT_FALSE(obj.GetPropInfo(3)->IsPropChange());
    EXPECT_EQ(obj.GetPropInfo(2), nullptr);
    EXPECT_EQ(obj.GetPropInfo(500), nullptr);
}

TEST(SceneObjUpdate, AddPropBeyondTheArrayReportsAndGrows)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    kvtest::ErrorLogCapture capture;
    TestSceneObj obj(1100);
    obj.Build();
    obj.AddProp(200);
    EXPECT_EQ(obj.GetChangedPropArraySize(), 201u);
    ASSERT_NE(obj.GetPropInfo(200), nullptr);
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{
                  "Error： AddProp有问题啊,ePropID太大了, ePropID: 200, 当前数组大小：177, 该角色类型: 1100"}));
    obj.AddProp(-4);  // counts as 0
    EXPECT_NE(obj.GetPropInfo(0), nullptr);
}

TEST(SceneObjUpdate, FillAllPropValueSplitsOthersAndOwner)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    kvtest::TestWorld world;
    CKVPerson* person = world.Person();
    person->SetInt(3, 7);
    person->SetInt(29, 123);
    person->SetFloat(2, 1.0f);  // the scale stays
    TestSceneObj obj(1150);     // a player's object
    obj.Build();
    obj.SetKVObject(person);
    EXPECT_EQ(obj.GetChangedPropData(), nullptr);
    obj.SetPos(1.0f, 2.0f, 3.0f, 0);
    obj.ChangeProp(9);
    obj.ChangeProp(3);
    obj.ChangeProp(1);
    obj.FillAllPropValue(1);

    ASSERT_NE(obj.GetChangedPropData(), nullptr);
    EXPECT_EQ(obj.GetChangedPropSize(), 36);
    EXPECT_EQ(MessageProps(obj.GetChangedPropData(), obj.GetChangedPropSize()), (std::vector<int>{1, 3}));
    ASSERT_NE(obj.GetChangedPropDataToMe(), nullptr);
    EXPECT_EQ(MessageProps(obj.GetChangedPropDataToMe(), obj.GetChangedPropSizeToMe()), (std::vector<int>{1, 3, 9}));
    const kvtest::Bytes others = kvtest::Bytes()
                                     .u16(36)
                                     .u16(2)
                                     .u32(0xFFFFFFFFu)  // the default description's id
                                     .u32(0xFFFFFFFFu)  // not registered
                                     .u32(0xFFFFFFFFu)  // no scene
                                     .u16(1)
                                     .f32(1.0f)
                                     .f32(2.0f)
                                     .f32(3.0f)
                                     .u16(3)
                                     .i32(7);
    EXPECT_EQ(kvtest::Hex(obj.GetChangedPropData(), 36), kvtest::Hex(others));
    EXPECT_EQ(kvtest::Hex(obj.GetChangedPropDataToMe() + 36, 6), kvtest::Hex(kvtest::Bytes().u16(9).i32(123)));
    EXPECT_FALSE(obj.GetPropInfo(9)->IsPropChange());

    // Nothing changed since: both messages are empty.
    obj.FillAllPropValue(1);
    EXPECT_EQ(obj.GetChangedPropData(), nullptr);
    EXPECT_EQ(obj.GetChangedPropDataToMe(), nullptr);

    // A non-player object never fills the owner message; 9 reaches nobody.
    TestSceneObj unit(1100);
    unit.Build();
    unit.ChangeProp(9);
    unit.ChangeProp(19);
    unit.FillAllPropValue(1);
    EXPECT_EQ(unit.GetChangedPropData(), nullptr);
    EXPECT_EQ(unit.GetChangedPropDataToMe(), nullptr);
}

TEST(SceneObjUpdate, FillAllPropValueDropsWhatDoesNotFit)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    kvtest::ErrorLogCapture capture;
    TestSceneObj obj(1150);
    obj.Build();
    for (int id = 0; id < 177; ++id) obj.AddProp(id);
    for (int id = 0; id < 177; ++id) obj.ChangeProp(id);
    obj.FillAllPropValue(1);
    // Every property is for the owner: more than fits.
    EXPECT_LE(obj.GetChangedPropSizeToMe(), 940);
    EXPECT_GT(obj.GetChangedPropSizeToMe(), 870);
    MessageProps(obj.GetChangedPropDataToMe(), obj.GetChangedPropSizeToMe());
    MessageProps(obj.GetChangedPropData(), obj.GetChangedPropSize());
    const std::vector<std::string> texts = capture.Texts();
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts)
        EXPECT_EQ(text, "Error： CSceneObj::FillAllPropValue()：刷新给自己的角色的属性刷新数据超过最大值 940");
    for (int id = 0; id < 177; ++id) EXPECT_FALSE(obj.GetPropInfo(id)->IsPropChange()) << id;
}

TEST(SceneObjUpdate, TheClientAppliesReceivedValues)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestSceneObj obj(1100);
    obj.Build();
    const auto receive = [&obj](const kvtest::Bytes& bytes)
    { return obj.ReceivePropValue(reinterpret_cast<const SNetUpdatePropHeader*>(bytes.data())); };
    EXPECT_EQ(receive(kvtest::Bytes().u16(3).u32(5)), 1);
    EXPECT_EQ(obj.GetLevel(), 5u);
    EXPECT_EQ(obj.levelUps, 1);
    receive(kvtest::Bytes().u16(3).u32(5));
    EXPECT_EQ(obj.levelUps, 1);
    receive(kvtest::Bytes().u16(13).f32(250.0f));
    receive(kvtest::Bytes().u16(15).f32(25.0f));
    receive(kvtest::Bytes().u16(20).i32(2));
    receive(kvtest::Bytes().u16(12).u32(99));
    receive(kvtest::Bytes().u16(1).f32(4.0f).f32(5.0f).f32(6.0f));
    receive(kvtest::Bytes().u16(19).f32(1.5f));
    EXPECT_EQ(obj.GetMaxHP(), 250.0f);
    EXPECT_EQ(obj.GetHPRef(), 0.1f);
    EXPECT_EQ(obj.GetCountry(), 2);
    EXPECT_EQ(obj.GetPortraitID(), 99u);
    EXPECT_EQ(obj.lastServerPos, (std::vector<float>{4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(obj.GetRealScaling(), 1.5f);

    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    EXPECT_EQ(receive(kvtest::Bytes().u16(3).u32(8)), 0);
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    EXPECT_EQ(obj.GetLevel(), 5u);
}

TEST(SceneObjUpdate, UpdateCommandsGoToReadyPlayersWithTheCRIDInFront)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    kvtest::ErrorLogCapture capture;
    kvtest::TestWorld world;
    kvtest::RecordingCentral central;
    CKVPlayer* rules = world.Player(5, 50);
    TestSceneObj player(1150);
    g_CRTable.AddCmdReceiver_TypeKv_GenID(&player, rules->ID());
    player.SetKVObject(rules);
    player.characterID = 9;
    TestSceneObj unit(1100);
    g_CRTable.AddCmdReceiver_TypeKv_GenID(&unit, 300);
    unit.hasNotifyList = true;
    unit.notify = {SNotifyPlayer(player.GetCRID(), 0.0f), SNotifyPlayer(0xABCDu, 0.0f),
                   SNotifyPlayer(unit.GetCRID(), 0)};

    EXPECT_EQ(unit.SendUpdateCmdToClient(3, 1), E_FAIL);  // the base fills nothing
    EXPECT_EQ(unit.GetCurrentUpdateCmdID(), 3);
    unit.cmdData.assign(495, 'c');
    EXPECT_EQ(unit.SendCurrentUpdateCmdToClient(1), S_OK);
    ASSERT_EQ(central.sent.size(), 1u);
    const kvtest::RecordingCentral::Sent& sent = central.sent[0];
    EXPECT_EQ(sent.netID, 9);
    EXPECT_EQ(sent.Id(), 12103);
    EXPECT_EQ(sent.Param(1), 3);
    EXPECT_EQ(sent.Param(2), 0xFFFF);
    EXPECT_EQ(sent.Param(3), 0xFFFF);
    ASSERT_EQ(sent.Body().size(), 499u);
    uint32_t crid = 0;
    std::memcpy(&crid, sent.Body().data(), 4);
    EXPECT_EQ(crid, unit.GetCRID());

    unit.cmdData.assign(496, 'c');
    EXPECT_EQ(unit.SendUpdateCmdToClient(4, 1), E_FAIL);
    EXPECT_EQ(central.sent.size(), 1u);
    const std::vector<std::string> entries = kvtest::ReportEntries(capture);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].substr(0, entries[0].find('|')), "Error： 指令消息超长：CmdID = 4, Size = 496");
    EXPECT_NE(entries[0].find("|0x1C|"), std::string::npos);

    unit.hasNotifyList = false;
    unit.cmdData.assign(4, 'c');
    EXPECT_EQ(unit.SendUpdateCmdToClient(4, 1), E_FAIL);
}
}  // namespace

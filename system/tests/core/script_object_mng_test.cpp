#include "system/core/ScriptObjectMng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../sceneobj/test_scene_obj.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/MapLink.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"

namespace
{
using systest::SceneRunModeScope;

class ScriptedObj : public systest::TestSceneObj
{
public:
    ScriptedObj(int16_t type, DWORD script) : TestSceneObj(type), scriptID(script) {}
    DWORD GetScriptID() const override { return scriptID; }
    int DealScriptCmd(DWORD kind, const void* data, DWORD size) override
    {
        calls.push_back(std::to_string(kind) + ":" + std::string(static_cast<const char*>(data), size));
        return 1;
    }
    DWORD scriptID;
    std::vector<std::string> calls;
};

// The body of kind 0: the script id and a building state record (state, mode).
std::string StateBody(DWORD script, int32_t state, int32_t mode)
{
    kvtest::Bytes b;
    b.u32(script).u8(0).i32(state).i32(mode).u16(11);
    return std::string(b.vec().begin(), b.vec().end());
}

std::string CridBody(DWORD crid, const std::string& data)
{
    std::string b(4, '\0');
    std::memcpy(b.data(), &crid, 4);
    return b + data;
}

int Receive(CScriptObjectMng& mng, WORD kind, std::string body)
{
    return mng.ReceiveUpdateCmd(kind, body.data(), static_cast<WORD>(body.size()));
}

// The body of kind 1: a word, then a link state record (scene, pin, enable).
std::string LinkBody(DWORD word, DWORD scene, int32_t pin, int32_t enable)
{
    kvtest::Bytes b;
    b.u32(word).u8(0).u32(scene).i32(pin).i32(enable).u16(15);
    return std::string(b.vec().begin(), b.vec().end());
}

// A scene's link manager with `count` valid portal links (pins 0, 1, ...) over `records`.
std::unique_ptr<CMapLinkMng> ScriptLinks(std::vector<SceneLink>& records, int count)
{
    auto links = std::make_unique<CMapLinkMng>();
    records.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        auto* link = static_cast<SMapLinkInfoEx*>(links->CreateLinkInfo());
        records[static_cast<size_t>(i)].m_dwRemoteSceneID = 40u + static_cast<DWORD>(i);
        records[static_cast<size_t>(i)].m_dwLocalPinID = link->m_dwLocalPinID;
        link->m_pCurSceneLink = link->m_pBaseSceneLink = &records[static_cast<size_t>(i)];
        link->m_bValid = 1;
    }
    return links;
}

TEST(ScriptObjectMng, AClientKeepsStatesUntilTheirObjectsExist)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CScriptObjectMng mng(5);
    EXPECT_EQ(Receive(mng, 0, StateBody(7, 3, 2)), 1);
    const CObjectScriptInfo* info = mng.GetObjectScriptInfo(7);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->dwCRID, 0xFFFFFFFFu);
    EXPECT_EQ(info->dwState, 3u);
    EXPECT_EQ(mng.GetObjectA(7), nullptr);

    ScriptedObj gate(2000, 7), plain(2000, 0xFFFFFFFFu);
    ASSERT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(&gate), 0xFFFFFFFFu);
    EXPECT_EQ(mng.AddObject(&plain), 0);
    EXPECT_EQ(mng.AddObject(nullptr), 0);
    EXPECT_EQ(mng.AddObject(&gate), 1);
    EXPECT_EQ(mng.GetCount(), 1);
    EXPECT_EQ(mng.GetObjectScriptInfo(7)->dwState, 3u);
    EXPECT_EQ(mng.GetObjectScriptInfo(7)->dwMode, 2u);
    EXPECT_EQ(mng.GetObjectA(7), &gate);

    // Later states reach the object; commands 3-10 go to the CRID's object.
    EXPECT_EQ(Receive(mng, 0, StateBody(7, 4, 1)), 1);
    EXPECT_EQ(Receive(mng, 3, CridBody(gate.GetCRID(), "xy")), 1);
    EXPECT_EQ(Receive(mng, 10, CridBody(gate.GetCRID(), "")), 1);
    EXPECT_EQ(Receive(mng, 9, CridBody(0x12345u, "xy")), 0);
    ASSERT_EQ(gate.calls.size(), 3u);
    EXPECT_EQ(gate.calls[0], "0:" + StateBody(7, 4, 1).substr(4));
    EXPECT_EQ(gate.calls[1], "3:xy");
    EXPECT_EQ(gate.calls[2], "10:");

    // Short bodies change nothing; kinds above 10 are accepted and ignored; kind 2 is a
    // server's; kind 1 without a scene answers 0.
    const std::string full = StateBody(8, 1, 1);
    for (size_t n = 0; n < full.size(); ++n) EXPECT_EQ(Receive(mng, 0, full.substr(0, n)), 0) << n;
    EXPECT_EQ(mng.GetObjectScriptInfo(8), nullptr);
    EXPECT_EQ(Receive(mng, 3, "abc"), 0);
    EXPECT_EQ(Receive(mng, 11, ""), 1);
    EXPECT_EQ(Receive(mng, 12, "x"), 1);
    EXPECT_EQ(mng.ReceiveUpdateCmd(4, nullptr, 8), 0);
    EXPECT_EQ(Receive(mng, 2, StateBody(7, 0, 0) + "....."), 0);
    kvtest::Bytes link;
    link.u32(0).u8(0).u32(5).i32(1).i32(1).u16(15);
    EXPECT_EQ(Receive(mng, 1, std::string(link.vec().begin(), link.vec().end())), 0);
    EXPECT_EQ(gate.calls.size(), 3u);

    EXPECT_EQ(mng.RemoveObject(&gate), 1);
    EXPECT_EQ(mng.RemoveObject(&gate), 0);
    EXPECT_EQ(mng.GetCount(), 0);
    g_CRTable.RemoveCmdReceiver(gate.GetCRID());
}

class ScriptObjectServer : public testing::Test
{
protected:
    ScriptObjectServer()
    {
        EXPECT_EQ(map.BuildBlank(4, nullptr), S_OK);
        scene.SetIdentity(12, &map);
        scenes.AddScene(12, &scene);
        player = Make(1150, 0xFFFFFFFFu, true);
        EXPECT_EQ(scene.AttachObj(player->GetCRID(), static_cast<ECurrentState>(2)), S_OK);
    }
    ~ScriptObjectServer() override
    {
        scene.DetachObj(player->GetCRID());
        objects.clear();
    }
    ScriptedObj* Make(int16_t type, DWORD script, bool isPlayer = false)
    {
        auto obj = std::make_unique<ScriptedObj>(type, script);
        CKVObject* rules = isPlayer ? static_cast<CKVObject*>(world.Player(21, 21)) : world.Person(nullptr, 321);
        if (isPlayer)
        {
            world.Player(21, 21)->SetClientReady(1);
            obj->MarkPlayer();
            obj->characterID = 21;
        }
        EXPECT_NE(g_CRTable.AddCmdReceiver_TypeKv_GenID(obj.get(), rules->ID()), 0xFFFFFFFFu);
        obj->SetKVObject(rules);
        objects.push_back(std::move(obj));
        return objects.back().get();
    }

    SceneRunModeScope mode{CODE_WORKMODE_SERVER};
    kvtest::ErrorLogCapture capture;
    kvtest::TestWorld world;
    kvtest::RecordingCentral central;
    CSceneMng scenes;
    CGameMap map;
    CScene scene;
    std::vector<std::unique_ptr<ScriptedObj>> objects;
    ScriptedObj* player = nullptr;
};

TEST(ScriptObjectMng, AClientOpensAndClosesTheLinksOfAScene)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CSceneMng scenes;
    CGameMap map;
    EXPECT_EQ(map.BuildBlank(4, nullptr), S_OK);
    CScene linked, bare;
    linked.SetIdentity(30, &map);
    bare.SetIdentity(31, &map);
    scenes.AddScene(30, &linked);
    scenes.AddScene(31, &bare);
    std::vector<SceneLink> records;
    linked.SetMapLinkMng(ScriptLinks(records, 2));
    CMapLinkMng& links = *linked.GetMapLinkMng();
    CScriptObjectMng mng(30);

    EXPECT_EQ(Receive(mng, 1, LinkBody(0, 30, 1, 0)), 1);
    const SMapLinkInfoEx* closed = links.FindContextLinkByLocalPin(1);
    EXPECT_EQ(closed->GetRealSceneLink(), &closed->m_LocalSceneLink);
    EXPECT_EQ(closed->GetRealSceneLink()->m_nFlag, 1);
    EXPECT_EQ(closed->GetRealSceneLink()->m_dwRemoteSceneID, 41u);
    EXPECT_EQ(records[1].m_nFlag, 0);  // the library's record stays
    EXPECT_EQ(links.FindContextLinkByLocalPin(0)->GetRealSceneLink(), &records[0]);
    EXPECT_EQ(Receive(mng, 1, LinkBody(0, 30, 1, 1)), 1);
    EXPECT_EQ(closed->GetRealSceneLink()->m_nFlag, 0);

    // An unknown pin changes nothing; a scene without links or no scene answers 0.
    EXPECT_EQ(Receive(mng, 1, LinkBody(0, 30, 9, 0)), 1);
    EXPECT_EQ(links.FindContextLinkByLocalPin(0)->GetRealSceneLink(), &records[0]);
    EXPECT_EQ(Receive(mng, 1, LinkBody(0, 31, 0, 0)), 0);
    EXPECT_EQ(Receive(mng, 1, LinkBody(0, 32, 0, 0)), 0);
    const std::string full = LinkBody(0, 30, 0, 0);
    for (size_t n = 0; n < full.size(); ++n) EXPECT_EQ(Receive(mng, 1, full.substr(0, n)), 0) << n;
    EXPECT_EQ(links.FindContextLinkByLocalPin(0)->GetRealSceneLink(), &records[0]);
}

TEST_F(ScriptObjectServer, LinkStatesAreForwardedAndChangedLinksSentToAnEnteringPlayer)
{
    std::vector<SceneLink> records;
    scene.SetMapLinkMng(ScriptLinks(records, 3));
    CScriptObjectMng mng(12);
    const std::string close = LinkBody(5, 12, 2, 0);
    EXPECT_EQ(Receive(mng, 1, close), 1);
    EXPECT_EQ(Receive(mng, 1, LinkBody(6, 12, 0, 1)), 1);
    ASSERT_EQ(central.sent.size(), 2u);
    EXPECT_EQ(central.sent[0].Param(1), 1);
    EXPECT_EQ(central.sent[0].Body(), close);

    // Only the links changed here are sent, each with the value first and its enable flag.
    central.sent.clear();
    EXPECT_EQ(mng.SendAllSeenePingToClient(12, 0xABCDu, 0), 1);
    ASSERT_EQ(central.sent.size(), 2u);
    EXPECT_EQ(central.sent[0].Id(), 12121);
    EXPECT_EQ(central.sent[0].Param(1), 1);
    EXPECT_EQ(central.sent[0].Body(), LinkBody(0xABCDu, 12, 0, 1));
    EXPECT_EQ(central.sent[1].Body(), LinkBody(0xABCDu, 12, 2, 0));
    central.sent.clear();
    EXPECT_EQ(mng.SendAllSeenePingToClient(99, 0, 0), 0);
    EXPECT_TRUE(central.sent.empty());

    // Entering: the records' states, then the changed links.
    mng.OnAfterEnterRoom(12, 0, 0);
    ASSERT_EQ(central.sent.size(), 2u);
    EXPECT_EQ(central.sent[1].Body(), LinkBody(0, 12, 2, 0));
}

TEST_F(ScriptObjectServer, OneUpdateCommandGoesToTheSceneOrAnswersZero)
{
    CScriptObjectMng mng(12);
    const std::string body = "\x01\x02\x03";
    EXPECT_EQ(mng.SendUpdateCmdToClient(7, body.data(), static_cast<WORD>(body.size())), 1);
    ASSERT_EQ(central.sent.size(), 1u);
    EXPECT_EQ(central.sent[0].netID, 21);
    EXPECT_EQ(central.sent[0].Id(), 12121);
    EXPECT_EQ(central.sent[0].Param(1), 7);
    EXPECT_EQ(central.sent[0].Param(2), 65535);
    EXPECT_EQ(central.sent[0].Param(3), 65535);
    EXPECT_EQ(central.sent[0].Body(), body);
    CScriptObjectMng elsewhere(99);
    EXPECT_EQ(elsewhere.SendUpdateCmdToClient(7, body.data(), static_cast<WORD>(body.size())), 0);
    EXPECT_EQ(central.sent.size(), 1u);
}

TEST_F(ScriptObjectServer, StatesAreForwardedToTheSceneAndQueriesFilledInPlace)
{
    CScriptObjectMng mng(12);
    EXPECT_EQ(Receive(mng, 0, StateBody(9, 1, 1)), 0);  // no record on a server
    EXPECT_TRUE(central.sent.empty());
    ScriptedObj* tower = Make(1100, 9);
    ASSERT_EQ(mng.AddObject(tower), 1);

    const std::string state = StateBody(9, 6, 2);
    EXPECT_EQ(Receive(mng, 0, state), 1);
    EXPECT_EQ(Receive(mng, 3, CridBody(tower->GetCRID(), "a")), 1);   // not forwarded
    EXPECT_EQ(Receive(mng, 10, CridBody(tower->GetCRID(), "b")), 1);  // forwarded
    ASSERT_EQ(central.sent.size(), 2u);
    EXPECT_EQ(central.sent[0].netID, 21);
    EXPECT_EQ(central.sent[0].Id(), 12121);
    EXPECT_EQ(central.sent[0].Param(1), 0);
    EXPECT_EQ(central.sent[0].Param(2), 65535);
    EXPECT_EQ(central.sent[0].Param(3), 65535);
    EXPECT_EQ(central.sent[0].Body(), state);
    EXPECT_EQ(central.sent[1].Param(1), 10);
    EXPECT_EQ(central.sent[1].Body(), CridBody(tower->GetCRID(), "b"));

    // Kind 2 writes the record's state into the body when the room is there.
    std::string room = CridBody(9, std::string(16, '\xEE'));
    EXPECT_EQ(mng.ReceiveUpdateCmd(2, room.data(), static_cast<WORD>(room.size())), 1);
    EXPECT_EQ(room.substr(0, 15), StateBody(9, 6, 2));
    std::string tight = CridBody(9, std::string(8, '\xEE'));
    EXPECT_EQ(mng.ReceiveUpdateCmd(2, tight.data(), static_cast<WORD>(tight.size())), 0);
    EXPECT_EQ(tight, CridBody(9, std::string(8, '\xEE')));
    std::string unknown = CridBody(4, std::string(16, '\xEE'));
    EXPECT_EQ(mng.ReceiveUpdateCmd(2, unknown.data(), static_cast<WORD>(unknown.size())), 0);

    // A player entering gets every record's state.
    central.sent.clear();
    mng.OnAfterEnterRoom(12, 0, 0);
    ASSERT_EQ(central.sent.size(), 1u);
    EXPECT_EQ(central.sent[0].Body(), state);
    central.sent.clear();
    mng.OnAfterEnterRoom(99, 0, 0);
    EXPECT_TRUE(central.sent.empty());
}
}  // namespace

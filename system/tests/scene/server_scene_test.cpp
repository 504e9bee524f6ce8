#include "system/scene/ServerScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/scene/SceneLib.h"
#include "brelix/BXMemoryFile.h"
#include "rules/data/formula/FormulaParameter.h"
#include "scene_lib_bytes.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "system/tests/scene/map/map_file_bytes.h"
#include "system/tests/sceneobj/test_scene_obj.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/recording_central.h"
#include "testing/temp_dir.h"

namespace
{
// Records the messages to the rules library's own handlers.
class AnnounceCentral : public kvtest::RecordingCentral
{
public:
    struct Message
    {
        int scope;
        WORD id;
        std::vector<int> words;
    };
    int SendMessageA(CKVMsgItem*) override { return 0; }
    int SendMessageA(MSG_SCOPE scope, WORD id, int* params, int count, const char* text, int target) override
    {
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(target, -1);
        messages.push_back({scope, id, std::vector<int>(params, params + count)});
        return 1;
    }
    std::vector<Message> messages;
};

class ServerSceneBuild : public testing::Test
{
protected:
    void SetUp() override
    {
        savedPaths = g_PathMng;
        savedLib = g_SysGobals.pSceneLib;
        savedFormula = gFormulaParaSet;
        g_PathMng.Init(root.Path().c_str(), "System");
        const std::string idx =
            root.WriteFile("Scene.idx", maptest::SceneIndex({{7, "here", maptest::SceneRecord("here.map", {})},
                                                             {8, "gone", maptest::SceneRecord("gone.map", {})}}));
        ASSERT_EQ(lib.Load(idx.c_str(), 1, 0, 1, 1), S_OK);
        g_SysGobals.pSceneLib = &lib;
        gFormulaParaSet.FineDayTimeMin = 100.0f;
        gFormulaParaSet.FineDayTimeMax = 200.0f;
        gFormulaParaSet.SomberDayChangeTimeMin = 10.0f;
        gFormulaParaSet.fSomberDayChangeTimeMax = 20.0f;
    }
    void TearDown() override
    {
        g_PathMng = savedPaths;
        g_SysGobals.pSceneLib = savedLib;
        gFormulaParaSet = savedFormula;
    }
    // here.map: 2 blocks a side, two stalls, the stored objects given.
    void WriteHere(const std::vector<uint8_t>& objects)
    {
        std::map<int, std::vector<uint8_t>> parts;
        parts[MAP_FILE_PART_ALTITUDE] = kvtest::Bytes().u16(0).vec();
        parts[MAP_FILE_PART_STALL] =
            kvtest::Bytes().u32(0).i32(2).u32(0).f32(0).i32(1).i32(1).u32(0).f32(0).i32(3).i32(3).vec();
        if (!objects.empty()) parts[MAP_FILE_PART_SCENE_OBJ] = objects;
        SDynamicMapInit header = maptest::HeaderOfSide(2);
        root.WriteFile("Map/here.map", maptest::MapFileBytes(header, parts));
    }
    // A stored object of the type, as a server saves it.
    static std::vector<uint8_t> StoredObject(int16_t type)
    {
        systest::TestSceneObj obj(type);
        obj.Build();
        CBXMemoryFile file;
        EXPECT_EQ(file.Create(256, 256), S_OK);
        EXPECT_GE(CSceneObj::SaveSceneObject(&obj, &file, SDynamicMapInit::kVersion, CODE_WORKMODE_SERVER), 0);
        return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }

    systest::SceneRunModeScope mode{CODE_WORKMODE_SERVER};
    systest::TestObjBuilder builder;
    kvtest::ErrorLogCapture capture;
    AnnounceCentral central;
    kvtest::TempDir root;
    CSceneLib lib;
    CPathMng savedPaths;
    CSceneLib* savedLib = nullptr;
    SFormulaParameter savedFormula;
};

TEST_F(ServerSceneBuild, AttachesTheStoredObjectsAndAnnouncesTheScene)
{
    const std::vector<uint8_t> object = StoredObject(1000);
    kvtest::Bytes objects;
    objects.u32(3).raw(object.data(), object.size());
    objects.raw(object.data(), object.size());
    objects.i32(1000).u32(2).u16(0);  // a record too short for its object
    WriteHere(objects.vec());
    gFormulaParaSet.BirthAllNPCOnBuild = 1;

    CServerScene scene;
    ASSERT_EQ(scene.Build(nullptr, 7, 7, 2), S_OK);
    EXPECT_EQ(scene.IsBuilt(), 1);
    EXPECT_EQ(scene.IsReady(), 1);
    EXPECT_EQ(scene.GetDynamicObjMng().GetMap().size() + scene.GetStaticObjMng().GetMap().size() +
                  scene.GetInactivedObjMng().GetMap().size(),
              2u);
    EXPECT_EQ(scene.GetFaceNum(), 2u * 64u);
    EXPECT_EQ(scene.GetUnitCount().m_dwNumMBs, 4u);
    EXPECT_EQ(scene.IsFineDay(), 1);
    EXPECT_GE(scene.GetWeatherTimer(), 100.0f);
    EXPECT_LE(scene.GetWeatherTimer(), 200.0f);

    ASSERT_EQ(central.messages.size(), 3u);
    const AnnounceCentral::Message& room = central.messages[0];
    EXPECT_EQ(room.scope, 5);
    EXPECT_EQ(room.id, 2019);
    ASSERT_EQ(room.words.size(), 3u);
    EXPECT_EQ(room.words[0], 7);
    // The rules library answers through the address: the room lands in the scene.
    CKVRoom** field = GetHostParamAddress<CKVRoom*>(&room.words[1]);
    ASSERT_NE(field, nullptr);
    auto* fakeRoom = reinterpret_cast<CKVRoom*>(&central);
    *field = fakeRoom;
    EXPECT_EQ(scene.GetKVRoom(), fakeRoom);
    EXPECT_EQ(central.messages[1].id, 2013);
    EXPECT_EQ(central.messages[1].words, (std::vector<int>{7, 2}));
    EXPECT_EQ(central.messages[2].id, 2027);
    EXPECT_EQ(central.messages[2].words, (std::vector<int>{7}));

    std::string log;
    for (const std::string& line : capture.Lines()) log += line + "\n";
    EXPECT_NE(log.find("CServerScene::Build() Failed to read obj from map file, \n Map Name ='"), std::string::npos);
    EXPECT_NE(log.find("here.map', Obj Saved index=2\n"), std::string::npos);
    EXPECT_NE(log.find("Failed to read obj( obj==NULL ) from map file"), std::string::npos);
    EXPECT_EQ(log.find("Obj Saved index=0"), std::string::npos);
    EXPECT_EQ(log.find("Failed to AttachObj"), std::string::npos);

    // A quitting server destroys the objects as it releases the scene.
    const int savedQuit = gbQuitGameServer;
    gbQuitGameServer = 1;
    scene.Release();
    gbQuitGameServer = savedQuit;
    EXPECT_EQ(scene.IsBuilt(), 0);
    EXPECT_EQ(scene.GetKVRoom(), nullptr);
    EXPECT_EQ(scene.GetDynamicObjMng().GetMap().size() + scene.GetStaticObjMng().GetMap().size(), 0u);
}

TEST_F(ServerSceneBuild, MissingScenesMapsAndHostileCounts)
{
    CServerScene scene;
    EXPECT_EQ(scene.Build(nullptr, 99, 99, 0), E_FAIL);
    EXPECT_EQ(scene.Build(nullptr, 8, 8, 0), E_FAIL);
    bool logged = false;
    for (const std::string& line : capture.Lines())
        logged |= line.find("Error: Cannot find map file '") != std::string::npos &&
                  line.find("gone.map'!") != std::string::npos;
    EXPECT_TRUE(logged);

    gFormulaParaSet.BirthAllNPCOnBuild = 0;
    WriteHere(kvtest::Bytes().u32(0x7FFFFFFFu).vec());
    ASSERT_EQ(scene.Build(nullptr, 7, 7, 0), S_OK);
    EXPECT_EQ(scene.GetDynamicObjMng().GetMap().size() + scene.GetStaticObjMng().GetMap().size(), 0u);
    EXPECT_EQ(central.messages.size(), 2u);  // no 2027 with the switch off
}

TEST_F(ServerSceneBuild, ATurnOfTheWeatherIsSentToThePlayersOfTheScene)
{
    CSceneMng scenes;
    scenes.GetDayTimer().Start(86400.0f, 1);
    scenes.GetDayTimer().SetCurrent(3600.0f);
    scenes.GetDayTimer().SetSpeed(2.0f);
    CServerScene scene;
    CGameMap map;
    ASSERT_EQ(map.BuildBlank(2, &scene), S_OK);
    scene.SetIdentity(7, &map);
    scenes.AddScene(7, &scene);
    systest::TestSceneObj player(1300);  // a scene receiver marked as a player
    player.MarkPlayer();
    player.characterID = 42;
    ASSERT_NE(g_CRTable.AddCmdReceiver_TypeGS_GenID(&player, 0), 0xFFFFFFFFu);
    player.SetPos(2.5f, 0.0f, 2.5f, 1);
    ASSERT_EQ(scene.AttachObj(player.GetCRID(), static_cast<ECurrentState>(2)), S_OK);

    scene.SetWeatherTimer(-1.0f);
    scene.LogicFrame();
    ASSERT_EQ(central.sent.size(), 1u);
    const kvtest::RecordingCentral::Sent& sent = central.sent[0];
    EXPECT_EQ(sent.netID, 42);
    EXPECT_EQ(sent.Id(), CServerScene::kWeatherMessage);
    EXPECT_EQ(sent.Param(1), scene.IsFineDay());
    EXPECT_EQ(sent.Param(2), 0xFFFF);
    EXPECT_EQ(sent.Param(3), 0xFFFF);
    // The body: the time of day and the speed of the day.
    const std::vector<uint8_t> body = kvtest::Bytes().f32(3600.0f).f32(2.0f).vec();
    EXPECT_EQ(sent.Body(), std::string(body.begin(), body.end()));
    scene.DetachObj(player.GetCRID());
    g_CRTable.RemoveCmdReceiver(player.GetCRID());
    map.Release();
}

TEST_F(ServerSceneBuild, TheWeatherTurnsWhenItsTimerRunsOut)
{
    CServerScene scene;
    EXPECT_GE(scene.GetWeatherTimer(), 100.0f);  // a fine day from the start
    scene.SetWeatherTimer(5.0f);
    scene.LogicFrame();  // without a clock the timer ends at once
    EXPECT_EQ(scene.IsFineDay(), 0);
    EXPECT_GE(scene.GetWeatherTimer(), 10.0f);
    EXPECT_LE(scene.GetWeatherTimer(), 20.0f);
    scene.SetWeatherTimer(-1.0f);
    scene.LogicFrame();
    EXPECT_EQ(scene.IsFineDay(), 1);
    EXPECT_GE(scene.GetWeatherTimer(), 100.0f);
}
}  // namespace

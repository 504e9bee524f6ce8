#include "system/command/ObjBuilder.h"

#include <gtest/gtest.h>

#include "../actor/actor_files.h"
#include "../sceneobj/test_scene_obj.h"
#include "system/actor/ActorLib.h"
#include "system/actor/libs/HeroMng.h"
#include "system/config/SystemConfig.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestObjBuilder;

TEST(ObjBuilder, TheFirstBuilderStaysTheSingleton)
{
    TestObjBuilder first;
    {
        TestObjBuilder second;
        EXPECT_EQ(CObjBuilder::GetObjBuilder(), &first);
    }
    EXPECT_EQ(CObjBuilder::GetObjBuilder(), &first);
}

TEST(ObjBuilder, CreateObjByReceiverType)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    TestObjBuilder builder;
    CSceneObj* obj = reinterpret_cast<CSceneObj*>(&builder);  // any non-null value

    EXPECT_EQ(builder.CreateObj(obj, 1100, 3), E_FAIL);  // a rules type
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(builder.newObjCalls, 0);

    EXPECT_EQ(builder.CreateObj(obj, 1300, 1000000001u), E_FAIL);
    EXPECT_EQ(builder.newObjCalls, 0);

    ASSERT_EQ(g_CRTable.GetSceneArea(3), nullptr);
    ASSERT_EQ(builder.CreateObj(obj, 1300, 3), S_OK);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(builder.newObjCalls, 1);
    EXPECT_TRUE(obj->IsBuilt());
    EXPECT_NE(g_CRTable.GetSceneArea(3), nullptr);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(obj->GetCRID()), obj);
    const int live = CSceneObj::GetAllNumSceneObjs();
    builder.DeleteObj(obj);
    EXPECT_EQ(CSceneObj::GetAllNumSceneObjs(), live - 1);

    builder.newObjResult = E_OUTOFMEMORY;
    EXPECT_EQ(builder.CreateObj(obj, 2000, 0), E_OUTOFMEMORY);
    EXPECT_EQ(obj, nullptr);

    // A creation that answers success without an object is a failure.
    builder.newObjResult = S_OK;
    builder.makesNothing = true;
    EXPECT_EQ(builder.CreateObj(obj, 2000, 0), E_FAIL);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(builder.CreateStandInActorInClientByObjType(obj, 2000, 7), E_FAIL);
    EXPECT_EQ(obj, nullptr);
}

TEST(ObjBuilder, AFailedRegistrationDeletesTheObject)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestObjBuilder builder;
    CSceneObj* obj = nullptr;
    const int live = CSceneObj::GetAllNumSceneObjs();
    // The client's table has no scene areas: a server-type object cannot register.
    g_CRTable.Release();
    EXPECT_EQ(builder.CreateObj(obj, 1300, 3), E_FAIL);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(builder.newObjCalls, 1);
    EXPECT_EQ(builder.deleted, 1);
    EXPECT_EQ(CSceneObj::GetAllNumSceneObjs(), live);
}

TEST(ObjBuilder, StandInActorsOfTheServerMustBeRulesObjects)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    kvtest::ErrorLogCapture capture;
    TestObjBuilder builder;
    CSceneObj* obj = nullptr;
    SActorAttrib* def = CActorLib::GetDefaultAttib();
    const int savedType = def->m_nObjType;
    def->m_nObjType = 1300;  // without an actor library the default description stands in
    EXPECT_EQ(builder.CreateStandInActorInGS(obj, 7, 42), E_FAIL);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(builder.CreateStandInActorInGS(obj, 0xFFFFFFFFu, 42), E_FAIL);
    const std::vector<std::string> entries = kvtest::ReportEntries(capture);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].substr(0, entries[0].find('|')),
              "Error： 要 CreateStandInActorInGS() 创建的角色ID不是一个纯逻辑对象的SActorAttrib! ActorID = 7!");
    EXPECT_NE(entries[0].find("|0x2|"), std::string::npos);

    def->m_nObjType = 1100;
    ASSERT_EQ(builder.CreateStandInActorInGS(obj, 7, 42), S_OK);
    EXPECT_EQ(obj->GetCRID(), 42u);
    EXPECT_EQ(obj->GetAttrib(), def);
    builder.DeleteObj(obj);
    def->m_nObjType = savedType;
}

TEST(ObjBuilder, StandInActorsOfTheClientTakeTheGivenCRID)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.CreateStandInActorInClientByObjType(obj, 1100, 77), S_OK);
    EXPECT_EQ(obj->GetCRID(), 77u);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(77), obj);
    EXPECT_NE(obj->GetObjAttrib(), nullptr);  // a rules object of the client keeps a record
    builder.DeleteObj(obj);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(77), nullptr);
    // Without an actor library no description is found.
    EXPECT_EQ(builder.CreateStandInActorInClient(obj, 5, 78), E_FAIL);
    EXPECT_EQ(builder.CreateActorInClient(obj, 5, 0), E_FAIL);
    EXPECT_EQ(obj, nullptr);
}

TEST(ObjBuilder, ActorsOfTheClientByDescription)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    kvtest::TempDir dir;
    const std::string idx =
        systest::WriteActorLib(dir, {{"Ogre.ini", 1100}, {"Gate.ini", 2000}, {"Tower.ini", 1300}}, 1, 5);
    CActorLib lib;
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    const BOOL savedSwitch = g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer;
    TestObjBuilder builder;
    CSceneObj* obj = nullptr;
    for (const BOOL multi : {1, 0})
    {
        g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer = multi;
        ASSERT_EQ(builder.CreateStandInActorInClient(obj, 1, 0x60 + multi), S_OK);
        EXPECT_EQ(obj->GetType(), 1100);
        EXPECT_EQ(obj->GetCRID(), static_cast<DWORD>(0x60 + multi));
        EXPECT_EQ(obj->IsMultiThreadLoad(), multi);
        EXPECT_EQ(obj->GetAttrib(), lib.GetActorAttrib(1));
        builder.DeleteObj(obj);
    }
    g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer = savedSwitch;

    // By receiver type: a client id, a rules id of 100; a server type needs a scene index.
    ASSERT_EQ(builder.CreateActorInClient(obj, 2, 0), S_OK);
    EXPECT_EQ(GetCRTypeByCRID(obj->GetCRID()), CRUNIT_TYPE_CLIENT);
    builder.DeleteObj(obj);
    ASSERT_EQ(builder.CreateActorInClient(obj, 1, 0), S_OK);
    EXPECT_EQ(obj->GetCRID(), 100u);
    builder.DeleteObj(obj);
    const int calls = builder.newObjCalls;
    EXPECT_EQ(builder.CreateActorInClient(obj, 3, 1000000001u), E_FAIL);
    EXPECT_EQ(builder.newObjCalls, calls);
    ASSERT_EQ(builder.CreateActor(obj, "gate", 0), S_OK);
    EXPECT_EQ(obj->GetType(), 2000);
    EXPECT_EQ(obj->GetAttrib(), lib.GetActorAttrib(2));
    builder.DeleteObj(obj);
    EXPECT_EQ(builder.CreateActor(obj, "ogre", 0), E_FAIL);  // a rules type
    EXPECT_EQ(obj, nullptr);
}

TEST(ObjBuilder, HeroesComeFromTheHeroManager)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    TestObjBuilder builder;
    CSceneObj* obj = nullptr;
    EXPECT_EQ(builder.CreateHero(obj, 0x80000001u, 0), E_FAIL);  // no manager
    CHeroMng heroes;
    ASSERT_EQ(heroes.BuildRuntimeCustomLib(), S_OK);
    SHeroAttrib attrib;
    DWORD id = 0;
    ASSERT_EQ(heroes.PrepareCustomHero(0x80000001u, &attrib, &id), S_OK);
    ASSERT_EQ(builder.CreateHero(obj, 0x80000001u, 0), S_OK);
    EXPECT_EQ(builder.newHeroCalls, 1);
    EXPECT_TRUE(obj->IsBuilt());
    builder.DeleteObj(obj);
}
}  // namespace

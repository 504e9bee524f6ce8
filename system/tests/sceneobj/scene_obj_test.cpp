#include "system/sceneobj/SceneObj.h"

#include <gtest/gtest.h>

#include <memory>

#include "rules/front/KVObject.h"
#include "system/actor/ActorLib.h"
#include "test_scene_obj.h"
#include "testing/rules/test_world.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

TEST(SceneObj, AFreshClientObjectHasTheDefaults)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    const int before = CSceneObj::GetAllNumSceneObjs();
    {
        TestSceneObj obj;
        EXPECT_EQ(CSceneObj::GetAllNumSceneObjs(), before + 1);
        EXPECT_TRUE(obj.IsNewEnter());
        EXPECT_TRUE(obj.IsActived());
        EXPECT_TRUE(obj.IsNeedUpdate());
        EXPECT_TRUE(obj.IsPlayAni());
        EXPECT_TRUE(obj.IsVisibled());
        EXPECT_FALSE(obj.IsDead());
        EXPECT_FALSE(obj.IsBuilt());
        EXPECT_FALSE(obj.IsPlayerObj());
        EXPECT_FALSE(obj.IsBarelyCreated());
        EXPECT_FALSE(obj.IsMultiThreadLoad());
        EXPECT_EQ(obj.GetAverageHeight(), -1.0f);
        EXPECT_EQ(obj.GetAlphaRenderValue(), 255);
        EXPECT_EQ(obj.GetGroupID(), -1);
        EXPECT_EQ(obj.GetKVObjectID(), -1);
        EXPECT_EQ(obj.GetExcelID(), 0xFFFFFFFFu);
        EXPECT_EQ(obj.GetCurrentUpdateCmdID(), 0xFFFF);
        EXPECT_EQ(obj.GetMBID(), 0xFFFFFFFFu);
        EXPECT_EQ(obj.GetSceneID(), 0xFFFFFFFFu);
        EXPECT_EQ(obj.GetFadeAlpha(), 1.0f);
        EXPECT_EQ(obj.GetScalingRef(), 1.0f);
        EXPECT_FALSE(obj.IsUnderAttackedTime());
        EXPECT_EQ(obj.GetRootMatrix()->_11, 1.0f);
        EXPECT_EQ(obj.GetRootMatrix()->_41, 0.0f);
        {
            TestSceneObj second;
            EXPECT_EQ(CSceneObj::GetAllNumSceneObjs(), before + 2);
        }
        EXPECT_EQ(CSceneObj::GetAllNumSceneObjs(), before + 1);
    }
    EXPECT_EQ(CSceneObj::GetAllNumSceneObjs(), before);
}

TEST(SceneObj, AServerObjectStandsTwoUnitsHigh)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    TestSceneObj obj;
    EXPECT_EQ(obj.GetAverageHeight(), 2.0f);
    EXPECT_TRUE(CSceneObj::IsServer());
}

TEST(SceneObj, ClassQueriesReadTheSignedType)
{
    struct Case
    {
        int16_t type;
        bool machineVehicle, machine, battleUnit, martial, machineBuilding, multiBlock, item, valid;
        int crType;
    };
    const Case cases[] = {
        {1299, true, true, true, false, false, false, false, true, 1},
        {1201, false, false, true, false, false, false, false, true, 1},
        {1399, true, true, true, false, false, false, false, true, 1},
        {250, false, true, false, true, true, true, false, true, 1},
        {100, false, false, false, true, false, true, false, true, 1},
        {2012, false, false, false, false, false, false, true, true, 0},
        {2013, false, false, false, false, false, true, false, true, 2},
        {2003, false, false, false, false, false, false, false, true, 2},
        {2100, false, false, false, false, false, false, false, true, 2},
        {6000, false, false, false, false, false, false, false, false, 1},
        {-1, false, false, false, false, false, false, false, false, 1},
    };
    for (const Case& c : cases)
    {
        TestSceneObj obj(c.type);
        EXPECT_EQ(obj.IsMachineVehicle(), c.machineVehicle) << c.type;
        EXPECT_EQ(obj.IsMachine(), c.machine) << c.type;
        EXPECT_EQ(obj.IsBattleUnit(), c.battleUnit) << c.type;
        EXPECT_EQ(obj.IsMartialBuilding(), c.martial) << c.type;
        EXPECT_EQ(obj.IsMachineBuilding(), c.machineBuilding) << c.type;
        EXPECT_EQ(obj.IsUseMultiMapBlock(), c.multiBlock) << c.type;
        EXPECT_EQ(obj.IsItemObj(), c.item) << c.type;
        EXPECT_EQ(obj.IsValid(), c.valid) << c.type;
        EXPECT_EQ(obj.GetCRType(), c.crType) << c.type;
    }
    TestSceneObj human(1151);
    EXPECT_TRUE(human.IsHero() && human.IsHuman() && human.IsDynamicObj() && human.IsColumnObj());
    EXPECT_FALSE(human.IsMonster() || human.IsStaticObj() || human.IsGhostObj());
}

TEST(SceneObj, FlagsAreTheirOwnBits)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestSceneObj obj;
    obj.SetLiving(0);
    EXPECT_TRUE(obj.IsDead());
    EXPECT_FALSE(obj.IsLiving());
    obj.SetLiving(1);
    obj.SetRealRendered(1);
    EXPECT_TRUE(obj.IsRealRendered());
    obj.SetVisibled(0);
    EXPECT_FALSE(obj.IsRealRendered());
    obj.SetFrameMoved(1);
    obj.SetRendered(1);
    obj.SetRenderedEffect(1);
    obj.SetRenderedTressEffect(1);
    obj.SetAlphaRender(1);
    obj.BeforeDisplayFrame();
    EXPECT_FALSE(obj.IsFrameMoved() || obj.IsRendered() || obj.IsRenderedEffect() || obj.IsRenderedTressEffect());
    EXPECT_TRUE(obj.IsAlphaRender());
}

TEST(SceneObj, ClientAttributesComeFromTheRecord)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestSceneObj obj;
    // No record yet: zeros, no portrait, setters ignored.
    obj.SetLevel(9);
    obj.SetHP(5.0f);
    EXPECT_EQ(obj.GetLevel(), 0u);
    EXPECT_EQ(obj.GetHP(), 0.0f);
    EXPECT_EQ(obj.GetPortraitID(), 0xFFFFFFFFu);
    EXPECT_FALSE(obj.IsSkillInnerStateEnable(0));
    EXPECT_FALSE(obj.IsYoung());
    EXPECT_EQ(obj.TestHPRef(50.0f), 1.0f);

    ASSERT_EQ(obj.Build(), S_OK);
    ASSERT_NE(obj.GetObjAttrib(), nullptr);
    EXPECT_TRUE(obj.IsBuilt());
    obj.SetLevel(9);
    obj.SetProfession(2);
    obj.SetCountry(3);
    obj.SetNameID(44);
    obj.SetPortraitID(55);
    obj.SetAge(34);
    obj.SetMaxHP(200.0f);
    obj.SetMaxHP0(150.0f);
    obj.SetHP(50.0f);
    obj.SetMaxMana(80.0f);
    obj.SetMaxMana0(70.0f);
    obj.SetMana(20.0f);
    EXPECT_EQ(obj.GetLevel(), 9u);
    EXPECT_EQ(obj.GetProfession(), 2);
    EXPECT_EQ(obj.GetCountry(), 3);
    EXPECT_EQ(obj.GetNameID(), 44u);
    EXPECT_EQ(obj.GetPortraitID(), 55u);
    EXPECT_EQ(obj.GetMaxHP0(), 150.0f);
    EXPECT_EQ(obj.GetMaxMana0(), 70.0f);
    EXPECT_EQ(obj.GetHPRef(), 0.25f);
    EXPECT_EQ(obj.GetManaRef(), 0.25f);
    EXPECT_EQ(obj.TestHPRef(50.0f), 0.25f);
    EXPECT_EQ(obj.GetSex(), 1);
    EXPECT_TRUE(obj.IsYoung());
    obj.SetAge(35);
    EXPECT_FALSE(obj.IsYoung());
    obj.SetProfession(3);
    EXPECT_EQ(obj.GetSex(), 0);
    EXPECT_TRUE(obj.IsMineNPC());
}

TEST(SceneObj, SkillStatesAreTestedByWord)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestSceneObj obj;
    obj.Build();
    obj.SetSkillInnerStateFlags(1, 0, 0, uint64_t{1} << 63);
    obj.SetSkillExteriorStateFlags(0, uint64_t{1} << 1, 0, 0);
    struct Case
    {
        int state;
        bool inner, exterior;
    };
    for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{65, false, true}, Case{255, true, false},
                          Case{256, false, false}, Case{-1, false, false}})
    {
        EXPECT_EQ(obj.IsSkillInnerStateEnable(c.state), c.inner) << c.state;
        EXPECT_EQ(obj.IsSkillExteriorStateEnable(c.state), c.exterior) << c.state;
    }

    SSceneObjAttrib record;
    record.SetFlag(70, 1, 1);
    record.SetFlag(3, 1, 0);
    record.SetFlag(300, 1, 1);
    uint64_t w[8];
    record.GetSkillFlag(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
    EXPECT_EQ(w[0], uint64_t{1} << 3);
    EXPECT_EQ(w[1], uint64_t{1} << 6);
    EXPECT_EQ(w[5], uint64_t{1} << 6);
    EXPECT_EQ(w[4], 0u);
    record.SetFlag(70, 0, 1);
    record.GetSkillFlag(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
    EXPECT_EQ(w[1], 0u);
    EXPECT_EQ(w[5], 0u);
}

TEST(SceneObj, ServerAttributesComeFromTheRulesObject)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    kvtest::TestWorld world;
    CKVPerson* person = world.Person();
    person->SetInt(3, 12);
    person->SetInt(137, 4);
    person->SetInt(135, 20);
    person->SetFloat(5, 300.0f);
    person->SetFloat(4, 75.0f);
    TestSceneObj obj;
    EXPECT_EQ(obj.GetLevel(), 0u);  // no rules object
    obj.SetKVObject(person);
    EXPECT_EQ(obj.GetKVObjectID(), person->ID());
    EXPECT_EQ(obj.GetKVObject(), person);
    EXPECT_EQ(obj.GetLevel(), 12u);
    EXPECT_EQ(obj.GetProfession(), 4);
    EXPECT_EQ(obj.GetCountry(), 20);
    EXPECT_EQ(obj.GetMaxHP(), 300.0f);
    EXPECT_EQ(obj.GetHPRef(), 0.25f);
    obj.SetLevel(99);  // the server ignores setters
    EXPECT_EQ(obj.GetLevel(), 12u);
    EXPECT_FALSE(obj.IsYoung());
    EXPECT_FALSE(obj.IsSkillInnerStateEnable(0));
    // Not a player and no actor description: no portrait.
    EXPECT_EQ(obj.GetPortraitID(), 0xFFFFFFFFu);

    // The object left the list: the id is stale.
    world.Objects().Remove(person->ID());
    EXPECT_EQ(obj.GetKVObject(), nullptr);
    EXPECT_EQ(obj.GetLevel(), 0u);
    delete person;
    obj.SetKVObject(nullptr);
    EXPECT_EQ(obj.GetKVObjectID(), -1);
}

TEST(SceneObj, AttackSoundFollowsTheWeaponSoundType)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    SActorAttrib attrib;
    TestSceneObj obj;
    EXPECT_EQ(obj.GetWeaponSoundType(), -1);
    EXPECT_EQ(obj.GetAttackSoundID(), 0xFFFFFFFFu);
    obj.SetAttrib(&attrib);
    struct Case
    {
        int type;
        DWORD sound;
    };
    for (const Case& c : {Case{0, 232}, Case{7, 239}, Case{8, 749}, Case{9, 0xFFFFFFFFu}, Case{-1, 0xFFFFFFFFu}})
    {
        attrib.m_nWeaponSoundType = c.type;
        EXPECT_EQ(obj.GetAttackSoundID(), c.sound) << c.type;
    }
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    attrib.m_nWeaponSoundType = 0;
    EXPECT_EQ(obj.GetAttackSoundID(), 0xFFFFFFFFu);
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
}

TEST(SceneObj, GeometryAndRanges)
{
    TestSceneObj obj;
    obj.SetPos(1.0f, 2.0f, 3.0f, 0);
    const D3DXVECTOR3 p(4.0f, 6.0f, 15.0f);
    EXPECT_FLOAT_EQ(obj.GetDist(&p), 13.0f);
    EXPECT_FLOAT_EQ(obj.GetDistSq(&p), 169.0f);
    EXPECT_FLOAT_EQ(obj.GetDistFast(&p), 19.0f);
    EXPECT_FLOAT_EQ(obj.GetDist2D(5.0f, 6.0f), 5.0f);
    EXPECT_FLOAT_EQ(obj.GetDistSq2D(&p), 153.0f);
    EXPECT_FLOAT_EQ(obj.GetDistFast2D(5.0f, 6.0f), 7.0f);
    EXPECT_EQ(obj.CheckCanAttackTargetPos(5.0f, 6.0f, 4.0f, 1.0f), 1);
    EXPECT_EQ(obj.CheckCanAttackTargetPos(5.0f, 6.0f, 6.0f, 1.0f), 0);
    EXPECT_EQ(obj.CheckCanAttackTargetPos(5.0f, 6.0f, 9.0f, 5.5f), -1);
    TestSceneObj other;
    EXPECT_EQ(obj.GetRelation(&other, 0), 2);
    EXPECT_EQ(obj.GetRelation(&obj, 0), 1);
}

TEST(SceneObj, ExcelIDNotifiesOnlyARealChange)
{
    struct Counting : TestSceneObj
    {
        void OnAfterChangeExcelID() override { ++changes; }
        int changes = 0;
    } obj;
    obj.SetExcelID(5, 1);
    obj.SetExcelID(5, 1);
    obj.SetExcelID(6, 0);
    EXPECT_EQ(obj.changes, 1);
    EXPECT_EQ(obj.GetExcelID(), 6u);
}

TEST(SceneObj, UnloadCountReachesTheBlockCount)
{
    TestSceneObj obj;
    obj.GetMBInfo().ResetCount(2);
    EXPECT_FALSE(obj.IncUnloadCount());
    EXPECT_TRUE(obj.IncUnloadCount());
    EXPECT_TRUE(obj.IncUnloadCount());
    EXPECT_EQ(obj.GetUnloadCount(), 2);
    EXPECT_FALSE(obj.DecUnloadCount());
    EXPECT_TRUE(obj.DecUnloadCount());
    EXPECT_TRUE(obj.DecUnloadCount());
    EXPECT_EQ(obj.GetUnloadCount(), 0);
}

TEST(SceneObj, ActorDataFallsBackToTheDefaultDescription)
{
    TestSceneObj obj;
    EXPECT_EQ(obj.GetActionID(0), CActorLib::GetDefaultAttib()->GetActionID(0));
    SActorAttrib attrib;
    attrib.m_arrActionID = {11, 12};
    attrib.m_nArmorSoundType = 4;
    obj.SetAttrib(&attrib);
    EXPECT_EQ(obj.GetAttrib(), &attrib);
    EXPECT_EQ(obj.GetActionID(1), 12u);
    EXPECT_EQ(obj.GetActionID(2), 0xFFFFFFFFu);
    EXPECT_EQ(obj.GetArmorSoundType(), 4);
    EXPECT_EQ(obj.GetMeshAni(0), nullptr);
    EXPECT_EQ(obj.GetAniType(0), 0);
}
}  // namespace

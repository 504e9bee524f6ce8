#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/actor/ActorLib.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/env/OrnamentalObj.h"
#include "system/env/OrnamentalObjGroup.h"
#include "system/scene/Scene.h"
#include "system/tests/actor/actor_files.h"
#include "system/tests/scene/player_at_origin_fixture.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
// Ground at 1.0 everywhere; water at 4.0 west of x = 0 (flags with bit 0 see it).
class OrnamentalMap : public CGameMap
{
public:
    OrnamentalMap() { EXPECT_EQ(BuildBlank(4, nullptr), S_OK); }
    float GetAltitude(float x, float, DWORD flags) override
    {
        ++lookups;
        if (!std::isfinite(x)) ++nonFinite;
        return water && (flags & 1) && x < 0.0f ? 4.0f : ground;
    }
    float ground = 1.0f;
    bool water = true;
    int lookups = 0;
    int nonFinite = 0;
};

// A fish whose played animations are recorded.
class RecordingFish : public COrnamentalFish
{
public:
    using COrnamentalFish::COrnamentalFish;
    HRESULT PlayAni(uint8_t slot, ENUM_ANIPLAY_MODE, float speed, float) override
    {
        played.push_back({slot, speed});
        return S_OK;
    }
    struct Play
    {
        int ani;
        float rate;
    };
    std::vector<Play> played;
};

// A bird whose played animations are recorded.
class RecordingBird : public COrnamentalBird
{
public:
    using COrnamentalBird::COrnamentalBird;
    HRESULT PlayAni(uint8_t slot, ENUM_ANIPLAY_MODE, float speed, float) override
    {
        played.push_back(slot);
        rates.push_back(speed);
        return S_OK;
    }
    std::vector<int> played;
    std::vector<float> rates;
};

template <class G>
bool LoadGroupBytes(G& group, const kvtest::Bytes& b)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.CreateOnExternBuffer(b.data(), static_cast<uint32_t>(b.size())), S_OK);
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        group.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
    return true;
}

kvtest::Bytes GroupRecord(uint32_t version, int32_t count, uint32_t actor = 1)
{
    kvtest::Bytes b;
    b.u32(version).f32(-3.0f).f32(6.0f).f32(2.0f).u32(actor).f32(8.0f).f32(1.5f).i32(count);
    if (version != 0) b.f32(0.5f).f32(0.75f);
    return b;
}

class OrnamentalTest : public scenetest::PlayerAtOrigin
{
protected:
    void SetUp() override
    {
        PlayerAtOrigin::SetUp();
        const std::string idx = systest::WriteActorLib(dir, {{"Gull.ini", 2000}});
        lib = std::make_unique<CActorLib>();  // after the writer, which clears the shared library
        ASSERT_EQ(lib->Load(idx.c_str(), 0, 1, 1, 0), S_OK);
        scene.SetIdentity(3, &map);
    }

    kvtest::TempDir dir;
    std::unique_ptr<CActorLib> lib;
    OrnamentalMap map;
    CScene scene;
};
}  // namespace

TEST_F(OrnamentalTest, GroupRecordsClampTheCountAndReadTheKindAfterTheRecord)
{
    struct Case
    {
        uint32_t version;
        int32_t count;
        size_t animals;
        float minScale;
    };
    for (const Case c : {Case{1, 25, 20, 0.5f}, Case{1, -3, 0, 0.5f}, Case{0, 3, 3, 1.0f}})
    {
        kvtest::Bytes b = GroupRecord(c.version, c.count);
        b.i32(2);
        CBirdsGroup birds;
        ASSERT_TRUE(LoadGroupBytes(birds, b)) << c.count;
        const COrnamentalObjGroupAttrib* a = birds.GetObjGroupAttrib();
        EXPECT_EQ(a->m_nVersion, c.version);
        EXPECT_EQ(a->m_nNumObjs, static_cast<int32_t>(c.animals));
        EXPECT_FLOAT_EQ(a->m_fMinScale, c.minScale);
        EXPECT_EQ(birds.GetBirdKind(), 2);
        EXPECT_EQ(birds.GetPos(), D3DXVECTOR3(-3.0f, 2.0f, 6.0f));
        ASSERT_EQ(birds.GetNumObjs(), c.animals);
        for (size_t i = 0; i < birds.GetNumObjs(); ++i)
        {
            auto* bird = dynamic_cast<COrnamentalBird*>(birds.GetObj(i));
            ASSERT_NE(bird, nullptr);
            EXPECT_EQ(bird->GetObjType(), 3000);
            EXPECT_EQ(g_CRTable.GetSafeCmdReceiver(bird->GetCRID()), bird);
            EXPECT_LE(std::hypot(bird->m_vOffset.x, bird->m_vOffset.z), 8.0f + 1e-4f);
            EXPECT_FLOAT_EQ(bird->m_Speed.GetVal(), 1.5f);
        }
    }
    // Written: version 1 with the scales, then the kind; a fish group writes the record alone.
    CBirdsGroup birds;
    ASSERT_TRUE(LoadGroupBytes(birds, GroupRecord(0, 0).i32(1)));
    CBXMemoryFile file;
    ASSERT_EQ(file.Create(128, 128), S_OK);
    {
        CBXArchive ar(&file, CBXArchive::store);
        birds.Serialize(ar);
        ar.Close();
    }
    kvtest::Bytes expected;
    expected.u32(1).f32(-3.0f).f32(6.0f).f32(2.0f).u32(1).f32(8.0f).f32(1.5f).i32(0).f32(1.0f).f32(1.0f).i32(1);
    EXPECT_EQ(std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength()), expected.vec());

    {
        CFishGroup fish;
        ASSERT_TRUE(LoadGroupBytes(fish, GroupRecord(1, 2)));
        ASSERT_EQ(fish.GetNumObjs(), 2u);
        auto* one = dynamic_cast<COrnamentalFish*>(fish.GetObj(0));
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->GetObjType(), 3001);
        EXPECT_EQ(one->m_vOffset, D3DXVECTOR3(0, 0, 0));
        EXPECT_FLOAT_EQ(one->m_Speed.GetVal(), 0.0f);
    }  // the animals go before the library they look up
    lib.reset();
    CFishGroup unknown;
    ASSERT_TRUE(LoadGroupBytes(unknown, GroupRecord(1, 2)));  // no actor library: no animals
    EXPECT_EQ(unknown.GetNumObjs(), 0u);
    EXPECT_NE(unknown.GetPreset(), nullptr);
}

TEST_F(OrnamentalTest, PresetsAndVisibleRangesFollowTheKind)
{
    struct Case
    {
        int kind;
        float maxHeight, turn, speedRange, range;
        int bank;
    };
    g_CfgMirvane.m_UI.ui_VisibleRangeMax = 90.0f;
    for (const Case c : {Case{0, 50.0f, 0.52f, 1.0f, 90.0f, 4}, Case{1, 5.0f, 1.22f, 2.0f, 150.0f, 2},
                         Case{2, 7.0f, 0.87f, 2.0f, 150.0f, 2}, Case{7, 50.0f, 0.52f, 1.0f, 90.0f, 4}})
    {
        const SBirdsAttribEx p = SBirdsAttribEx::OfKind(c.kind, 2.0f);
        EXPECT_FLOAT_EQ(p.m_fMaxHeight, c.maxHeight) << c.kind;
        EXPECT_FLOAT_EQ(p.m_fMaxTurnRate, c.turn) << c.kind;
        EXPECT_FLOAT_EQ(p.m_fMinTurnRate, -c.turn) << c.kind;
        EXPECT_FLOAT_EQ(p.m_fSpeedRange, c.speedRange) << c.kind;
        EXPECT_EQ(p.m_nAniBank, c.bank) << c.kind;
        CBirdsGroup birds;
        birds.SetBirdKind(c.kind);
        EXPECT_FLOAT_EQ(birds.GetVisibleRangeSq(), c.range) << c.kind;
    }
    const SFishAttribEx fish = SFishAttribEx::Make(2.0f);
    EXPECT_EQ(fish.m_nAniSlow, 3);
    EXPECT_FLOAT_EQ(fish.m_fSpeedRange, 2.0f);
    CFishGroup fishGroup;
    EXPECT_FLOAT_EQ(fishGroup.GetVisibleRangeSq(), 40.0f);
}

TEST_F(OrnamentalTest, CorrectPosPutsFishUnderTheWaterAndShiftsTheBirdBand)
{
    struct Case
    {
        uint32_t version;
        float x, y;
    };
    for (const Case c : {Case{1, -3.0f, 2.0f}, Case{0, -3.0f, 3.0f}})
    {
        CFishGroup fish;
        ASSERT_TRUE(LoadGroupBytes(fish, GroupRecord(c.version, 0)));
        fish.CorrectPos(nullptr);
        EXPECT_EQ(fish.IsPosCorrected(), 0);
        fish.CorrectPos(&scene);
        EXPECT_EQ(fish.IsPosCorrected(), 1);
        EXPECT_FLOAT_EQ(fish.GetPos().y, c.y) << c.version;  // water 4 - 2, or ground 1 + 2
        EXPECT_FLOAT_EQ(fish.GetPosMatrix()._42, c.y);
    }
    CBirdsGroup birds;
    ASSERT_TRUE(LoadGroupBytes(birds, GroupRecord(1, 0).i32(0)));
    birds.CorrectPos(&scene);
    EXPECT_FLOAT_EQ(birds.GetPos().y, 3.0f);
    EXPECT_FLOAT_EQ(birds.GetPreset()->m_fMinGroundHeight, -1.0f);  // height 2 - water depth 3
    EXPECT_FLOAT_EQ(birds.GetPreset()->m_fMaxHeight, 49.0f);
}

TEST_F(OrnamentalTest, AnimalsAreVisibleInFrontAndWithinTheRange)
{
    CBirdsGroup birds;
    ASSERT_TRUE(LoadGroupBytes(birds, GroupRecord(1, 1).i32(1)));
    COrnamentalObj* bird = birds.GetObj(0);
    ASSERT_NE(bird, nullptr);
    struct Case
    {
        float x;
        int visible;
    };
    for (const Case c : {Case{149.0f, 1}, Case{151.0f, 0}})
    {
        bird->SetPos(c.x, 0.0f, 0.0f, 0);
        EXPECT_EQ(birds.IsObjVisible(bird), c.visible) << c.x;
    }
    CGameEye eye;
    ASSERT_EQ(CGameEye::GetEye(), &eye);
    const D3DXVECTOR3 v = eye.GetViewDir();
    const D3DXVECTOR3 beside(-v.z * 10.0f, 0.0f, v.x * 10.0f);
    const D3DXVECTOR3 horizontalView(v.x, 0.0f, v.z);
    struct Place
    {
        D3DXVECTOR3 at;
        int visible;
    };
    const Place places[] = {{horizontalView * 10.0f, 1}, {horizontalView * -10.0f, 0}, {beside, 0}};
    for (const Place& p : places)
    {
        bird->SetPos(&p.at, 0);
        EXPECT_EQ(birds.IsObjVisible(bird), p.visible) << p.at.x << "," << p.at.z;
    }
}

TEST_F(OrnamentalTest, BankLimitAndForcedTurns)
{
    CBirdsGroup birds;
    ASSERT_TRUE(LoadGroupBytes(birds, GroupRecord(1, 0).i32(1)));  // kind 1: gs 1.5, range 1.5
    map.water = false;
    birds.CorrectPos(&scene);
    COrnamentalBird bird(&birds);
    bird.m_vOffset = D3DXVECTOR3(0, 0, 0);
    bird.m_Speed.SetVal(1.3f * 12.0f / 3.1415927f, 1);  // bank = speed / 3 * (pi / 2) * 0.5
    struct Case
    {
        float tz, bank;
    };
    for (const Case c : {Case{1.0f, 1.05f}, Case{-1.0f, -1.3f}})
    {
        bird.m_Heading.SetVal(0.0f, 1);
        bird.BeginForceTo(D3DXVECTOR3(0.0f, 0.0f, c.tz));
        EXPECT_NEAR(bird.m_Bank.GetDest(), c.bank, 1e-4f) << c.tz;
        EXPECT_NEAR(bird.m_Heading.GetInc(), c.tz * 1.5707964f, 1e-5f);
        EXPECT_EQ(bird.m_bForcing, 1);
    }

    // Outside the radius: a forced turn to a point within half of it; the heading snaps to the
    // target once the angle grows again, then the bird flies the measured distance.
    COrnamentalBird roamer(&birds);
    roamer.m_vOffset = D3DXVECTOR3(9.0f, 0.0f, 0.0f);
    roamer.m_Heading.SetVal(0.0f, 1);
    roamer.m_fActTime = 10.0f;
    roamer.Step(&scene, 0.05f);
    ASSERT_EQ(roamer.m_bForcing, 1);
    EXPECT_LE(std::hypot(roamer.m_vForceTo.x, roamer.m_vForceTo.z), 4.0f + 1e-4f);
    int frames = 0;
    while (roamer.m_bForcing && roamer.m_nForcePhase == 0 && frames < 1000)
    {
        roamer.Step(&scene, 0.05f);
        ++frames;
    }
    ASSERT_EQ(roamer.m_nForcePhase, 1);
    EXPECT_FLOAT_EQ(roamer.m_Heading.GetInc(), 0.0f);
    const float dist = roamer.m_Distance.GetDest();
    EXPECT_GT(dist, 0.0f);
    while (roamer.m_bForcing && frames < 5000)
    {
        roamer.Step(&scene, 0.05f);
        ++frames;
    }
    EXPECT_EQ(roamer.m_bForcing, 0);
    EXPECT_GE(roamer.m_Distance.GetVal(), dist - 1e-3f);
    EXPECT_EQ(map.nonFinite, 0);
}

TEST_F(OrnamentalTest, WithoutAClockAnimalsStandStill)
{
    ASSERT_EQ(CGameClock::GetClock(), nullptr);
    CFishGroup fish;
    ASSERT_TRUE(LoadGroupBytes(fish, GroupRecord(1, 2)));
    fish.CorrectPos(&scene);
    auto* one = dynamic_cast<COrnamentalFish*>(fish.GetObj(0));
    one->m_Speed.SetVal(2.0f, 1);
    map.lookups = 0;
    fish.LogicFrame(&scene);
    EXPECT_EQ(one->m_vOffset, D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(map.lookups, 0);
}

TEST_F(OrnamentalTest, FishTurnBackAndChooseTheirAnimation)
{
    CFishGroup fish;
    ASSERT_TRUE(LoadGroupBytes(fish, GroupRecord(1, 0)));
    fish.CorrectPos(&scene);
    RecordingFish f(&fish);
    f.m_Speed.m_fInc = 0.5f;
    f.m_Heading.m_fInc = 1.0f;
    f.OnMeshAniStoped();
    f.m_Heading.m_fInc = 0.5f;
    f.OnMeshAniStoped();
    ASSERT_EQ(f.played.size(), 2u);
    EXPECT_EQ(f.played[0].ani, 0);
    EXPECT_FLOAT_EQ(f.played[0].rate, 3.5f);
    EXPECT_EQ(f.played[1].ani, 3);
    EXPECT_FLOAT_EQ(f.played[1].rate, 3.0f);

    // Swimming out of the radius east turns it back towards the centre.
    f.m_vOffset = D3DXVECTOR3(7.9f, 0.0f, 0.0f);
    f.m_Heading.SetVal(0.0f, 1);
    f.m_Speed.SetVal(1.0f, 1);
    f.m_fActTime = 5.0f;
    f.Step(&scene, 0.2f);
    ASSERT_EQ(f.m_bFacing, 1);
    for (int i = 0; i < 400 && f.m_bFacing; ++i) f.Step(&scene, 0.05f);
    EXPECT_EQ(f.m_bFacing, 0);
    EXPECT_NEAR(std::fabs(f.m_Heading.GetVal()), 3.1415927f, 0.2f);  // facing west, to the centre
    EXPECT_FLOAT_EQ(f.GetPos()->y, fish.GetPos().y);
}

TEST_F(OrnamentalTest, BirdsChooseTheirAnimationByStateBankAndPitch)
{
    CBirdsGroup birds;
    ASSERT_TRUE(LoadGroupBytes(birds, GroupRecord(1, 0).i32(0)));  // kind 0
    struct Case
    {
        int state;
        float bank, pitch, pitchInc;
        int ani;
    };
    const Case cases[] = {
        {1, 0.0f, 0.1f, 0.0f, 0}, {2, 0.0f, 0.1f, -0.2f, 4}, {2, 0.0f, 0.1f, 0.2f, 1},  {4, 0.0f, 0.1f, 0.0f, 4},
        {5, 0.0f, 0.1f, 0.0f, 3}, {5, 0.9f, 0.0f, 0.0f, 4},  {5, -0.9f, 0.1f, 0.0f, 3}, {3, 0.0f, 0.1f, 0.0f, -1},
    };
    for (const Case& c : cases)
    {
        RecordingBird bird(&birds);
        bird.m_Speed.m_fDest = 5.0f;
        bird.m_nState = c.state;
        bird.m_Bank.m_fVal = c.bank;
        bird.m_Pitch.m_fVal = c.pitch;
        bird.m_Pitch.m_fInc = c.pitchInc;
        bird.OnMeshAniStoped();
        if (c.ani < 0)
        {
            EXPECT_TRUE(bird.played.empty()) << c.state;
            continue;
        }
        ASSERT_EQ(bird.played.size(), 1u) << c.state;
        EXPECT_EQ(bird.played[0], c.ani) << c.state << " bank " << c.bank;
        EXPECT_FLOAT_EQ(bird.rates[0], 7.0f);
    }
}

TEST(OrnamentalFunctions, DirAngleFollowsTheObjectConvention)
{
    struct Case
    {
        float dx, dz, angle;
    };
    const Case cases[] = {{1, 0, 1.5707964f},  {-1, 0, -1.5707964f}, {0, 1, 0.0f},
                          {0, -1, 3.1415927f}, {0, 0, 0.0f},         {1, 1, 0.7853982f}};
    for (const Case& c : cases) EXPECT_NEAR(GetDirAngle(c.dx, c.dz), c.angle, 1e-6f) << c.dx << "," << c.dz;
}

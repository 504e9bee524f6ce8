#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "vantor/Action.h"
#include "vantor/ActionData.h"
#include "vantor/SkAniSkin.h"
#include "vantor/Skeleton.h"
#include "vantor/SkeletonAni.h"
#include "vantor_fixtures/ActionFixture.h"
#include "vantor_fixtures/MsdFixture.h"
#include "vantor_fixtures/SkeletonFixture.h"

namespace
{
using Vantor::CAction;
using Vantor::CActionData;
using Vantor::CSkeleton;

D3DXMATRIX Translation(float x, float y, float z)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

// The fixture action's data, built in memory.
std::unique_ptr<CActionData> FixtureActionData(DWORD bones = 3)
{
    std::vector<D3DXMATRIX> matrices;
    for (uint32_t f = 0; f < vfix::kActionFrames; ++f)
    {
        matrices.push_back(Translation(vfix::kActionRootX[f], 0, 0));
        for (DWORD b = 1; b < bones; ++b) matrices.push_back(Translation(0, 1, 0));
    }
    auto data = std::make_unique<CActionData>();
    EXPECT_EQ(data->Create(bones, vfix::kActionFrames, matrices.data(), vfix::kActionFrameTimes), S_OK);
    return data;
}

class VantorSkeletonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string path = vfix::WriteSkeleton(dir.Path());
        ASSERT_EQ(skeleton.Import(path.c_str(), 0, 128), S_OK);
    }

    kvtest::TempDir dir;
    CSkeleton skeleton;
};
}  // namespace

TEST_F(VantorSkeletonTest, ImportGivesBonesParentsAndBindPose)
{
    ASSERT_EQ(skeleton.GetNumBones(), 3u);
    for (DWORD i = 0; i < 3; ++i)
    {
        EXPECT_EQ(skeleton.GetBone(i)->name, vfix::kSkeletonBones[i]);
        EXPECT_EQ(skeleton.GetBone(i)->parent, static_cast<int32_t>(i) - 1);
        EXPECT_EQ(skeleton.FindBone(vfix::kSkeletonBones[i]), i);
    }
    EXPECT_EQ(skeleton.FindBone("Bip02"), CSkeleton::NONE);
    EXPECT_EQ(skeleton.GetBoneMatrixByName("Bip02"), nullptr);
    // Before any pose the bones stand in their bind pose: the head two units up.
    EXPECT_EQ(*skeleton.GetBoneMatrixByName("Bip01 Head"), Translation(0, 2, 0));
    EXPECT_EQ(skeleton.GetCurActionID(), CSkeleton::NONE);
}

TEST_F(VantorSkeletonTest, TransformPosesEveryFrameOfTheAction)
{
    auto data = FixtureActionData();
    CAction action(vfix::kActionID, data.get());
    ASSERT_EQ(skeleton.AddAction(&action), vfix::kActionID);
    for (DWORD f = 0; f < vfix::kActionFrames; ++f)
    {
        SCOPED_TRACE(f);
        ASSERT_EQ(skeleton.Transform(vfix::kActionID, f, nullptr), S_OK);
        const float x = vfix::kActionRootX[f];
        EXPECT_EQ(*skeleton.GetBoneMatrixByName("Bip01"), Translation(x, 0, 0));
        EXPECT_EQ(*skeleton.GetBoneMatrixByName("Bip01 Head"), Translation(x, 2, 0));
        EXPECT_EQ(skeleton.GetCurFrame(), f);
        // Skin matrices carry bind-pose points to their posed place.
        D3DXVECTOR3 head(0, 2, 0), posed;
        D3DXVec3TransformCoord(&posed, &head, &skeleton.GetSkinMatrices()[2]);
        EXPECT_EQ(posed, D3DXVECTOR3(x, 2, 0));
    }
    // A parent matrix carries the whole pose; a frame beyond the action leaves it unchanged.
    const D3DXMATRIX parent = Translation(0, 0, 5);
    ASSERT_EQ(skeleton.Transform(vfix::kActionID, 3, &parent), S_OK);
    EXPECT_EQ(*skeleton.GetBoneMatrixByName("Bip01 Spine"), Translation(1, 1, 5));
    EXPECT_EQ(skeleton.Transform(vfix::kActionID, vfix::kActionFrames, nullptr), E_FAIL);
    EXPECT_EQ(skeleton.Transform(vfix::kActionID + 1, 0, nullptr), E_FAIL);
    EXPECT_EQ(*skeleton.GetBoneMatrixByName("Bip01"), Translation(1, 0, 5));
}

TEST_F(VantorSkeletonTest, AddActionRefusesWhatDoesNotFit)
{
    auto fits = FixtureActionData();
    auto fewer = FixtureActionData(2);
    auto more = FixtureActionData(4);
    CAction good(1, fits.get()), twoBones(2, fewer.get()), fourBones(3, more.get()), noData(4, nullptr);
    CAction sameID(1, fits.get()), noID(CSkeleton::NONE, fits.get());
    EXPECT_EQ(skeleton.AddAction(&good), 1u);
    for (CAction* refused : {&twoBones, &fourBones, &noData, &sameID, &noID, static_cast<CAction*>(nullptr)})
        EXPECT_EQ(skeleton.AddAction(refused), CSkeleton::NONE);
    EXPECT_EQ(skeleton.GetNumAction(), 1u);
    EXPECT_EQ(skeleton.GetAction(1), &good);
    EXPECT_EQ(skeleton.GetAction(2), nullptr);
    EXPECT_EQ(skeleton.RemoveAction(2), CSkeleton::NONE);
    EXPECT_EQ(skeleton.RemoveAction(1), 1u);
    EXPECT_EQ(skeleton.GetAction(1), nullptr);
}

TEST_F(VantorSkeletonTest, ClonesShareBonesAndKeepTheirOwnPose)
{
    CSkeleton clone;
    ASSERT_EQ(clone.Clone(&skeleton), S_OK);
    EXPECT_EQ(clone.GetBone(0), skeleton.GetBone(0));
    EXPECT_STREQ(clone.GetName(), skeleton.GetName());
    auto data = FixtureActionData();
    CAction action(vfix::kActionID, data.get());
    ASSERT_EQ(clone.AddAction(&action), vfix::kActionID);
    ASSERT_EQ(clone.Transform(vfix::kActionID, 3, nullptr), S_OK);
    EXPECT_EQ(*clone.GetBoneMatrixByName("Bip01"), Translation(1, 0, 0));
    EXPECT_EQ(*skeleton.GetBoneMatrixByName("Bip01"), Translation(0, 0, 0));
    EXPECT_EQ(skeleton.GetAction(vfix::kActionID), nullptr);
    // Releasing the source leaves the clone's bones alive.
    skeleton.Release();
    EXPECT_EQ(skeleton.GetNumBones(), 0u);
    EXPECT_EQ(clone.GetBone(2)->name, "Bip01 Head");
    CSkeleton empty;
    EXPECT_EQ(clone.Clone(&empty), E_FAIL);
}

TEST_F(VantorSkeletonTest, SkinsAreRefusedWhenTheyNameMissingBones)
{
    std::vector<std::unique_ptr<Vantor::CSkAniSkin>> skins;
    const std::vector<uint8_t> msd = vfix::MsdBytes();
    ASSERT_EQ(vfix::ReadMsd(msd.data(), msd.size(), skins), S_OK);
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_STREQ(skins[0]->GetName(), vfix::kMsdSkinName);
    EXPECT_EQ(skeleton.AddSkin("set/Body", skins[0].get()), 0u);
    EXPECT_EQ(skeleton.AddSkin("set/Body", skins[0].get()), CSkeleton::NONE);
    EXPECT_EQ(skeleton.GetSkin("set/Body"), skins[0].get());
    EXPECT_EQ(skins[0]->GetSkeleton(), &skeleton);

    // A skeleton without the head bone refuses the skin.
    std::vector<Vantor::SSkeletonBone> bones(1);
    bones[0].name = "Bip01";
    D3DXMatrixIdentity(&bones[0].local);
    CSkeleton headless;
    ASSERT_EQ(headless.Create(bones, nullptr), S_OK);
    Vantor::CSkAniSkin copy(*skins[0]);
    EXPECT_EQ(headless.AddSkin("set/Body", &copy), CSkeleton::NONE);
    EXPECT_EQ(copy.GetSkeleton(), nullptr);

    // The current box holds the posed skin, or the bones without skins.
    auto data = FixtureActionData();
    CAction action(vfix::kActionID, data.get());
    ASSERT_EQ(skeleton.AddAction(&action), vfix::kActionID);
    ASSERT_EQ(skeleton.Transform(vfix::kActionID, 3, nullptr), S_OK);
    EXPECT_EQ(skeleton.GetCurBoundBox()->vMin, D3DXVECTOR3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(skeleton.GetCurBoundBox()->vMax, D3DXVECTOR3(1.5f, 2.5f, 0.0f));
    EXPECT_EQ(skins[0]->GetBoundBox()->vMax, D3DXVECTOR3(1.5f, 2.5f, 0.0f));

    EXPECT_EQ(skeleton.RemoveSkin("set/Other"), CSkeleton::NONE);
    EXPECT_EQ(skeleton.RemoveSkin("set/Body"), 0u);
    EXPECT_EQ(skins[0]->GetSkeleton(), nullptr);
    EXPECT_EQ(skeleton.GetCurBoundBox()->vMin, D3DXVECTOR3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(skeleton.GetCurBoundBox()->vMax, D3DXVECTOR3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(headless.GetCurBoundBox()->vMax, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(CSkeleton().GetCurBoundBox(), nullptr);
    // A skin that goes away leaves no entry behind.
    auto gone = std::make_unique<Vantor::CSkAniSkin>(copy);
    ASSERT_EQ(skeleton.AddSkin("set/Gone", gone.get()), 0u);
    gone.reset();
    EXPECT_TRUE(skeleton.GetSkins().empty());
}

TEST_F(VantorSkeletonTest, ExportImportsBackAndImportReadsAtAnOffset)
{
    const std::string out = dir.File("copy.skl");
    ASSERT_EQ(skeleton.Export(out.c_str()), S_OK);
    EXPECT_EQ(dir.ReadFile("copy.skl"), dir.ReadFile("fixture.skl"));

    const std::vector<uint8_t> bytes = vfix::SkeletonBytes();
    std::string padded = "PAD!";
    padded.append(bytes.begin(), bytes.end());
    dir.WriteFile("padded.skl", padded);
    CSkeleton other;
    ASSERT_EQ(other.Import(dir.File("padded.skl").c_str(), 4, 128), S_OK);
    EXPECT_EQ(other.GetNumBones(), 3u);
    EXPECT_EQ(other.Import(dir.File("missing.skl").c_str(), 0, 128), E_FAIL);
    EXPECT_EQ(other.Import(nullptr, 0, 128), E_FAIL);
}

TEST(VantorSkeletonFile, BadRecordsAreRefused)
{
    auto file = [](std::vector<std::tuple<std::string, int32_t, D3DXMATRIX>> bones)
    {
        kvtest::Bytes b;
        b.u32(0x4C4B5356).u32(1);
        D3DXMATRIX id;
        D3DXMatrixIdentity(&id);
        for (const auto& row : id.m)
            for (float f : row) b.f32(f);
        b.u32(static_cast<uint32_t>(bones.size()));
        for (const auto& [name, parent, local] : bones)
        {
            b.u32(static_cast<uint32_t>(name.size())).str(name).i32(parent);
            for (const auto& row : local.m)
                for (float f : row) b.f32(f);
        }
        return b.vec();
    };
    D3DXMATRIX id, zero;
    D3DXMatrixIdentity(&id);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        DWORD maxName;
    };
    const Case cases[] = {
        {"good", file({{"Bip01", -1, id}, {"Bip01 Head", 0, id}}), 128},
        {"no bones", file({}), 128},
        {"parent after the bone", file({{"Bip01", 1, id}, {"Bip01 Head", -1, id}}), 128},
        {"parent is itself", file({{"Bip01", 0, id}}), 128},
        {"parent below -1", file({{"Bip01", -2, id}}), 128},
        {"two bones of one name", file({{"Bip01", -1, id}, {"Bip01", 0, id}}), 128},
        {"empty name", file({{"", -1, id}}), 128},
        {"name with a NUL", file({{std::string("Bi\0p", 4), -1, id}}), 128},
        {"name over the limit", file({{std::string(129, 'x'), -1, id}}), 128},
        {"name at a smaller limit", file({{"Bip01", -1, id}}), 4},
        {"singular bind pose", file({{"Bip01", -1, zero}}), 128},
    };
    kvtest::TempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path =
            dir.WriteFile("bad.skl", std::string(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size()));
        CSkeleton skeleton;
        const bool good = std::string(c.what) == "good";
        EXPECT_EQ(skeleton.Import(path.c_str(), 0, c.maxName), good ? S_OK : E_FAIL);
        EXPECT_EQ(skeleton.GetNumBones(), good ? 2u : 0u);
    }
    // A bone count past what the file can hold is refused before anything is allocated.
    kvtest::Bytes huge;
    huge.u32(0x4C4B5356).u32(1).fill(0, 64).u32(1024);
    CSkeleton skeleton;
    const std::string path =
        dir.WriteFile("huge.skl", std::string(reinterpret_cast<const char*>(huge.data()), huge.size()));
    EXPECT_EQ(skeleton.Import(path.c_str(), 0, 128), E_FAIL);
}

TEST(VantorSkeletonFile, EveryCutOfTheFixtureIsRefused)
{
    kvtest::TempDir dir;
    const std::vector<uint8_t> bytes = vfix::SkeletonBytes();
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        const std::string path =
            dir.WriteFile("cut.skl", std::string(reinterpret_cast<const char*>(bytes.data()), cut));
        CSkeleton skeleton;
        ASSERT_EQ(skeleton.Import(path.c_str(), 0, 128), E_FAIL) << "cut at " << cut;
        ASSERT_EQ(skeleton.GetNumBones(), 0u);
    }
}

TEST_F(VantorSkeletonTest, AnimationPosesOnDrawAndNotifiesItsPosition)
{
    auto data = FixtureActionData();
    CAction action(vfix::kActionID, data.get());
    Vantor::CSkeletonAni ani(&skeleton);
    EXPECT_EQ(ani.SetCurrentAction(vfix::kActionID), S_FALSE);
    ASSERT_EQ(skeleton.AddAction(&action), vfix::kActionID);
    ASSERT_EQ(ani.Build(), S_OK);
    EXPECT_EQ(ani.m_dwAniPos[1], CSkeleton::NONE);
    ASSERT_EQ(ani.SetCurrentFrame(2), S_OK);
    ASSERT_EQ(skeleton.Transform(vfix::kActionID, 2, nullptr), S_OK);
    EXPECT_EQ(ani.Notify(0x100), S_FALSE);
    EXPECT_EQ(ani.m_dwAniPos[1], CSkeleton::NONE);
    ASSERT_EQ(ani.Notify(Vantor::SKELETON_ANI_NOTIFY_POSED), S_OK);
    EXPECT_EQ(ani.m_dwAniPos[0], vfix::kActionID);
    EXPECT_EQ(ani.m_dwAniPos[1], 2u);
    ani.Reset();
    EXPECT_EQ(ani.GetCurrentFrame(), 0u);
    EXPECT_EQ(ani.m_dwAniPos[0], CSkeleton::NONE);
    Vantor::CSkeletonAni bare;
    EXPECT_EQ(bare.Build(), E_FAIL);
}

#include "system/actor/ActorSkeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datakit/client/ClientKitActors.h"
#include "system/actor/ActorSkin.h"
#include "system/actor/AttackPlayer.h"
#include "system/env/ShaderLightMng.h"
#include "system/scene/SceneMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "tress/SkeletonAniSkin.h"
#include "vantor/Action.h"
#include "vantor/ShaderContext.h"
#include "vantor/SkeletonAni.h"

namespace
{
using datakit::kKitActionID;
using datakit::kKitBodySkinSetID;
using datakit::kKitCapeSkinSetID;
using datakit::kKitSkeletonID;

// The kit's actor resources in a folder of the test, loaded as the program loads them, with
// a scene manager for the loading worker.
class SkeletonKit
{
public:
    SkeletonKit()
    {
        std::filesystem::create_directories(dir.File("Data"));
        std::string error;
        EXPECT_TRUE(datakit::WriteClientActorResources(dir.File("Data"), &error)) << error;
        std::string failed;
        EXPECT_EQ(libs.Load(dir.File("Data") + "/", &failed), S_OK) << failed;
    }
    IDirect3DDevice8* Device() const { return vantor.Device(); }
    CActorSkeleton* NewClone()
    {
        CActorSkeleton* clone = nullptr;
        EXPECT_EQ(libs.skeletons.NewSkeleton(Device(), kKitSkeletonID, clone), S_OK);
        return clone;
    }
    DWORD TemplateRef(DWORD skinSetID) { return libs.skinSets.GetSkinSet(skinSetID)->GetRef(); }

    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CSceneMng scenes;
    datakit::ClientActorLibs libs;
};

bool LogHas(kvtest::ErrorLogCapture& log, const std::string& text)
{
    const std::vector<std::string> texts = log.Texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

std::vector<Vantor::SSkeletonBone> SkeletonBones(const std::vector<std::string>& names)
{
    std::vector<Vantor::SSkeletonBone> bones;
    for (const std::string& name : names)
    {
        Vantor::SSkeletonBone bone;
        bone.name = name;
        bone.parent = bones.empty() ? -1 : 0;
        D3DXMatrixIdentity(&bone.local);
        bones.push_back(bone);
    }
    return bones;
}

// 64 x 64 viewport, 8 pixels per unit, looking along +z at (0, 1, 0), lighting off.
void SkeletonView(IDirect3DDevice8* device)
{
    const D3DVIEWPORT8 viewport{0, 0, 64, 64, 0.0f, 1.0f};
    device->SetViewport(&viewport);
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(0, 1, -5), at(0, 1, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixOrthoLH(&proj, 8, 8, 1, 10);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &proj);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
}

struct Drawn
{
    int lit = 0, red = 0;
    int minX = 64, maxX = -1;
};

template <class F>
Drawn DrawSkeleton(IDirect3DDevice8* device, F&& draw)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    draw();
    device->EndScene();
    const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(device);
    Drawn d;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const uint32_t p = pixels.at(size_t(y) * 640 + size_t(x)) & 0xFFFFFF;
            if (!p) continue;
            ++d.lit;
            d.red += p == 0xFF0000 ? 1 : 0;
            d.minX = std::min(d.minX, x);
            d.maxX = std::max(d.maxX, x);
        }
    return d;
}

int g_skeletonHookCalls = 0;
uintptr_t g_skeletonHookEvent = 0;
LONG SkeletonCountingHook(uintptr_t, uintptr_t event, uintptr_t mesh, uintptr_t)
{
    if (mesh) ++g_skeletonHookCalls;
    g_skeletonHookEvent = event;
    return 0;
}
}  // namespace

TEST(ActorSkeleton, ClonesCountAndTheTemplateUnloadsWithItsLastClone)
{
    kvtest::ErrorLogCapture log;
    SkeletonKit kit;
    CSkeletonMng& mng = kit.libs.skeletons;
    EXPECT_EQ(CSkeletonMng::GetSkeletonMng(), &mng);
    EXPECT_EQ(mng.GetMeshDataMng()->IsUsingCache(), 0);
    EXPECT_EQ(mng.GetSkeleton(kKitSkeletonID), nullptr);
    CActorSkeleton* untouched = reinterpret_cast<CActorSkeleton*>(&kit);
    EXPECT_EQ(mng.NewSkeleton(kit.Device(), 99, untouched), E_FAIL);
    EXPECT_EQ(untouched, reinterpret_cast<CActorSkeleton*>(&kit));

    CActorSkeleton* a = kit.NewClone();
    ASSERT_NE(a, nullptr);
    CActorSkeleton* tmpl = mng.GetSkeleton(kKitSkeletonID);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_NE(a, tmpl);
    EXPECT_EQ(tmpl->GetRefCount(), 2u);
    EXPECT_EQ(a->GetRefCount(), 1u);
    EXPECT_EQ(a->GetID(), kKitSkeletonID);
    EXPECT_EQ(a->GetNumBones(), 3u);
    EXPECT_EQ(a->GetMeshManager(), mng.GetMeshDataMng());
    CActorSkeleton* b = kit.NewClone();
    EXPECT_EQ(tmpl->GetRefCount(), 3u);

    ASSERT_EQ(mng.DeleteSkeleton(a), S_OK);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(tmpl->GetRefCount(), 2u);
    EXPECT_EQ(mng.GetSkeleton(kKitSkeletonID), tmpl);
    ASSERT_EQ(mng.DeleteSkeleton(b), S_OK);
    EXPECT_EQ(tmpl->GetRefCount(), 0u);
    EXPECT_EQ(tmpl->IsLoaded(), 0);
    EXPECT_EQ(tmpl->GetNumBones(), 0u);
    EXPECT_EQ(mng.GetSkeleton(kKitSkeletonID), nullptr);
    EXPECT_EQ(mng.DeleteSkeleton(a), E_FAIL);

    // Loaded again by the next clone, or by the safe lookup.
    a = kit.NewClone();
    EXPECT_EQ(mng.GetSkeleton(kKitSkeletonID), tmpl);
    ASSERT_EQ(mng.DeleteSkeleton(a), S_OK);
    EXPECT_EQ(mng.GetSafeSkeleton(kit.Device(), 99), nullptr);
    EXPECT_EQ(mng.GetSafeSkeleton(kit.Device(), kKitSkeletonID), tmpl);
    EXPECT_EQ(tmpl->GetRefCount(), 1u);
    tmpl->Release();
    EXPECT_EQ(tmpl->IsLoaded(), 0);
    EXPECT_TRUE(log.Texts().empty());

    // A template whose file is cut short or gone: reported, out null, nothing loaded.
    const std::string whole = kit.dir.ReadFile("Data/Skeleton/Human.skl");
    ASSERT_FALSE(whole.empty());
    for (size_t n = 0; n < whole.size(); n += 7)
    {
        kit.dir.WriteFile("Data/Skeleton/Human.skl", whole.substr(0, n));
        a = untouched;
        EXPECT_EQ(mng.NewSkeleton(kit.Device(), kKitSkeletonID, a), E_FAIL) << n;
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(tmpl->IsLoaded(), 0);
    }
    std::filesystem::remove(kit.dir.File("Data/Skeleton/Human.skl"));
    EXPECT_EQ(mng.NewSkeleton(kit.Device(), kKitSkeletonID, a), E_FAIL);
    EXPECT_TRUE(LogHas(log, "CActorSkeleton::Query():读取文件(")) << (log.Texts().empty() ? "" : log.Texts().back());
    CActorSkeleton loose;
    EXPECT_EQ(loose.Query(nullptr, nullptr, kit.Device()), E_FAIL);
    EXPECT_EQ(loose.Query(kit.dir.File("Data/Skeleton.idx").c_str(), nullptr, nullptr), E_FAIL);
}

TEST(ActorSkeleton, SkinSetsCountUsesAndShowByDressPosition)
{
    kvtest::ErrorLogCapture log;
    SkeletonKit kit;
    CActorSkeleton* a = kit.NewClone();
    ASSERT_NE(a, nullptr);
    IDirect3DDevice8* dev = kit.Device();

    EXPECT_EQ(a->InsertSkinSet(nullptr, kKitBodySkinSetID), E_FAIL);
    EXPECT_EQ(a->InsertSkinSet(dev, CActorSkeleton::kNone), E_FAIL);
    EXPECT_EQ(a->InsertSkinSet(dev, 99), E_FAIL);
    EXPECT_EQ(a->RemoveSkinSet(kKitBodySkinSetID), E_FAIL);

    // Twice the same skin set: one entry, two uses; the first removal keeps it.
    ASSERT_EQ(a->InsertSkinSet(dev, kKitBodySkinSetID), S_OK);
    ASSERT_EQ(a->InsertSkinSet(dev, kKitBodySkinSetID), S_OK);
    EXPECT_EQ(a->GetNumSkinSet(), 1u);
    EXPECT_EQ(a->GetSkinSetInfo(0)->m_dwUseCount, 2u);
    EXPECT_EQ(kit.TemplateRef(kKitBodySkinSetID), 1u);
    ASSERT_EQ(a->GetSkins().size(), 1u);
    EXPECT_EQ(a->GetSkins().begin()->first, "Body.sksBody");
    CSkinSet* body = a->GetSkinSet(kKitBodySkinSetID);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(a->GetSkins().begin()->second, body->GetSkin(0));
    EXPECT_EQ(a->GetSkinSet(CActorSkeleton::kNone), nullptr);
    EXPECT_EQ(a->RemoveSkinSet(kKitBodySkinSetID), E_FAIL);
    EXPECT_EQ(a->GetSkins().size(), 1u);
    EXPECT_EQ(a->RemoveSkinSet(kKitBodySkinSetID), S_OK);
    EXPECT_TRUE(a->GetSkins().empty());
    EXPECT_EQ(a->GetNumSkinSet(), 0u);
    EXPECT_EQ(kit.TemplateRef(kKitBodySkinSetID), 0u);

    // One visible skin set per dress position.
    ASSERT_EQ(a->InsertSkinSet(dev, kKitBodySkinSetID), S_OK);
    ASSERT_EQ(a->InsertSkinSet(dev, kKitCapeSkinSetID), S_OK);
    CSkinSet* cape = a->GetSkinSet(kKitCapeSkinSetID);
    body = a->GetSkinSet(kKitBodySkinSetID);
    a->EnableAllSkinSet(0);
    EXPECT_EQ(body->GetSkin(0)->IsVisible(), 0);
    EXPECT_EQ(cape->GetSkin(0)->IsVisible(), 0);
    a->SetActiveSkinSetID(3, kKitBodySkinSetID);
    EXPECT_EQ(a->GetActiveSkinSetID(3), kKitBodySkinSetID);
    EXPECT_EQ(body->GetSkin(0)->IsVisible(), 1);
    EXPECT_EQ(cape->GetSkin(0)->IsVisible(), 0);
    a->SetActiveSkinSetID(3, kKitCapeSkinSetID);
    EXPECT_EQ(body->GetSkin(0)->IsVisible(), 0);
    EXPECT_EQ(cape->GetSkin(0)->IsVisible(), 1);
    cape->EnableVisible(0);
    a->SetActiveSkinSetID(3, kKitCapeSkinSetID);  // unchanged: nothing shown
    EXPECT_EQ(cape->GetSkin(0)->IsVisible(), 0);
    a->SetActiveSkinSetID(17, kKitBodySkinSetID);
    EXPECT_EQ(a->GetActiveSkinSetID(17), CActorSkeleton::kNone);
    EXPECT_EQ(body->GetSkin(0)->IsVisible(), 0);
    a->EnableAllSkinSet(1);
    EXPECT_EQ(a->GetActiveSkinSetID(3), CActorSkeleton::kNone);
    EXPECT_EQ(cape->GetSkin(0)->IsVisible(), 1);
    EXPECT_TRUE(log.Texts().empty());

    // Deleting the clone gives every skin set back.
    ASSERT_EQ(kit.libs.skeletons.DeleteSkeleton(a), S_OK);
    EXPECT_EQ(kit.TemplateRef(kKitBodySkinSetID), 0u);
    EXPECT_EQ(kit.TemplateRef(kKitCapeSkinSetID), 0u);

    // A skeleton without the cape's bone refuses its skin, reported; the entry stays.
    CActorSkeleton other;
    ASSERT_EQ(other.Create(SkeletonBones({"Bip02", "Bip02 Head"}), nullptr), S_OK);
    other.SetName("other.skl");
    EXPECT_EQ(other.InsertSkinSet(dev, kKitCapeSkinSetID), S_OK);
    EXPECT_TRUE(other.GetSkins().empty());
    EXPECT_TRUE(LogHas(log, "CActorSkeleton::InsertSkinSet() : Cape.sksCape 文件有错误，与 other.skl SKL不符"));
    EXPECT_EQ(other.RemoveAllSkinSet(), S_OK);
    EXPECT_EQ(kit.TemplateRef(kKitCapeSkinSetID), 0u);
}

TEST(ActorSkeleton, WorkerRecordsAndTheirReleaseOnTheWorker)
{
    SkeletonKit kit;
    CActorSkeleton* a = kit.NewClone();
    ASSERT_NE(a, nullptr);
    IDirect3DDevice8* dev = kit.Device();
    CSceneLoadingWorker* worker = kit.scenes.GetLoadingWorker();
    auto queried = [&](DWORD id)
    {
        auto* info = new SSkinSetInfo;
        EXPECT_EQ(kit.libs.skinSets.QuerySkinSet(dev, id, info->m_pSkinSet), S_OK);
        info->m_dwSkinSetID = id;
        info->m_dwUseCount = 1;
        return info;
    };

    // The skeleton takes the worker's record; a second record of a worn skin set adds a use
    // and gives its own copy back.
    SSkinSetInfo* info = queried(kKitCapeSkinSetID);
    ASSERT_EQ(a->InsertSkinSet(dev, kKitCapeSkinSetID, info), S_OK);
    EXPECT_EQ(a->GetSkinSetInfo(0), info);
    EXPECT_EQ(a->GetSkins().size(), 1u);
    ASSERT_EQ(a->InsertSkinSet(dev, kKitCapeSkinSetID, queried(kKitCapeSkinSetID)), S_OK);
    EXPECT_EQ(info->m_dwUseCount, 2u);
    EXPECT_EQ(kit.TemplateRef(kKitCapeSkinSetID), 1u);
    EXPECT_EQ(a->InsertSkinSet(dev, kKitCapeSkinSetID, nullptr), E_FAIL);
    EXPECT_EQ(a->InsertSkinSet(nullptr, kKitBodySkinSetID, queried(kKitBodySkinSetID)), E_FAIL);
    EXPECT_EQ(kit.TemplateRef(kKitBodySkinSetID), 0u);
    EXPECT_EQ(a->InsertSkinSet(dev, kKitBodySkinSetID, new SSkinSetInfo), E_FAIL);

    // The last use leaves the skeleton at once and the skin set on a kind-7 task.
    const DWORD submits = worker->GetNumSubmits();
    EXPECT_EQ(a->RemoveSkinSetInMultiThread(kKitCapeSkinSetID), E_FAIL);
    EXPECT_EQ(worker->GetNumQueued(), 0u);
    ASSERT_EQ(a->RemoveSkinSetInMultiThread(kKitCapeSkinSetID), S_OK);
    EXPECT_TRUE(a->GetSkins().empty());
    EXPECT_EQ(a->GetNumSkinSet(), 0u);
    EXPECT_EQ(worker->GetNumSubmits(), submits + 1);
    ASSERT_EQ(worker->GetNumQueued(), 1u);
    CSceneLoadingWorker::TaskPtr task = worker->PopTask();
    ASSERT_EQ(task->GetTaskType(), SCENE_WORKER_TASK_UNLOAD_SKIN_SET);
    EXPECT_EQ(static_cast<SUnloadSkinSetTask*>(task.get())->m_pSkinSetInfo, info);
    EXPECT_EQ(kit.TemplateRef(kKitCapeSkinSetID), 1u);
    // The worker thread runs the unload.
    CSceneLoadingWorker runner;
    ASSERT_EQ(runner.Build(1), S_OK);
    runner.PushTask(task.release(), 1);
    runner.PushTask(CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_UNLOAD_SKIN_SET), 1);  // nothing to unload
    runner.Release();
    EXPECT_EQ(runner.GetNumSharedResults(), 0u);
    EXPECT_EQ(kit.TemplateRef(kKitCapeSkinSetID), 0u);

    // Work thrown away gives its skin set back too.
    ASSERT_EQ(a->InsertSkinSet(dev, kKitBodySkinSetID), S_OK);
    ASSERT_EQ(a->RemoveSkinSetInMultiThread(kKitBodySkinSetID), S_OK);
    task = worker->PopTask();
    ASSERT_NE(task, nullptr);
    CSceneLoadingWorker::ReleaseTask(task.get());
    EXPECT_EQ(static_cast<SUnloadSkinSetTask*>(task.get())->m_pSkinSetInfo, nullptr);
    EXPECT_EQ(kit.TemplateRef(kKitBodySkinSetID), 0u);
    ASSERT_EQ(kit.libs.skeletons.DeleteSkeleton(a), S_OK);
}

// A worker record handed to a player without a skeleton (or to a position past the dress)
// gives its skin set back.
TEST(ActorSkeleton, APlayerWithoutASkeletonGivesAWorkerRecordBack)
{
    SkeletonKit kit;
    CAttackPlayer unbuilt;
    for (DWORD pos : {3u, 40u})
    {
        auto* info = new SSkinSetInfo{nullptr, kKitCapeSkinSetID, 1};
        ASSERT_EQ(kit.libs.skinSets.QuerySkinSet(kit.Device(), kKitCapeSkinSetID, info->m_pSkinSet), S_OK);
        EXPECT_EQ(kit.TemplateRef(kKitCapeSkinSetID), 1u);
        unbuilt.SetSkinSetID(pos, kKitCapeSkinSetID, info);
        EXPECT_EQ(kit.TemplateRef(kKitCapeSkinSetID), 0u) << pos;
    }
    EXPECT_EQ(unbuilt.GetSkinSetID(3), kKitCapeSkinSetID);
    unbuilt.SetSkinSetID(4, kKitBodySkinSetID, nullptr);  // nothing to give back
    EXPECT_EQ(unbuilt.GetSkinSetID(4), kKitBodySkinSetID);
}

TEST(ActorSkeleton, ActionsBindOnceTheirDataIsAttached)
{
    kvtest::ErrorLogCapture log;
    SkeletonKit kit;
    CActorSkeleton* a = kit.NewClone();
    ASSERT_NE(a, nullptr);
    CActionDataLib& actions = kit.libs.actions;
    CActionDataItem* item = actions.GetActionItem(kKitActionID);
    ASSERT_NE(item, nullptr);
    CSceneLoadingWorker* worker = kit.scenes.GetLoadingWorker();

    EXPECT_EQ(a->InsertAction(CActorSkeleton::kNone, 0), E_FAIL);
    EXPECT_EQ(a->InsertAction(99, 0), E_FAIL);
    // Pending while the worker reads the file: refused, one task only.
    EXPECT_EQ(a->InsertAction(kKitActionID, 1), E_FAIL);
    EXPECT_EQ(a->InsertAction(kKitActionID, 1), E_FAIL);
    ASSERT_EQ(worker->GetNumQueued(), 1u);
    CSceneLoadingWorker::TaskPtr task = worker->PopTask();
    EXPECT_EQ(task->GetTaskType(), SCENE_WORKER_TASK_LOAD_ACTION);
    DWORD size = 0;
    void* stored = actions.GetItemDataBuffer(kKitActionID, &size);
    ASSERT_NE(stored, nullptr);
    auto* data = new unsigned char[size];
    std::memcpy(data, stored, size);
    actions.ReturnItemDataBuffer(stored);
    EXPECT_EQ(actions.AttachAction(kKitActionID, data, size), 1);
    ASSERT_EQ(a->InsertAction(kKitActionID, 1), S_OK);
    Vantor::CAction* action = a->GetAction(kKitActionID);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetActionData(), item);
    EXPECT_EQ(item->GetRefCount(), 1);

    EXPECT_EQ(a->RemoveAction(kKitActionID), S_OK);
    EXPECT_EQ(a->GetNumAction(), 0u);
    EXPECT_EQ(item->GetRefCount(), 0);
    EXPECT_EQ(a->RemoveAction(kKitActionID), E_FAIL);
    EXPECT_EQ(a->RemoveAction(CActorSkeleton::kNone), E_FAIL);
    EXPECT_TRUE(log.Texts().empty());

    ASSERT_EQ(a->InsertAction(kKitActionID, 0), S_OK);
    EXPECT_EQ(item->GetRefCount(), 1);
    ASSERT_EQ(kit.libs.skeletons.DeleteSkeleton(a), S_OK);
    EXPECT_EQ(item->GetRefCount(), 0);

    // Another bone count: refused, reported, no reference kept.
    CActorSkeleton other;
    ASSERT_EQ(other.Create(SkeletonBones({"Bip01"}), nullptr), S_OK);
    other.SetName("one.skl");
    EXPECT_EQ(other.InsertAction(kKitActionID, 0), E_FAIL);
    EXPECT_EQ(other.GetNumAction(), 0u);
    EXPECT_EQ(item->GetRefCount(), 0);
    EXPECT_TRUE(LogHas(log, "CActorSkeleton::InsertAction() : ID:7 ACT文件有错误，与 one.skl SKL不符"));
}

TEST(ActorSkeleton, BodyPlacesAreTranslationsToTheirBones)
{
    const char* const suffixes[16] = {"",           " Head",      " L Clavicle", " R Clavicle", " L Hand", " R Hand",
                                      " L Forearm", " R Forearm", " L Upperarm", " R Upperarm", " L Foot", " R Foot",
                                      " L Calf",    " R Calf",    " L Thigh",    " R Thigh"};
    // Root turned a quarter about y and one unit up; the bone of place p lies p units along
    // the root's x; the skeleton's own transform moves it by 10 along x.
    for (const char* prefix : {"Bip01", "Bip02"})
    {
        std::vector<Vantor::SSkeletonBone> bones;
        for (int p = 0; p < 16; ++p)
        {
            Vantor::SSkeletonBone bone;
            bone.name = std::string(prefix) + suffixes[p];
            bone.parent = p == 0 ? -1 : 0;
            if (p == 0)
            {
                D3DXMATRIX turn, up;
                D3DXMatrixRotationY(&turn, D3DX_PI / 2);
                D3DXMatrixTranslation(&up, 0, 1, 0);
                D3DXMatrixMultiply(&bone.local, &turn, &up);
            }
            else
            {
                D3DXMatrixTranslation(&bone.local, static_cast<float>(p), 0, 0);
            }
            bones.push_back(bone);
        }
        D3DXMATRIX local;
        D3DXMatrixTranslation(&local, 10, 0, 0);
        Vantor::CSkeleton skeleton;
        ASSERT_EQ(skeleton.Create(bones, &local), S_OK);
        for (int place = 0; place <= 16; ++place)
        {
            const D3DXMATRIX* m = GetSkeletonSingPlace(place, &skeleton);
            ASSERT_NE(m, nullptr) << prefix << " " << place;
            const float along = place == 16 ? 1.0f : static_cast<float>(place);
            EXPECT_NEAR(m->_41, 10.0f, 1e-4f) << place;
            EXPECT_NEAR(m->_42, place == 16 ? 1.5f : 1.0f, 1e-4f) << place;
            EXPECT_NEAR(m->_43, -along, 1e-4f) << place;
            EXPECT_FLOAT_EQ(m->_11, 1.0f) << place;
            EXPECT_FLOAT_EQ(m->_13, 0.0f) << place;
            EXPECT_FLOAT_EQ(m->_33, 1.0f) << place;
        }
        EXPECT_EQ(GetSkeletonSingPlace(17, &skeleton), nullptr);
        EXPECT_EQ(GetSkeletonSingPlace(-1, &skeleton), nullptr);
    }
    EXPECT_EQ(GetSkeletonSingPlace(0, nullptr), nullptr);
    Vantor::CSkeleton headless;
    ASSERT_EQ(headless.Create(SkeletonBones({"Bip01", "Bip01 Spine"}), nullptr), S_OK);
    EXPECT_NE(GetSkeletonSingPlace(0, &headless), nullptr);
    EXPECT_EQ(GetSkeletonSingPlace(1, &headless), nullptr);
    EXPECT_EQ(GetSkeletonSingPlace(16, &headless), nullptr);
}

// The kit's actor (skeleton, body and cape, the walk) drawn on two frames of the walk.
TEST(ActorSkeleton, FixtureActorDrawsTwoPoses)
{
    kvtest::ErrorLogCapture log;
    SkeletonKit kit;
    IDirect3DDevice8* dev = kit.Device();
    CActorSkeleton* actor = kit.NewClone();
    ASSERT_NE(actor, nullptr);
    ASSERT_EQ(actor->InsertSkinSet(dev, kKitBodySkinSetID), S_OK);
    ASSERT_EQ(actor->InsertSkinSet(dev, kKitCapeSkinSetID), S_OK);
    ASSERT_EQ(actor->InsertAction(kKitActionID, 0), S_OK);
    actor->SetActiveSkinSetID(0, kKitBodySkinSetID);
    actor->SetActiveSkinSetID(5, kKitCapeSkinSetID);
    SkeletonView(dev);

    Vantor::CSkeletonAni ani(actor);
    ASSERT_EQ(ani.SetCurrentAction(kKitActionID), S_OK);
    CActorSkeleton::SetCurrentSkeletonAni(&ani);
    SSkeletonAniSkin* tress = GetSkeletonAniSkin();
    const DWORD draws = tress->m_dwDrawCount;
    auto frame = [&](DWORD f)
    {
        return DrawSkeleton(dev,
                            [&]
                            {
                                ani.SetCurrentFrame(f);
                                EXPECT_EQ(ani.Render(dev), S_OK);
                            });
    };
    const Drawn first = frame(0);
    const Drawn last = frame(3);
    EXPECT_GT(first.lit, 0);
    EXPECT_GT(first.red, 0);  // the body's texture through its texture set
    EXPECT_EQ(last.lit, first.lit);
    EXPECT_EQ(last.red, first.red);
    // The walk's root moves one unit (8 pixels) along x.
    EXPECT_EQ(last.minX, first.minX + 8);
    EXPECT_EQ(last.maxX, first.maxX + 8);
    EXPECT_GT(tress->m_dwDrawCount, draws);
    EXPECT_EQ(tress->m_pLastAni, &ani);
    EXPECT_EQ(tress->m_pAni, &ani);
    EXPECT_EQ(tress->m_nLastKind, 3);  // the cape, drawn last, at dress position 5

    // The head's place follows the pose.
    const D3DXMATRIX* head = GetSkeletonSingPlace(1, actor);
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(head->_41, 1.0f, 1e-4f);
    EXPECT_NEAR(head->_42, 2.0f, 1e-4f);

    // Hiding the cape's position leaves the body: the cape (half a unit square, right of the
    // body) is gone.
    actor->SetActiveSkinSetID(5, CActorSkeleton::kNone);
    const Drawn bodyOnly = frame(0);
    EXPECT_EQ(bodyOnly.red, first.red);
    EXPECT_NEAR(first.lit - bodyOnly.lit, 16, 4);
    EXPECT_GE(first.maxX, bodyOnly.maxX + 4);
    EXPECT_EQ(tress->m_nLastKind, 1);  // the body at dress position 0
    // Drawn rough, untextured: no texture red, the texture-stage address modes kept.
    dev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    const Drawn rough = DrawSkeleton(dev, [&] { EXPECT_EQ(actor->RenderRough(dev, 0), S_OK); });
    EXPECT_GT(rough.lit, 0);
    EXPECT_EQ(rough.red, 0);
    DWORD address = 0;
    dev->GetTextureStageState(0, D3DTSS_ADDRESSU, &address);
    EXPECT_EQ(address, static_cast<DWORD>(D3DTADDRESS_CLAMP));
    CActorSkeleton::SetCurrentSkeletonAni(nullptr);
    ASSERT_EQ(kit.libs.skeletons.DeleteSkeleton(actor), S_OK);
    EXPECT_TRUE(log.Texts().empty());
}

TEST(ActorSkeleton, MaterialCallbackSetsTheTextureOffsetOfTheVariant)
{
    SkeletonKit kit;
    IDirect3DDevice8* dev = kit.Device();
    CActorSkeleton* actor = kit.NewClone();
    ASSERT_NE(actor, nullptr);
    ASSERT_EQ(actor->InsertSkinSet(dev, kKitBodySkinSetID), S_OK);
    CSkeletonTextureSet* textures = kit.libs.textureSets.GetSafeTextureSet(datakit::kKitTextureSetID);
    ASSERT_NE(textures, nullptr);
    const D3DXVECTOR4 offset(0.25f, 0.5f, 0, 0);
    textures->SetUVOriginOffsetByIndex(0, &offset);
    textures->EnableUVOffsetByIndex(0, 1);

    // The device takes no vertex programs: the shader-light flag alone switches the path.
    CShaderLightMng lights;
    IShaderContext context;
    CActorSkeleton::SetCurrentShaderLightCntx(&context);
    kit.libs.skeletons.SetRSCallBackFunc(SkeletonCountingHook);
    EXPECT_EQ(kit.libs.skeletons.IsHaveRSCallBackFunc(), 1);
    g_skeletonHookCalls = 0;
    auto draw = [&]
    {
        dev->BeginScene();
        EXPECT_EQ(actor->Render(dev), S_OK);
        dev->EndScene();
    };

    // Without the shader-light flag the context is left alone; the hook still runs first.
    draw();
    EXPECT_EQ(g_skeletonHookCalls, 2);  // one call per subset of the body
    EXPECT_EQ(g_skeletonHookEvent, Vantor::MESH_RENDER_EVENT_SUBSET);
    EXPECT_FALSE(context.IsUVOffsetEnabled());
    lights.EnableAegisShaderLight(1);
    draw();
    EXPECT_TRUE(context.IsUVOffsetEnabled());
    EXPECT_EQ(context.GetUVOrigin(), offset);
    // Switched off for the variant: the offset is cleared.
    textures->EnableUVOffsetByIndex(0, 0);
    draw();
    EXPECT_FALSE(context.IsUVOffsetEnabled());
    EXPECT_EQ(context.GetUVOrigin(), D3DXVECTOR4(0, 0, 0, 0));
    // Mode 2 takes the face variant, which must be below 3.
    textures->SetSelectMode(2);
    textures->EnableUVOffsetByIndex(2, 1);
    textures->SetUVOriginOffsetByIndex(2, &offset);
    CActorSkeleton::SetCurrentFaceID(2);
    draw();
    EXPECT_TRUE(context.IsUVOffsetEnabled());
    CActorSkeleton::SetCurrentFaceID(3);
    draw();
    EXPECT_FALSE(context.IsUVOffsetEnabled());

    CActorSkeleton::SetCurrentFaceID(0);
    CActorSkeleton::SetCurrentShaderLightCntx(nullptr);
    kit.libs.skeletons.SetRSCallBackFunc(nullptr);
    textures->SetSelectMode(0);
    ASSERT_EQ(kit.libs.skeletons.DeleteSkeleton(actor), S_OK);
}

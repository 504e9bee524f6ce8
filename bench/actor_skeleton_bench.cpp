// The data kit's actor (three-bone skeleton, body and cape skin sets, the four-frame walk)
// posed and drawn for 100 frames headless through CActorSkeleton (a skeleton animation over a
// dressed clone), against the same frames through Vantor::CSkeleton::Transform and the skins'
// own Render on a plain clone of the same template, on the same device. Run headless:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/kv_bench_actor_skeleton
// BM_ActorSkeletonOverDirect reports the ratio of the two in one run (goal: 1.5 or less).

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "datakit/client/ClientKitActors.h"
#include "system/actor/ActorSkin.h"
#include "system/actor/SkMaterialSet.h"
#include "testing/temp_dir.h"
#include "vantor/Action.h"
#include "vantor/SkeletonAni.h"
#include "vantor/SkinMesh.h"
#include "vantor/Vantor.h"

namespace
{
constexpr DWORD kFrames = 100;
constexpr DWORD kWalkFrames = 4;

struct ActorScene
{
    std::unique_ptr<kvtest::TempDir> dir;
    std::unique_ptr<datakit::ClientActorLibs> libs;
    IDirect3DDevice8* dev = nullptr;
    CActorSkeleton* actor = nullptr;
    std::unique_ptr<Vantor::CSkeletonAni> ani;
    // The plain path: a clone of the same template wearing its own copies of the skin sets.
    Vantor::CSkeleton direct;
    std::vector<CSkinSet*> directSets;
    std::unique_ptr<Vantor::CAction> directAction;
    D3DXMATRIX world;

    ActorScene()
    {
        VANTOR_CONFIG cfg;
        cfg.eResolution = VANTOR_RES_640X480X32;
        if (FAILED(Vantor_Build(&cfg, nullptr)))
        {
            std::fprintf(stderr, "no headless device\n");
            std::exit(1);
        }
        dev = Vantor_GetDevice();
        dir = std::make_unique<kvtest::TempDir>();
        std::filesystem::create_directories(dir->File("Data"));
        std::string error;
        libs = std::make_unique<datakit::ClientActorLibs>();
        if (!datakit::WriteClientActorResources(dir->File("Data"), &error) ||
            FAILED(libs->Load(dir->File("Data") + "/", &error)) ||
            FAILED(libs->skeletons.NewSkeleton(dev, datakit::kKitSkeletonID, actor)))
        {
            std::fprintf(stderr, "no actor: %s\n", error.c_str());
            std::exit(1);
        }
        actor->InsertSkinSet(dev, datakit::kKitBodySkinSetID);
        actor->InsertSkinSet(dev, datakit::kKitCapeSkinSetID);
        actor->InsertAction(datakit::kKitActionID, 0);
        actor->SetActiveSkinSetID(0, datakit::kKitBodySkinSetID);
        actor->SetActiveSkinSetID(5, datakit::kKitCapeSkinSetID);
        ani = std::make_unique<Vantor::CSkeletonAni>(actor);
        ani->SetCurrentAction(datakit::kKitActionID);
        D3DXMatrixIdentity(&world);
        ani->SetWorldMatrix(world);

        direct.Clone(libs->skeletons.GetSkeleton(datakit::kKitSkeletonID));
        directAction = std::make_unique<Vantor::CAction>(datakit::kKitActionID,
                                                         libs->actions.QueryAction(datakit::kKitActionID, 0));
        direct.AddAction(directAction.get());
        for (DWORD id : {datakit::kKitBodySkinSetID, datakit::kKitCapeSkinSetID})
        {
            CSkinSet* set = nullptr;
            libs->skinSets.QuerySkinSet(dev, id, set);
            directSets.push_back(set);
            for (DWORD i = 0; i < set->GetNumSkin(); ++i)
            {
                CActorSkin* skin = set->GetSkin(i);
                skin->Vantor::CSkAniSkin::SetMaterialSet(set->GetMaterialSet(i));
                direct.AddSkin((std::string("direct") + std::to_string(id) + skin->GetName()).c_str(), skin);
            }
        }

        const D3DVIEWPORT8 viewport{0, 0, 64, 64, 0.0f, 1.0f};
        dev->SetViewport(&viewport);
        D3DXMATRIX view, proj;
        const D3DXVECTOR3 eye(0, 1, -5), at(0, 1, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixOrthoLH(&proj, 8, 8, 1, 10);
        dev->SetTransform(D3DTS_VIEW, &view);
        dev->SetTransform(D3DTS_PROJECTION, &proj);
        dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    }

    // 100 frames through the actor skeleton.
    void ActorFrames()
    {
        for (DWORD f = 0; f < kFrames; ++f)
        {
            dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
            dev->BeginScene();
            ani->SetCurrentFrame(f % kWalkFrames);
            ani->Render(dev);
            dev->EndScene();
        }
        glFinish();
    }

    // The same frames posed and drawn through the 3D library directly.
    void DirectFrames()
    {
        Vantor::CMeshDataMng* mng = direct.GetMeshManager();
        for (DWORD f = 0; f < kFrames; ++f)
        {
            dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
            dev->BeginScene();
            direct.Transform(datakit::kKitActionID, f % kWalkFrames, nullptr);
            D3DXMATRIX placed;
            D3DXMatrixMultiply(&placed, direct.GetLocalTransform(), &world);
            dev->SetTransform(D3DTS_WORLD, &placed);
            for (const auto& [key, skin] : direct.GetSkins())
            {
                skin->Render(dev);
                if (mng && skin->GetMesh())
                    mng->ReleaseBuffer(skin->GetMesh()->GetMeshID(), direct.GetCurActionID(), direct.GetCurFrame());
            }
            dev->EndScene();
        }
        glFinish();
    }
};

ActorScene& TheActorScene()
{
    static ActorScene scene;
    return scene;
}

void BM_ActorSkeleton100Frames(benchmark::State& state)
{
    ActorScene& s = TheActorScene();
    for (auto _ : state) s.ActorFrames();
}
BENCHMARK(BM_ActorSkeleton100Frames)->Unit(benchmark::kMillisecond);

void BM_Direct100Frames(benchmark::State& state)
{
    ActorScene& s = TheActorScene();
    for (auto _ : state) s.DirectFrames();
}
BENCHMARK(BM_Direct100Frames)->Unit(benchmark::kMillisecond);

void BM_ActorSkeletonOverDirect(benchmark::State& state)
{
    ActorScene& s = TheActorScene();
    s.ActorFrames();  // warm both paths (Mesa compiles its programs on first use)
    s.DirectFrames();
    double actor = 0, direct = 0;
    for (auto _ : state)
    {
        const double t0 = BenchNowSeconds();
        s.ActorFrames();
        const double t1 = BenchNowSeconds();
        s.DirectFrames();
        const double t2 = BenchNowSeconds();
        actor += t1 - t0;
        direct += t2 - t1;
    }
    state.counters["ratio"] = direct > 0 ? actor / direct : 0;
}
BENCHMARK(BM_ActorSkeletonOverDirect)->Iterations(20)->Unit(benchmark::kMillisecond);
}  // namespace

// Name plates: one frame of 512 plates, each with a name, a designation line and a blood bar,
// projected with the camera and drawn by the plate manager; and the same texts drawn
// straight through the text device and the same bars as fills at the same places, without
// any plate logic. Run headless:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/kv_bench_ui_name_plates
// BM_PlatesOverDirect reports the ratio of the two in one run.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "system/tests/input/test_checker.h"
#include "ui/render/2DBillboardMng.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Vantor.h"

namespace
{
// A camera whose projection is the identity: a plate's x and y place it on the screen.
class PlateEye : public CGameEye
{
public:
    PlateEye()
    {
        D3DXMatrixIdentity(&m_matView);
        D3DXMatrixIdentity(&m_matProj);
    }
    void ApplyViewingFrustum() override {}
};

constexpr int kPlates = kBillboardCount;
constexpr int kColumns = 16;

// A player standing at the origin: the plates draw only while one exists.
class BenchPlayer : public CSceneObj
{
};

struct PlateScene
{
    CGfxFont font;
    CGfxTextDevice3D textDevice;
    std::unique_ptr<CUIDriver> driver;
    PlateEye eye;
    systest::TestChecker checker;
    CGameMap map;
    CScene scene;
    BenchPlayer player;
    std::unique_ptr<C2DBillboardMng> plates;
    struct Direct
    {
        std::u16string name, designation;
        int x, y;
        float depth;
    };
    std::vector<Direct> direct;  // where the plates landed, for the drawing without them

    PlateScene()
    {
        VANTOR_CONFIG cfg;
        cfg.eResolution = VANTOR_RES_800X600X32;
        if (FAILED(Vantor_Build(&cfg, nullptr)))
        {
            std::fprintf(stderr, "no headless device\n");
            std::exit(1);
        }
        font.CreateFromFile(nullptr, 16);
        textDevice.Create(Vantor_GetDevice(), &font, 1024, 0, 64, 65536);
        driver = std::make_unique<CUIDriver>();
        SBUILDUIDRIVER build{Vantor_GetDevice(), &textDevice, &font};
        driver->uidrvBuildUIDriver(&build);
        driver->SetRenderPicState();
        gFormulaParaSet.ShowLevelPic.ShowLevel = 1000;

        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        g_CRTable.BuildInClient(4);
        map.BuildBlank(4, &scene);
        scene.SetIdentity(12, &map);
        g_CRTable.AddCmdReceiver_TypeClient_GenID(&player);
        player.SetScene(&scene);
        checker.SetCurrentPlayerCRID(player.GetCRID());
        // The camera at the origin looking along +z; with the identity projection a plate's x
        // and y place it on the screen and its z is its depth.
        const D3DXVECTOR3 at(0.0f, 0.0f, 0.0f), dir(0.0f, 0.0f, 1.0f);
        eye.SetPos(&at, 0);
        eye.SetDirection(&dir, nullptr, 0);

        plates = std::make_unique<C2DBillboardMng>();
        plates->Build();
        plates->SetBillboardMngState(1);
        for (int i = 0; i < kPlates; ++i)
        {
            const int slot = plates->AddBillboard(12, u"", 5, 120, BB_TYPE_PLAYER | BB_TYPE_TEAMMATE);
            const std::u16string name = u"队员" + std::u16string(1, char16_t(u'A' + i % 26)) + u"-" +
                                        std::u16string(1, char16_t(u'0' + i % 10));
            plates->SetBilloard(slot, name.c_str(), u"", -1, 0);
            plates->SetBillboardDesignation(slot, u"北门守卫", BB_DES_DESIGNATION);
            plates->SetBillboardBlood(slot, 20 + i % 80, 100);
            const int col = i % kColumns, row = i / kColumns;
            D3DXVECTOR3 pos(-0.85f + 1.7f * float(col) / float(kColumns - 1),
                            0.85f - 1.75f * float(row) / float(kPlates / kColumns - 1),
                            0.2f + 0.5f * float(i) / kPlates);
            plates->SetBillboardPos(slot, pos, 0);
            D3DVIEWPORT8 vp{};
            Vantor_GetDevice()->GetViewport(&vp);
            D3DXVECTOR3 screen;
            D3DXVec3Project(&screen, &pos, &vp, &eye.GetProjMatrix(), &eye.GetViewMatrix(), nullptr);
            direct.push_back({plates->GetText(slot, S2DBillboardText::Name).GetString(),
                              plates->GetText(slot, S2DBillboardText::Shown).GetString(), int(screen.x), int(screen.y),
                              screen.z});
        }
    }

    // Every plate drawn in a frame (drawing takes the requests).
    bool AllDrawn()
    {
        PlateFrame();
        for (int i = 0; i < kPlates; ++i)
            if (plates->GetBillboard(i).bRender) return false;
        return true;
    }

    void PlateFrame()
    {
        for (int i = 0; i < kPlates; ++i) plates->SetBillboardRenderState(i, 1);
        plates->Render();
        driver->EndBatch();
    }

    // The same two texts with their shadows and the same bar per plate, at the same places.
    void DirectFrame()
    {
        SGfxTextAttri3D* a = textDevice.GetAttrib();
        const DWORD* bk = plates->GetBloodBkColorArray();
        const DWORD* fg = plates->GetBloodColorArray();
        const int line = driver->GetFontHeight() + 2;
        a->dwFormat = 0x66;
        a->bColorCtrl = 1;
        driver->__Effect_Zbuffer_Open();
        for (int i = 0; i < kPlates; ++i)
        {
            const Direct& d = direct[size_t(i)];
            const S2DBillboard& b = plates->GetBillboard(i);
            a->fDepth = d.depth;
            driver->__Effect_Set_Zbuffer(d.depth);
            const int top = d.y - 2 * line;
            const int desX = d.x - b.nDesignationWidth / 2, nameX = d.x - b.nNameWidth / 2;
            const struct
            {
                const char16_t* text;
                int x, y;
                DWORD color;
            } lines[2] = {{d.designation.c_str(), desX, top, b.dwDesColor},
                          {d.name.c_str(), nameX, top + line, b.dwNameColor}};
            for (const auto& l : lines)
            {
                a->dwColor = 0xFF000000u;
                textDevice.DrawTextTo2D(l.text, -1, float(l.x + 1), float(l.y + 3));
                a->dwColor = l.color;
                textDevice.DrawTextTo2D(l.text, -1, float(l.x), float(l.y + 2));
            }
            driver->FillScreen(d.x - 50, d.y, 100, kBillboardBloodRows, bk, d.depth);
            driver->FillScreen(d.x - 50, d.y, b.nBlood, kBillboardBloodRows, fg, d.depth);
        }
        driver->__Effect_Zbuffer_Close();
        driver->EndBatch();
    }
};

PlateScene& ThePlateScene()
{
    static PlateScene scene;
    static const bool checked = []
    {
        if (!scene.AllDrawn()) std::fprintf(stderr, "some plates were not drawn\n");
        return true;
    }();
    (void)checked;
    return scene;
}

void BM_PlateFrame(benchmark::State& state)
{
    PlateScene& s = ThePlateScene();
    for (auto _ : state)
    {
        s.PlateFrame();
        glFinish();
    }
}
BENCHMARK(BM_PlateFrame)->Unit(benchmark::kMillisecond);

void BM_DirectFrame(benchmark::State& state)
{
    PlateScene& s = ThePlateScene();
    for (auto _ : state)
    {
        s.DirectFrame();
        glFinish();
    }
}
BENCHMARK(BM_DirectFrame)->Unit(benchmark::kMillisecond);

void BM_PlatesOverDirect(benchmark::State& state)
{
    PlateScene& s = ThePlateScene();
    double mine = 0, direct = 0;
    for (auto _ : state)
    {
        glFinish();
        const double t0 = BenchNowSeconds();
        s.PlateFrame();
        glFinish();
        const double t1 = BenchNowSeconds();
        s.DirectFrame();
        glFinish();
        const double t2 = BenchNowSeconds();
        mine += t1 - t0;
        direct += t2 - t1;
    }
    state.counters["ratio"] = direct > 0 ? mine / direct : 0;
}
BENCHMARK(BM_PlatesOverDirect)->Unit(benchmark::kMillisecond)->Iterations(20);

// The memcpy baseline: the plate table copied once.
void BM_PlatesMemcpyBaseline(benchmark::State& state)
{
    std::vector<S2DBillboard> src(kPlates), dst(kPlates);
    for (auto _ : state)
    {
        std::memcpy(static_cast<void*>(dst.data()), src.data(), src.size() * sizeof(S2DBillboard));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlatesMemcpyBaseline);
}  // namespace

#pragma once
// The UI server on the headless device, as the client builds it: the interface texture list of
// plain 256 x 256 textures by id, a 16-pixel font and its text device, the driver drawing
// through them. Exits when there is no device. Start reads the interface layout file of the
// profile folder (if any) and registers the prototype pictures.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "system/core/SysGlobals.h"
#include "testing/temp_dir.h"
#include "ui/core/UIServer.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/TextureFixture.h"

// The headless 800 x 600 device; exits without one.
inline void BuildHeadlessDevice()
{
    VANTOR_CONFIG cfg;
    cfg.eResolution = VANTOR_RES_800X600X32;
    if (FAILED(Vantor_Build(&cfg, nullptr)))
    {
        std::fprintf(stderr, "no headless device\n");
        std::exit(1);
    }
}

struct HeadlessUIServer
{
    kvtest::TempDir dir;
    CTextureMng mng;
    CGfxFont font;
    CGfxTextDevice3D text;
    std::unique_ptr<CUIServer> server;

    explicit HeadlessUIServer(std::initializer_list<uint32_t> textures)
    {
        BuildHeadlessDevice();
        std::vector<vfix::IndexEntry> entries;
        for (uint32_t id : textures)
        {
            std::vector<uint32_t> pixels(256 * 256, 0xFF000000u | (id * 40u & 0xFFu) << 16 | 0x8080u);
            entries.push_back({id, "T" + std::to_string(id) + ".png", vfix::PngOf(256, 256, pixels)});
        }
        vfix::WriteFixtureFile(dir.Path(), "UIBench.idx", vfix::IndexLibFile(entries));
        mng.Load(dir.File("UIBench.idx").c_str(), 0, 1, 1, 1);
        g_SysGobals.pUITexMng = &mng;
        font.CreateFromFile(nullptr, 16);
        text.Create(Vantor_GetDevice(), &font, 64, 0, 64, 4096);
        g_SysGobals.pTextDevice = &text;
        server = std::make_unique<CUIServer>();
    }

    CUIServer& Start()
    {
        SBUILDUIDRIVER build{Vantor_GetDevice(), &text, &font};
        if (!server->svrInitializeServer(&build))
        {
            std::fprintf(stderr, "no UI server\n");
            std::exit(1);
        }
        return *server;
    }
};

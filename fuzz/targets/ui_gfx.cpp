// Fuzz target: the UI graphics file "UIGfx.dat" (CUIGfxMng::LoadFromBytes, the reader behind
// Build). A file is taken whole or refused; every gfx and path it gives is then advanced and
// drawn without a device, which must stay within the loaded tables.

#include <cstring>
#include <memory>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/render/UIGfxMng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto driver = std::make_unique<CUIDriver>();
    auto gfx = std::make_unique<CUIGfxMng>();
    const int loaded = gfx->LoadFromBytes(data, size);
    if (!loaded)
    {
        KV_FUZZ_CHECK(gfx->GetGfxMaxID() == 0 && gfx->GetFrameNumb() == 0 && gfx->GetPathNumb() == 0);
        return 0;
    }
    uint32_t length = 0;
    std::memcpy(&length, data + 4, 4);
    KV_FUZZ_CHECK(length == size);
    const uint32_t shown = gfx->GetGfxMaxID() < 256 ? gfx->GetGfxMaxID() : 256;
    for (uint32_t id = 1; id <= shown; ++id)
    {
        UIGfxInstance inst;
        inst.dwGfxID = id;
        inst.bLoop = static_cast<int>(id & 1);
        inst.dwFrame = id * 7;
        gfx->InitGfxInstanceByGfxID(inst, id);
        for (uint32_t delta : {0u, 1u, 100u, 0xFFFFFFFFu})
        {
            const UIGfxFrame* f = gfx->AdvanceFrame(inst, delta);
            KV_FUZZ_CHECK(!gfx->IsValidID(id) || gfx->GetGfxFrameNumb(id) == 0 ||
                          inst.dwFrame < gfx->GetGfxFrameNumb(id));
            KV_FUZZ_CHECK(!f || (f >= gfx->GetFrame(0) && f <= gfx->GetFrame(gfx->GetFrameNumb() - 1)));
        }
        gfx->DrawGfx(inst, 10, 10);
        gfx->GetGfxWidth(id);
        gfx->GetFormatString(id, 1, 1);
    }
    const uint32_t paths = gfx->GetPathNumb() < 256 ? gfx->GetPathNumb() : 256;
    for (uint32_t id = 1; id <= paths; ++id)
    {
        UIGfxPathInstance inst;
        inst.dwPathID = id;
        inst.dwTrailLength = 300;
        gfx->DrawGfxPath(inst, 0, 0);
    }
    return 0;
}

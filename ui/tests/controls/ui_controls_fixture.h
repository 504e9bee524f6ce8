#pragma once
// A built UI server for the control tests: the headless device, the UI textures, a font object of 16 pixels and its
// text device, with the window-base statics cleared around each test. Pictures are cut from the 256 x 256 texture
// 19, whose texel (x, y) is UITexel(19, x, y): green holds the column, blue the row.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "system/config/SystemConfig.h"
#include "ui/core/UIServer.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/tests/render/ui_textures.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"

namespace uitest
{
class UIControls : public UITextures
{
protected:
    void SetUp() override;
    void TearDown() override;

    CUIDriver& Drv() { return server->svrGetUIDriver(); }
    // A picture of texture 19 at (left, top).
    DWORD Pic(int left, int top, int w, int h);
    void Clear();
    // Ends the batch and reads the back buffer (640 wide).
    std::vector<uint32_t> Pixels();
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * 640 + x]; }
    // The texel of texture 19 at (x, y).
    static uint32_t Texel(int x, int y) { return UITexel(kTex256A, uint32_t(x), uint32_t(y)); }
    // How many pixels of the rectangle hold exactly this colour.
    static int CountColor(const std::vector<uint32_t>& px, int x, int y, int w, int h, uint32_t color);

    SSystemConfig saved;
    CGfxFont font;
    CGfxTextDevice3D text;
    std::unique_ptr<CUIServer> server;
};
}  // namespace uitest

#pragma once
// A UI texture manager for the driver's tests: the 3D library's headless device and an index
// of PNG textures in a temporary folder, installed as the UI texture manager of the system
// globals for the fixture's lifetime.
//
// Textures 19, 70 and 71 are 256 x 256, 72 is 128 x 128 and 73 is 8 x 8; a texel (x, y) of
// each holds UITexel(id, x, y).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "ui/render/UIIconMng.h"
#include "vantor/TextureMng.h"

struct SSystemConfig;

namespace uitest
{
inline constexpr uint32_t kTex256A = 19;
inline constexpr uint32_t kTex256B = 70;
inline constexpr uint32_t kTexFill = 71;
inline constexpr uint32_t kTex128 = 72;
inline constexpr uint32_t kTex8 = 73;

// Opaque, different for every texture and texel.
uint32_t UITexel(uint32_t id, uint32_t x, uint32_t y);

// Sets the configuration for three font renderers of the CJK face, 12 pixels high, with
// true-type fonts allowed: a UI driver built on it makes them.
void UseCjkFontRenderers(SSystemConfig& config);

class UITextures : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CTextureMng mng;
};

// Registers again, when it goes, the icon manager registered when it was made: declared before
// a test's own manager, which takes the registration while it lives and clears it as it goes.
class KeepRegisteredIconMng
{
public:
    KeepRegisteredIconMng() : m_saved(CUIIconMng::s_pIconMng) {}
    ~KeepRegisteredIconMng() { CUIIconMng::s_pIconMng = m_saved; }
    KeepRegisteredIconMng(const KeepRegisteredIconMng&) = delete;
    KeepRegisteredIconMng& operator=(const KeepRegisteredIconMng&) = delete;

private:
    CUIIconMng* m_saved;
};
}  // namespace uitest

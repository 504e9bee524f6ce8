#pragma once
// The 3D library's device, headless, for the lifetime of a test (640 × 480, 32-bit).

#include <gtest/gtest.h>

#include "vantor/Vantor.h"

namespace kvtest
{
class HeadlessVantor
{
public:
    HeadlessVantor()
    {
        VANTOR_CONFIG cfg;
        cfg.eResolution = VANTOR_RES_640X480X32;
        EXPECT_EQ(Vantor_Build(&cfg, nullptr), S_OK);
    }
    ~HeadlessVantor() { Vantor_Release(); }
    HeadlessVantor(const HeadlessVantor&) = delete;
    HeadlessVantor& operator=(const HeadlessVantor&) = delete;
    IDirect3DDevice8* Device() const { return Vantor_GetDevice(); }
};
}  // namespace kvtest

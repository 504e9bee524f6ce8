#pragma once
// Sets the configured shadow level for a test's scope and puts the old one back.

#include <cstdint>

#include "system/config/SystemConfig.h"

namespace systest
{
class ShadowLevelScope
{
public:
    explicit ShadowLevelScope(int32_t level) : m_saved(g_CfgMirvane.m_Graphic.r_ShadowLevel)
    {
        g_CfgMirvane.m_Graphic.r_ShadowLevel = level;
    }
    ~ShadowLevelScope() { g_CfgMirvane.m_Graphic.r_ShadowLevel = m_saved; }
    ShadowLevelScope(const ShadowLevelScope&) = delete;
    ShadowLevelScope& operator=(const ShadowLevelScope&) = delete;

private:
    int32_t m_saved;
};
}  // namespace systest

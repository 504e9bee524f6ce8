#include "system/scene/loading/UILoadingPort.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<float> g_portPercents;
int g_portParts = 0;
int g_portBegins = 0;
void PortRecordPercent(float p)
{
    g_portPercents.push_back(p);
}
void PortRecordPart()
{
    ++g_portParts;
}
void PortRecordBegin()
{
    ++g_portBegins;
}
}  // namespace

TEST(UILoadingPort, TheFirstPortIsSharedAndBlocksShareTheBar)
{
    CUILoadingPort* const saved = CUILoadingPort::m_pLoadingPort;
    CUILoadingPort::m_pLoadingPort = nullptr;
    {
        CUILoadingPort port, second;
        EXPECT_EQ(CUILoadingPort::m_pLoadingPort, &port);
        const float shares[] = {0.01f, 0.01f, 0.01f, 0.01f, 0.06f, 0.06f, 0.47f, 0.02f,
                                0.04f, 0.22f, 0.08f, 0.05f, 0.03f, 0.01f, 0.1f,  0.01f};
        for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(CUILoadingPort::GetBlockLenth(k), shares[k]) << k;
    }
    EXPECT_EQ(CUILoadingPort::m_pLoadingPort, nullptr);
    CUILoadingPort::m_pLoadingPort = saved;
}

TEST(UILoadingPort, StepsStopAtTheCapAndCallbacksHearTheValue)
{
    g_portPercents.clear();
    g_portParts = g_portBegins = 0;
    CUILoadingPort port;
    port.SetRenderFuction(&PortRecordPercent);
    port.SetEndPartFuction(&PortRecordPart);
    port.SetBeginFuction(&PortRecordBegin);
    port.BeginLoading();
    EXPECT_EQ(g_portBegins, 1);
    port.BeginLoadingBlock(6, 10);
    EXPECT_EQ(g_portParts, 1);
    EXPECT_FLOAT_EQ(port.GetLoadingBlock().m_fStepLength, 0.047f);
    EXPECT_FLOAT_EQ(port.GetCap(), 0.47f);
    EXPECT_FLOAT_EQ(port.GetLoadingPercent(), 0.16f);  // the shares of kinds 0 to 5
    for (int i = 0; i < 11; ++i) port.AddStep();
    EXPECT_NEAR(port.GetLoadingPercent(), 0.47f, 1e-6f);
    ASSERT_EQ(g_portPercents.size(), 10u);  // the eleventh step does nothing
    EXPECT_FLOAT_EQ(g_portPercents.back(), port.GetLoadingPercent());
    EXPECT_LE(g_portPercents.back(), port.GetCap());

    port.BeginLoadingBlock(0, 1);  // kind 0 ends no part
    EXPECT_EQ(g_portParts, 1);
    for (int k = 0; k <= 14; ++k)
    {
        port.BeginLoadingBlock(k, 2);
        port.AddStep();
        port.AddStep();
    }
    EXPECT_FLOAT_EQ(port.GetCap(), 1.0f);
    EXPECT_LE(port.GetLoadingPercent(), 1.0f);
    port.SetRenderFuction(nullptr);
    const size_t heard = g_portPercents.size();
    port.SetLoadingPercent(0.25f);
    EXPECT_EQ(g_portPercents.size(), heard);
    EXPECT_FLOAT_EQ(port.GetLoadingPercent(), 0.25f);
}

// Whatever kinds are announced, in order or not, neither the percent nor the cap passes the
// whole bar: the shares before kind 14 already add up to 1.08, before kind 100 to 2.02.
TEST(UILoadingPort, PercentAndCapStayWithinTheBarForAnyKinds)
{
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {14}, {100}, {6, 14, 2, 100, 9}, {0x7FFFFFFF, -5, 13},
    };
    for (const std::vector<int>& kinds : orders)
    {
        CUILoadingPort port;
        port.BeginLoading();
        for (int kind : kinds)
        {
            port.BeginLoadingBlock(kind, 3);
            EXPECT_LE(port.GetLoadingPercent(), 1.0f) << kind;
            EXPECT_LE(port.GetCap(), 1.0f) << kind;
            for (int i = 0; i < 4; ++i) port.AddStep();
            EXPECT_LE(port.GetLoadingPercent(), 1.0f) << kind;
        }
    }
    CUILoadingPort port;
    port.BeginLoading();
    port.BeginLoadingBlock(14, 1);
    EXPECT_FLOAT_EQ(port.GetLoadingPercent(), 1.0f);
    EXPECT_FLOAT_EQ(port.GetCap(), 0.1f);
    port.BeginLoadingBlock(13, 1);  // the percent never goes back
    EXPECT_FLOAT_EQ(port.GetLoadingPercent(), 1.0f);
}

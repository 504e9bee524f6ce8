#include "ui/core/CtrlContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/render/UIDriver_DX8.h"
#include "ui/tests/core/ui_test_windows.h"
#include "ui/tests/render/ui_textures.h"

using uitest::CTestWnd;

namespace
{
// A node's data: its number.
struct SNumberData : STmplData
{
    explicit SNumberData(int n) : number(n) {}
    int number;
};

// A template instance that notes what it is bound to and where it is drawn.
class CTmplWnd : public CTestWnd
{
public:
    CTmplWnd(uitest::EventLog* log, const std::string& name, DWORD w, DWORD h) : CTestWnd(log, name, 0, 0, w, h) {}
    void UpdateTmplData(int release) override
    {
        bound = release ? -1 : reinterpret_cast<const SNumberData*>(GetTmplData())->number;
    }
    void Render(LONG x, LONG y) override
    {
        drawn.push_back({bound, static_cast<int>(x), static_cast<int>(y)});
        if (CUIDriver* driver = CUIDriver::s_pDriver; driver && driver->GetD3dDevice())
            driver->GetD3dDevice()->GetViewport(&viewport);
    }
    void LogicChild(const SMOUSEINFO& m) override
    {
        mouse.push_back({bound, static_cast<int>(m.x), static_cast<int>(m.y)});
    }

    int bound = -1;
    std::vector<std::vector<int>> drawn;
    std::vector<std::vector<int>> mouse;
    D3DVIEWPORT8 viewport{};
};

// The instances the container made; the container owns them.
std::vector<CTmplWnd*>* g_pContainerInstances = nullptr;
int g_nContainerFailAfter = 1000;

CUIWndBase* NewContainerInstance(int)
{
    if (g_nContainerFailAfter-- <= 0) return nullptr;
    g_pContainerInstances->push_back(new CTmplWnd(nullptr, "i", 100, 20));
    return g_pContainerInstances->back();
}

class CtrlContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_pContainerInstances = &made;
        g_nContainerFailAfter = 1000;
        parent.SetWindowPosition(10, 20);
        box.SetParent(&parent);
        box.SetRect(RECT{5, 5, 105, 55});  // 100 x 50
        box.SetNewTmplFunc(&NewContainerInstance);
    }
    void TearDown() override { g_pContainerInstances = nullptr; }
    // Every drawing of this frame: node number, x, y.
    std::vector<std::vector<int>> Frame()
    {
        std::vector<std::vector<int>> all;
        tmpl.drawn.clear();
        for (auto& m : made) m->drawn.clear();
        box.Render();
        for (auto& d : tmpl.drawn) all.push_back(d);
        for (auto& m : made)
            for (auto& d : m->drawn) all.push_back(d);
        std::sort(all.begin(), all.end());
        return all;
    }

    CTestWnd parent{nullptr, "parent", 0, 0, 200, 200};
    CTmplWnd tmpl{nullptr, "t", 100, 20};
    std::vector<CTmplWnd*> made;
    CCtrlContainer box;
};

TEST_F(CtrlContainerTest, InstancesAreBoundAndReleasedAsNodesScroll)
{
    box.AddTmplInfo(&tmpl);
    ASSERT_EQ(box.GetTemplateCount(), 1);
    EXPECT_EQ(box.GetInstanceCount(0), 50 / 20 + 2);
    for (int i = 0; i < 10; ++i) box.AddContent(0, new SNumberData(i));
    SNumberData refused(99);
    box.AddContent(3, &refused);  // no such template: the record stays the caller's
    EXPECT_EQ(box.GetNodeCount(), 10);
    EXPECT_EQ(box.GetContentHeight(), 200);
    EXPECT_EQ(box.GetVScrollRange(), 150);
    EXPECT_EQ(box.GetHScrollRange(), 0);

    // Nodes 0-2 meet the band [0, 50]; node 3 starts at 60.
    using V = std::vector<std::vector<int>>;
    EXPECT_EQ(Frame(), (V{{0, 15, 25}, {1, 15, 45}, {2, 15, 65}}));
    box.SetVScroll(45);  // band [45, 95]: nodes 2-4
    EXPECT_EQ(Frame(), (V{{2, 15, 20}, {3, 15, 40}, {4, 15, 60}}));
    EXPECT_EQ(box.GetBoundInstance(0), nullptr);  // released on scrolling out
    box.SetVScroll(150);
    EXPECT_EQ(Frame(), (V{{7, 15, 15}, {8, 15, 35}, {9, 15, 55}}));
}

TEST_F(CtrlContainerTest, NodesBeyondTheInstancesWaitAndAFailedTemplateIsNotAdded)
{
    g_nContainerFailAfter = 1;  // one further instance, then none
    box.AddTmplInfo(&tmpl);
    EXPECT_EQ(box.GetTemplateCount(), 0);
    SNumberData refused(0);
    box.AddContent(0, &refused);  // refused: the record stays the caller's
    EXPECT_EQ(box.GetNodeCount(), 0);

    // Short templates: more nodes in the band than instances.
    made.clear();
    g_nContainerFailAfter = 1000;
    CTmplWnd small(nullptr, "s", 100, 5);
    box.SetRect(RECT{0, 0, 100, 10});  // 10 / 5 + 2 = 4 instances
    box.AddTmplInfo(&small);
    ASSERT_EQ(box.GetInstanceCount(0), 4);
    for (int i = 0; i < 6; ++i) box.AddContent(0, new SNumberData(i));
    box.Render();
    int bound = 0;
    for (int i = 0; i < 6; ++i) bound += box.GetBoundInstance(i) != nullptr;
    EXPECT_EQ(bound, 3);  // nodes 0-2 meet the band: one instance stays free
    box.SetRect(RECT{0, 0, 100, 30});
    box.Render();
    bound = 0;
    for (int i = 0; i < 6; ++i) bound += box.GetBoundInstance(i) != nullptr;
    EXPECT_EQ(bound, 4);  // every node meets the band now, four instances only
    EXPECT_EQ(box.GetBoundInstance(5), nullptr);
}

TEST_F(CtrlContainerTest, APointOnABoundaryActivatesTheLaterNode)
{
    box.AddTmplInfo(&tmpl);
    for (int i = 0; i < 4; ++i) box.AddContent(0, new SNumberData(i));
    box.Render();
    SMOUSEINFO m;
    m.x = 15;
    m.y = 25;  // rectangle y 20: the boundary between nodes 0 and 1
    box.LogicChild(m);
    EXPECT_EQ(box.GetActiveNode(), 1);
    CTmplWnd* inst = static_cast<CTmplWnd*>(box.GetBoundInstance(1));
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->mouse, (std::vector<std::vector<int>>{{1, 10, 0}}));
    m.y = 24;  // inside node 0 only
    box.LogicChild(m);
    EXPECT_EQ(box.GetActiveNode(), 0);
    m.y = 25;  // the active node still contains the point: it stays
    box.LogicChild(m);
    EXPECT_EQ(box.GetActiveNode(), 0);
}

class CtrlContainerClip : public uitest::UITextures
{
};

TEST_F(CtrlContainerClip, DrawingIsClippedToTheVisibleRectangle)
{
    CUIDriver driver;
    SBUILDUIDRIVER build{vantor.Device(), nullptr, nullptr};
    ASSERT_EQ(driver.uidrvBuildUIDriver(&build), 1);
    std::vector<CTmplWnd*> made;
    g_pContainerInstances = &made;
    g_nContainerFailAfter = 1000;
    CTestWnd parent(nullptr, "parent", 30, 40, 200, 200);
    CTmplWnd tmpl(nullptr, "t", 100, 20);
    CCtrlContainer box;
    box.SetParent(&parent);
    box.SetRect(RECT{5, 6, 105, 56});
    box.SetNewTmplFunc(&NewContainerInstance);
    box.AddTmplInfo(&tmpl);
    box.AddContent(0, new SNumberData(0));
    D3DVIEWPORT8 before{};
    vantor.Device()->GetViewport(&before);
    box.Render();
    EXPECT_EQ(tmpl.viewport.X, 35u);
    EXPECT_EQ(tmpl.viewport.Y, 46u);
    EXPECT_EQ(tmpl.viewport.Width, 100u);
    EXPECT_EQ(tmpl.viewport.Height, 50u);
    D3DVIEWPORT8 after{};
    vantor.Device()->GetViewport(&after);
    EXPECT_EQ(after.X, before.X);
    EXPECT_EQ(after.Width, before.Width);
    EXPECT_EQ(after.Height, before.Height);
    g_pContainerInstances = nullptr;
}
}  // namespace

#pragma once
// What the tests of the stand-alone upgrade windows share: a layout writer for dialogs whose
// child index is the control id, the local player as a soldier of a small world, a frozen
// clock well past the click gap, the player data's callbacks, and items put straight into
// the player data.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/items/forge/NUIEquipForgePage.h"
#include "client/items/forge/UpgradeWindowFuncs.h"
#include "client/notices/UIWindowMng.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/sys_msg_drain.h"
#include "objects/playerdata/PDItem.h"
#include "system/tests/input/test_checker.h"
#include "win32/clock.h"

namespace upgradetest
{
// A dialog of `count` controls, labels unless `kinds` names another kind for an id.
inline void AddIdLayout(kvtest::LayoutWriter& w, const char* name, int count, const std::map<int, uint32_t>& kinds)
{
    std::map<uint32_t, uint32_t> classes;
    auto classOf = [&](uint32_t kind)
    {
        auto it = classes.find(kind);
        if (it != classes.end()) return it->second;
        const uint32_t c = kind == 8 ? w.AddClass(8, {0, 0, 0}) : kind == 12 ? w.AddClass(12, {0}) : w.AddClass(kind);
        classes[kind] = c;
        return c;
    };
    kvtest::LayoutDialog d;
    d.name = name;
    d.width = 400;
    d.height = 400;
    for (int i = 0; i < count; ++i)
    {
        auto it = kinds.find(i);
        const uint32_t kind = it == kinds.end() ? 11 : it->second;
        d.ctrls.push_back({classOf(kind), 10, 10, 0, 0, (i % 20) * 14, (i / 20) * 14 + 10, "c" + std::to_string(i)});
    }
    w.AddDialog(d);
}

class UpgradeSoldier : public playertest::TestSoldier
{
public:
    void SetLogic(int logic) { m_eBattleUnitLogic = static_cast<ENUM_BATTLEUNIT_LOGIC>(logic); }
};

class UpgradeFixture : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        ASSERT_EQ(m_wnd.Create(), 0);  // the player data's notice and cell callbacks
        m_clock.SetTickCount(100000);
    }
    void TearDown() override
    {
        hudtest::DrainSysMessages();
        ItemsFixture::TearDown();
    }
    SPDItem* Add(int panel, int x, uint32_t id, int count = 1, int kind = 0)
    {
        SPDItem item;
        item.SetType(kind);
        item.m_dwExcelID = id;
        item.m_nKVID = ++m_kvid;
        item.m_nContain = count;
        item.GetCurPos().nPanel = panel;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        item.m_ServerPos = item.GetCurPos();
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetPDItem(panel, x, 0);
    }
    // A left click on a control, the clock moved on past the click gap first.
    void Click(CUIWndDialog& dlg, int control)
    {
        m_clock.Advance(SForgeClickRate::kInterval);
        bagtest::ClickControl(dlg, control);
    }
    // Points the mouse at a control and moves it there.
    static void Hover(CUIWndDialog& dlg, int control)
    {
        SMOUSEINFO m;
        m.x = dlg.GetChild(control)->GetX() + 2;
        m.y = dlg.GetChild(control)->GetY() + 2;
        dlg.ForceLogicChild(m, control);
        dlg.MouseOn(m.x, m.y, 0);
    }
    static std::vector<WORD> SentIds()
    {
        std::vector<WORD> ids;
        for (const hudtest::SSentMsg& m : hudtest::DrainSysMessages()) ids.push_back(m.id);
        return ids;
    }
    static std::u16string Caption(CUIWndDialog& dlg, int child) { return dlg.GetChild(child)->GetCaption(); }

    CUIWindowMng m_wnd;
    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    UpgradeSoldier m_me;
    systest::TestChecker m_checker;
    plat::TestClock m_clock;
    int m_kvid = 0;
};
}  // namespace upgradetest

#pragma once
// Layouts of the quick bar's windows and the player state for the HUD tests, with the control
// kinds the dialogs fetch, each child i at its own spot, and a click on a child through the
// dialog as the UI core delivers it.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "client/tests/support/attribute_layouts.h"
#include "client/tests/support/hud_layouts.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/MouseInfo.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "ui/core/UIWndDialog.h"
#include "win32/cfile.h"

namespace hudtest
{
struct SQuickKinds
{
    std::set<int> buttons, bars, pics;
};

inline kvtest::LayoutDialog QuickDialog(const std::string& name, int count, uint32_t width, uint32_t height,
                                        const SQuickKinds& kinds, uint32_t label, uint32_t button, uint32_t bar,
                                        uint32_t pic)
{
    kvtest::LayoutDialog d;
    d.name = name;
    d.width = width;
    d.height = height;
    for (int i = 0; i < count; ++i)
    {
        const uint32_t kind = kinds.buttons.count(i) ? button
                              : kinds.bars.count(i)  ? bar
                              : kinds.pics.count(i)  ? pic
                                                     : label;
        d.ctrls.push_back({kind, 8, 8, 0, 0, 10 * i, 0, "q" + std::to_string(i)});
    }
    return d;
}

inline std::set<int> QuickRange(int first, int last)
{
    std::set<int> ids;
    for (int i = first; i <= last; ++i) ids.insert(i);
    return ids;
}

// "NUI_QUICKBAR" is 600 x 60, the command bar 200 x 40, the expand bar 400 x 50, the side
// windows 50 x 40, the open-system bar 100 x 30; also the skill tab "NUI_SKILL" (icons
// 60..68, wash and level-up buttons 98..115, the tab buttons 119 and 120) and the action tab
// "NUI_ACTION" (icons 33..48, the tab buttons 88 and 89), the skill bar "NUI_ACTION_EX" (icons
// 45..84, close button 41). The returned file
// must outlive the dialogs.
inline void AddQuickBarLayouts(kvtest::LayoutWriter& w)
{
    const uint32_t label = w.AddClass(11);
    const uint32_t button = w.AddClass(1, {0, 0, 0, 0});
    const uint32_t bar = w.AddClass(8, {0, 0, 0});
    const uint32_t pic = w.AddClass(12, {0});
    SQuickKinds quick;
    quick.bars = QuickRange(4, 13);
    quick.pics = QuickRange(14, 24);
    quick.buttons = QuickRange(25, 39);
    w.AddDialog(QuickDialog("NUI_QUICKBAR", 40, 600, 60, quick, label, button, bar, pic));
    SQuickKinds command;
    command.buttons = QuickRange(1, 19);
    w.AddDialog(QuickDialog("NUI_QUICKBAR_COMMAND", 20, 200, 40, command, label, button, bar, pic));
    SQuickKinds expand;
    expand.pics = QuickRange(10, 29);
    expand.buttons = QuickRange(30, 35);
    w.AddDialog(QuickDialog("NUI_QUICKBAR_EXPAND", 36, 400, 50, expand, label, button, bar, pic));
    for (const char* side : {"NUI_QUICKBAR_LEFT", "NUI_QUICKBAR_RIGHT", "NUI_QUICKBAR_UP"})
        w.AddDialog(QuickDialog(side, 1, 50, 40, {}, label, button, bar, pic));
    SQuickKinds open;
    open.buttons = QuickRange(1, 3);
    w.AddDialog(QuickDialog("NUI_OPEN_SYS", 4, 100, 30, open, label, button, bar, pic));
    SQuickKinds state;
    state.buttons = {41, 42, 47};
    state.bars = QuickRange(4, 9);
    state.pics = QuickRange(10, 37);
    state.pics.insert({0, 45, 46});
    w.AddDialog(QuickDialog("NUI_PLAYERSTATE", 48, 300, 100, state, label, button, bar, pic));
    SQuickKinds skill;
    skill.buttons = QuickRange(98, 115);
    skill.buttons.insert({0, 5, 119, 120});
    skill.pics = QuickRange(60, 68);
    w.AddDialog(QuickDialog("NUI_SKILL", 121, 300, 450, skill, label, button, bar, pic));
    SQuickKinds action;
    action.buttons = {0, 81, 88, 89};
    action.pics = QuickRange(33, 48);
    w.AddDialog(QuickDialog("NUI_ACTION", 90, 300, 450, action, label, button, bar, pic));
    SQuickKinds skillBar;
    skillBar.buttons = {41};
    skillBar.pics = QuickRange(45, 84);
    w.AddDialog(QuickDialog("NUI_ACTION_EX", 85, 500, 100, skillBar, label, button, bar, pic));
}

// Writes `w` to `path` and parses it; the returned file must outlive the dialogs.
inline std::unique_ptr<CUIResourceFile> ParseLayouts(const kvtest::LayoutWriter& w, const std::string& path)
{
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(w.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

inline std::unique_ptr<CUIResourceFile> LoadQuickBarLayouts(const std::string& path)
{
    kvtest::LayoutWriter w;
    AddQuickBarLayouts(w);
    attrtest::AddAttributeLayouts(w);  // the attribute window the bar watches
    return ParseLayouts(w, path);
}

// 1 while the dialog is on the UI core's layers (shown).
inline int Shown(const CUIWndBase& dlg)
{
    return dlg.GetWindowLayer() != 0 ? 1 : 0;
}

// A click (1 left, 3 right) or double click on child `child` of the dialog.
inline void ClickOn(CUIWndDialog& dlg, int child, DWORD button, bool twice = false)
{
    CUIWndBase* wnd = dlg.GetChild(child);
    ASSERT_NE(wnd, nullptr) << child;
    // Controls without pictures (progress bars) take their size from them: give them one.
    if (wnd->GetWindowWidth() == 0 || wnd->GetWindowHeight() == 0) wnd->SetWindowSize(8, 8);
    SMOUSEINFO m;
    m.x = wnd->GetX() + 1;
    m.y = wnd->GetY() + 1;
    ASSERT_EQ(dlg.ForceLogicChild(m, child), 1) << child;
    if (twice)
        dlg.DbClick(button, m.x, m.y);
    else
        dlg.Click(button, m.x, m.y);
}
}  // namespace hudtest

#pragma once
// Layouts of the radar, its eye-mode dialogs, the large map and the marker dialogs for the
// tests, and clicks injected into a dialog at a point: the mouse picks the child under it
// and the dialog hears the click, as the UI core delivers them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testing/ui_layout_writer.h"
#include "ui/core/MouseInfo.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "ui/core/UIWndDialog.h"
#include "win32/cfile.h"

namespace hudtest
{
enum ERadarLayoutKind : uint32_t
{
    kRadarButton = 1,
    kRadarLine = 2,
    kRadarListBox = 6,
    kRadarLabel = 11,
    kRadarPic = 12,
    kRadarEdit = 13,
    kRadarLabelButton = 15,
};

struct SRadarCtrl
{
    uint32_t kind;
    int32_t x, y;
    uint32_t w, h;
};

// A dialog of `count` children: those in `ctrls` as given, the others 8 x 8 pictures at (0, 0).
inline void AddRadarDialog(kvtest::LayoutWriter& writer, std::map<uint32_t, uint32_t>& classes, const std::string& name,
                           uint32_t width, uint32_t height, int count, const std::map<int, SRadarCtrl>& ctrls)
{
    auto cls = [&](uint32_t kind)
    {
        auto it = classes.find(kind);
        // A line needs its three pictures to take its size.
        if (it == classes.end())
            it = classes
                     .emplace(kind, writer.AddClass(kind, kind == kRadarLine ? std::vector<uint32_t>{1, 1, 1}
                                                                             : std::vector<uint32_t>{}))
                     .first;
        return it->second;
    };
    kvtest::LayoutDialog d;
    d.name = name;
    d.width = width;
    d.height = height;
    for (int i = 0; i < count; ++i)
    {
        auto it = ctrls.find(i);
        const SRadarCtrl c = it != ctrls.end() ? it->second : SRadarCtrl{kRadarPic, 0, 0, 8, 8};
        d.ctrls.push_back({cls(c.kind), c.w, c.h, 0, 0, c.x, c.y, "c" + std::to_string(i)});
    }
    writer.AddDialog(d);
}

// "RADAR_DLG" 236 x 260: the map area (label 33) at (10, 20), 200 x 200; picture 28 (the map
// frame) 220 high; the button row at y 230 (31, 35-38, 40, 41), picture 29 at y 225, button
// 34 at y 228; the fold buttons 2 and 3 and the location button 1 at the top.
// "RADAR_DLG_EYE_MODE": buttons 0-3, 18 x 18 at x 0, 20, 40, 60. "RADAR_DLG_EYE_SAVE": 60 wide.
// "NUI_BIG_MAP" 868 x 600: the map area (picture 2) at (20, 40), 512 x 512; tabs 12-14, close
// 15, place-marker 41 and list 42 buttons; option rows (lines) 23, 24, 28, 31, 34, 37, 43.
// "PushpinEdit": edit box 6, buttons 9 and 10, icon pictures 14-21 in a row, the frame 22 and
// label 23. "PushpinList": close 10, labels 16 and 17 and list box 18.
inline std::unique_ptr<CUIResourceFile> LoadRadarLayouts(const std::string& path)
{
    kvtest::LayoutWriter writer;
    std::map<uint32_t, uint32_t> classes;
    std::map<int, SRadarCtrl> radar = {
        {0, {kRadarPic, 0, 0, 236, 20}},        {1, {kRadarButton, 20, 2, 120, 16}},
        {2, {kRadarButton, 160, 2, 16, 16}},    {3, {kRadarButton, 180, 2, 16, 16}},
        {28, {kRadarPic, 0, 0, 236, 220}},      {29, {kRadarPic, 0, 225, 236, 30}},
        {31, {kRadarButton, 10, 230, 20, 20}},  {33, {kRadarLabel, 10, 20, 200, 200}},
        {34, {kRadarButton, 200, 228, 20, 20}}, {35, {kRadarButton, 40, 230, 20, 20}},
        {36, {kRadarButton, 40, 230, 20, 20}},  {37, {kRadarButton, 40, 230, 20, 20}},
        {38, {kRadarButton, 40, 230, 20, 20}},  {40, {kRadarButton, 70, 230, 20, 20}},
        {41, {kRadarButton, 100, 230, 20, 20}}, {15, {kRadarPic, 0, 0, 20, 10}},
        {22, {kRadarPic, 5, 5, 30, 40}},
    };
    AddRadarDialog(writer, classes, "RADAR_DLG", 236, 260, 65, radar);
    AddRadarDialog(writer, classes, "RADAR_DLG_EYE_MODE", 80, 20, 4,
                   {{0, {kRadarButton, 0, 0, 18, 18}},
                    {1, {kRadarButton, 20, 0, 18, 18}},
                    {2, {kRadarButton, 40, 0, 18, 18}},
                    {3, {kRadarButton, 60, 0, 18, 18}}});
    AddRadarDialog(writer, classes, "RADAR_DLG_EYE_SAVE", 60, 20, 1, {{0, {kRadarLabel, 0, 0, 60, 20}}});
    std::map<int, SRadarCtrl> big = {
        {0, {kRadarLabel, 560, 40, 200, 16}},       {2, {kRadarPic, 20, 40, 512, 512}},
        {12, {kRadarLabelButton, 20, 10, 60, 20}},  {13, {kRadarLabelButton, 90, 10, 60, 20}},
        {14, {kRadarLabelButton, 160, 10, 60, 20}}, {15, {kRadarButton, 800, 10, 40, 20}},
        {16, {kRadarLabel, 560, 60, 200, 16}},      {41, {kRadarButton, 560, 500, 80, 20}},
        {42, {kRadarButton, 660, 500, 80, 20}},
    };
    for (int id : {17, 18, 19, 20, 21, 22}) big[id] = {kRadarLine, 0, 0, 10, 10};
    int row = 0;
    for (int id : {28, 31, 34, 37, 43, 23, 24}) big[id] = {kRadarLine, 560, 100 + 30 * row++, 200, 20};
    for (int id : {27, 30, 33, 36, 39, 40, 45}) big[id] = {kRadarLabel, 580, 0, 100, 16};
    AddRadarDialog(writer, classes, "NUI_BIG_MAP", 868, 600, 46, big);
    std::map<int, SRadarCtrl> edit = {
        {6, {kRadarEdit, 10, 10, 150, 18}}, {9, {kRadarButton, 10, 70, 40, 18}},  {10, {kRadarButton, 60, 70, 40, 18}},
        {22, {kRadarPic, 0, 0, 20, 20}},    {23, {kRadarLabel, 10, 90, 150, 16}},
    };
    for (int i = 0; i < 8; ++i) edit[14 + i] = {kRadarPic, 10 + 20 * i, 40, 16, 16};
    AddRadarDialog(writer, classes, "PushpinEdit", 200, 120, 24, edit);
    AddRadarDialog(writer, classes, "PushpinList", 300, 300, 19,
                   {{10, {kRadarButton, 250, 270, 40, 18}},
                    {16, {kRadarLabel, 10, 30, 200, 16}},
                    {17, {kRadarLabel, 10, 5, 200, 16}},
                    {18, {kRadarListBox, 10, 50, 280, 200}}});
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

// The mouse at (x, y) of the screen over the dialog: the child under it becomes the active
// child, as the UI core's frame logic makes it.
inline void MouseOver(CUIWndDialog& dlg, LONG x, LONG y)
{
    SMOUSEINFO m;
    m.x = x;
    m.y = y;
    m.eMouseType = UI_MOUSE_MOVE;
    m.bMove = 1;
    CUICore::s_info = m;
    SMOUSEINFO local = m;
    local.x -= dlg.GetX();
    local.y -= dlg.GetY();
    dlg.LogicChild(local);
}

// A click (1 left, 3 right) at (x, y) of the screen: the dialog hears it with the child under
// the mouse, at the point relative to itself.
inline void ClickAt(CUIWndDialog& dlg, LONG x, LONG y, DWORD button = 1)
{
    MouseOver(dlg, x, y);
    dlg.Click(button, x - dlg.GetX(), y - dlg.GetY());
}

// A click at the centre of a child.
inline void ClickChild(CUIWndDialog& dlg, int child, DWORD button = 1)
{
    const CUIWndBase* c = dlg.GetChild(child);
    ASSERT_NE(c, nullptr) << child;
    ClickAt(dlg, dlg.GetX() + c->GetX() + static_cast<LONG>(c->GetWindowWidth()) / 2,
            dlg.GetY() + c->GetY() + static_cast<LONG>(c->GetWindowHeight()) / 2, button);
}
}  // namespace hudtest

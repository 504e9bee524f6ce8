#pragma once
// The bag's layout "NUI_ITEM" for tests (controls 0 to 29 by the bag's ids: buttons 6, 9, 16,
// 17, 18, 21, 29; grids 12 and 13; labels 14, 15, 27, 28; radio buttons 19 and 22-25; the
// others plain labels), the UI core built over the written layouts, a pointer at a control
// and a marker picture that the tests lay into a grid cell to see it redrawn.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/items/bag/NUIItem.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/core/MouseInfo.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "vantor/Texture.h"
#include "win32/cfile.h"

namespace bagtest
{
inline void AddBagLayout(kvtest::LayoutWriter& writer)
{
    const uint32_t label = writer.AddClass(11);
    const uint32_t button = writer.AddClass(1);
    const uint32_t radio = writer.AddClass(4, {0, 0, 0, 0});
    const uint32_t grid = writer.AddClass(14, {0});
    kvtest::LayoutDialog d;
    d.name = "NUI_ITEM";
    d.width = 300;
    d.height = 300;
    d.x = 20;
    d.y = 30;
    for (int i = 0; i < 30; ++i)
    {
        const bool isButton = i == 6 || i == 9 || (i >= 16 && i <= 18) || i == 21 || i == 29;
        const bool isRadio = i == 19 || (i >= 22 && i <= 25);
        const uint32_t kind = i == 12 || i == 13 ? grid : isButton ? button : isRadio ? radio : label;
        const std::string name = "c" + std::to_string(i);
        if (i == 12)
            d.ctrls.push_back({kind, 250, 150, 0, 0, 10, 10, name});
        else
            d.ctrls.push_back({kind, 20, 16, 0, 0, 5 + (i % 10) * 28, 180 + (i / 10) * 30, name});
    }
    writer.AddDialog(d);
}

// The layouts parsed and the UI core built.
struct BagUI
{
    void Build(const kvtest::LayoutWriter& writer, const std::string& path)
    {
        layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
        ASSERT_EQ(1, layouts->ParseUIResourceFile(file));
        core = std::make_unique<CUICore>();
        ASSERT_EQ(1, core->Build(nullptr));
    }
    void Reset()
    {
        core.reset();
        layouts.reset();
    }
    std::unique_ptr<CUIResourceFile> layouts;
    std::unique_ptr<CUICore> core;
};

// Points the mouse at a control of the dialog and clicks it with the left button.
inline void ClickControl(CUIWndDialog& dlg, int control)
{
    CUIWndBase* child = dlg.GetChild(control);
    ASSERT_NE(child, nullptr);
    SMOUSEINFO m;  // in the dialog's own coordinates
    m.x = child->GetX() + 2;
    m.y = child->GetY() + 2;
    dlg.ForceLogicChild(m, control);
    dlg.Click(1, m.x, m.y);
}

// A picture laid into a grid cell: a redraw of the cell clears it.
inline void MarkCell(CUICtrlGrid& grid, CTexture& marker, int x, int y)
{
    grid.SetItem(&marker, 0, 0, 24, 24, x, y, 77, 0, nullptr, 0);
}
inline int IsMarked(const CUICtrlGrid& grid, int x, int y)
{
    const GridPropDesc* cell = grid.GetGridInfo(x, y);
    return cell && cell->IsUsed() ? 1 : 0;
}
}  // namespace bagtest

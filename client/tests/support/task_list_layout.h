#pragma once
// The task list's layout for the tests that need a real task list.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testing/ui_layout_writer.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace hudtest
{
// "NUI_TASKLIST_1": buttons, separators 36-44, row labels 45-54, the list box 55, the scroll bar
// 62, radios 63, 64, 67, 69, the tracking box 65, labels elsewhere.
inline std::unique_ptr<CUIResourceFile> LoadTaskListLayout(const std::string& path)
{
    kvtest::LayoutWriter w;
    const uint32_t button = w.AddClass(1), line = w.AddClass(2), check = w.AddClass(3),
                   radio = w.AddClass(4, {0, 0, 0, 0}), list = w.AddClass(6), bar = w.AddClass(9),
                   label = w.AddClass(11);
    kvtest::LayoutDialog d;
    d.name = "NUI_TASKLIST_1";
    d.width = 366;
    d.height = 402;
    for (int id = 0; id <= 72; ++id)
    {
        const std::string name = "c" + std::to_string(id);
        uint32_t kind = label;
        if (id <= 1 || id == 66 || id == 68) kind = button;
        if (id >= 36 && id <= 44) kind = line;
        if (id == 55) kind = list;
        if (id == 62) kind = bar;
        if (id == 63 || id == 64 || id == 67 || id == 69) kind = radio;
        if (id == 65) kind = check;
        const int y = id >= 45 && id <= 54 ? 100 + (id - 45) * 25 : 4;
        d.ctrls.push_back({kind, id == 62 ? 16u : 100u, id == 62 ? 250u : 20u, 0, 0, id == 55 ? 150 : 20, y, name});
    }
    w.AddDialog(d);
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(w.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}
}  // namespace hudtest

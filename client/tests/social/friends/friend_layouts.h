#pragma once
// The friends window's layout for the tests ("FriendList": button 0, group tab 9, row labels
// 20-29, scroll bar 31, group tabs 33-34, buttons 35-37, page tabs 38-40, button 41; every
// other id a small label).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testing/ui_layout_writer.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace friendtest
{
// Writes the layout to `path` and parses it; the file must outlive the window.
inline std::unique_ptr<CUIResourceFile> LoadFriendLayout(const std::string& path)
{
    kvtest::LayoutWriter writer;
    const uint32_t button = writer.AddClass(1);
    const uint32_t radio = writer.AddClass(4);
    const uint32_t bar = writer.AddClass(9);
    const uint32_t label = writer.AddClass(11);
    kvtest::LayoutDialog d;
    d.name = "FriendList";
    d.width = 200;
    d.height = 220;
    for (int id = 0; id <= 41; ++id)
    {
        const std::string name = "c" + std::to_string(id);
        const int x = (id % 20) * 10;
        if (id >= 20 && id <= 29)
            d.ctrls.push_back({label, 150, 10, 0, 0, 10, 40 + (id - 20) * 12, name});
        else if (id == 31)
            d.ctrls.push_back({bar, 16, 120, 0, 0, 180, 40, name});
        else if (id == 9 || id == 33 || id == 34 || (id >= 38 && id <= 40))
            d.ctrls.push_back({radio, 8, 8, 0, 0, x, id < 38 ? 20 : 170, name});
        else if (id == 0 || (id >= 35 && id <= 37) || id == 41)
            d.ctrls.push_back({button, 8, 8, 0, 0, x, 190, name});
        else
            d.ctrls.push_back({label, 1, 1, 0, 0, x, 210, name});
    }
    writer.AddDialog(d);
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}
}  // namespace friendtest

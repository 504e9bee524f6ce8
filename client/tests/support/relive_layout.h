#pragma once
// The relive dialog's layout for tests: labels 0-4, buttons 5, 6, 7 and 13, item pictures
// 8-12 and check box 14.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testing/ui_layout_writer.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace hudtest
{
// Writes "NUI_RELIVE" (300 x 200) to `path` and parses it; the file must outlive the dialog.
inline std::unique_ptr<CUIResourceFile> LoadReliveLayout(const std::string& path)
{
    kvtest::LayoutWriter writer;
    const uint32_t label = writer.AddClass(11);
    const uint32_t button = writer.AddClass(1);
    const uint32_t pic = writer.AddClass(12);
    const uint32_t check = writer.AddClass(3);
    kvtest::LayoutDialog d;
    d.name = "NUI_RELIVE";
    d.width = 300;
    d.height = 200;
    for (int i = 0; i < 15; ++i)
    {
        const uint32_t kind = i == 14 ? check : (i >= 8 && i <= 12) ? pic : (i >= 5) ? button : label;
        d.ctrls.push_back({kind, 20, 10, i, i, 20 * i, 0, "c" + std::to_string(i)});
    }
    writer.AddDialog(d);
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}
}  // namespace hudtest

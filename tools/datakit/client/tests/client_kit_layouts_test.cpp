// The kit's layouts: each button's word fits its face at the face's font, each control placed by
// hand lies within its dialog, and each dialog the kit places lies on the 800 x 600 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datakit/client/ClientKitCanvas.h"
#include "datakit/client/ClientKitLayouts.h"

namespace
{
TEST(ClientKitLayouts, WordsFitTheirFacesAndControlsTheirDialogs)
{
    std::vector<datakit::SKitLayout> layouts = datakit::ClientKitShellLayouts();
    for (const datakit::SKitLayout& layout : datakit::ClientKitGameLayouts()) layouts.push_back(layout);
    ASSERT_GT(layouts.size(), 40u);
    for (const datakit::SKitLayout& layout : layouts)
    {
        if (layout.x != 0 || layout.y != 0)
        {
            EXPECT_GE(layout.x, 0) << layout.name;
            EXPECT_GE(layout.y, 0) << layout.name;
            EXPECT_LE(layout.x + layout.width, 800) << layout.name;
            EXPECT_LE(layout.y + layout.height, 600) << layout.name;
        }
        for (const datakit::SKitPlace& p : layout.places)
        {
            const std::string where = layout.name + " " + std::to_string(p.id) + " \"" + p.word + "\"";
            if (p.w == 0 && p.h == 0) continue;  // a control without a size of its own
            EXPECT_GE(p.x, 0) << where;
            EXPECT_GE(p.y, 0) << where;
            EXPECT_LE(p.x + p.w, layout.width) << where;
            EXPECT_LE(p.y + p.h, layout.height) << where;
            if (p.word.empty()) continue;
            // A face's frame takes a pixel on each side.
            EXPECT_LE(datakit::KitCanvas::TextWidth(p.word), p.w - 2) << where;
            EXPECT_LE(datakit::KitCanvas::TextHeight(), p.h - 2) << where;
        }
        for (const datakit::SKitPlace& p : layout.hidden)
            if (!p.word.empty())
            {
                EXPECT_LE(datakit::KitCanvas::TextWidth(p.word), p.w) << layout.name << " " << p.id;
                EXPECT_LE(datakit::KitCanvas::TextHeight(), p.h) << layout.name << " " << p.id;
            }
    }
}
}  // namespace

// The kit's layouts: each button's word fits its face at the face's font, each control placed by
// hand lies within its dialog, and each dialog the kit places lies on the 800 x 600 screen; the
// layout tables read as written, and a broken one is refused with its line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitCanvas.h"
#include "datakit/client/ClientKitLayoutTable.h"
#include "datakit/client/ClientKitLayouts.h"

namespace
{
TEST(ClientKitLayouts, WordsFitTheirFacesAndControlsTheirDialogs)
{
    std::string broken;
    datakit::ClientKitTableLayouts(&broken);
    EXPECT_EQ(broken, "");
    const std::vector<datakit::SKitLayout> layouts = datakit::ClientKitAllLayouts();
    ASSERT_GT(layouts.size(), 40u);
    std::set<std::string> names;
    for (const datakit::SKitLayout& layout : layouts)
    {
        EXPECT_TRUE(names.insert(layout.name).second) << layout.name << " is laid out twice";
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

// A table gives each control its kind, rectangle, word and colour; spans step; hidden controls
// keep their size; unlisted places stay empty.
TEST(ClientKitLayouts, TableReadsItsRows)
{
    datakit::SKitLayout layout{"", 0, 0, 0, 0, ""};
    std::string error;
    ASSERT_TRUE(datakit::ReadKitLayoutTable(R"(
# a comment line
Sample 200 120 10 20 back=dialog
0   I 0 0 200 120 dialog
1-3 B 4 30 40 20 "GO" ok step=44,0   # three buttons in a row
4   L hidden 10 14 "7" #FF000000
5   E 4 60 120 18 edit
6   I 150 60 24 24 pic=99 steady
7   L 4 90 120 18 1
)",
                                            &layout, &error))
        << error;
    EXPECT_EQ(layout.name, "Sample");
    EXPECT_EQ(layout.width, 200);
    EXPECT_EQ(layout.height, 120);
    EXPECT_EQ(layout.x, 10);
    EXPECT_EQ(layout.y, 20);
    EXPECT_EQ(layout.back, datakit::kClientDialogColor);
    EXPECT_EQ(layout.kinds, "IBBBLEIL");
    EXPECT_TRUE(layout.hideRest);
    ASSERT_EQ(layout.places.size(), 7u);
    const datakit::SKitPlace& third = layout.places[3];
    EXPECT_EQ(third.id, 3);
    EXPECT_EQ(third.x, 4 + 2 * 44);
    EXPECT_EQ(third.y, 30);
    EXPECT_EQ(third.word, "GO");
    EXPECT_EQ(third.color, datakit::kClientOkFace);
    EXPECT_EQ(layout.places[5].picture, 99u);
    EXPECT_TRUE(layout.places[5].steady);
    EXPECT_EQ(layout.places[6].word, "OK");  // text 1 of the kit
    ASSERT_EQ(layout.hidden.size(), 1u);
    EXPECT_EQ(layout.hidden[0].id, 4);
    EXPECT_EQ(layout.hidden[0].w, 10);
    EXPECT_EQ(layout.hidden[0].word, "7");
    EXPECT_EQ(layout.hidden[0].color, 0xFF000000u);
}

TEST(ClientKitLayouts, BrokenTablesAreRefusedWithTheirLine)
{
    const struct
    {
        const char* table;
        const char* error;
    } cases[] = {
        {"", "a table: the table is empty"},
        {"Dlg 100\n0 L 0 0 1 1", "Dlg, line 1: the head needs WIDTH HEIGHT [X Y]"},
        {"Dlg 0 10\n0 L 0 0 1 1", "Dlg, line 1: the dialog needs a size"},
        {"Dlg 100 50\n", "Dlg: the dialog has no control"},
        {"Dlg 100 50\n0 L 0 0 1 1\n2 L 0 0 1 1", "Dlg: id 1 is missing"},
        {"Dlg 100 50\n0-2 L 0 0 1 1\n1 B 0 0 1 1", "Dlg, line 3: id 1 is given twice"},
        {"Dlg 100 50\n0 Q 0 0 1 1", "Dlg, line 2: bad kind \"Q\""},
        {"Dlg 100 50\n3-1 L 0 0 1 1", "Dlg, line 2: bad id \"3-1\""},
        {"Dlg 100 50\n0 L 0 0 1", "Dlg, line 2: a row needs X Y W H"},
        {"Dlg 100 50\n0 B 0 0 10 10 999999", "Dlg, line 2: text 999999 is not in the kit"},
        {"Dlg 100 50\n0 B 0 0 10 10 \"OK", "Dlg, line 2: a quoted text does not end"},
        {"Dlg 100 50\n0 B 0 0 10 10 purple", "Dlg, line 2: cannot read \"purple\""},
        {"Dlg 100 50\n0-1 B 0 0 10 10 step=4", "Dlg, line 2: bad step \"step=4\""},
    };
    for (const auto& c : cases)
    {
        datakit::SKitLayout layout{"kept", 1, 1, 0, 0, "L"};
        std::string error;
        EXPECT_FALSE(datakit::ReadKitLayoutTable(c.table, &layout, &error)) << c.table;
        EXPECT_EQ(error, c.error) << c.table;
        EXPECT_EQ(layout.name, "kept") << c.table;
    }
}
}  // namespace

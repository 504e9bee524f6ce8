#pragma once
// Sweeping the in-game shell's panels through the real program (program_session.h): a table of rows, each an input
// a person gives (a key, a click on a button of the quick bar, the command bar, the open-system bar, the radar or
// an open panel), how the picture shows what it opened (a panel, a box, a notice), and how a person closes it
// again. After each row a click on the ground still walks.

#include <functional>
#include <string>
#include <vector>

#include "client/tests/support/program_session.h"
#include "client/tests/support/task_panels.h"

namespace clienttest
{
using PanelStep = std::function<bool(ProgramSession&)>;

struct SPanelRow
{
    std::string what;
    PanelStep open;   // the person's input
    PanelStep shown;  // what the picture shows once it took effect
    PanelStep close;  // the person's input that closes it (none: it goes by itself or stays harmless)
    PanelStep gone;   // the picture once closed (none: not `shown`)
};

// The screen point of a hand-placed control of a layout placed at (left, top), `in` pixels into its corner (off
// its word), or its middle for -1.
inline POINT PanelControl(const std::string& layout, int id, int left, int top, int in = 4)
{
    const datakit::SKitPlace p = KitPlace(layout, id);
    return in < 0 ? POINT{left + p.x + p.w / 2, top + p.y + p.h / 2} : POINT{left + p.x + in, top + p.y + in};
}
// Where the program puts the quick bar (its last row below the screen), the open-system bar left of the radar at
// the top right, and the large map in the middle.
inline POINT QuickBarOrigin()
{
    const POINT size = KitSize("NUI_QUICKBAR");
    return POINT{(kInputWindowW - size.x) / 2, kInputWindowH + 1 - size.y};
}
inline POINT RadarAt()
{
    return POINT{kInputWindowW - KitSize("RADAR_DLG").x, 0};
}
inline POINT OpenSystemAt()
{
    return POINT{RadarAt().x - KitSize("NUI_OPEN_SYS").x, 0};
}
inline POINT BigMapAt()
{
    const POINT size = KitSize("NUI_BIG_MAP");
    return POINT{(kInputWindowW - size.x) / 2, (kInputWindowH - size.y) / 2};
}
inline POINT OpenSystemButton(int id)
{
    return PanelControl("NUI_OPEN_SYS", id, OpenSystemAt().x, OpenSystemAt().y);
}
inline POINT RadarButton(int id)
{
    return PanelControl("RADAR_DLG", id, RadarAt().x, RadarAt().y);
}
inline POINT BigMapControl(int id, int in = 4)
{
    return PanelControl("NUI_BIG_MAP", id, BigMapAt().x, BigMapAt().y, in);
}

// Steps of the rows.
inline PanelStep PressKey(const std::string& key)
{
    return [key](ProgramSession& p) { return p.Park() && p.Key(key); };
}
// A click on a button of the kit: the mouse rests on it until its face lights up.
inline PanelStep ClickButton(POINT at, uint32_t face = datakit::kClientButtonFace)
{
    return [at, face](ProgramSession& p) { return p.ClickFace(at, face) && p.Park(); };
}
// A face of a colour shows at a window point.
inline PanelStep FaceAt(POINT at, uint32_t face)
{
    return [at, face](ProgramSession& p) { return kvtest::ColorNear(p.Pixel(at), face, 3); };
}
// A box of the program's message box shows its button of the colour; its click closes it.
inline PanelStep BoxShown(uint32_t face)
{
    return [face](ProgramSession& p) { return p.FaceMiddle(face).x >= 0; };
}
inline PanelStep ClickBox(uint32_t face)
{
    return [face](ProgramSession& p)
    {
        const POINT at = p.FaceMiddle(face);
        return at.x >= 0 && p.ClickFace(at, face) && p.Park();
    };
}

// Runs the rows in order; after each a click on the ground walks (a new walk command at the server).
inline void SweepPanels(ProgramSession& program, const std::vector<SPanelRow>& rows)
{
    const POINT ground{600, 330};
    for (const SPanelRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(row.open(program)) << program.Output();
        ASSERT_TRUE(program.WaitFor([&] { return row.shown(program); }, kInputStepBound))
            << row.what << ": nothing showed\n"
            << program.Output();
        if (row.close)
        {
            ASSERT_TRUE(row.close(program)) << program.Output();
        }
        const PanelStep gone = row.gone ? row.gone : [&](ProgramSession& p) { return !row.shown(p); };
        ASSERT_TRUE(program.WaitFor([&] { return gone(program); }, kInputStepBound)) << row.what << ": it stays\n"
                                                                                     << program.Output();
        // The mouse comes from the bag button, so its plain face again shows the program saw it on the ground.
        const size_t walks = program.Packs(18107).size();
        ASSERT_TRUE(program.HoverAt(ProgramSession::BagButton(), [&] { return !program.WorldShown(); }))
            << program.Output();
        ASSERT_TRUE(program.HoverAt(ground, [&] { return program.WorldShown(); })) << program.Output();
        ASSERT_TRUE(program.Click());
        ASSERT_TRUE(program.WaitFor([&] { return program.Packs(18107).size() > walks; }, kInputStepBound))
            << row.what << ": a click on the ground no longer walks\n"
            << program.Output();
        ASSERT_TRUE(program.Park());
    }
}
}  // namespace clienttest

#pragma once
// Where the program tests find the equipment window and its pages, the extended bag, the forge pages and the
// items in them on the screen of a ProgramSession (client/tests/support/program_session.h).

#include <algorithm>
#include <string>

#include "client/tests/support/program_session.h"
#include "datakit/client/ClientKitItemIcons.h"

namespace clienttest
{
// Where the equipment window (and each of its pages, in its place) and the extended bag open at first.
constexpr int kEquipWindowX = 67, kEquipWindowY = 94;
constexpr int kBagExX = 130, kBagExY = 222;

inline POINT RectMiddle(RECT r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Control `id` of the equipment window or one of its pages ("NUI_EQUIP_MAN", "NUI_HorseEquip", "NUI_BINGHUN_DLG").
inline RECT EquipRect(const std::string& layout, int id)
{
    return KitRect(layout, id, kEquipWindowX, kEquipWindowY);
}

// The page tab shown in place `shown` (0 Gear, 1 Ride, 2 Soul): the window's tabs of the hidden pages leave the row
// and the shown ones take the first places, those of the layout's first tabs from the left.
inline POINT EquipTab(int shown)
{
    const int firsts[3] = {51, 52, 55};
    return RectMiddle(EquipRect("NUI_EQUIP_MAN", firsts[shown]));
}

// The middle of a cell of the extended bag's grid (cells 25 apart, as the bag's).
inline POINT BagExCell(int column, int row)
{
    const datakit::SKitPlace grid = KitPlace("NUI_ITEMEX", 12);
    return POINT{kBagExX + grid.x + 2 + column * 25 + 11, kBagExY + grid.y + 1 + row * 25 + 11};
}
// Control `id` of a window that takes items from the extended bag (a forge page, the compound window, the soldier-soul
// enhancement), opened while the extended bag shows where it opens at first: right of it, at the window's middle
// height.
inline RECT BesideBagExRect(const std::string& layout, int id)
{
    const POINT size = KitSize(layout);
    return KitRect(layout, id, kBagExX + KitSize("NUI_ITEMEX").x + 8, (kInputWindowH - size.y) / 2);
}
// A bag cell's rectangle around its middle.
inline RECT CellRect(POINT middle)
{
    return RECT{middle.x - 11, middle.y - 11, middle.x + 12, middle.y + 12};
}

// A button of the command bar above the quick bar's right end.
inline POINT CommandBarControl(int id)
{
    const POINT bar = KitSize("NUI_QUICKBAR"), size = KitSize("NUI_QUICKBAR_COMMAND");
    const datakit::SKitPlace toggle = KitPlace("NUI_QUICKBAR", 38), button = KitPlace("NUI_QUICKBAR_COMMAND", id);
    const int right = (kInputWindowW - bar.x) / 2 + toggle.x + toggle.w, bottom = kInputWindowH + 1 - bar.y + 3;
    return POINT{right - size.x + button.x + 6, bottom - size.y + button.y + 4};
}

// The ground of the icons of the kit's horse, saddle, soul essence and soldier soul, and of its sword.
inline uint32_t HorseIcon()
{
    return datakit::kClientEquipIcons[0].back;
}
inline uint32_t SaddleIcon()
{
    return datakit::kClientEquipIcons[1].back;
}
inline uint32_t EssenceIcon()
{
    return datakit::kClientEquipIcons[2].back;
}
inline uint32_t SoulIcon()
{
    return datakit::kClientEquipIcons[3].back;
}
inline uint32_t SwordIcon()
{
    return datakit::kClientSwordIconBack;
}
// An icon shows in a rectangle: a good part of its 24 by 24 ground.
inline bool IconIn(ProgramSession& program, uint32_t ground, RECT r)
{
    return program.ColorPixels(ground, r) >= 150;
}

// Light pixels (the tooltip's words) within a rectangle.
inline int LightPixels(ProgramSession& program, RECT r)
{
    const kvtest::XwdImage shot = program.Shot();
    int light = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, kInputWindowH); ++y)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, kInputWindowW); ++x)
            if (ProgramSession::Light(PixelAt(shot, POINT{x, y}))) ++light;
    return light;
}
// The server's gift at entry shows as a message ball at the window's left (y is -1 while none shows).
inline POINT GiftBall(ProgramSession& program)
{
    const RECT balls{8, 260, 50, 440};
    const kvtest::XwdImage shot = program.Shot();
    long sumY = 0, count = 0;
    for (LONG y = balls.top; y < balls.bottom; ++y)
        for (LONG x = balls.left; x < balls.right; ++x)
            if (ProgramSession::Light(PixelAt(shot, POINT{x, y})))
            {
                sumY += y;
                ++count;
            }
    return count < 20 ? POINT{24, -1} : POINT{24, static_cast<LONG>(sumY / count)};
}

// Takes the gift as a person does: a click on its ball asks, OK takes it; the server is asked once. Empty when
// taken, else what did not come.
inline std::string TakeTheGift(ProgramSession& program)
{
    POINT ball{24, -1}, ok{-1, -1};
    if (!program.Park()) return "the mouse could not be parked";
    if (!program.WaitFor([&] { return (ball = GiftBall(program)).y >= 0; }, kInputStepBound)) return "no gift ball";
    if (!program.HoverAt(ball, [] { return true; }) || !program.Click()) return "no click on the gift ball";
    if (!program.WaitFor([&] { return (ok = program.FaceMiddle(datakit::kClientOkFace)).x >= 0; }, kInputStepBound))
        return "the gift asks nothing";
    if (!program.ClickFace(ok, datakit::kClientOkFace) || !program.Park()) return "no click on the gift's OK";
    if (!program.WaitFor([&] { return program.Packs(4511).size() == 1; }, kInputStepBound))
        return "the gift was not taken";
    return {};
}

}  // namespace clienttest

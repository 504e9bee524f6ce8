// The layouts of the option window's three pages: the hot keys, sound and video, and the personal
// display choices. The pages share one place on the screen, their page tabs along the top and
// their default, apply and close buttons along the bottom; the program captions the tabs, the
// buttons and the rows itself, so their faces are plain.

#include <utility>
#include <vector>

#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitLayouts.h"

namespace datakit
{
namespace
{
// Where the pages lie: in the middle of an 800 x 600 screen, wide enough for a key button to show
// a key with two modifiers ("Ctrl+Alt+Print Screen").
constexpr int kOptionWidth = 704;
constexpr int kOptionHeight = 440;
constexpr int kOptionX = (800 - kOptionWidth) / 2;
constexpr int kOptionY = (600 - kOptionHeight) / 2;
constexpr uint32_t kOptionSlider = 0xFF5A7090u;
constexpr uint32_t kOptionRowArea = 0xFF18222Eu;

// A page: the background, its three page tabs at the top (tall enough for their captions'
// glyphs) and its default, apply and close buttons at the bottom.
SKitLayout OptionPage(const char* name, int count, const int tabs[3], int defaultId, int applyId, int closeId)
{
    SKitLayout page{name, kOptionWidth, kOptionHeight, kOptionX, kOptionY, KitKinds(count, 'L')};
    page.back = kClientDialogColor;
    for (int i = 0; i < 3; ++i)
    {
        page.kinds[static_cast<size_t>(tabs[i])] = 'R';
        page.places.push_back({tabs[i], 8 + 168 * i, 2, 164, 32, "", kClientTabFace});
    }
    const int buttons[3] = {defaultId, applyId, closeId};
    const uint32_t faces[3] = {kClientButtonFace, kClientOkFace, kClientCancelFace};
    for (int i = 0; i < 3; ++i)
    {
        page.kinds[static_cast<size_t>(buttons[i])] = 'B';
        page.places.push_back({buttons[i], 132 + 160 * i, kOptionHeight - 36, 120, 28, "", faces[i]});
    }
    page.hideRest = true;
    return page;
}

void Put(SKitLayout& page, char kind, const SKitPlace& place)
{
    page.kinds[static_cast<size_t>(place.id)] = kind;
    page.places.push_back(place);
}

SKitLayout HotKeyPage()
{
    // The function captions 30, 32 and 34 over the nine rows: the function's label 44-52 and its
    // two key buttons 57-74 (one radio group, each released after its key is caught and so
    // alike in both states); the scroll bar 56 beside them and the row area 14
    // beneath; the automatic fighting (check box 79, label 77) and revival (86, 84) switches.
    static constexpr int kTabs[3] = {80, 81, 82};
    SKitLayout page = OptionPage("NUI_HOTKEY", 87, kTabs, 26, 27, 28);
    Put(page, 'I', {14, 6, 56, 672, 292, "", kOptionRowArea});
    Put(page, 'I', {30, 10, 36, 230, 16});
    Put(page, 'I', {32, 244, 36, 214, 16});
    Put(page, 'I', {34, 462, 36, 214, 16});
    // Key buttons as tall as a caption's glyphs below the middle of the face need.
    for (int r = 0; r < 9; ++r)
    {
        const int y = 60 + 32 * r;
        Put(page, 'L', {44 + r, 10, y + 6, 230, 16});
        Put(page, 'R', {57 + 2 * r, 244, y, 214, 29, "", 0, true});
        Put(page, 'R', {58 + 2 * r, 462, y, 214, 29, "", 0, true});
    }
    Put(page, 'V', {56, 680, 56, 16, 292, "", kOptionSlider});
    Put(page, 'C', {79, 10, 360, 16, 16});
    Put(page, 'L', {77, 32, 360, 150, 16});
    Put(page, 'C', {86, 260, 360, 16, 16});
    Put(page, 'L', {84, 282, 360, 150, 16});
    return page;
}

SKitLayout AudioVideoPage()
{
    // The sliders with their captions: view range 42 (48), camera turn 43 (49), mouse turn 44
    // (50), gamma 84 (85), music 45 (47), effects 46 (51); the drop lists with theirs: particles
    // 94 (54), footprints 93 (52), character textures 92 (57), shadows 91 (53), scene textures 90
    // (86), weather 89 (55), glow 88 (56), players drawn 87 (67); the preset radios 68-71 with
    // their clickable captions 72-75 (caption 64), mute 80, 81 (76, 77; caption 65) and text
    // quality 82, 83 (78, 79; caption 66).
    static constexpr int kTabs[3] = {95, 96, 97};
    SKitLayout page = OptionPage("NUI_VOICE", 98, kTabs, 39, 40, 41);
    const int sliders[6][2] = {{48, 42}, {49, 43}, {50, 44}, {85, 84}, {47, 45}, {51, 46}};
    for (int i = 0; i < 6; ++i)
    {
        const int y = 38 + 22 * i;
        Put(page, 'I', {sliders[i][0], 10, y, 150, 16});
        Put(page, 'H', {sliders[i][1], 164, y, 516, 16, "", kOptionSlider});
    }
    // Two columns of four lists, each list opening 70 pixels below its 18-pixel face; the lower
    // rows open over the rows below them.
    const int lists[8][2] = {{54, 94}, {52, 93}, {57, 92}, {53, 91}, {86, 90}, {55, 89}, {56, 88}, {67, 87}};
    for (int i = 0; i < 8; ++i)
    {
        const int x = i < 4 ? 10 : 350, y = 176 + 24 * (i % 4);
        Put(page, 'I', {lists[i][0], x, y + 1, 120, 16});
        Put(page, 'D', {lists[i][1], x + 122, y, 116, 70});
    }
    // Radio rows: a caption, then each radio with its caption.
    const struct
    {
        int caption, y;
        std::vector<std::pair<int, int>> choices;
    } rows[3] = {{64, 280, {{68, 72}, {69, 73}, {70, 74}, {71, 75}}},
                 {65, 302, {{80, 76}, {81, 77}}},
                 {66, 324, {{82, 78}, {83, 79}}}};
    for (const auto& row : rows)
    {
        Put(page, 'I', {row.caption, 10, row.y, 116, 16});
        int x = 128;
        for (const auto& [radio, caption] : row.choices)
        {
            Put(page, 'R', {radio, x, row.y, 16, 16});
            Put(page, 'I', {caption, x + 20, row.y, 78, 16});
            x += 98;
        }
    }
    return page;
}

SKitLayout PersonalPage()
{
    // Ten rows of a label 42-51, the first choice (radio 52 + 2r, caption 92 + 2r) and the
    // second (53 + 2r, 93 + 2r); the scroll bar 115 beside them and the row area 15 beneath.
    static constexpr int kTabs[3] = {116, 117, 118};
    SKitLayout page = OptionPage("NUI_INDIV", 119, kTabs, 29, 30, 31);
    Put(page, 'I', {15, 6, 36, 672, 244, "", kOptionRowArea});
    for (int r = 0; r < 10; ++r)
    {
        const int y = 40 + 24 * r;
        Put(page, 'L', {42 + r, 10, y + 2, 400, 16});
        Put(page, 'R', {52 + 2 * r, 416, y, 16, 16});
        Put(page, 'I', {92 + 2 * r, 436, y, 110, 16});
        Put(page, 'R', {53 + 2 * r, 552, y, 16, 16});
        Put(page, 'I', {93 + 2 * r, 572, y, 104, 16});
    }
    Put(page, 'V', {115, 680, 36, 16, 244, "", kOptionSlider});
    return page;
}
}  // namespace

std::vector<SKitLayout> ClientKitOptionLayouts()
{
    return {HotKeyPage(), AudioVideoPage(), PersonalPage()};
}
}  // namespace datakit

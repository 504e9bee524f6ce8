// The layouts of the screens before the world: the loading screen, character select with its
// dialogs and character creation.

#include <utility>
#include <vector>

#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitLayouts.h"

namespace datakit
{
namespace
{
constexpr uint32_t kLoadingBackLine = 0xFF301808u;
constexpr uint32_t kLoadingBar = 0xFFE0A040u;
constexpr uint32_t kEditBack = 0xFF101820u;

std::vector<SKitLayout> LoadingLayouts()
{
    // "LoadingDlg": the bar's back line 0, moving picture 1 and front line 2 along the bottom;
    // "LoadingFrame": label 2 holds the tip.
    return {
        {"LoadingDlg",
         800,
         600,
         0,
         0,
         "NIN",
         {{0, 100, 560, 600, 8, "", kLoadingBackLine},
          {1, 100, 560, 16, 8, "", kLoadingBar},
          {2, 100, 560, 600, 8, "", kLoadingBar}}},
        {"LoadingFrame", 400, 40, 0, 0, "LLL", {{0, 0, 0, 10, 10}, {1, 390, 0, 10, 10}, {2, 10, 10, 380, 20}}},
    };
}

std::vector<SKitLayout> SelectLayouts()
{
    std::vector<SKitLayout> out;
    // The command bar: the status labels 0 and 12 (as wide as a failure's number and text) over
    // the enter, options, create, delete and quit buttons 7-11, each wide enough for its word in
    // the faces' large letters, their bottoms well above the screen's (the program puts the bar
    // at the bottom).
    out.push_back({"OutSelCommand",
                   460,
                   56,
                   0,
                   0,
                   KitKinds(13, 'L', {{7, 11, 'U'}}),
                   {{0, 4, 2, 452, 16},
                    {12, 4, 2, 452, 16},
                    {7, 7, 21, 86, 26, "ENTER", kClientOkFace},
                    {8, 97, 21, 86, 26, "OPTIONS"},
                    {9, 187, 21, 86, 26, "CREATE"},
                    {10, 277, 21, 86, 26, "DELETE"},
                    {11, 367, 21, 86, 26, "QUIT", kClientCancelFace}},
                   {},
                   0,
                   4,
                   true});
    out.push_back({"OuterSelNameDlg", 100, 20, 0, 0, "L", {{0, 0, 2, 100, 16}}});
    // The information panel: caption labels 67-77 beside value labels 78-88, the title 32 (the
    // program gives title 33 the same word: it lies hidden).
    SKitLayout info{"OuterSelInfo", 425, 240, 0, 0, KitKinds(89, 'L'), {{32, 10, 4, 405, 16}}};
    for (int i = 0; i < 11; ++i)
    {
        info.places.push_back({67 + i, 10, 26 + 19 * i, 130, 16});
        info.places.push_back({78 + i, 150, 26 + 19 * i, 260, 16});
    }
    info.back = kClientDialogColor;
    info.hideRest = true;
    out.push_back(info);
    out.push_back({"OuterSelMsgOutDlg", 360, 20, 0, 0, "L", {{0, 0, 2, 360, 16}}});
    // The delete dialog: caption and value label pairs, label 106, confirm 60 and cancel 59,
    // right of the place on its left where the dialog draws the character's figure (its feet
    // about 122 pixels left of the screen's middle and 110 below it).
    SKitLayout del{"OuterSelDelInfo", 420, 270, 0, 0, KitKinds(107, 'L', {{59, 60, 'B'}}), {}};
    const int pairs[10][2] = {{70, 69}, {64, 63}, {72, 71}, {68, 67}, {80, 79},
                              {84, 83}, {86, 85}, {58, 57}, {62, 61}, {56, 55}};
    for (int i = 0; i < 10; ++i)
    {
        del.places.push_back({pairs[i][0], 135, 10 + 18 * i, 135, 16});
        del.places.push_back({pairs[i][1], 275, 10 + 18 * i, 135, 16});
    }
    del.places.push_back({106, 135, 195, 275, 16});
    del.places.push_back({60, 150, 230, 100, 28, "DELETE", kClientOkFace});
    del.places.push_back({59, 290, 230, 100, 28, "CANCEL", kClientCancelFace});
    del.back = kClientDialogColor;
    del.hideRest = true;
    out.push_back(del);
    // The quit question (also character creation's leave question): label 6, OK 7, cancel 8.
    out.push_back({"OuterCreateConfirmDlg",
                   300,
                   110,
                   0,
                   0,
                   KitKinds(9, 'L', {{0, 0, 'I'}, {7, 8, 'B'}}),
                   {{6, 10, 16, 280, 32},
                    {7, 50, 66, 90, 28, "OK", kClientOkFace},
                    {8, 160, 66, 90, 28, "CANCEL", kClientCancelFace}},
                   {},
                   kClientDialogColor,
                   4,
                   true});
    // The protect password before a delete: label 12, edit box 23 on picture 1, OK 22, cancel 10.
    out.push_back({"OuterSelConfirmPassword",
                   300,
                   110,
                   0,
                   0,
                   KitKinds(24, 'L', {{0, 1, 'I'}, {10, 10, 'B'}, {22, 22, 'B'}, {23, 23, 'E'}}),
                   {{12, 10, 10, 280, 16},
                    {1, 20, 36, 260, 18, "", kEditBack},
                    {23, 20, 36, 260, 18},
                    {22, 50, 70, 90, 28, "OK", kClientOkFace},
                    {10, 160, 70, 90, 28, "CANCEL", kClientCancelFace}},
                   {},
                   kClientDialogColor,
                   4,
                   true});
    out.push_back({"WndMainLogo", 100, 40, 0, 0, "L", {{0, 0, 0, 100, 40}}});
    return out;
}

std::vector<SKitLayout> CreateLayouts()
{
    std::vector<SKitLayout> out;
    // Profession and look, a panel at the right edge that the dialog makes as high as the
    // screen: the profession, hair and face rows (captions 35, 37, 39, names 31, 18, 17 between
    // the buttons 4/5, 6/7, 8/9), confirm 23 and back 24 (moved by half the difference between
    // the screen's height and the layout's), the edge line 21.
    SKitLayout command{"OuterCreateCommandDlg",
                       200,
                       600,
                       0,
                       0,
                       KitKinds(44, 'L',
                                {{3, 3, 'N'},
                                 {4, 11, 'B'},
                                 {12, 12, 'N'},
                                 {21, 21, 'N'},
                                 {23, 24, 'B'},
                                 {25, 26, 'N'},
                                 {27, 30, 'I'},
                                 {32, 32, 'N'}}),
                       {{23, 20, 410, 74, 28, "OK", kClientOkFace}, {24, 106, 410, 74, 28, "BACK", kClientCancelFace}}};
    const int rows[3][4] = {{35, 4, 31, 5}, {37, 6, 18, 7}, {39, 8, 17, 9}};
    for (int r = 0; r < 3; ++r)
    {
        const int y = 30 + 64 * r;
        command.places.push_back({rows[r][0], 10, y, 180, 16});
        command.places.push_back({rows[r][1], 10, y + 22, 26, 22, "<"});
        command.places.push_back({rows[r][2], 42, y + 25, 116, 16});
        command.places.push_back({rows[r][3], 164, y + 22, 26, 22, ">"});
    }
    command.back = 0;
    command.hideRest = true;
    out.push_back(command);
    out.push_back({"OuterCreateCommandLBDlg", 10, 10, 0, 0, "L", {}});
    // Attribute points, a panel at the left edge as high as the screen: free points 15 (caption
    // 16); per attribute its caption and spin bar (10/17, 26/18, 32/19, 46/20) over the values
    // it gives (captions 7, 11, 6, 30, 34, 38, 42, 48, 52, 55 beside the value labels 22, 24,
    // 28, 9, 36, 40, 44, 53, 50, 57); the recommend button 62 (moved as the buttons above); the
    // edge lines 0 and 61.
    SKitLayout attrib{"OuterCreateAttriDlg",
                      240,
                      600,
                      0,
                      0,
                      KitKinds(78, 'L', {{0, 0, 'N'}, {17, 20, 'S'}, {61, 61, 'N'}, {62, 62, 'U'}}),
                      {{16, 10, 12, 150, 16}, {15, 170, 12, 62, 16}, {62, 10, 460, 120, 26, "AUTO"}}};
    const struct
    {
        int caption, spin;
        std::vector<std::pair<int, int>> values;
    } attribRows[4] = {{10, 17, {{7, 22}, {11, 24}}},
                       {26, 18, {{6, 28}, {30, 9}}},
                       {32, 19, {{34, 36}, {38, 40}, {42, 44}}},
                       {46, 20, {{48, 53}, {52, 50}, {55, 57}}}};
    int y = 40;
    for (const auto& row : attribRows)
    {
        attrib.places.push_back({row.caption, 10, y + 2, 124, 16});
        attrib.places.push_back({row.spin, 136, y, 96, 20});
        y += 24;
        for (const auto& [caption, value] : row.values)
        {
            attrib.places.push_back({caption, 20, y, 146, 16});
            attrib.places.push_back({value, 170, y, 62, 16});
            y += 18;
        }
        y += 8;
    }
    attrib.back = kClientDialogColor;
    attrib.hideRest = true;
    out.push_back(attrib);
    out.push_back({"OuterCreateAttriDlgLB", 10, 10, 0, 0, "L", {}});
    // The name, at the bottom between the attribute and the profession panels: three rows of a
    // caption (3-5) beside its edit box (6-8) on a picture (0-2).
    SKitLayout name{"OuterCreateNameDlg", 316, 78, 0, 0, KitKinds(9, 'L', {{0, 2, 'I'}, {6, 8, 'E'}}), {}};
    for (int i = 0; i < 3; ++i)
    {
        const int y = 4 + 24 * i;
        name.places.push_back({3 + i, 10, y + 3, 172, 14});
        name.places.push_back({i, 188, y, 118, 20, "", kEditBack});
        name.places.push_back({6 + i, 188, y + 1, 118, 18});
    }
    out.push_back(name);
    // The protect password: title 21, labels 12 and 13 beside the edit boxes 17 and 20 (on
    // pictures 1 and 2), OK 16, skip 15, cancel 18. Centred on the screen, it fits between the
    // attribute and the profession panels of an 800-wide screen.
    out.push_back({"OuterCreatePswDlg",
                   320,
                   140,
                   0,
                   0,
                   KitKinds(22, 'L', {{0, 2, 'I'}, {15, 16, 'B'}, {17, 17, 'E'}, {18, 18, 'B'}, {20, 20, 'E'}}),
                   {{21, 10, 6, 300, 14},
                    {12, 10, 32, 90, 14},
                    {1, 104, 30, 206, 20, "", kEditBack},
                    {17, 104, 31, 206, 18},
                    {13, 10, 58, 90, 14},
                    {2, 104, 56, 206, 20, "", kEditBack},
                    {20, 104, 57, 206, 18},
                    {16, 12, 100, 90, 28, "OK", kClientOkFace},
                    {15, 115, 100, 90, 28, "SKIP"},
                    {18, 218, 100, 90, 28, "CANCEL", kClientCancelFace}},
                   {},
                   kClientDialogColor,
                   4,
                   true});
    return out;
}
}  // namespace

std::vector<SKitLayout> ClientKitShellLayouts()
{
    std::vector<SKitLayout> out = LoadingLayouts();
    for (std::vector<SKitLayout> group : {SelectLayouts(), CreateLayouts()})
        out.insert(out.end(), group.begin(), group.end());
    return out;
}
}  // namespace datakit

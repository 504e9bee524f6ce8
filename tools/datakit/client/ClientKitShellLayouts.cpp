// The layouts of the screens before the world: the loading screen, character select with its
// dialogs and character creation.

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
    // The command bar: the status labels 0 and 12 over the enter, options, create, delete and
    // quit buttons 7-11.
    out.push_back({"OutSelCommand",
                   400,
                   56,
                   0,
                   0,
                   KitKinds(13, 'L', {{7, 11, 'U'}}),
                   {{0, 4, 2, 392, 16},
                    {12, 4, 2, 392, 16},
                    {7, 4, 24, 74, 26, "ENTER", kClientOkFace},
                    {8, 82, 24, 74, 26, "OPTIONS"},
                    {9, 160, 24, 74, 26, "CREATE"},
                    {10, 238, 24, 74, 26, "DELETE"},
                    {11, 316, 24, 78, 26, "QUIT", kClientCancelFace}},
                   {},
                   0,
                   4,
                   true});
    out.push_back({"OuterSelNameDlg", 100, 20, 0, 0, "L", {{0, 0, 2, 100, 16}}});
    // The information panel: caption labels 67-77 beside value labels 78-88, titles 32, 33.
    SKitLayout info{"OuterSelInfo", 425, 240, 0, 0, KitKinds(89, 'L'), {{32, 10, 4, 200, 16}, {33, 215, 4, 200, 16}}};
    for (int i = 0; i < 11; ++i)
    {
        info.places.push_back({67 + i, 10, 26 + 19 * i, 130, 16});
        info.places.push_back({78 + i, 150, 26 + 19 * i, 260, 16});
    }
    info.back = kClientDialogColor;
    info.hideRest = true;
    out.push_back(info);
    out.push_back({"OuterSelMsgOutDlg", 300, 20, 0, 0, "L", {{0, 0, 2, 300, 16}}});
    // The delete dialog: caption and value label pairs, label 106, confirm 60 and cancel 59.
    SKitLayout del{"OuterSelDelInfo", 260, 270, 0, 0, KitKinds(107, 'L', {{59, 60, 'B'}}), {}};
    const int pairs[10][2] = {{70, 69}, {64, 63}, {72, 71}, {68, 67}, {80, 79},
                              {84, 83}, {86, 85}, {58, 57}, {62, 61}, {56, 55}};
    for (int i = 0; i < 10; ++i)
    {
        del.places.push_back({pairs[i][0], 10, 10 + 18 * i, 110, 16});
        del.places.push_back({pairs[i][1], 125, 10 + 18 * i, 125, 16});
    }
    del.places.push_back({106, 10, 195, 240, 16});
    del.places.push_back({60, 20, 230, 100, 28, "DELETE", kClientOkFace});
    del.places.push_back({59, 140, 230, 100, 28, "CANCEL", kClientCancelFace});
    del.back = kClientDialogColor;
    del.hideRest = true;
    out.push_back(del);
    // The quit question (also character creation's leave question): label 6, OK 7, cancel 8.
    out.push_back({"OuterCreateConfirmDlg",
                   260,
                   110,
                   0,
                   0,
                   KitKinds(9, 'L', {{0, 0, 'I'}, {7, 8, 'B'}}),
                   {{6, 10, 16, 240, 32},
                    {7, 30, 66, 90, 28, "OK", kClientOkFace},
                    {8, 140, 66, 90, 28, "CANCEL", kClientCancelFace}},
                   {},
                   kClientDialogColor,
                   4,
                   true});
    // The protect password before a delete: label 12, edit box 23 on picture 1, OK 22, cancel 10.
    out.push_back({"OuterSelConfirmPassword",
                   240,
                   110,
                   0,
                   0,
                   KitKinds(24, 'L', {{0, 1, 'I'}, {10, 10, 'B'}, {22, 22, 'B'}, {23, 23, 'E'}}),
                   {{12, 10, 10, 220, 16},
                    {1, 20, 36, 200, 18, "", kEditBack},
                    {23, 20, 36, 200, 18},
                    {22, 20, 70, 90, 28, "OK", kClientOkFace},
                    {10, 130, 70, 90, 28, "CANCEL", kClientCancelFace}},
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
    // Profession and look: the profession, hair and face rows (captions 35, 37, 39, names
    // 31, 18, 17 between the buttons 4/5, 6/7, 8/9), confirm 23 and back 24, the edge line 21.
    SKitLayout command{"OuterCreateCommandDlg",
                       200,
                       260,
                       0,
                       0,
                       KitKinds(44, 'L', {{4, 9, 'B'}, {21, 21, 'N'}, {23, 24, 'B'}}),
                       {{21, 0, 0, 2, 2}, {23, 20, 210, 74, 28, "OK", kClientOkFace},
                        {24, 106, 210, 74, 28, "BACK", kClientCancelFace}}};
    const int rows[3][4] = {{35, 4, 31, 5}, {37, 6, 18, 7}, {39, 8, 17, 9}};
    for (int r = 0; r < 3; ++r)
    {
        const int y = 20 + 60 * r;
        command.places.push_back({rows[r][0], 10, y, 180, 16});
        command.places.push_back({rows[r][1], 10, y + 20, 26, 22, "<"});
        command.places.push_back({rows[r][2], 42, y + 24, 116, 16});
        command.places.push_back({rows[r][3], 164, y + 20, 26, 22, ">"});
    }
    command.back = 0;
    command.hideRest = true;
    out.push_back(command);
    out.push_back({"OuterCreateCommandLBDlg", 10, 10, 0, 0, "L", {}});
    // Attribute points: free points 15 (caption 16), the four spin bars 17-20 beside their
    // captions 10, 26, 32, 46, the recommend button 62; the other captions and values in rows.
    SKitLayout attrib{"OuterCreateAttriDlg",
                      220,
                      420,
                      0,
                      90,
                      KitKinds(78, 'L', {{17, 20, 'S'}, {62, 62, 'B'}}),
                      {{16, 10, 10, 90, 14},
                       {15, 110, 10, 60, 14},
                       {62, 10, 136, 90, 22, "AUTO"},
                       {63, 0, 0, 0, 0},
                       {64, 0, 0, 0, 0},
                       {65, 0, 0, 0, 0},
                       {66, 0, 0, 0, 0},
                       {67, 0, 0, 0, 0},
                       {68, 0, 0, 0, 0},
                       {69, 0, 0, 0, 0},
                       {70, 0, 0, 0, 0},
                       {71, 0, 0, 0, 0},
                       {72, 0, 0, 0, 0},
                       {73, 0, 0, 0, 0},
                       {74, 0, 0, 0, 0},
                       {75, 0, 0, 0, 0},
                       {76, 0, 0, 0, 0},
                       {77, 0, 0, 0, 0}}};
    const int captions[4] = {10, 26, 32, 46};
    for (int i = 0; i < 4; ++i)
    {
        attrib.places.push_back({captions[i], 10, 36 + 24 * i, 76, 14});
        attrib.places.push_back({17 + i, 92, 34 + 24 * i, 110, 18});
    }
    attrib.back = kClientDialogColor;
    attrib.flowTop = 166;
    out.push_back(attrib);
    out.push_back({"OuterCreateAttriDlgLB", 10, 10, 0, 0, "L", {}});
    // The name: captions 3-5 over the edit boxes 6-8, each on a picture (0-2).
    SKitLayout name{"OuterCreateNameDlg", 360, 56, 0, 0, KitKinds(9, 'L', {{0, 2, 'I'}, {6, 8, 'E'}}), {}};
    for (int i = 0; i < 3; ++i)
    {
        name.places.push_back({3 + i, 10 + 115 * i, 6, 105, 14});
        name.places.push_back({i, 10 + 115 * i, 26, 105, 20, "", kEditBack});
        name.places.push_back({6 + i, 10 + 115 * i, 27, 105, 18});
    }
    out.push_back(name);
    // The protect password: title 21, labels 12 and 13 beside the edit boxes 17 and 20 (on
    // pictures 1 and 2), OK 16, skip 15, cancel 18.
    out.push_back({"OuterCreatePswDlg",
                   270,
                   140,
                   0,
                   0,
                   KitKinds(22, 'L', {{0, 2, 'I'}, {15, 16, 'B'}, {17, 17, 'E'}, {18, 18, 'B'}, {20, 20, 'E'}}),
                   {{21, 10, 6, 250, 14},
                    {12, 10, 32, 90, 14},
                    {1, 104, 30, 156, 20, "", kEditBack},
                    {17, 104, 31, 156, 18},
                    {13, 10, 58, 90, 14},
                    {2, 104, 56, 156, 20, "", kEditBack},
                    {20, 104, 57, 156, 18},
                    {16, 10, 100, 76, 28, "OK", kClientOkFace},
                    {15, 97, 100, 76, 28, "SKIP"},
                    {18, 184, 100, 76, 28, "CANCEL", kClientCancelFace}},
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

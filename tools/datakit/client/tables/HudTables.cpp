// The layouts of the in-game shell's panels (client/hud/ and client/modules/: quick bar, command bar, radar and maps,
// system, player, PK and city battle), and of the interface guide over them.

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
namespace
{
// The input box: caption 8 over edit box 9, OK 7 and Cancel 6 (the program captions them).
constexpr std::string_view kInputBox = R"(
InputBox 300 110 back=dialog
0-5 L hidden
6   B 160 76 90 24 cancel
7   B 50  76 90 24 ok
8   L 10  10 280 22
9   E 10  40 280 22 edit
)";

// The large map, centred: tabs 12-14 and close 15 on top, the map area 2 on the left; on the right the marker
// buttons 41 and 42, the read-outs 0 and 16 (where the radar's MAP button lies under them, so that a second click
// there does nothing), and the option rows: a row line, its tick and its label each. The label frames 17 and 18
// and the arrows 19-22 are drawn by the program over the section picture.
constexpr std::string_view kBigMap = R"(
NUI_BIG_MAP 760 560
0     I 540 156 210 22 edit
1     I hidden
2     I 10  40  520 510
3-11  I hidden
12    B 10  8   80  26 60200
13    B 94  8   80  26 60201
14    B 178 8   80  26 60202
15    B 670 8   80  26 cancel
16    I 540 182 210 22 edit
17-18 N hidden 40 22 #FFF0E8C8
19-22 N hidden 10 10 #FFF0E8C8
23    N 540 388 210 24 slot
24    N 540 360 210 24 slot
25    I 546 393 14  14 icon
26    I 546 365 14  14 icon
27    L 566 360 180 24
28    N 540 220 210 24 slot
29    I 546 225 14  14 icon
30    L 566 220 180 24
31    N 540 248 210 24 slot
32    I 546 253 14  14 icon
33    L 566 248 180 24
34    N 540 276 210 24 slot
35    I 546 281 14  14 icon
36    L 566 276 180 24
37    N 540 304 210 24 slot
38    I 546 309 14  14 icon
39    L 566 304 180 24
40    L 566 388 180 24
41    B 540 40  210 26
42    B 540 72  210 26
43    N 540 332 210 24 slot
44    I 546 337 14  14 icon
45    L 566 332 180 24
)";

// A marker's edit dialog, opened at the mouse: its name 6, its eight icons 14-21 (the selection frame 22 is drawn
// over the chosen one), where it lies 23, save 9 and delete 10.
constexpr std::string_view kPushpinEdit = R"(
PushpinEdit 300 190 back=dialog
0     L hidden
1     I 10  8   280 20 60204 dialog
2     I 10  36  60  22 60203 dialog
3-5   L hidden
6     E 74  36  216 22 edit
7-8   L hidden
9     B 40  154 100 26 ok
10    B 160 154 100 26 cancel
11-13 L hidden
14    I 20  72  24  24 #FFE04040
15    I 54  72  24  24 #FFE0A040
16    I 88  72  24  24 #FFE0E040
17    I 122 72  24  24 #FF40C040
18    I 156 72  24  24 #FF40C0C0
19    I 190 72  24  24 #FF4060E0
20    I 224 72  24  24 #FFA040E0
21    I 258 72  24  24 #FFE0E0E0
22    I hidden 28 28 #60FFFFFF
23    L 10  110 280 22
)";

// The list of the player's markers, centred: title 17, heading 16, the rows 18 and close 10.
constexpr std::string_view kPushpinList = R"(
PushpinList 360 300 back=dialog
0-9   L hidden
10    B 130 264 100 26 cancel
11-15 L hidden
16    L 10  36  340 20
17    L 10  8   340 22
18    T 10  60  340 196
)";

// The interface guide's four layouts, each built at the screen's corner: the player state's lines below it (the
// program puts the first abnormal state's picture 0 beside them), the open-system bar's and the radar's lines left of
// them, the chat's lines above the chat, the quick bar's lines in three columns over the world's right half. Each
// has a dark back behind its lines.
constexpr std::string_view kGuideLeft = R"(
UIGuideLeft 250 250
0     I 2   212 16  16
1     I 22  92  226 146 #C0101820
2-21  L hidden
22-28 L 24  96  224 20 step=0,20
)";
constexpr std::string_view kGuideRightTop = R"(
UIGuideRightTop 550 400
0     I 0   0   214 228 #C0101820
1-10  L hidden
11-14 L 4   4   206 20 step=0,20
15-31 L hidden
32-37 L 4   84  206 20 step=0,20
38-41 L hidden
42    L 4   204 206 20
)";
constexpr std::string_view kGuideChat = R"(
UIGuideChat 380 400
0     I 0   60  380 166 #C0101820
1-23  L hidden
24-31 L 6   64  368 20 step=0,20
32    I 350 40  16  16
)";
constexpr std::string_view kGuideQuickBar = R"(
UIGuideQuickBar 675 400
0     I 255 28  420 148 #C0101820
1-65  L hidden
66-72 L 259 32  136 20 step=0,20
73-79 L 398 32  136 20 step=0,20
80-86 L 537 32  136 20 step=0,20
)";
}  // namespace

std::vector<std::string_view> ClientKitHudTables()
{
    return {kInputBox,   kBigMap,        kPushpinEdit, kPushpinList,
            kGuideLeft,  kGuideRightTop, kGuideChat,   kGuideQuickBar};
}
}  // namespace datakit

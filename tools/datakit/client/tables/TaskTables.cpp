// The layouts of the task, team and prize panels (client/hud/tasks/, client/hud/team/ teams, client/hud/prizes/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
namespace
{
// The task list, centred by the program: the tabs 63, 64, 67, 69 at the top, the ten rows 45-54
// with their separators 36-44 and scroll bar 62 on the left, the description 55 on the right,
// under them the tracking box 65, the give-up button 66 and the request button 68; the honour
// roll's words 70-72 stand in the rows' place. The close button 0 sits in a hole of the
// background 2-5.
constexpr std::string_view kTaskList = R"(
NUI_TASKLIST_1 366 402
0     B 338 4 24 22 "X"
1     B hidden
2     I 0   0   366 4   dialog
3     I 0   4   338 22  dialog
4     I 362 4   4   22  dialog
5     I 0   26  366 376 dialog
6     I 10  4   150 22  60602 dialog
7-35  L hidden
36-44 N 16  122 116 1   edge step=0,26
45-54 L 16  98  116 22  step=0,26
55    T 152 98  204 228
56    L 16  66  116 24
57    L 152 66  204 24
58-61 L hidden
62    V 134 98  12  256 bar
63    R 8   32  84  28  tab
64    R 96  32  84  28  tab
65    C 152 334 70  24  60600
66    B 226 334 62  24  60601
67    R 184 32  84  28  tab
68    B 292 334 64  24
69    R 272 32  84  28  tab
70-72 L 16  150 116 24  step=0,40
)";

// The task cue under the player state: the title 6 over the cue 1 in the body frame 0, the
// paging strip 2 with its buttons 3 and 4 below (the program moves them under the cue).
constexpr std::string_view kTaskCue = R"(
TaskCueDlg 200 98
0 F 0   0  200 72
1 L 4   26 192 40
2 I 0   72 200 26 dialog
3 B 4   74 40  22 "<"
4 B 156 74 40  22 ">"
5 I 0   0  200 24 dialog
6 L 4   1  192 22
)";

// The text viewer: the text 10, the page buttons 11 and 12 with the page words 14 and 13 and the
// tip number 15 below; the close button 0 in a hole of the background 1-4.
constexpr std::string_view kTxtLook = R"(
TxtLookDlg 320 260
0   B 294 4   22  22  "X"
1   I 0   0   320 4   dialog
2   I 0   4   294 22  dialog
3   I 316 4   4   22  dialog
4   I 0   26  320 234 dialog
5   I 10  4   200 22  60607 dialog
6-9 L hidden
10  T 10  30  300 190
11  B 10  228 26  24  "<"
12  B 284 228 26  24  ">"
13  L 204 228 76  24
14  L 40  228 76  24
15  L 124 228 76  24
)";

// The tips icon beside the radar: one picture, a click on it shows the next tip.
constexpr std::string_view kTips = R"(
BN_HELPER_ASISST 22 22
0 I 0 0 22 22 "?" icon
)";

// The requests panel: the ten rows 21-30 and their scroll bar 35, the four request switches
// 31-34 with their words 2-5 below; the close button 1 at the top right.
constexpr std::string_view kTeamAsk = R"(
NewApplyDlg 260 342 back=dialog
0    I hidden
1    B 234 4   22  22  "X"
2    I 36  292 90  22  60603 dialog
3    I 156 292 90  22  60604 dialog
4    I 36  314 90  22  60605 dialog
5    I 156 314 90  22  16119 dialog
6-20 L hidden
21-30 I 14 44  212 22  step=0,24
31   C 134 294 18  18
32   C 14  294 18  18
33   C 14  316 18  18
34   C 134 316 18  18
35   V 232 44  14  238 bar
)";

// The team name dialog: the name 1, confirm 2 and cancel 3 (the program captions them).
constexpr std::string_view kTeamName = R"(
NewTeamName 240 100 back=dialog
0    I hidden
1 E 20  32 200 22 edit
2 B 30  66 80  24 ok
3 B 130 66 80  24 cancel
4 I 10  4  220 22 60608 dialog
)";

// The teammate panel holds no control of its own: its sub-panels below show the members.
constexpr std::string_view kTeammate = R"(
TEAMMATE_DLG 104 18
0 L hidden
)";

// Nine members in a column under the collapse button 3: portraits 4-12 with their lying marks
// 23-31, names 41-49 over health bars 13-21 and mana bars 32-40; the leader's mark 22.
constexpr std::string_view kTeammateOne = R"(
NewTeammateOne 104 316
0-2   L hidden
3     B 0  0  104 18 60609
4-12  I 2  20 32  32 step=0,33
13-21 P 38 37 62  6  hp step=0,33
22    I 86 2  16  14 "*" icon
23-31 I 2  20 32  32 #90000000 step=0,33
32-40 P 38 45 62  6  mp step=0,33
41-49 L 36 19 66  17 step=0,33
)";

// Eighteen members in two columns under the collapse button 4: portraits 5-22 with their lying
// marks 42-59, names 78-95 over health bars 23-40 and mana bars 60-77; the leader's mark 41.
constexpr std::string_view kTeammateTwo = R"(
NewTeammate 208 316
0-3   L hidden
4     B 0   0  208 18 60609
5-13  I 2   20 32  32 step=0,33
14-22 I 106 20 32  32 step=0,33
23-31 P 38  37 62  6  hp step=0,33
32-40 P 142 37 62  6  hp step=0,33
41    I 190 2  16  14 "*" icon
42-50 I 2   20 32  32 #90000000 step=0,33
51-59 I 106 20 32  32 #90000000 step=0,33
60-68 P 38  45 62  6  mp step=0,33
69-77 P 142 45 62  6  mp step=0,33
78-86 L 36  19 66  17 step=0,33
87-95 L 140 19 66  17 step=0,33
)";

// The treasure box: the ring of slots 1-12 round the middle slot 13, the box's name 17, today's
// count 18 and 19 and the auto mark 16, the start / stop / claim button 14 and the exit 15.
constexpr std::string_view kTreasureBox = R"(
NUI_TreasureBox_Dlg_1 292 330 back=dialog
0    I hidden
1  I 38  40  48 48 slot
2  I 94  40  48 48 slot
3  I 150 40  48 48 slot
4  I 206 40  48 48 slot
5  I 206 96  48 48 slot
6  I 206 152 48 48 slot
7  I 206 208 48 48 slot
8  I 150 208 48 48 slot
9  I 94  208 48 48 slot
10 I 38  208 48 48 slot
11 I 38  152 48 48 slot
12 I 38  96  48 48 slot
13 I 114 116 64 64 slot
14 B 36  292 100 28 face
15 B 156 292 100 28 face
16 I 236 264 44 22 60646 icon
17 L 10  8   272 24
18 L 10  264 150 24
19 L 162 264 70  24
)";

// The turn table: the wheel's sixteen places 1-16 with their marks 17-32 and the prize 33 in the
// middle; on the right the goods 34-48 under their prize words 56, 55 and 53; the title 69, the
// turn and claim buttons 49 and 50 and the close button 68.
constexpr std::string_view kTurnTable = R"(
NUI_ZhuanPan_Dlg 520 300 140 150 back=dialog
0    I hidden
1     I 20  40  44 44 slot
2     I 70  40  44 44 slot
3     I 120 40  44 44 slot
4     I 170 40  44 44 slot
5     I 220 40  44 44 slot
6     I 220 90  44 44 slot
7     I 220 140 44 44 slot
8     I 220 190 44 44 slot
9     I 220 240 44 44 slot
10    I 170 240 44 44 slot
11    I 120 240 44 44 slot
12    I 70  240 44 44 slot
13    I 20  240 44 44 slot
14    I 20  190 44 44 slot
15    I 20  140 44 44 slot
16    I 20  90  44 44 slot
17-21 I 20  40  44 44 slot step=50,0
22-25 I 220 90  44 44 slot step=0,50
26-29 I 170 240 44 44 slot step=-50,0
30-32 I 20  190 44 44 slot step=0,-50
33    I 118 116 48 48 slot
34-38 I 290 62  40 40 slot step=44,0
39-43 I 290 130 40 40 slot step=44,0
44-48 I 290 198 40 40 slot step=44,0
49    B 296 260 96 28 face
50    B 404 260 96 28 face
51-52 L hidden
53    L 290 176 220 22
54    L hidden
55    L 290 108 220 22
56    L 290 40  220 22
57-67 L hidden
68    B 492 4   24 22 "X"
69    L 10  8   470 24
)";
}  // namespace

std::vector<std::string_view> ClientKitTaskTables()
{
    return {kTaskList, kTaskCue,     kTxtLook,     kTips,        kTeamAsk,  kTeamName,
            kTeammate, kTeammateOne, kTeammateTwo, kTreasureBox, kTurnTable};
}
}  // namespace datakit

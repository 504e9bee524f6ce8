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
// them, the chat's lines above the chat, the quick bar's lines in three columns over the world's right half, 14
// pixels apart, so that a right-aligned line and a left-aligned one beside it stay apart. Each has a dark back
// behind its lines.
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
66-72 L 259 32  128 20 step=0,20
73-79 L 401 32  128 20 step=0,20
80-86 L 543 32  128 20 step=0,20
)";

// The proclaim bar left of the radar: its two icons 1 and 0 before the text's place 2.
constexpr std::string_view kProclaimBar = R"(
ProclaimBar 360 24
0     I 4   2   20  20 icon
1     I 26  2   20  20 #FF40C0E0
2     L 50  0   306 24
)";

// The relive dialog while dead: relive here 5 or at home 13, the relive items 8-12 between the scroll buttons 6 and
// 7, and whether others may relive the player 14.
constexpr std::string_view kRelive = R"(
NUI_RELIVE 320 170 back=dialog
0     L hidden
1     I 10  8   300 22 60211 dialog
2     I 34  134 200 24 60212 dialog
3-4   L hidden
5     B 20  40  130 28 60209
6     B 10  84  24  30 "<"
7     B 286 84  24  30 ">"
8-12  I 42  84  30  30 slot step=50,0
13    B 170 40  130 28 60210
14    C 14  138 16  16
)";

// The stimulation display: the kill count's five places 50, 49, 48, 23, 24 (their digits drawn from the hidden
// pictures: 2, 1, 3-9, 11 the normal digits 0-9, 12-21 the highlighted ones, 10 the flash) over the bar of 20
// segments 28-47 (its three colours 25-27 hidden).
constexpr std::string_view kStimulate = R"(
StimulateDlg 160 90
0     I 10  4   140 20 60219 dialog
1     I hidden 20 28 "1" #FF603010
2     I hidden 20 28 "0" #FF603010
3     I hidden 20 28 "2" #FF603010
4     I hidden 20 28 "3" #FF603010
5     I hidden 20 28 "4" #FF603010
6     I hidden 20 28 "5" #FF603010
7     I hidden 20 28 "6" #FF603010
8     I hidden 20 28 "7" #FF603010
9     I hidden 20 28 "8" #FF603010
10    I hidden 20 28 "*" #FFE0E0E0
11    I hidden 20 28 "9" #FF603010
12    I hidden 20 28 "0" #FFC04020
13    I hidden 20 28 "1" #FFC04020
14    I hidden 20 28 "2" #FFC04020
15    I hidden 20 28 "3" #FFC04020
16    I hidden 20 28 "4" #FFC04020
17    I hidden 20 28 "5" #FFC04020
18    I hidden 20 28 "6" #FFC04020
19    I hidden 20 28 "7" #FFC04020
20    I hidden 20 28 "8" #FFC04020
21    I hidden 20 28 "9" #FFC04020
22    L hidden
23    I 102 28  20  28
24    I 124 28  20  28
25    I hidden 6 10 hp
26    I hidden 6 10 stamina
27    I hidden 6 10 exp
28-47 I 10  66  6   10 step=7,0
48    I 80  28  20  28
49    I 58  28  20  28
50    I 36  28  20  28
)";

// The skill bar of actions: its back 40, close 41 and the 40 icons 45-84 in five rows.
constexpr std::string_view kActionEx = R"(
NUI_ACTION_EX 300 214
0-39  L hidden
40    I 0   0   300 214
41    B 272 4   24  20 "X" cancel
42-44 L hidden
45-52 I 6   30  32  32 slot step=36,0
53-60 I 6   66  32  32 slot step=36,0
61-68 I 6   102 32  32 slot step=36,0
69-76 I 6   138 32  32 slot step=36,0
77-84 I 6   174 32  32 slot step=36,0
)";

// The suicide countdown: its time 1 over its bar 0; any key stops it.
constexpr std::string_view kSuicide = R"(
SuicideDlg 280 90 back=dialog
0     P 20  62  240 12 hp
1     L 20  34  240 22
2     I 10  6   260 22 60205 dialog
)";

// The soft keyboard: the special keys 5-10 with their faces and the 47 letter keys 11-57 in five rows, whose faces
// come from NewKeyInfoDlg; close 58.
constexpr std::string_view kKeyboard = R"(
NewKeyboardDlg 400 176
0-4   L hidden
5     I 326 8   66  24 60213 face
6     I 326 36  66  24 60214 face
7     I 326 64  66  24 60215 face
8     I 326 92  66  24 60216 face
9     I 326 120 66  24 60217 face
10    I 326 148 66  24 60218 face
11-21 I 8   8   26  26 step=28,0
22-31 I 8   36  26  26 step=28,0
32-41 I 8   64  26  26 step=28,0
42-50 I 8   92  26  26 step=28,0
51-57 I 8   120 26  26 step=28,0
58    B 8   148 80  24 "X" cancel
)";
// The letter keys' faces: 0-46 the plain letters, 47-93 the shifted ones, in the keyboard's order.
constexpr std::string_view kKeyFaces = R"faces(
NewKeyInfoDlg 100 100
0  I hidden 26 26 "`" face
1  I hidden 26 26 "-" face
2  I hidden 26 26 "=" face
3  I hidden 26 26 "\" face
4  I hidden 26 26 "[" face
5  I hidden 26 26 "]" face
6  I hidden 26 26 ";" face
7  I hidden 26 26 "'" face
8  I hidden 26 26 "," face
9  I hidden 26 26 "." face
10 I hidden 26 26 "/" face
11 I hidden 26 26 "1" face
12 I hidden 26 26 "2" face
13 I hidden 26 26 "3" face
14 I hidden 26 26 "4" face
15 I hidden 26 26 "5" face
16 I hidden 26 26 "6" face
17 I hidden 26 26 "7" face
18 I hidden 26 26 "8" face
19 I hidden 26 26 "9" face
20 I hidden 26 26 "0" face
21 I hidden 26 26 "Q" face
22 I hidden 26 26 "W" face
23 I hidden 26 26 "E" face
24 I hidden 26 26 "R" face
25 I hidden 26 26 "T" face
26 I hidden 26 26 "Y" face
27 I hidden 26 26 "U" face
28 I hidden 26 26 "I" face
29 I hidden 26 26 "O" face
30 I hidden 26 26 "P" face
31 I hidden 26 26 "A" face
32 I hidden 26 26 "S" face
33 I hidden 26 26 "D" face
34 I hidden 26 26 "F" face
35 I hidden 26 26 "G" face
36 I hidden 26 26 "H" face
37 I hidden 26 26 "J" face
38 I hidden 26 26 "K" face
39 I hidden 26 26 "L" face
40 I hidden 26 26 "Z" face
41 I hidden 26 26 "X" face
42 I hidden 26 26 "C" face
43 I hidden 26 26 "V" face
44 I hidden 26 26 "B" face
45 I hidden 26 26 "N" face
46 I hidden 26 26 "M" face
47 I hidden 26 26 "~" face
48 I hidden 26 26 "_" face
49 I hidden 26 26 "+" face
50 I hidden 26 26 "|" face
51 I hidden 26 26 "{" face
52 I hidden 26 26 "}" face
53 I hidden 26 26 ":" face
54 I hidden 26 26 "''" face
55 I hidden 26 26 "<" face
56 I hidden 26 26 ">" face
57 I hidden 26 26 "?" face
58 I hidden 26 26 "!" face
59 I hidden 26 26 "@" face
60 I hidden 26 26 "#" face
61 I hidden 26 26 "$" face
62 I hidden 26 26 "%" face
63 I hidden 26 26 "^" face
64 I hidden 26 26 "&" face
65 I hidden 26 26 "*" face
66 I hidden 26 26 "(" face
67 I hidden 26 26 ")" face
68 I hidden 26 26 "q" face
69 I hidden 26 26 "w" face
70 I hidden 26 26 "e" face
71 I hidden 26 26 "r" face
72 I hidden 26 26 "t" face
73 I hidden 26 26 "y" face
74 I hidden 26 26 "u" face
75 I hidden 26 26 "i" face
76 I hidden 26 26 "o" face
77 I hidden 26 26 "p" face
78 I hidden 26 26 "a" face
79 I hidden 26 26 "s" face
80 I hidden 26 26 "d" face
81 I hidden 26 26 "f" face
82 I hidden 26 26 "g" face
83 I hidden 26 26 "h" face
84 I hidden 26 26 "j" face
85 I hidden 26 26 "k" face
86 I hidden 26 26 "l" face
87 I hidden 26 26 "z" face
88 I hidden 26 26 "x" face
89 I hidden 26 26 "c" face
90 I hidden 26 26 "v" face
91 I hidden 26 26 "b" face
92 I hidden 26 26 "n" face
93 I hidden 26 26 "m" face
)faces";

// The city battle: the holder 28/29, the next battle 30, the attacking corps 32-37 beside their battle times 38-43
// with their scroll bar 23; close 3 and 8.
constexpr std::string_view kCityBattle = R"(
CityBattleInfo 520 270 back=dialog
0     L hidden
1     I 10  36  116 20 60206 dialog
2     L hidden
3     B 492 4   24  20 "X" cancel
4-7   L hidden
8     B 210 236 100 26 cancel
9-22  L hidden
23    V 498 104 16  120 face
24-27 L hidden
28    L 10  10  116 22
29    L 130 10  380 22
30    L 130 36  380 22
31    L 10  70  480 22
32-37 L 10  104 250 20 step=0,20
38-43 L 264 104 230 20 step=0,20
)";

// The button back to the room list during an arena match.
constexpr std::string_view kPkState = R"(
CompetitionState 70 24
0     B 0   0   70  24 60207
)";

// The PK tournament's tally: the two sides' names 0 and 2 round "versus" 1, their scores 3 and 4 below.
constexpr std::string_view kTally = R"(
PKMatchTally 300 50 back=dialog
0     L 6   4   120 20
1     L 130 4   40  20
2     L 174 4   120 20
3     L 6   26  120 20
4     L 174 26  120 20
)";

// The competition hall: the tabs 25-27 (radio buttons carrying the pages, which all land 10 right of the first tab
// and 38 below it), close 23 and 1, today's points 22/20, rank 15/17 and score 16/18 below the page.
constexpr std::string_view kCompetition = R"(
CompetitionMain 740 470 back=dialog
0     L hidden
1     B 712 4   24  20 "X" cancel
2-14  L hidden
15    L 20  410 130 22
16    L 20  436 130 22
17    L 154 410 100 22
18    L 154 436 100 22
19    L hidden
20    L 154 384 100 22
21    L hidden
22    L 20  384 130 22
23    B 610 428 110 28 cancel
24    L hidden
25    R 10  6   140 28 tab
26    R 158 6   140 28 tab
27    R 306 6   140 28 tab
)";
// Its rooms page: headings 12-17, the ten rows 18-27 (clickable, their columns at +10 to +60) on the frame 1, the
// scroll bar 94; new room 88, join 89 and the two unused buttons 90 and 91; the players in rooms 101/102.
constexpr std::string_view kCompetitionRooms = R"(
Competition_Room 716 340
0     L hidden
1     I 0   26  716 248
2-11  L hidden
12    L 8   4   110 20
13    L 122 4   150 20
14    L 276 4   80  20
15    L 360 4   130 20
16    L 494 4   90  20
17    L 588 4   100 20
18-27 L 4   30  690 22 step=0,24
28-37 L 8   30  110 22 step=0,24
38-47 L 122 30  150 22 step=0,24
48-57 L 276 30  80  22 step=0,24
58-67 L 360 30  130 22 step=0,24
68-77 L 494 30  90  22 step=0,24
78-87 L 588 30  100 22 step=0,24
88    B 8   282 130 26
89    B 146 282 130 26
90    B 284 282 130 26
91    B 422 282 130 26
92-93 L hidden
94    V 698 30  16  240 face
95-100 L hidden
101   L 8   314 200 22
102   L 212 314 100 22
103-108 L hidden
109-110 I hidden
)";
// Its players page: the ten rows 24-33 (columns at +10 to +60) on the frame 1, headings 94-99, the scroll bar 23,
// the search box 101 and its button 100.
constexpr std::string_view kCompetitionPlayers = R"(
Competition_Player 716 340
0     L hidden
1     I 0   26  716 248
2-22  L hidden
23    V 698 30  16  240 face
24-33 L 4   30  690 22 step=0,24
34-43 L 8   30  150 22 step=0,24
44-53 L 162 30  110 22 step=0,24
54-63 L 276 30  60  22 step=0,24
64-73 L 340 30  110 22 step=0,24
74-83 L 454 30  110 22 step=0,24
84-93 L 568 30  110 22 step=0,24
94    L 8   4   150 20
95    L 162 4   110 20
96    L 276 4   60  20
97    L 340 4   110 20
98    L 454 4   110 20
99    L 568 4   110 20
100   B 214 282 100 26
101   E 8   283 200 24 edit
)";
// Its ranking page: the weekday 105 and level band 103 lists on top, the ten rows of rank 35-44 and their columns at
// +10 to +50 on the frame 2, headings 96-101, the scroll bar 24; the online-only choice (0, 95, 106, 107) is hidden.
constexpr std::string_view kCompetitionPlace = R"(
Competition_Place 716 340
0     N hidden
1     L hidden
2     I 0   52  716 248
3-23  L hidden
24    V 698 56  16  240 face
25-34 L hidden
35-44 L 8   56  50  22 step=0,24
45-54 L 62  56  160 22 step=0,24
55-64 L 226 56  90  22 step=0,24
65-74 L 320 56  110 22 step=0,24
75-84 L 434 56  70  22 step=0,24
85-94 L 508 56  110 22 step=0,24
95    L hidden
96    L 8   30  50  20
97    L 62  30  160 20
98    L 226 30  90  20
99    L 320 30  110 20
100   L 434 30  70  20
101   L 508 30  110 20
102   L hidden
103   D 180 2   170 220
104   L hidden
105   D 8   2   164 190
106   I hidden
107   C hidden
)";

// A PK room's creation: the maps 71-78 with their scroll bar 80 and the preview 70, the map before and after
// (11/12, 9/10) and any map 81; what the map is (51-57 beside 54, 55, 56, 68); the mode 66 with its steps 31/35
// and its text 69, the teams 63, the lowest and highest levels 64/65 with their steps (28/32, 29/33, 30/34); the
// name 67; create 83, cancel 82 and close 85.
constexpr std::string_view kPkCreateRoom = R"(
PKCreateRoom 700 420 back=dialog
0-8   L hidden
9     B 400 186 30  28 ">"
10    B hidden
11    B 230 186 30  28 "<"
12    B hidden
13-27 L hidden
28    B 142 258 24  22 "-"
29    B 142 286 24  22 "-"
30    B 142 314 24  22 "-"
31    B 142 230 24  22 "<"
32    B 234 258 24  22 "+"
33    B 234 286 24  22 "+"
34    B 234 314 24  22 "+"
35    B 324 230 24  22 ">"
36-49 L hidden
50    L 10  8   200 20
51    L 450 32  80  20
52    L 450 56  80  20
53    L 450 80  80  20
54    L 534 32  156 20
55    L 534 56  156 20
56    L 534 80  156 44
57    L 450 128 80  20
58    L 10  230 128 22
59    L 10  258 128 22
60    L 10  286 128 22
61    L 10  314 128 22
62    L 10  342 128 22
63    E 170 258 60  22 edit
64    E 170 286 60  22 edit
65    E 170 314 60  22 edit
66    L 170 230 150 22
67    E 170 342 200 22 edit
68    L 534 128 156 20
69    L 354 230 336 22
70    I 230 32  200 150
71-78 L 10  32  190 20 step=0,22
79    L hidden
80    V 202 32  16  176 face
81    B 270 186 120 28
82    B 560 380 120 28 cancel
83    B 420 380 120 28 ok
84    L hidden
85    B 672 4   24  20 "X" cancel
)";

// A PK room's preparation: the waiting players (rows 171-193 on the frame 7, names 194-216, professions 217-239,
// levels 240-262, ranks 263-285, headings 167-170, scroll bar 348); the teams' list 365 of PKTeamInfoDlg rows on
// the frame 8 with its scroll bar 347 and headings 286-289; the room's map (330-336), mode (337, 354/358, 346),
// teams (338, 351/355, 343), levels (339/340, 352/356, 353/357, 344/345) and name (341, 342); the countdown 366;
// change 359, watch 360, leave the team 361 and 364, ready 362, leave the room 363.
constexpr std::string_view kPkPrepare = R"(
PKRoomPrepareDlg 780 580 back=dialog
0-6     L hidden
7       L 4   30  364 464
8       L 378 30  392 334
9-166   L hidden
167     L 10  8   130 20
168     L 144 8   96  20
169     L 244 8   48  20
170     L 296 8   52  20
171-193 L 6   32  340 20 step=0,20
194-216 L 10  32  130 20 step=0,20
217-239 L 144 32  96  20 step=0,20
240-262 L 244 32  48  20 step=0,20
263-285 L 296 32  52  20 step=0,20
286     L 380 8   90  20
287     L 474 8   100 20
288     L 578 8   90  20
289     L 672 8   90  20
290-329 L hidden
330     L 380 370 90  20
331     L 380 392 90  20
332     L 380 414 90  20
333     L 474 370 150 20
334     L 474 392 150 20
335     L 474 414 290 20
336     L 630 370 130 20
337     L 380 436 120 20
338     L 380 458 120 20
339     L 380 480 120 20
340     L 380 502 120 20
341     L 640 436 130 20
342     E 640 458 130 20 edit
343     E 530 458 50  20 edit
344     E 530 480 50  20 edit
345     E 530 502 50  20 edit
346     L 530 436 80  20
347     V 752 32  16  330 face
348     V 350 32  16  460 face
349     L hidden
350     V hidden
351     B 504 458 22  20 "-"
352     B 504 480 22  20 "-"
353     B 504 502 22  20 "-"
354     B 504 436 22  20 "<"
355     B 584 458 22  20 "+"
356     B 584 480 22  20 "+"
357     B 584 502 22  20 "+"
358     B 612 436 22  20 ">"
359     B 10  544 120 28
360     B 136 544 120 28
361     B 262 544 120 28
362     B 388 544 120 28 ok
363     B 514 544 120 28 cancel
364     B 640 544 120 28 "LEAVE"
365     L 380 32  370 330
366     L 640 502 130 20
)";
// One team's row in the room's list: headings 44-47, its members' names 48-54, professions 55-61, levels 62-68 and
// ranks 69-75; join 34 and the unused 35.
constexpr std::string_view kPkTeamRow = R"(
PKTeamInfoDlg 370 166 back=dialog
0-33  L hidden
34    B 316 4   50  22 60208
35    B 316 30  50  22 60202
36-43 L hidden
44    L 4   4   120 20
45    L 128 4   90  20
46    L 222 4   44  20
47    L 270 4   40  20
48-54 L 4   26  120 20 step=0,20
55-61 L 128 26  90  20 step=0,20
62-68 L 222 26  44  20 step=0,20
69-75 L 270 26  40  20 step=0,20
)";
}  // namespace

std::vector<std::string_view> ClientKitHudTables()
{
    return {kInputBox,           kBigMap,           kPushpinEdit,   kPushpinList, kGuideLeft,
            kGuideRightTop,      kGuideChat,        kGuideQuickBar, kProclaimBar, kRelive,
            kStimulate,          kActionEx,         kSuicide,       kKeyboard,    kKeyFaces,
            kCityBattle,         kPkState,          kTally,         kCompetition, kCompetitionRooms,
            kCompetitionPlayers, kCompetitionPlace, kPkCreateRoom,  kPkPrepare,   kPkTeamRow};
}
}  // namespace datakit

// The layouts of the game shop, gold exchange, recharge, board, ranking, rune, inlay and star windows (client/items/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
namespace
{
// The game shop: the page tabs (18, 19, 20, 14, 15, 16, 17, 21, 22 for pages 0-8) over the column heads 77, 75, 71, 72,
// 73, 74 of the goods list 63 (its rows "Gameshop_TGoods", its scroll bar 61); the totals 44, 41 and balances 43, 42
// beside their captions 37, 40, 38, 39; checkout 34, reset 35, gold exchange 101 and close 36;
// the discount badges 83-100 in pairs at one place (one pair shows at a time).
constexpr std::string_view kGameShop = R"(
GameShop_New 740 470 back=dialog
0     I hidden
1-13  L hidden
14    R 248 6 78 28
15    R 328 6 78 28
16    R 408 6 78 28
17    R 488 6 78 28
18    R 8 6 78 28
19    R 88 6 78 28
20    R 168 6 78 28
21    R 568 6 78 28
22    R 648 6 78 28
23-24 L hidden
25    B hidden
26-33 L hidden
34    B 10  426 110 32 ok
35    B 130 426 100 32
36    B 630 426 100 32 cancel
37    L 10  362 112 22
38    L 10  390 112 22
39    L 254 390 104 22
40    L 254 362 104 22
41    L 362 362 90 22
42    L 362 390 128 22
43    L 124 390 128 22
44    L 124 362 90 22
45-59 L hidden
60    V hidden
61    V 718 64 14 288 edge
62    L hidden
63    L 10 64 704 288
64-70 L hidden
71    L 270 40 84 22
72    L 356 40 96 22
73    L 450 40 80 22
74    L 534 40 170 22
75    L 184 40 84 22
76    L hidden
77    L 50 40 130 22
78-82 L hidden
83    I 606 362 56 22 "SALE" ok
84    I 666 362 64 22 "-90" ok
85    I 606 362 56 22 "SALE" ok
86    I 666 362 64 22 "-80" ok
87    I 606 362 56 22 "SALE" ok
88    I 666 362 64 22 "-70" ok
89    I 606 362 56 22 "SALE" ok
90    I 666 362 64 22 "-60" ok
91    I 606 362 56 22 "SALE" ok
92    I 666 362 64 22 "-50" ok
93    I 606 362 56 22 "SALE" ok
94    I 666 362 64 22 "-40" ok
95    I 606 362 56 22 "SALE" ok
96    I 666 362 64 22 "-30" ok
97    I 606 362 56 22 "SALE" ok
98    I 666 362 64 22 "-20" ok
99    I 606 362 56 22 "SALE" ok
100   I 666 362 64 22 "-10" ok
101   B 240 426 130 32
)";

// A goods row: the item's frame 11 and grid 12, its name 7; each price (3 or, reduced, 22 over
// the struck list price 20 with its line 24; 4, 23, 21, 25 for the second currency) after its
// currency's radio 8 or 9; the count held 5; minus 1, the quantity 0 and plus 2; the cost 6.
constexpr std::string_view kGameShopGoods = R"(
Gameshop_TGoods 704 48
0     E 468 14 36 20
1     B 446 14 20 20 "-"
2     B 506 14 20 20 "+"
3     L 192 2 64 22
4     L 278 2 64 22
5     L 346 13 96 22
6     L 530 13 170 22
7     L 40 13 130 22
8     R 170 15 22 18
9     R 256 15 22 18
10    I hidden
11    I 4 8 32 32 slot
12    G 8 12 24 24
13-19 L hidden
20    L 192 24 64 22
21    L 278 24 64 22
22    L 192 2 64 22
23    L 278 2 64 22
24    L 192 34 40 2
25    L 278 34 40 2
26-27 I 4 8 16 16 icon
28-82 L hidden
83-100 I hidden
)";

// The purchase confirmation: the list 6 of what is bought, OK 7, cancel 8 and close 5.
constexpr std::string_view kGameShopConfirm = R"(
GameShop_ConfirmBuy 500 320 back=dialog
0     I hidden
1-4 L hidden
5   B 474 4 22 20 "X" cancel
6   T 10 30 480 230
7   B 120 276 110 30 ok
8   B 270 276 110 30 cancel
)";

// The pack's contents: the frame 0 around the grid 1 (the program sizes both).
constexpr std::string_view kPackTips = R"(
PackTipsDlg 60 60
0 F 0 0 60 60
1 G 3 3 48 48
)";

// The gold exchange: the captions 1-4, the amount typed into 7 and the amount there is 8;
// close 5 and exchange 6.
constexpr std::string_view kChangeGold = R"(
CHANGE_GOLD 320 200 back=dialog
0     I hidden
1 L 10 8 300 22
2 L 10 34 300 22
3 L 10 70 120 22
4 L 10 100 120 22
5 B 10 150 130 32 "CLOSE" cancel
6 B 180 150 130 32 ok
7 E 134 70 120 22
8 L 134 100 120 22
)";

// The recharge activities: the activity buttons' list 3 on the left, the rewards' list 1 with
// its scroll bar 2 on the right, the time of the activity 4 below it; close 6.
constexpr std::string_view kRecharge = R"(
RechargeActivity 640 420 back=dialog
0     I hidden
1 L 170 40 440 300
2 V 614 40 14 300 edge
3 L 10 40 150 330
4 L 170 346 460 66
5 L hidden
6 B 604 4 30 22 "X" cancel
)";

// An activity's button: its face 0, the selection mark 1 and its name 2.
constexpr std::string_view kRechargeButton = R"(
RECHARGEACTIVITY_Button_UNIT 150 36
0 B 0 0 150 36
1 I 0 0 6 36 ok
2 L 12 7 134 22
)";

// A reward claimed by progress (14, claim 15) or redeemed for points (price 20 and progress 19
// beside their captions 17 and 18, redeem 16): four items, each its frame (5, 4, 3, 2) under its
// picture (6, 7, 8, 9) over its count (10, 12, 11, 13); the done marks 1 and 21. Claim and
// redeem, one of which is hidden, lie apart: a hidden button under the mouse would take the click.
constexpr std::string_view kRechargeItem = R"(
RECHARGEACTIVITY_ITEM_UNIT 440 72 back=cell
0     I hidden
1  I 340 4 90 30 "DONE" ok
2  I 152 4 40 40 slot
3  I 104 4 40 40 slot
4  I 56 4 40 40 slot
5  I 8 4 40 40 slot
6  I 12 8 32 32
7  I 60 8 32 32
8  I 108 8 32 32
9  I 156 8 32 32
10 L 8 46 40 22
11 L 104 46 40 22
12 L 56 46 40 22
13 L 152 46 40 22
14 L 200 25 130 22
15 B 340 4 90 30 "CLAIM"
16 B 340 38 90 30 "REDEEM"
17 L 200 4 70 22
18 L 200 40 70 22
19 L 272 40 60 22
20 L 272 4 60 22
21 I 340 38 90 30 "SOLD OUT" ok
)";

// A reward bought for points: the item's frame 3 under its picture 4 over its count 5; the
// price 7 and the times bought 6 beside their captions 9 and 10; buy 8, the done mark 2.
constexpr std::string_view kRechargeBuy = R"(
RECHARGEACTIVITY_ITEM_UNIT_BUY 440 72 back=cell
0     I hidden
1  L hidden
2  I 340 20 90 30 "SOLD OUT" ok
3  I 8 4 40 40 slot
4  I 12 8 32 32
5  L 8 46 40 22
6  L 272 40 60 22
7  L 272 4 60 22
8  B 340 20 90 30 "BUY"
9  L 200 4 70 22
10 L 200 40 70 22
)";

// The QR recharge tab: the code's card 0 and close 1.
constexpr std::string_view kScanCode = R"(
SaoMaChongZhiDlg 260 300
0 I 0 0 260 300 pic=940
1 B 234 4 22 20 "X" cancel
)";

// The public messages' overlay at the top centre: the window draws its lines across the screen
// itself and has the least size, so that it never lies under the mouse over the buttons
// there (MENU, GIFT, HELP); its control is never drawn.
constexpr std::string_view kPublicMessages = R"(
publicMessageWnd 1 1
0 L hidden
)";

// The bulletin board: its tab 24; the dates list 19 under its caption 21, the selected
// bulletin's author 23 (after the caption 15) and date 22 over its text 18, each list on a light
// panel (2, 3) for its black words; new 12, edit 20 and close 1.
constexpr std::string_view kCallboard = R"(
CallboardDlg 560 380 back=dialog
0     I hidden
1     B 534 4 22 20 "X" cancel
2     I 8 62 154 264 tab
3     I 168 62 384 264 tab
4-11  L hidden
12    B 170 336 110 30
13-14 L hidden
15    L 170 38 40 22
16-17 L hidden
18    T 170 64 380 260
19    T 10 64 150 260
20    B 290 336 110 30
21    L 10 38 150 22
22    L 380 38 170 22
23    L 214 38 160 22
24    R 10 4 110 28 tab
)";

// The bulletin editor: the text 13 on a light panel 5 for its black words; publish 11, cancel
// 12 and close 0 (the background around it 1-4).
constexpr std::string_view kBulletinIssue = R"(
BulletinIssueDlg 400 260
0    B 374 4 22 20 "X" cancel
1    I 0 0 400 4 dialog
2    I 0 4 374 20 dialog
3    I 396 4 4 20 dialog
4    I 0 24 400 236 dialog
5    I 10 30 380 178 tab
6-10 L hidden
11   B 80 218 110 30 "PUBLISH" ok
12   B 210 218 110 30 "CANCEL" cancel
13   E 14 34 372 170
)";

// The reward tasks: the tabs of pages 0, 1, 3, 4, 5 (17, 18, 19, 24, 26) and of the ranking 25;
// the task list 15 beside the description 14; accept 11, give up 16, button 23 and close 1.
constexpr std::string_view kPeopleReward = R"(
PeopleRewardDlg 620 400 back=dialog
0     I hidden
1     B 594 4 22 20 "X" cancel
2-10  L hidden
11    B 220 356 100 30 ok
12-13 L hidden
14    T 220 44 390 300
15    T 10 44 200 300
16    B 330 356 100 30
17    R 8 8 92 28
18    R 104 8 92 28
19    R 200 8 92 28
20-22 L hidden
23    B 440 356 100 30
24    R 296 8 92 28
25    R 488 8 92 28
26    R 392 8 92 28
)";

// The reward tasks' ranking: the same tab row (12, 13, 14, 16, 94 and its own 21) and close 2;
// the kind 57 and task 58 lists after their captions 59 and 93; ten rows of a rank title
// (82-91), a name (60-69) and a date (71-80) under the heads 81, 92 and 70.
constexpr std::string_view kTaskSort = R"(
TaskSortDlg 620 400 back=dialog
0     I hidden
1     L hidden
2     B 594 4 22 20 "X" cancel
3-11  L hidden
12    R 8 8 92 28
13    R 104 8 92 28
14    R 200 8 92 28
15    L hidden
16    R 296 8 92 28
17-20 L hidden
21    R 488 8 92 28
22-56 L hidden
57    D 74 44 140 76
58    D 294 44 220 100
59    L 10 44 60 22
60-69 L 90 100 200 22 step=0,28
70    L 300 76 200 22
71-80 L 300 100 200 22 step=0,28
81    L 10 76 70 22
82-91 L 10 100 70 22 step=0,28
92    L 90 76 200 22
93    L 230 44 60 22
94    R 392 8 92 28
)";

// The ranking awards: the heads 11, 10, 21 and 22 over ten rows (24-33, hovered and clicked) on
// the frame 12, each a task name (34-43), the task's level range (44-53), the place won (54-63)
// and the date (64-73); the scroll bar 74; take all 23 (at the left, clear of the command bar beside the quick
// bar's right end) and close 13.
constexpr std::string_view kAwards = R"(
PaiHangRenWuLingQuDlg 560 380 back=dialog
0     I hidden
1-9   L hidden
10    L 220 34 80 22
11    L 16 34 200 22
12    F 10 58 520 244
13    B 534 4 22 20 "X" cancel
14-20 L hidden
21    L 306 34 60 22
22    L 372 34 150 22
23    B 10 330 150 32 ok
24-33 L 12 60 516 24 step=0,24
34-43 L 16 61 200 22 step=0,24
44-53 L 220 61 80 22 step=0,24
54-63 L 306 61 60 22 step=0,24
64-73 L 372 61 150 22 step=0,24
74    V 534 58 14 244 edge
)";

// A ranking task's ranking: the captions 12 and 13, the numbers 14-23 before the rows 24-33;
// close 35 and 36.
constexpr std::string_view kTaskRanking = R"(
PaiHangRenWuPaiHangDlg 360 340 back=dialog
0     I hidden
1-11  L hidden
12    L 10 8 318 22
13    L 10 32 340 22
14-23 L 10 60 40 22 step=0,24
24-33 L 54 60 296 22 step=0,24
34    L hidden
35    B 120 300 120 30 cancel
36    B 334 4 22 20 "X" cancel
)";

// The ranking board: its text 5 in black on the light board; the answers 4 and 6, which the
// program places.
constexpr std::string_view kRankingBoard = R"(
NUI_HuangBang 400 410 back=tab
0     I hidden
1-3 L hidden
4   B 144 365 110 30
5   L 20 20 360 330
6   B 144 365 110 30
)";

// The event ranking: the event list 53 and the list chooser 7; the heads 12 (rank), 14 (name)
// and 11 (time), each with its arrow (45, 46, 47; the arrows' pictures 48 and 49 hidden), over
// ten rows of rank (15-24), time (25-34) and name (35-44) on the frame 8; close 4 and 54.
constexpr std::string_view kEventRanking = R"(
HuoDongDlg 520 400 back=dialog
0     I hidden
1-3   L hidden
4     B 494 4 22 20 "X" cancel
5-6   L hidden
7     D 10 40 140 60
8     F 10 70 500 276
9-10  L hidden
11    L 300 76 180 22
12    L 20 76 60 22
13    L hidden
14    L 100 76 180 22
15-24 L 20 100 60 22 step=0,24
25-34 L 300 100 200 22 step=0,24
35-44 L 100 100 180 22 step=0,24
45    I 82 81 12 12
46    I 282 81 12 12
47    I 482 81 12 12
48    I hidden 12 12 ok
49    I hidden 12 12 cancel
50-52 L hidden
53    D 160 40 220 100
54    B 390 356 120 30 cancel
)";

// The rune inlay page: the page tabs 12-14 and close 0 (the background around it 1-4); 18 slots
// in three rows (9, 6 and 3), each its frame, its slot picture and the label shown while it is
// empty; the summary 15.
constexpr std::string_view kRuneInlay = R"(
NUI_FUWENXIANGQIAN 540 300
0     B 514 4 22 20 "X" cancel
1     I 0 0 540 4 dialog
2     I 0 4 514 20 dialog
3     I 536 4 4 20 dialog
4     I 0 24 540 276 dialog
5-10  L hidden
11    I 304 184 52 52 slot
12    R 10 4 90 28
13    R 104 4 90 28
14    R 198 4 90 28
15    L 10 250 520 44
16-24 I 14 40 52 52 slot step=58,0
25-30 I 101 112 52 52 slot step=58,0
31-32 I 188 184 52 52 slot step=58,0
33-35 I 188 184 52 52 step=58,0
36-41 I 391 112 52 52 step=-58,0
42-47 I 72 40 52 52 step=58,0
48    I 14 40 52 52
49-55 L 14 40 52 52 step=58,0
56-61 L 101 112 52 52 step=58,0
62-64 L 188 184 52 52 step=58,0
65-66 L hidden
67    I 420 40 52 52
68    L 420 40 52 52
69    I 478 40 52 52
70    L 478 40 52 52
)";

// The rune upgrade page: the rune's slot 20 and the material's 23 on their frames 16 and 17,
// each with its label (21, 24); the limit 18, the summary 15; upgrade 25; the tabs 12-14 and
// close 0 (the background around it 1-4).
constexpr std::string_view kRuneUpgrade = R"(
NUI_FUWENSHENGJI 540 300
0     B 514 4 22 20 "X" cancel
1     I 0 0 540 4 dialog
2     I 0 4 514 20 dialog
3     I 536 4 4 20 dialog
4     I 0 24 540 276 dialog
5-11  L hidden
12    R 10 4 90 28
13    R 104 4 90 28
14    R 198 4 90 28
15    L 10 250 520 44
16    I 150 60 72 72 slot
17    I 318 60 72 72 slot
18    L 10 200 520 22
19    L hidden
20    I 150 60 72 72
21    L 150 60 72 72
22    L hidden
23    I 318 60 72 72
24    L 318 60 72 72
25    B 220 150 100 32 ok
)";

// The rune summon page: three slots 22-24 on their frames 16-18, each with its label (25-27);
// the limit 20, the summary 15; summon 28; the tabs 12-14 and close 0 (the background around it
// 1-4).
constexpr std::string_view kRuneSummon = R"(
NUI_FUWENZHAOHUAN 540 300
0     B 514 4 22 20 "X" cancel
1     I 0 0 540 4 dialog
2     I 0 4 514 20 dialog
3     I 536 4 4 20 dialog
4     I 0 24 540 276 dialog
5-11  L hidden
12    R 10 4 90 28
13    R 104 4 90 28
14    R 198 4 90 28
15    L 10 250 520 44
16-18 I 120 60 72 72 slot step=114,0
19    L hidden
20    L 10 200 520 22
21    L hidden
22-24 I 120 60 72 72 step=114,0
25-27 L 120 60 72 72 step=114,0
28    B 220 150 100 32 ok
)";

// The inlay popup, one layout a socket count: each socket's picture on its frame; three
// sockets fit in a row, more take a second row.
constexpr std::string_view kInlay1 = R"(
NewInlayDlg01 92 36 back=edge
0     I hidden
1 I 32 4 28 28 slot
2 I 34 6 24 24
)";
constexpr std::string_view kInlay2 = R"(
NewInlayDlg02 92 36 back=edge
0     I hidden
1 I 18 4 28 28 slot
2 I 48 4 28 28 slot
3 I 20 6 24 24
4 I 50 6 24 24
)";
constexpr std::string_view kInlay3 = R"(
NewInlayDlg03 92 36 back=edge
0     I hidden
1-3 I 4 4 28 28 slot step=30,0
4-6 I 6 6 24 24 step=30,0
)";
constexpr std::string_view kInlay4 = R"(
NewInlayDlg04 92 64 back=edge
0     I hidden
1 I 4 4 28 28 slot
2 I 34 4 28 28 slot
3 I 6 6 24 24
4 I 64 4 28 28 slot
5 I 4 34 28 28 slot
6 L hidden
7 I 36 6 24 24
8 I 66 6 24 24
9 I 6 36 24 24
)";
constexpr std::string_view kInlay5 = R"(
NewInlayDlg05 92 64 back=edge
0     I hidden
1 I 4 4 28 28 slot
2 I 34 4 28 28 slot
3 I 64 4 28 28 slot
4 I 6 6 24 24
5 I 36 6 24 24
6 I 4 34 28 28 slot
7 I 34 34 28 28 slot
8 L hidden
9 I 66 6 24 24
10 I 6 36 24 24
11 I 36 36 24 24
)";
constexpr std::string_view kInlay6 = R"(
NewInlayDlg06 92 64 back=edge
0     I hidden
1 I 4 4 28 28 slot
2 I 34 4 28 28 slot
3 I 64 4 28 28 slot
4 I 4 34 28 28 slot
5 I 6 6 24 24
6 I 36 6 24 24
7 I 66 6 24 24
8 I 34 34 28 28 slot
9 I 64 34 28 28 slot
10 L hidden
11 I 6 36 24 24
12 I 36 36 24 24
13 I 66 36 24 24
)";

// Star divination: the crystal ball 2, the star soul's slot 3 and the ten dust cells 4-13 (each
// with its name 43-52 below and its take 21-30 and sell 31-40 beside); the five balls 53-57;
// divine 15, take all 17, feed 18, sell all 14 with its quality list 41 after its caption 19;
// the points 20 and money 58 after their captions 64 and 65; help 1 and close 42. The
// background 0 shows the cells' frames.
constexpr std::string_view kLookStar = R"(
LookStarDlg 560 420
0     I 0 0 560 420 pic=941
1     B 498 4 28 20 "?"
2     I 10 30 100 100 "CRYSTAL" #FF6A48A8
3     I 124 60 36 36
4-8   I 10 140 36 36 step=108,0
9-13  I 10 250 36 36 step=108,0
14    B 290 326 110 28 "SELL ALL"
15    B 170 64 110 28 "DIVINE"
16    L hidden
17    B 286 64 110 28 "TAKE ALL"
18    B 402 64 110 28 "FEED" ok
19    L 10 330 180 22
20    L 268 100 74 22
21-25 L 50 140 64 18 step=108,0
26-30 L 50 250 64 18 step=108,0
31-35 L 50 158 64 18 step=108,0
36-40 L 50 268 64 18 step=108,0
41    D 194 330 90 76
42    B 530 4 26 20 "X" cancel
43-47 L 10 180 104 20 step=108,0
48-52 L 10 290 104 20 step=108,0
53    B 170 30 72 28 "BLAZE"
54    B 246 30 72 28 "BRIGHT"
55    B 322 30 72 28 "AZURE"
56    B 398 30 72 28 "DEEP"
57    B 474 30 72 28 "MIGHTY"
58    L 442 100 116 22
59-62 L hidden
63    I hidden
64    L 170 100 96 22
65    L 344 100 96 22
)";

// The star-soul plate: the plate buttons 25-31 with each plate's level 89-95 and effect button
// 107-113; the plate's nine cells 67-75 (the lock marks 34-42 go over them) over the crystal
// 103; the upgrade slot 76 with compose 32 and divination 114; the star-map bag 43-66; the
// souls' attribute lines 80, 82, 84, 86, 88; close 106. The background 0 shows the cells'
// frames.
constexpr std::string_view kStarPlate = R"(
StarPlateDlg 600 460
0      I 0 0 600 460 pic=942
1-24   L hidden
25-31  B 10 30 90 28 step=0,32
32     B 440 30 120 28 "COMPOSE" ok
33     B hidden
34-36  I 236 30 40 40 "LOCK" #FFA02828 step=46,0
37-39  I 236 76 40 40 "LOCK" #FFA02828 step=46,0
40-42  I 236 122 40 40 "LOCK" #FFA02828 step=46,0
43-46  I 390 110 40 40 step=46,0
47-50  I 390 156 40 40 step=46,0
51-54  I 390 202 40 40 step=46,0
55-58  I 390 248 40 40 step=46,0
59-62  I 390 294 40 40 step=46,0
63-66  I 390 340 40 40 step=46,0
67-69  I 236 30 40 40 step=46,0
70-72  I 236 76 40 40 step=46,0
73-75  I 236 122 40 40 step=46,0
76     I 390 30 40 40
77-78  L hidden
79     L hidden
80     L 10 262 370 36
81     L hidden
82     L 10 300 370 36
83     L hidden
84     L 10 338 370 36
85     L hidden
86     L 10 376 370 36
87     L hidden
88     L 10 414 370 36
89-95  L 104 33 84 22 step=0,32
96-102 L hidden
103    I 236 176 132 40 "STARS" #FF4A3A88
104    L hidden
105    I hidden
106    B 574 4 22 20 "X" cancel
107-113 B 192 30 28 28 "FX" step=0,32
114    B 440 64 120 28 "DIVINE"
)";
}  // namespace

std::vector<std::string_view> ClientKitShopTables()
{
    return {kGameShop,       kGameShopGoods, kGameShopConfirm, kPackTips,   kChangeGold,     kRecharge,
            kRechargeButton, kRechargeItem,  kRechargeBuy,     kScanCode,   kPublicMessages, kCallboard,
            kBulletinIssue,  kPeopleReward,  kTaskSort,        kAwards,     kTaskRanking,    kRankingBoard,
            kEventRanking,   kRuneInlay,     kRuneUpgrade,     kRuneSummon, kInlay1,         kInlay2,
            kInlay3,         kInlay4,        kInlay5,          kInlay6,     kLookStar,       kStarPlate};
}
}  // namespace datakit

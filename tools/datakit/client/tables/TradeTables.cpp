// The layouts of the bag, NPC shop and dialogue, number input, depot, trade, stall and horse-bag windows
// (client/items/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
namespace
{
// The number input: the title 4 over the edit box 3, OK 2 and Cancel 1.
constexpr std::string_view kNumInput = R"(
NumInputDlg 380 112 back=dialog
0     L hidden
1 B 210 78 110 24 2 cancel
2 B 60  78 110 24 1 ok
3 E 20  44 340 22 edit
4 L 10  10 360 22
)";

// The NPC's talk: the NPC's portrait 14 and the player's 15 beside the text 9, the options 16
// below, the end button 1. The window's caption is the NPC's name.
constexpr std::string_view kNpcChat = R"(
NpcChatDlg 400 320 back=dialog
0     L hidden
1     B 300 286 90 24 "BYE" cancel
2-8   L hidden
9     T 64 28 272 118
10-13 L hidden
14    I 10 28 45 70 slot
15    I 345 28 45 70 slot
16    T 10 154 380 126
)";

// The same talk without the NPC: the player's portrait 11, the text 6, the options 12, the end 4.
constexpr std::string_view kPlayerChat = R"(
PlayerChatDlg 400 320 back=dialog
0-3 L hidden
4   B 300 286 90 24 "BYE" cancel
5   L hidden
6   T 64 28 326 118
7-10 L hidden
11  I 10 28 45 70 slot
12  T 10 154 380 126
)";

// The NPC's shop: close 0 (it ends the trade) with the background around it (1, 2); the goods
// grid 15 (twelve columns, twelve rows shown) with its scroll bar 19; the page buttons 20-24
// (the shop captions them); the sell check box 30 and the special repair 28 with its picture
// 27 (shown for repairable goods); 26, 29 and 31 stay hidden.
constexpr std::string_view kNpcTrade = R"(
NpcTradeDlg 338 392
0     B 312 2 24 20 "X" cancel
1     I 0 0 312 22 dialog
2     I 0 22 338 370 dialog
3-14  L hidden
15    G 8 54 301 301
16-18 L hidden
19    V 314 54 16 300 face
20-24 R 8 26 62 24 step=64,0
25    L hidden
26    I hidden
27    I 196 362 134 24 "SPECIAL REPAIR" slot
28    C 164 364 20 20
29    C hidden
30    C 8 362 100 24 "SELL MODE"
31    B hidden
)";

// The blacksmith: close 0 with the background around it (1, 2); the goods grid 14 with its
// scroll bar 18; the sell 22 and repair 23 check boxes and the repair-all button 24; the page
// buttons 25-29.
constexpr std::string_view kNpcTradeBlacksmith = R"(
NpcTradeDlgBlacksmith 338 380
0     B 312 2 24 20 "X" cancel
1     I 0 0 312 22 dialog
2     I 0 22 338 358 dialog
3-13  L hidden
14    G 8 52 301 301
15-17 L hidden
18    V 314 52 16 300 face
19-21 L hidden
22    C 8 354 100 24 "SELL MODE"
23    C 114 354 100 24 "REPAIR MODE"
24    B 220 354 110 24 "REPAIR ALL"
25-29 R 8 26 62 24 step=64,0
)";

// The player trade: close 0 (it cancels the trade) with the background around it (1, 2); the
// own offer 4 and the partner's 5, each under its name (50, 53) and global id (52, 54); below
// each the money (44 opens the input, 45 shows it; 47, 48 the partner's) and the money points
// (66, 60; 65, 64); then the lock buttons 67 and 68 and the confirm buttons 46 and 49.
constexpr std::string_view kPlayerTrade = R"(
PlayerTradeDlg 340 330
0     B 314 2 24 20 "X" cancel
1     I 0 0 314 22 dialog
2     I 0 22 340 308 dialog
3     L hidden
4     G 10 74 151 151
5     G 179 74 151 151
6-43  L hidden
44    B 10 230 60 24 "MONEY"
45    L 74 231 87 22
46    B 90 296 72 24 "CONFIRM" ok
47    B 179 230 60 24 "MONEY"
48    L 243 231 87 22
49    B 259 296 72 24 "CONFIRM" ok
50    L 10 26 151 22
51    L hidden
52    L 10 48 151 22
53    L 179 26 151 22
54    L 179 48 151 22
55-59 L hidden
60    L 74 259 87 22
61-63 L hidden
64    L 243 259 87 22
65    B 179 258 60 24 "POINTS"
66    B 10 258 60 24 "POINTS"
67    B 10 296 72 24 "LOCK"
68    B 179 296 72 24 "LOCK"
)";

// The seller's stall: the name 33 beside its label 39, the mode line 40, the goods grid 1, the
// advertisement 29; close the stall 41, start selling or go back 42, minimise 44. 28, 34, 35 and
// 36 stay hidden.
constexpr std::string_view kStallPrepare = R"(
StallPrepareDlg 300 334 back=dialog
0     L hidden
1     G 24 80 251 151
2-27  L hidden
28    I hidden
29    E 10 240 280 22 edit
30-32 L hidden
33    E 118 26 172 22 edit
34    L hidden
35    L hidden
36    L hidden
37-38 L hidden
39    L 10 26 104 22
40    L 10 52 280 22
41    B 10 298 90 28
42    B 105 298 90 28
43    L hidden
44    B 200 298 90 28 "HIDE"
)";

// The minimised stall: one button, 0, that brings the seller's window back.
constexpr std::string_view kStallMin = R"(
StallMinDlg 150 28
0 B 0 0 150 28 "STALL"
)";

// The buyer's view of a stall: close 0 (it leaves the stall) with the background around it
// (1, 2); the stall's name 40 beside its label 36, the line 37, the advertisement 10, the goods
// grid 12 and the leave button 39. 31, 32 and 33 stay hidden.
constexpr std::string_view kStallPlayerBuy = R"(
StallPlayerBuyDlg 290 300
0     B 264 2 24 20 "X" cancel
1     I 0 0 264 22 dialog
2     I 0 22 290 278 dialog
3-9   L hidden
10    L 10 78 270 22
11    L hidden
12    G 19 106 251 151
13-30 L hidden
31    I hidden
32    L hidden
33    L hidden
34-35 L hidden
36    L 10 26 104 22
37    L 10 52 270 22
38    L hidden
39    B 190 264 90 28
40    L 118 26 162 22
)";

// The stalls of the scene: close 0 with the background around it (1, 2); the column heads 71-73,
// the scroll bar 70 and ten rows of three labels each (74 + 3r number, 75 + 3r name, 76 + 3r
// owner), a row each 26 rows from row 60.
constexpr std::string_view kStallInfo = R"(
StallInfoDlg 340 332
0     B 314 2 24 20 "X" cancel
1     I 0 0 314 22 dialog
2     I 0 22 340 310 dialog
3-69  L hidden
70    V 320 60 16 260 face
71    L 8 32 44 22
72    L 56 32 140 22
73    L 200 32 116 22
74    L 8 62 44 22
75    L 56 62 140 22
76    L 200 62 116 22
77    L 8 88 44 22
78    L 56 88 140 22
79    L 200 88 116 22
80    L 8 114 44 22
81    L 56 114 140 22
82    L 200 114 116 22
83    L 8 140 44 22
84    L 56 140 140 22
85    L 200 140 116 22
86    L 8 166 44 22
87    L 56 166 140 22
88    L 200 166 116 22
89    L 8 192 44 22
90    L 56 192 140 22
91    L 200 192 116 22
92    L 8 218 44 22
93    L 56 218 140 22
94    L 200 218 116 22
95    L 8 244 44 22
96    L 56 244 140 22
97    L 200 244 116 22
98    L 8 270 44 22
99    L 56 270 140 22
100   L 200 270 116 22
101   L 8 296 44 22
102   L 56 296 140 22
103   L 200 296 116 22
)";

// The stall's price input: the title 27; the money price 13 with its check box 33 and label 11,
// the money-point price 15 with 31 and 21; OK 28, Cancel 29 and close 9.
constexpr std::string_view kStallSellInput = R"(
StallSellInput 300 150 back=dialog
0-8  L hidden
9     B 274 2 24 20 "X" cancel
10    L hidden
11    L 36 40 100 22
12    L hidden
13    E 140 40 150 22 edit
14    L hidden
15    E 140 70 150 22 edit
16-20 L hidden
21    L 36 70 100 22
22-26 L hidden
27    L 10 6 260 22
28    B 40 114 100 24 ok
29    B 160 114 100 24 cancel
30    L hidden
31    C 10 71 20 20
32    L hidden
33    C 10 41 20 20
)";

// The depot: close 0 with the background around it (1, 2); the page buttons 18-22; the page's
// grid 5; the money 13 after its label 7; take money out 8, sort 15 and the PIN setting 16.
constexpr std::string_view kDepot = R"(
DepotDlg 318 412
0     B 292 2 24 20 "X" cancel
1     I 0 0 292 22 dialog
2     I 0 22 318 390 dialog
3-4   L hidden
5     G 8 52 301 301
6     L hidden
7     L 8 356 70 22
8     B 8 382 96 24 "TAKE OUT"
9-12  L hidden
13    L 82 356 228 22
14    L hidden
15    B 111 382 96 24 "SORT"
16    B 214 382 96 24 "PIN"
17    L hidden
18    R 8 26 58 24 "1"
19    R 70 26 58 24 "2"
20    R 132 26 58 24 "3"
21    R 194 26 58 24 "4"
22    R 256 26 58 24 "5"
)";

// The PIN prompt of the depot and of a chat room: the prompt 12 over the PIN 16 on its field 15,
// confirm 13, cancel 14 and close 20.
constexpr std::string_view kCheckUserPassword = R"(
CheckUserPasswordDlg 300 112 back=dialog
0-11 L hidden
12    L 10 8 260 22
13    B 40 76 100 24 "OK" ok
14    B 160 76 100 24 "CANCEL" cancel
15    I 20 42 260 22 edit
16    E 20 42 260 22 edit
17-19 L hidden
20    B 274 2 24 20 "X" cancel
)";

// The depot PIN setting: close 0 with the background around it (1, 2); the three lock modes
// (31 with the hours 10 after label 7, which names the unit, so the unit label 11 lies aside;
// 32 with 14, 36 with 34), the PIN change 37 with its label 25 and the three PIN boxes 18, 22,
// 27 after their labels 17, 21, 26; apply 38 and close 39.
constexpr std::string_view kDepotSettingPWD = R"(
DepotSettingPWDDlg 340 258
0     B 314 2 24 20 "X" cancel
1     I 0 0 314 22 dialog
2     I 0 22 340 236 dialog
3-6   L hidden
7     L 36 28 204 22
8-9   L hidden
10    E 244 28 60 22 edit
11-13 L hidden
14    L 36 56 294 22
15-16 L hidden
17    L 10 140 150 22
18    E 164 140 166 22 edit
19-20 L hidden
21    L 10 166 150 22
22    E 164 166 166 22 edit
23-24 L hidden
25    L 36 112 294 22
26    L 10 192 150 22
27    E 164 192 166 22 edit
28-30 L hidden
31    C 10 29 20 20
32    C 10 57 20 20
33    L hidden
34    L 36 84 294 22
35    L hidden
36    C 10 85 20 20
37    C 10 113 20 20
38    B 60 226 100 24 "APPLY" ok
39    B 180 226 100 24 "CLOSE" cancel
)";

// The horse bag: close 3 and the grid 4 of five columns and four rows.
constexpr std::string_view kHorsePack = R"(
UIHorsePack 146 138 back=dialog
0-2 L hidden
3   B 120 2 24 20 "X" cancel
4   G 10 28 126 101
)";
}  // namespace

std::vector<std::string_view> ClientKitTradeTables()
{
    return {kNumInput,       kNpcChat,      kPlayerChat,        kNpcTrade,        kNpcTradeBlacksmith,
            kPlayerTrade,    kStallPrepare, kStallMin,          kStallPlayerBuy,  kStallInfo,
            kStallSellInput, kDepot,        kCheckUserPassword, kDepotSettingPWD, kHorsePack};
}
}  // namespace datakit

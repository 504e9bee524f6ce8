// The layouts of the corps and hireling windows (client/social/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
namespace
{
// The corps window: the information line 9, close 2 and the three tab radios 13-15, 148 apart
// so that each one's page (4, -144 and -292 right of it, 35 below) lies in one place.
constexpr std::string_view kCorpsDialog = R"(
CorpsDialog 580 378 back=dialog
0-1 L hidden
2   B 550 4   24  20 "X" cancel
3-8 L hidden
9   L 10  4   532 22
10-12 L hidden
13-15 R 8 30  140 28 step=148,0
)";

// The notice page: the notice 14 on its field 13 and its edit button 15.
constexpr std::string_view kCorpsPlacard = R"(
Corps_Placard 556 302
0-12 L hidden
13   I 0   0   556 264 edit
14   E 0   0   556 264 edit
15   B 396 272 160 28
)";

// The member page: 11 rows of name 74+r, profession 63+r, level 52+r, title 41+r with its
// button 93+r, position 30+r with its button 115+r, and the functions button 104+r; the heads
// 85-90 over them, the scroll bar 0, the define-title 91, expel 92 and leave 126 buttons below.
constexpr std::string_view kCorpsMemberList = R"(
Corps_MemberList 556 302
0     V 542 24  14  242 edge
1-29  L hidden
30-40 L 368 24  80  22 step=0,22
41-51 L 236 24  96  22 step=0,22
52-62 L 184 24  48  22 step=0,22
63-73 L 108 24  72  22 step=0,22
74-84 L 0   24  104 22 step=0,22
85    L 0   0   104 22
86    L 108 0   72  22
87    L 184 0   48  22
88    L 236 0   96  22
89    L 368 0   80  22
90    L 484 0   56  22
91    B 0   272 120 28
92    B 126 272 120 28
93-103  B 334 25 30 20 63408 step=0,22
104-114 B 484 25 54 20 63409 step=0,22
115-125 B 450 25 30 20 63408 step=0,22
126   B 396 272 160 28
)";

// The applicant page: 10 rows of marker 47+r, check box 57+r, name 27+r, id 37+r and the view
// button 67+r; the heads 25 and 26, the scroll bar 0, select-all 77, approve 78 and refuse 79.
constexpr std::string_view kCorpsRequestInfo = R"(
Corps_RequestInfo 556 302
0     V 542 24  14  220 edge
1-24  L hidden
25    L 46  0   200 22
26    L 252 0   100 22
27-36 L 46  24  200 22 step=0,22
37-46 L 252 24  100 22 step=0,22
47-56 I 2   26  18  18 icon step=0,22
57-66 C 24  27  16  16 step=0,22
67-76 B 360 25  60  20 63409 step=0,22
77    B 0   272 96  28
78    B 102 272 110 28
79    B 218 272 110 28
)";

// The corps list: corps names in list box 12, the chosen corps's details in 23, 24, 32 and 26
// beside their captions 20, 22, 21 and 35; found 33 and apply 34 below; close 0 with the
// background 1-4 around it.
constexpr std::string_view kListFaction = R"(
ListFactionDlg 460 300
0     B 428 6   24  20 "X" cancel
1     I 0   0   460 6   dialog
2     I 0   6   428 20  dialog
3     I 452 6   8   20  dialog
4     I 0   26  460 274 dialog
5-11  L hidden
12    T 10  34  180 220
13-19 L hidden
20    L 200 40  80  22
21    L 200 96  80  22
22    L 200 68  80  22
23    L 284 40  170 22
24    L 284 68  170 22
25    L 10  6   300 22
26    L 284 124 170 22
27    L 200 156 254 22
28-30 L hidden
31    L 200 184 254 22
32    L 284 96  170 22
33    B 200 262 120 28
34    B 330 262 120 28
35    L 200 124 80  22
)";

// The create-corps dialog: the name 10 on its field 9 beside its caption 11, the five icons
// 13-17 in one place between previous 20 and next 19 beside caption 22, the line 12, create 23;
// close 0 with the background 1-4 around it.
constexpr std::string_view kCreateFaction = R"(
CreateFactionDlg 340 230
0     B 308 6   24  20 "X" cancel
1     I 0   0   340 6   dialog
2     I 0   6   308 20  dialog
3     I 332 6   8   20  dialog
4     I 0   26  340 204 dialog
5-8   L hidden
9     I 100 36  228 22 edit
10    E 100 36  228 22 edit
11    L 12  36  84  22
12    L 12  130 316 22
13    I 144 70  48  48 "1" #FF8C3030
14    I 144 70  48  48 "2" #FF30708C
15    I 144 70  48  48 "3" #FF308C40
16    I 144 70  48  48 "4" #FF8C7A30
17    I 144 70  48  48 "5" #FF6A308C
18    L hidden
19    B 202 82  30  24 ">"
20    B 104 82  30  24 "<"
21    L hidden
22    L 12  82  84  22
23    B 110 186 120 28 ok
)";

// The corps password dialog: caption 12, the prompt 18 on two lines, the password 17 on its field
// 16, and OK 14, send without a password 13 and cancel 15, each with its word.
constexpr std::string_view kFactionPassword = R"(
FactionUserPasswordDlg 360 196 back=dialog
0-11 L hidden
12   L 12  8   336 22
13   B 118 150 124 28 18587
14   B 12  150 100 28 1 ok
15   B 248 150 100 28 2 cancel
16   I 12  100 336 22 edit
17   E 12  100 336 22 edit
18   L 12  36  336 56
)";

// The function list: caption 24, 13 rows of check box 66+r over picture 53+r beside the name
// 25+r, the scroll bar 38, OK 23 and cancel 22.
constexpr std::string_view kFunctionList = R"(
CorpsPlaceList 270 372 back=dialog
0-21  L hidden
22    B 150 334 110 28 cancel
23    B 10  334 110 28 ok
24    L 10  6   250 22
25-37 L 34  32  190 22 step=0,22
38    V 244 32  14  286 edge
39-52 L hidden
53-65 I 12  35  16  16 step=0,22
66-78 C 12  35  16  16 step=0,22
)";

// The hireling bar, 24 high where the program puts it (81 above the screen's bottom, over the
// quick bar's top): the mode radios 1-3, then the revive 5 and healing 7 cells (right, where
// an open command bar may lie over them), each cell on a frame (4, 6) that shows while it is
// empty.
constexpr std::string_view kHirelingControl = R"(
HirelingControl 246 24 back=dialog
0    L hidden
1    R 2   2   54  20 63403
2    R 58  2   74  20 63404
3    R 134 2   54  20 63405
4    I 192 0   24  24 slot
5    I 192 0   24  24
6    I 220 0   24  24 slot
7    I 220 0   24  24
)";

// The bodyguard window: its name 11 at the top; the charm cells 77, 78, 79 and 81 under their
// captions 72, 73, 14 and 16; summon 8, merge 5, rename 9 and compose 10; level 12 and grade 19
// beside their captions 17 and 20; the attributes in two columns of caption and value; the
// revive 85 and healing 83 cells with their buttons 21 and 22, and train 23; close 7. Each cell
// lies on a frame (76, 75, 74, 80, 84, 82) that shows while it is empty.
constexpr std::string_view kHousecarl = R"(
NUI_HOUSECARL_MENU 420 400 back=dialog
0-4   L hidden
5     B 102 94  84  28
6     L hidden
7     B 392 4   24  20 "X" cancel
8     B 12  94  84  28
9     B 192 94  70  28
10    B 268 94  100 28
11    L 12  4   300 22
12    L 86  130 60  22
13    L hidden
14    L 196 28  100 22
15    L hidden
16    L 300 28  110 22
17    L 12  130 70  22
18    L hidden
19    L 234 130 60  22
20    L 160 130 70  22
21    B 54  360 84  28
22    B 196 360 70  28
23    B 300 360 84  28
24    L hidden
25    L 126 156 60  22
26    L hidden
27    L 126 180 60  22
28    L 200 156 120 22
29    L 12  180 110 22
30    L 12  156 110 22
31    L 12  276 110 22
32    L 12  252 110 22
33    L 200 180 120 22
34    L 12  300 110 22
35    L 12  324 110 22
36    L hidden
37    L 324 156 60  22
38    L hidden
39    L 324 180 60  22
40    L hidden
41    L 126 252 60  22
42    L hidden
43    L 324 324 60  22
44    L hidden
45    L 324 300 60  22
46    L hidden
47    L 324 276 60  22
48    L hidden
49    L 126 204 60  22
50    L hidden
51    L 126 228 60  22
52    L 200 204 120 22
53    L 12  228 110 22
54    L 12  204 110 22
55    L 200 276 120 22
56    L 200 252 120 22
57    L 200 228 120 22
58    L 200 300 120 22
59    L 200 324 120 22
60    L hidden
61    L 324 204 60  22
62    L hidden
63    L 324 228 60  22
64    L hidden
65    L 324 252 60  22
66    L hidden
67    L 126 324 60  22
68    L hidden
69    L 126 300 60  22
70    L hidden
71    L 126 276 60  22
72    L 12  28  88  22
73    L 104 28  88  22
74    I 196 52  36  36 slot
75    I 104 52  36  36 slot
76    I 12  52  36  36 slot
77    I 12  52  36  36
78    I 104 52  36  36
79    I 196 52  36  36
80    I 300 52  36  36 slot
81    I 300 52  36  36
82    I 154 356 36  36 slot
83    I 154 356 36  36
84    I 12  356 36  36 slot
85    I 12  356 36  36
)";

// The bodyguard rename dialog: caption 5, the prompt 6, the name 9 on its field 4, set 7 and cancel 8.
constexpr std::string_view kHousecarlSetName = R"(
NUI_HOUSECARLSETNAME_MENU 300 150 back=dialog
0-3 L hidden
4   I 10  66  280 22 edit
5   L 10  6   280 22
6   L 10  34  280 22
7   B 30  106 100 28 ok
8   B 170 106 100 28 cancel
9   E 10  66  280 22 edit
)";

// The education menu: the training cells 7-11 and the tenancy cells 4 and 5; the pictures of a
// closed (6) and of an open (14) tenancy, taken by the program; begin 13 and end 12 in one place.
constexpr std::string_view kHousecarlEducate = R"(
NUI_HOUSECARL_EDUCATEMENU 330 140 back=dialog
0-3  L hidden
4    I 240 30  36  36
5    I 284 30  36  36
6    I hidden 36 36 #FF502828
7-11 I 12  30  36  36 slot step=44,0
12   B 12  96  110 28 63407
13   B 12  96  110 28 63406
14   I hidden 36 36 slot
)";
}  // namespace

std::vector<std::string_view> ClientKitCorpsTables()
{
    return {kCorpsDialog,     kCorpsPlacard, kCorpsMemberList, kCorpsRequestInfo, kListFaction,      kCreateFaction,
            kFactionPassword, kFunctionList, kHirelingControl, kHousecarl,        kHousecarlSetName, kHousecarlEducate};
}
}  // namespace datakit

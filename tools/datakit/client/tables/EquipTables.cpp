// The layouts of the equipment, forge, gift and soldier-soul windows (client/items/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
namespace
{
// The equipment window: close 0 with the background around it (2-5); the page radios 51-55 (light tabs for the
// black captions the program gives them; the shown ones move to the first places); per slot its picture, drag
// overlay, unusable mark and empty silhouette in one place, four slots a row. The weapon slots' groups move to
// the anchors 10-13 (plus 2, 2): anchors 11 and 10 stand for slot 5 in the two weapon sets, 13 and 12 for slot 4.
constexpr std::string_view kEquipWindow = R"(
NUI_EQUIP_MAN 300 330
0     B 274 4 22 20 "X" cancel
1     B hidden
2     I 0 0 300 4 dialog
3     I 0 4 274 20 dialog
4     I 296 4 4 20 dialog
5     I 0 24 300 306 dialog
6-9   L hidden
10-11 I 78 116 0 0
12-13 I 14 116 0 0
# Silhouettes: 14 and 15 of slot 5, 18 and 19 of slot 4.
14-15 I 80 118 44 44 slot
16    I 16 60 44 44 slot
17    I 144 60 44 44 slot
18-19 I 16 118 44 44 slot
20    I 16 176 44 44 slot
21    I 208 60 44 44 slot
22    I 144 118 44 44 slot
23    I 208 118 44 44 slot
24    I 80 176 44 44 slot
25    I 80 60 44 44 slot
# Slot pictures.
26    I 80 118 44 44
27    I 16 60 44 44
28    I 144 60 44 44
29    I 16 118 44 44
30    I 16 176 44 44
31    I 208 60 44 44
32    I 80 176 44 44
33    I 144 118 44 44
34    I 208 118 44 44
35    I 80 60 44 44
36    I 144 176 44 44 slot
37    I 144 176 44 44
38    L hidden
39    B 10 296 80 24 61200
40    B 10 296 80 24 61201
# Unusable marks.
41    I 16 60 44 44 #80C02020
42    I 80 60 44 44 #80C02020
43    I 80 118 44 44 #80C02020
44    I 16 118 44 44 #80C02020
45    I 144 60 44 44 #80C02020
46    I 144 176 44 44 #80C02020
47    I 144 118 44 44 #80C02020
48    I 208 118 44 44 #80C02020
49    I 208 60 44 44 #80C02020
50    I 16 176 44 44 #80C02020
51    R 8 26 56 28 tab
52    R 66 26 56 28 tab
53    R 240 26 56 28 tab
54    R 182 26 56 28 tab
55    R 124 26 56 28 tab
# Drag overlays.
56    I 16 60 44 44
57    I 144 60 44 44
58    I 80 118 44 44
59    I 16 118 44 44
60    I 80 60 44 44
61    I 144 118 44 44
62    I 208 118 44 44
63    I 16 176 44 44
64    I 208 60 44 44
65    I 144 176 44 44
66    I 80 176 44 44
67    I 80 176 44 44 #80C02020
68-71 L hidden
# Slot 13 (72 mark, 73 overlay, 75 picture, 76 silhouette), slot 14 (77-80), slot 15 (83, 84), slot 16 (90, 91).
72    I 208 176 44 44 #80C02020
73    I 208 176 44 44
74    L hidden
75    I 208 176 44 44
76    I 208 176 44 44 slot
77    I 16 234 44 44 #80C02020
78    I 16 234 44 44
79    L hidden
80    I 16 234 44 44
81-82 L hidden
83    I 80 234 44 44
84    I 80 234 44 44
85    L hidden
86    C 214 300 16 16
87    L 96 296 114 22
88    I 234 298 20 20 slot
89    L hidden
90    I 144 234 44 44
91    I 144 234 44 44
)";

// The horse page, in the equipment window's place: close 0 with the background around it (1-4), the page radios
// 12-16 where the window has its own, the slots of horse slots 0, 1, 3-8 four a row on the rows' grounds 5 and 6
// with their unusable marks.
constexpr std::string_view kHorsePage = R"(
NUI_HorseEquip 300 330
0     B 274 4 22 20 "X" cancel
1     I 0 0 300 4 dialog
2     I 0 4 274 20 dialog
3     I 296 4 4 20 dialog
4     I 0 24 300 306 dialog
5     I 12 56 256 52 cell
6     I 12 114 256 52 cell
7-11  L hidden
12    R 8 26 56 28 tab
13    R 66 26 56 28 tab
14    R 240 26 56 28 tab
15    R 182 26 56 28 tab
16    R 124 26 56 28 tab
# Slot pictures: horse slot 3 (17), 0 (18), 1 (19), 5 (20), 4 (21), 7 (22), 6 (23), 8 (24).
17    I 144 60 44 44
18    I 16 60 44 44
19    I 80 60 44 44
20    I 16 118 44 44
21    I 208 60 44 44
22    I 144 118 44 44
23    I 80 118 44 44
24    I 208 118 44 44
# Their marks: horse slot 7 (25), 6, 5, 4, 3, 1, 0 (31), 8 (32).
25    I 144 118 44 44 #80C02020
26    I 80 118 44 44 #80C02020
27    I 16 118 44 44 #80C02020
28    I 208 60 44 44 #80C02020
29    I 144 60 44 44 #80C02020
30    I 80 60 44 44 #80C02020
31    I 16 60 44 44 #80C02020
32    I 208 118 44 44 #80C02020
33-34 L hidden
35-42 I hidden
)";

// The soldier-soul page, in the equipment window's place: close 4 with the background around it (0-3), the
// page radios 26-30 where the window has its own; the soul sets' row (pictures 34-39, cells 12-22) over the
// souls' row (pictures 25-20, cells 0-10) on their ground 5, each under its caption (12, 14), the numerals 10,
// 11, 9, 8, 7, 6 on the empty souls' cells, and the suit texts 18 and 19 below.
constexpr std::string_view kSoulPage = R"(
NUI_BINGHUN_DLG 300 330
0     I 0 0 300 4 dialog
1     I 0 4 274 20 dialog
2     I 296 4 4 20 dialog
3     I 0 24 300 306 dialog
4     B 274 4 22 20 "X" cancel
5     I 8 80 290 118 cell
6     L 250 163 44 22
7     L 202 163 44 22
8     L 154 163 44 22
9     L 106 163 44 22
10    L 10 163 44 22
11    L 58 163 44 22
12    L 8 58 284 22
13    L 8 276 284 22
14    L 8 128 284 22
15-17 L hidden
18    L 8 204 284 22
19    L 8 228 284 22
20    I 252 152 44 44
21    I 204 152 44 44
22    I 156 152 44 44
23    I 108 152 44 44
24    I 60 152 44 44
25    I 12 152 44 44
26    R 8 26 56 28 tab
27    R 124 26 56 28 tab
28    R 182 26 56 28 tab
29    R 66 26 56 28 tab
30    R 240 26 56 28 tab
31    F hidden
32-33 L hidden
34-39 I 12 82 44 44 step=48,0
)";

// The extended bag, left of the bag: close 6, the grid 12 (10 x 6 cells of 25, the grid's own cell size) of item
// panel 32, the page tabs 21-24, the money 14 and the points 26 beside their captions 15 and 27, and the money,
// compound, horse-pack and arrange buttons 16, 17, 18 and 20; grid 13 and button 9 unused.
constexpr std::string_view kExtendedBag = R"(
NUI_ITEMEX 272 270 130 222 back=bag
0-5   L hidden
6     B 246 4 22 20 "X" cancel
7-8   L hidden
9     B hidden 20 20
10-11 L hidden
12    G 11 52 250 150
13    G hidden 24 24
14    L 124 204 136 18
15    L 10 204 110 18
16    B 8 244 60 22 61202
17    B 72 244 60 22 61203
18    B 136 244 60 22 61204
19    L hidden
20    B 200 244 62 22 61205
21    R 8 28 44 20 "1"
22    R 54 28 44 20 "2"
23    R 100 28 44 20 "3"
24    R 146 28 44 20 "4"
25    L hidden
26    L 124 222 136 18
27    L 10 222 110 18
)";

// The forge pages share one place and one look: the close button 1 at the top right, the five page tabs in page
// order below it, the cells on grounds of their own with their captions (shown while a cell is empty) below
// them, the page's values and its hint, the action button at the bottom right.

// The refine page: the equipment's cell 102 (ground 40), the five stones' cells 103-107 (41-45) and the guard's
// cell 108 (46); the rate 109, the cost 110 and the hint 111; action 9.
constexpr std::string_view kRefinePage = R"(
NUI_EQUIP_REFINE 360 340 back=dialog
0       L hidden
1       B 332 4 22 20 "X" cancel
2-8     L hidden
9       B 240 304 100 28
10-34   L hidden
35      R 78 28 68 28 face
36      R 8 28 68 28 face
37      R 148 28 68 28 face
38      R 218 28 68 28 face
39      R 288 28 68 28 face
40      I 158 64 44 44 slot
41-45   I 30 138 44 44 slot step=62,0
46      I 158 214 44 44 slot
47-94   L hidden
95      L 120 110 120 22
96-100  L 22 184 60 22 step=62,0
101     L 120 260 120 22
102     I 158 64 44 44
103-107 I 30 138 44 44 step=62,0
108     I 158 214 44 44
109     L 18 214 132 22
110     L 18 238 132 22
111     L 18 282 324 22
)";

// The decompose page: the equipment's cell 78 (ground 20), the two outputs 79 and 80 (21, 22) with the count 82
// of the first between them; the hint 81; action 5.
constexpr std::string_view kDecomposePage = R"(
NUI_EQUIP_DECOMPOSE 360 340 back=dialog
0     L hidden
1       B 332 4 22 20 "X" cancel
2-4   L hidden
5       B 240 304 100 28
6-14  L hidden
15      R 78 28 68 28 face
16      R 8 28 68 28 face
17      R 148 28 68 28 face
18      R 218 28 68 28 face
19      R 288 28 68 28 face
20      I 158 64 44 44 slot
21      I 106 168 44 44 slot
22      I 210 168 44 44 slot
23-74 L hidden
75      L 120 110 120 22
76      L 80 214 96 22
77      L 184 214 96 22
78      I 158 64 44 44
79      I 106 168 44 44
80      I 210 168 44 44
81      L 18 252 324 22
82      L 154 179 54 22
)";

// The combine page: the main piece's cell 83 (ground 20), the two extra pieces' 84 and 85 (21, 22), the secret
// stone's 86 and the stone's 87 (23, 24); the hint 82; the treasure and spirit buttons 88 and 89; action 5.
constexpr std::string_view kCombinePage = R"(
NUI_EQUIP_COMBINE 360 340 back=dialog
0     L hidden
1       B 332 4 22 20 "X" cancel
2-4   L hidden
5       B 240 304 100 28
6-14  L hidden
15      R 78 28 68 28 face
16      R 8 28 68 28 face
17      R 148 28 68 28 face
18      R 218 28 68 28 face
19      R 288 28 68 28 face
20      I 158 64 44 44 slot
21      I 74 140 44 44 slot
22      I 242 140 44 44 slot
23      I 106 214 44 44 slot
24      I 210 214 44 44 slot
25-74 L hidden
75      L 120 110 120 22
76      L 46 186 100 22
77      L 214 186 100 22
78-79 L hidden
80      L 58 260 140 22
81      L 192 260 80 22
82      L 18 282 324 22
83      I 158 64 44 44
84      I 74 140 44 44
85      I 242 140 44 44
86      I 106 214 44 44
87      I 210 214 44 44
88      B 18 304 104 28
89      B 126 304 104 28
)";

// The scroll page: the scroll's cell 102 (ground 40) and the six boosters' 103-108 (41-46); the name 113, level
// 114, boost 116 and 115, cool-down 117, experience 109, gain 110 and text 111; clear 112 and action 9.
constexpr std::string_view kScrollPage = R"(
NUI_SCROLL_CONSOL 360 340 back=dialog
0       L hidden
1       B 332 4 22 20 "X" cancel
2-8     L hidden
9       B 240 304 100 28
10-34   L hidden
35      R 78 28 68 28 face
36      R 8 28 68 28 face
37      R 148 28 68 28 face
38      R 218 28 68 28 face
39      R 288 28 68 28 face
40      I 158 64 44 44 slot
41-46   I 22 138 44 44 slot step=54,0
47-94   L hidden
95      L 120 110 120 22
96-101  L 19 138 50 44 step=54,0
102     I 158 64 44 44
103-108 I 22 138 44 44 step=54,0
109     L 18 258 160 22
110     L 182 258 160 22
111     L 18 282 324 22
112     B 134 304 100 28
113     L 18 210 200 22
114     L 18 234 200 22
115     L 302 210 40 22
116     L 222 210 80 22
117     L 222 234 120 22
)";

// The socket page: the equipment's cell 13 (ground 2), the book's or stone's 14 (10) and the materials' 23-26
// (15-18); the text 12; the enchant-book button 27 and action 3.
constexpr std::string_view kSocketPage = R"(
NUI_EQUIP_STILETTO 360 340 back=dialog
0     L hidden
1       B 332 4 22 20 "X" cancel
2       I 158 64 44 44 slot
3       B 240 304 100 28
4       R 78 28 68 28 face
5       R 8 28 68 28 face
6       R 148 28 68 28 face
7       R 218 28 68 28 face
8       R 288 28 68 28 face
9       L 120 110 120 22
10      I 158 138 44 44 slot
11      L 110 184 140 22
12      L 18 282 324 22
13      I 158 64 44 44
14      I 158 138 44 44
15-18   I 50 214 44 44 slot step=70,0
19-22   L 38 260 68 22 step=70,0
23-26   I 50 214 44 44 step=70,0
27      B 18 304 140 28
)";

// The enchant-book window: the book's cell 12 (ground 4) over the stone's, potion's and guard stone's 13, 14, 20
// (5-7), each caption below its cell (9, 10, 11, 19) and the three materials' needs 16-18 below those; the title
// 15, the text 3; action 2.
constexpr std::string_view kEnchantBookWindow = R"(
NUI_STILETTO_CONSOL 260 300 back=dialog
0     L hidden
1     B 234 4 22 20 "X" cancel
2     B 150 266 100 28
3     L 8 238 244 22
4     I 108 32 44 44 slot
5-7   I 28 112 44 44 slot step=80,0
8     L hidden
9     L 80 78 100 22
10-11 L 12 158 76 22 step=80,0
12    I 108 32 44 44
13-14 I 28 112 44 44 step=80,0
15    L 8 4 220 22
16-18 L 12 182 76 22 step=80,0
19    L 172 158 76 22
20    I 188 112 44 44
)";

// The magic-treasure window: the treasure's cell 82 (ground 4) beside the first material's 85 (5), the five
// further materials' 120, 118, 121, 119, 122 (6-10) in a row, each caption below its cell; the title 81, the
// name 77, grade 78, status 79, experience 135, gain 140 and text 76; action 3.
constexpr std::string_view kTreasureWindow = R"(
NUI_FABAO 300 360 back=dialog
0       L hidden
1       B 274 4 22 20 "X" cancel
2       L hidden
3       B 190 326 100 28
4       I 64 34 44 44 slot
5       I 192 34 44 44 slot
6-10    I 16 106 44 44 slot step=56,0
11-75   L hidden
76      L 8 298 284 22
77      L 8 178 284 22
78      L 8 202 284 22
79      L 8 226 284 22
80      L 26 80 120 22
81      L 8 4 250 22
82      I 64 34 44 44
83      L hidden
84      L 154 80 120 22
85      I 192 34 44 44
86-90   L hidden
91-95   L 10 152 56 22 step=56,0
96-117  L hidden
118     I 72 106 44 44
119     I 184 106 44 44
120     I 16 106 44 44
121     I 128 106 44 44
122     I 240 106 44 44
123-134 L hidden
135     L 8 250 284 22
136-139 L hidden
140     L 8 274 284 22
)";

// The general-soul window: the spirit's cell 81 (ground 4) beside the material's 84 (5) with its count 101, each
// caption below its cell; the title 80, the attribute line 100, the cost 77, count 78 and text 76; action 3.
constexpr std::string_view kSpiritWindow = R"(
NUI_JiangHunUpdateLevel 300 260 back=dialog
0      L hidden
1      B 274 4 22 20 "X" cancel
2      L hidden
3      B 190 226 100 28
4      I 64 34 44 44 slot
5      I 192 34 44 44 slot
6-75   L hidden
76     L 8 196 284 22
77     L 8 148 284 22
78     L 8 172 284 22
79     L 26 80 120 22
80     L 8 4 250 22
81     I 64 34 44 44
82     L hidden
83     L 154 80 120 22
84     I 192 34 44 44
85-99  L hidden
100    L 8 114 284 22
101    L 238 56 54 22
)";

// The soldier-soul enhancement: its background 0, the soul's cell 86 in its frame 57 and the essence's 89 with
// the count 88, each caption below its cell (59, 58), the ready mark 92 between them; the sixteen bars 65-80 in a
// row, the level 48, 62 and 63, the experience bars 84 and 85, the attribute lines 51-56 with the value after 50,
// the hint 61 and the cost 64; the title 83, close 81 and the boost button 87.
constexpr std::string_view kSoulBoostWindow = R"(
NUI_SOLDIER_INC 320 380
0     I 0 0 320 380 dialog
1     I 40 36 44 44 slot
2     I 228 36 44 44 slot
3-47  L hidden
48    L 8 124 110 22
49    L hidden
50    L 200 176 112 22
51-56 L 8 176 190 22 step=0,22
57    I 36 32 52 52 edge
58    L 202 82 96 22
59    L 14 82 96 22
60    L hidden
61    L 8 310 304 22
62    L 122 124 40 22
63    L 166 124 40 22
64    L 8 340 200 22
65-80 P 8 110 17 8 icon step=19,0
81    B 294 4 22 20 "X" cancel
82    L hidden
83    L 8 4 260 22
84    P 8 150 304 8 exp
85    P 8 162 304 8 mp
86    I 40 36 44 44
87    B 216 342 96 28
88    L 274 58 44 22
89    I 228 36 44 44
90-91 L hidden
92    I 120 52 80 16 exp
)";

// The compound window: the grid 7 (5 x 4 cells of 24) of item panel 12 over the compound 4 and return 5
// buttons; close 6.
constexpr std::string_view kCompoundWindow = R"(
UICompoundWin 180 170 back=dialog
0-3   L hidden
4     B 8 138 78 24 61206
5     B 94 138 78 24 61207
6     B 154 4 22 20 "X" cancel
7     G 30 30 120 96
)";

// The soldier-effect inheritance: its background 0 and title 1; the first soul's cell 18, the essence's 19 and
// the second soul's 20 with their captions 15, 17, 14 and the essence amount 16; the two souls' attribute lines
// 2-7 and 8-13 side by side, each row of lines 3-7 and 9-13 with its check box 28-32 and its mark 21-25 between
// them; the cost 26, the confirm 27 and return 34 buttons and close 33.
constexpr std::string_view kInheritWindow = R"(
NUI_SOLD_INHERIT 360 340
0     I 0 0 360 340 dialog
1     I 0 0 330 26 bar 61208
2-7   L 8 108 150 22 step=0,22
8-13  L 202 108 150 22 step=0,22
14    L 248 80 100 22
15    L 12 80 100 22
16    L 204 56 40 22
17    L 130 80 100 22
18    I 40 34 44 44
19    I 158 34 44 44
20    I 276 34 44 44
21-25 I 188 136 12 10 icon step=0,22
26    L 8 246 200 22
27    B 8 300 120 28
28-32 C 166 133 16 16 step=0,22
33    B 334 4 22 20 "X" cancel
34    B 136 300 120 28
)";
}  // namespace

std::vector<std::string_view> ClientKitEquipTables()
{
    return {kEquipWindow,    kHorsePage,    kSoulPage,        kExtendedBag,    kRefinePage,
            kDecomposePage,  kCombinePage,  kScrollPage,      kSocketPage,     kEnchantBookWindow,
            kTreasureWindow, kSpiritWindow, kSoulBoostWindow, kCompoundWindow, kInheritWindow};
}
}  // namespace datakit

// The layouts of the chat, chat-room, friend, proposal and character windows and the corps's
// title and position lists (client/social/).
//
// The windows' own style: a dialog-coloured ground, a title band at the top (a picture with the
// window's word), the close button "X" in the top right corner, rows of texts 22 high (the
// font's glyphs reach 21 rows from a text's top) and plain buttons with their words. The
// programs write black texts into the chat rooms' edit boxes: those lie on light pictures.

#include <string>

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
namespace
{
// The room list: the title 59 and the room being joined 60 over the wait text 63; three lists
// side by side (kind 0, kind 2, kind 1), each a caption over its wheel area (frame), its
// current-room bar (line), its 19 rows and its scroll bar; create 52, settings 53, leave 54 and
// join 64 below them; close 61.
constexpr std::string_view kChatRoomDlg = R"(
ChatRoomDlg 580 544 back=dialog
0     I hidden
1-6     L hidden
7       F 10  86 176 403
8-29    L hidden
30      L 10  62 170 22
31      N 12  88 160 21 #80305C90
32-50   L 14  88 150 21 step=0,21
51      V 174 88 12 399 edge
52      B 10  500 130 30 face
53      B 150 500 130 30 face
54      B 290 500 130 30 face
55-58   L hidden
59      L 10  6  400 22
60      L 10  34 200 22
61      B 554 4  22 20 "X" cancel
62      L hidden
63      L 214 34 356 22
64      B 440 500 130 30 ok
65      F 198 86 176 403
66-87   L hidden
88      L 198 62 170 22
89      N 200 88 160 21 #80305C90
90-108  L 202 88 150 21 step=0,21
109     V 362 88 12 399 edge
110     F 386 86 176 403
111-132 L hidden
133     L 386 62 170 22
134     N 388 88 160 21 #80305C90
135-153 L 390 88 150 21 step=0,21
154     V 550 88 12 399 edge
)";

// A new room: the title band 1; the kind captions 17, 18 and 19 beside the check boxes 32 and
// 33; the name 25, the password typed twice 26 and 27, the most members 28 and the notice 29,
// each on a light picture (8-12) beside its caption (20-24); OK 30, cancel 31, close 7.
constexpr std::string_view kChatRoomCreatDlg = R"(
ChatRoomCreatDlg 380 350 back=dialog
0     I hidden
1     I 0   0  350 28 62401 dialog
2-6   L hidden
7     B 354 4  22 20 "X" cancel
8     I 150 64 218 26 #FFE8E4D8
9     I 150 96 218 26 #FFE8E4D8
10    I 150 128 218 26 #FFE8E4D8
11    I 150 160 218 26 #FFE8E4D8
12    I 150 192 218 82 #FFE8E4D8
13-16 L hidden
17    L 10  34 136 22
18    L 172 34 80  22
19    L 282 34 90  22
20    L 10  66 136 22
21    L 10  98 136 22
22    L 10  130 136 22
23    L 10  162 136 22
24    L 10  194 136 22
25    E 154 64 210 26
26    E 154 96 210 26
27    E 154 128 210 26
28    E 154 160 210 26
29    E 154 194 210 78
30    B 70  300 110 30 ok
31    B 200 300 110 30 cancel
32    C 152 38 14 14
33    C 262 38 14 14
)";

// The own room's settings: the title band 1; the name 30, the password typed twice 19 and 20,
// the most members 21 and the notice 22 on light pictures (8-12) beside their captions
// (14-18); OK 27, cancel 28, dissolve 29, close 7.
constexpr std::string_view kChatRoomSetDlg = R"(
ChatRoomSetDlg 380 330 back=dialog
0     I hidden
1     I 0   0  350 28 62402 dialog
2-6   L hidden
7     B 354 4  22 20 "X" cancel
8     I 150 34 218 26 #FFE8E4D8
9     I 150 66 218 26 #FFE8E4D8
10    I 150 98 218 26 #FFE8E4D8
11    I 150 130 218 26 #FFE8E4D8
12    I 150 162 218 82 #FFE8E4D8
13    L hidden
14    L 10  36 136 22
15    L 10  68 136 22
16    L 10  100 136 22
17    L 10  132 136 22
18    L 10  164 136 22
19    E 154 66 210 26
20    E 154 98 210 26
21    E 154 130 210 26
22    E 154 164 210 78
23-26 L hidden
27    B 10  280 110 30 ok
28    B 134 280 110 30 cancel
29    B 258 280 110 30 quit
30    E 154 34 210 26
)";

// The members of the room the player is in: the tabs 10 (members) and 11 (black list), the
// column captions 50 and 51 over the 32 rows in two columns (52-67, 68-83), the scroll bar 49;
// back to the room list 84, close 6. The window's own caption (the room's name) stands in
// the band above the tabs.
constexpr std::string_view kChatRoomListDlg = R"(
ChatRoomListDlg 380 480 back=dialog
0     I hidden
1-5   L hidden
6     B 354 4  22 20 "X" cancel
7-9   L hidden
10    R 10  32 120 26 face
11    R 134 32 120 26 face
12-48 L hidden
49    V 358 86 12 336 edge
50    L 10  62 170 22
51    L 184 62 170 22
52-67 L 10  86 170 21 step=0,21
68-83 L 184 86 170 21 step=0,21
84    B 130 436 120 30 face
)";

// The saved chat with one person: the title band 1 and the ground 2 round the close button 0,
// the lines 4 and delete 5.
constexpr std::string_view kLookChatDlg = R"(
LookChatDlg 440 360
0 B 414 4  22 20 "X" cancel
1 I 0   0  410 28 62403 dialog
2 I 0   28 440 332 dialog
3 I 410 0  30 4 dialog
4 T 10  34 420 270
5 B 160 318 120 30 face
)";

// The offline messages of one person: the title band 1 and the ground 2 round the close button
// 0; the person's name 22 and id 24 beside their captions 21 and 23; four rows (areas 25-28,
// each with its date and preview: 29/30, 31/32, 33/34, 35/36) beside the scroll bar 15; the
// count 38; the full text 39 on a light picture 3; reply 9.
constexpr std::string_view kNewLeaveWord = R"(
NewLeaveWord 440 420
0     B 414 4  22 20 "X" cancel
1     I 0   0  410 28 62404 dialog
2     I 0   28 440 392 dialog
3     I 10  290 420 76 #FFE8E4D8
4     I 410 0  30 4 dialog
5-8   L hidden
9     B 160 378 120 30 face
10-14 L hidden
15    V 418 84 12 176 edge
16-20 L hidden
21    L 10  34 120 22
22    L 134 34 290 22
23    L 10  58 120 22
24    L 134 58 290 22
25    L 10  84 404 43
26    L 10  128 404 43
27    L 10  172 404 43
28    L 10  216 404 43
29    L 14  84 260 21
30    L 14  105 396 21
31    L 14  128 260 21
32    L 14  149 396 21
33    L 14  172 260 21
34    L 14  193 396 21
35    L 14  216 260 21
36    L 14  237 396 21
37    L hidden
38    L 300 262 130 22
39    E 14  292 412 72
)";

// The friends window: the title band 1 and the ground 2 round the close button 0; the page tabs
// 38-40, the group tabs 9, 33 and 34 (page 2), the ten rows 20-29 beside the scroll bar 31, the
// team 35, friend 36 and trade 37 applications and refresh 41.
constexpr std::string_view kFriendList = R"(
FriendList 280 420
0     B 254 4  22 20 "X" cancel
1     I 0   0  250 28 62405 dialog
2     I 0   28 280 392 dialog
3     I 250 0  30 4 dialog
4-8   L hidden
9     R 8   62 86 24 62405 face
10-19 L hidden
20-29 L 12  92 236 22 step=0,22
30    L hidden
31    V 258 92 12 220 edge
32    L hidden
33    R 97  62 86 24 62410 face
34    R 186 62 86 24 62411 face
35    B 8   322 86 28 62412 face
36    B 97  322 86 28 62413 face
37    B 186 322 86 28 62414 face
38    R 8   32 86 26 62406 face
39    R 97  32 86 26 62407 face
40    R 186 32 86 26 62408 face
41    B 97  376 86 30 face
)";

// The proposal form: the title band 1 and the ground 2 round the close button 0; the question 6
// over the name 8 (on the black the program gives it, in a light frame 7); the three ways 9-11
// (the chosen one lit) beside their labels 12-14; send 16 and cancel 15.
constexpr std::string_view kProposeDlg = R"(
ProposeDlg 460 250
0  B 434 4  22 20 "X" cancel
1  I 0   0  430 28 62415 dialog
2  I 0   28 460 222 dialog
3  I 430 0  30 4 dialog
4-5 L hidden
6  L 10  34 440 22
7  I 8   58 444 30 edge
8  E 10  60 440 26
9  R 10  98 22 18 ok
10 R 10  126 22 18 ok
11 R 10  154 22 18 ok
12 L 38  96 412 22
13 L 38  124 412 22
14 L 38  152 412 22
15 B 240 204 110 30 cancel
16 B 110 204 110 30 ok
)";

// A proposal that reached the player: the title band 1 and the ground 2 round the close button
// 0; the suitor's head 8 on its frame 4 beside the caption pictures 13-16 and 22 with their
// values 17-20 and 23; accept 6, refuse 5 (24 is never shown).
constexpr std::string_view kProposeReply = R"(
ProposeReply 340 240
0     B 314 4  22 20 "X" cancel
1     I 0   0  310 28 62416 dialog
2     I 0   28 340 212 dialog
3     I 310 0  30 4 dialog
4     I 8   34 49 74 slot
5     B 180 196 120 30 cancel
6     B 40  196 120 30 ok
7     L hidden
8     I 10  36 45 70
9-12  L hidden
13    I 66  34 110 22
14    I 66  58 110 22
15    I 66  82 110 22
16    I 66  106 110 22
17    L 180 34 150 22
18    L 180 58 150 22
19    L 180 82 150 22
20    L 180 106 150 22
21    L hidden
22    I 66  130 110 22
23    L 180 130 150 22
24    B hidden 100 26
)";

// The birthday form (built, never shown): the title band 1 and the ground 2 round the close
// button 0; the question 6 over year 9, month 11, day 13 with their words 7, 16 and 17; the
// hour 19 with its word 20 beside its question 21; OK 15 and cancel 14.
constexpr std::string_view kBirthdayInput = R"(
BirthdayInput 400 200
0     B 374 4  22 20 "X" cancel
1     I 0   0  370 28 62417 dialog
2     I 0   28 400 172 dialog
3     I 370 0  30 4 dialog
4-5   L hidden
6     L 10  34 380 22
7     L 84  64 60 22
8     L hidden
9     E 10  62 70 26
10    L hidden
11    E 144 62 50 26
12    L hidden
13    E 260 62 50 26
14    B 210 150 110 30 cancel
15    B 80  150 110 30 ok
16    L 196 64 60 22
17    L 312 64 60 22
18    L hidden
19    E 230 96 50 26
20    L 284 98 60 22
21    L 10  98 216 22
)";

// The other player's view, basic tab, placed below the selected target's window at the top: the
// tab radios 85 and 84, close 5; the portrait 37 beside
// the name rows (captions 40-42 beside the name's two parts 60 and 61 and the alias 62) and the
// title (43, 63); then caption and value rows; the rank pictures 65-71 (one shown) beside the
// prestige; the three ratings 81-83 beside their captions 75-77; whisper 9, friend 10 and team
// 11 applications. 8 does nothing; 38 is a black ground the program gives no place.
constexpr std::string_view kNuiLook02 = R"(
NUI_LOOK02 384 416 208 156 back=dialog
0     I hidden
1-4   L hidden
5     B 358 4  22 20 "X" cancel
6-7   L hidden
8     B hidden 40 20
9     B 8   358 182 28 face
10    B 194 358 182 28 face
11    B 8   388 368 28 face
12-36 L hidden
37    I 10  40 45 70
38-39 L hidden
40    L 60  36 120 22
41    L 60  60 120 22
42    L 60  84 120 22
43    L 60  108 120 22
44    L 10  138 130 22
45    L 10  162 130 22
46    L 10  186 130 22
47    L 10  210 130 22
48    L 10  258 130 22
49    L 10  282 130 22
50    L 10  306 130 22
51    L 10  234 130 22
52    L 144 138 230 22
53    L 144 162 230 22
54    L 144 186 230 22
55    L 144 210 230 22
56    L 144 258 230 22
57    L 144 282 230 22
58    L 144 306 230 22
59    L 144 234 86  22
60    L 184 36 190 22
61    L 184 60 190 22
62    L 184 84 190 22
63    L 184 108 190 22
64    L hidden
65    I 264 234 110 22 32096 slot
66    I 264 234 110 22 32097 slot
67    I 264 234 110 22 32098 slot
68    I 264 234 110 22 32099 slot
69    I 264 234 110 22 32100 slot
70    I 264 234 110 22 32101 slot
71    I 264 234 110 22 32102 slot
72-74 L hidden
75    L 8   334 74 22
76    L 132 334 74 22
77    L 256 334 74 22
78-80 L hidden
81    L 84  334 48 22
82    L 208 334 48 22
83    L 332 334 48 22
84    R 114 2  104 28 tab
85    R 8   2  104 28 tab
)";

// The other player's view, equipment tab (of male professions; the female ones' layout is the
// same): the tab radios 43 and 42, close 5; the thirteen slots in rows of four, each picture on
// its silhouette (the two hands on two each, the program showing one), the last in its frame 47;
// whisper 38, friend 39 and team 40 applications. 13 does nothing.
constexpr std::string_view kNuiLook = R"(
NUI_LOOK 384 416 208 156 back=dialog
0     I hidden
1-4   L hidden
5     B 358 4  22 20 "X" cancel
6-12  L hidden
13    B hidden 40 20
14    I 66  118 44 44 slot
15    I 66  118 44 44 slot
16    I 66  60 44 44 slot
17    I 194 60 44 44 slot
18    I 130 118 44 44 slot
19    I 130 118 44 44 slot
20    I 66  176 44 44 slot
21    I 258 60 44 44 slot
22    I 194 118 44 44 slot
23    I 258 118 44 44 slot
24    I 130 176 44 44 slot
25    I 130 60 44 44 slot
26    I 130 118 44 44
27    I 66  60 44 44
28    I 194 60 44 44
29    I 66  118 44 44
30    I 66  176 44 44
31    I 258 60 44 44
32    I 130 176 44 44
33    I 194 118 44 44
34    I 258 118 44 44
35    I 130 60 44 44
36    I 194 176 44 44 slot
37    I 194 176 44 44
38    B 8   358 182 28 face
39    B 194 358 182 28 face
40    B 8   388 368 28 face
41    L hidden
42    R 114 2  104 28 tab
43    R 8   2  104 28 tab
44    L hidden
45    I 258 176 44 44
46    I 258 176 44 44 slot
47    F 64  232 48 48
48    I 66  234 44 44
)";

// The corps's title list: the caption 19 on the title band 1; the titles 13; new 17, rename 16
// and delete 18 below them (hidden while a title is given to a member); OK 15 and cancel 14.
constexpr std::string_view kAppellationList = R"(
AppellationList 260 320 back=dialog
0     I hidden
1     I 0   0   260 28 dialog
2-12  L hidden
13    T 10  36  240 196
14    B 134 280 116 30 cancel
15    B 10  280 116 30 ok
16    B 92  242 76  30 62419 face
17    B 10  242 76  30 62418 face
18    B 174 242 76  30 18460 face
19    L 10  3   240 22
)";

// The corps's position list: the caption 15 on the title band 1; the three positions 12; OK 14
// and cancel 13.
constexpr std::string_view kPlaceList = R"(
PlaceList 240 220 back=dialog
0     I hidden
1     I 0   0   240 28 dialog
2-11  L hidden
12    T 10  36  220 126
13    B 124 178 106 30 cancel
14    B 10  178 106 30 ok
15    L 10  3   220 22
)";

// The character's titles: the word 29 on the title band (grounds 1-5 round the close button 0);
// the title in use 28 beside its caption 27; the eight rows 30-37 beside the scroll bar 26; the
// player's own title 39 (on a light picture 6) beside its caption 38; use 40 and set 41.
constexpr std::string_view kChengHouDlg = R"(
ChengHouDlg 260 300
0     B 234 4   22  20 "X" cancel
1     I 0   0   234 28 dialog
2     I 0   28  260 272 dialog
3     I 234 0   26  4  dialog
4     I 256 4   4   24 dialog
5     I 234 24  22  4  dialog
6     I 98  230 154 26 #FFE8E4D8
7-25  L hidden
26    V 240 58  12  168 edge
27    L 10  32  86  22
28    L 100 32  150 22
29    L 10  3   220 22
30-37 L 10  58  226 21 step=0,21
38    L 4   232 96  22
39    E 102 232 146 22
40    B 10  264 116 28 face
41    B 134 264 116 28 face
)";
}  // namespace

std::vector<std::string_view> ClientKitSocialTables()
{
    // The female professions' equipment tab: the male one's rows under its own name.
    static const std::string womanLook = "NUI_LOOK_Womman" + std::string(kNuiLook.substr(kNuiLook.find(' ')));
    return {kChatRoomDlg, kChatRoomCreatDlg, kChatRoomSetDlg, kChatRoomListDlg, kLookChatDlg, kNewLeaveWord,
            kFriendList,  kProposeDlg,       kProposeReply,   kBirthdayInput,   kNuiLook02,   kNuiLook,
            womanLook,    kAppellationList,  kPlaceList,      kChengHouDlg};
}
}  // namespace datakit

#pragma once
// What the loopback game server keeps for the game shop, gold exchange, recharge, board and
// ranking windows (game_server_shop.cpp): the account's balances, the named pack it sells beside
// the kit's two goods, the recharge activity's record, the bulletin and the rankings, and the chat
// lines that have it send the notices a window is opened by.

#include <cstdint>

namespace kvtest
{
// The balances at the start of the session: points, bonus and the gold the exchange may turn
// into points (one point a gold).
constexpr int32_t kPeerShopPoints = 1000;
constexpr int32_t kPeerShopBonus = 100;
constexpr int32_t kPeerShopGold = 500;

// The kit's goods as the server sells them (the data kit's "PropSaleSysData" rows): the item,
// its goods number and its prices in points and bonus.
struct PeerShopGoods
{
    uint32_t item;
    uint16_t goods;
    int32_t points, bonus;
};
inline constexpr PeerShopGoods kPeerJadeSword = {40002, 1, 300, 60};
inline constexpr PeerShopGoods kPeerRuby = {430001, 2, 20, 4};

// The named pack of the shop's last page: its id, prices (points, bonus) and the rubies it holds.
constexpr uint32_t kPeerGemPackID = 9001;
constexpr int32_t kPeerGemPackPoints = 50;
constexpr int32_t kPeerGemPackBonus = 10;
constexpr uint32_t kPeerGemPackRubies = 3;
// The most of one good a purchase may ask for.
constexpr uint16_t kPeerShopMostAtOnce = 20;
// The purchase answer's result of a refused purchase.
constexpr uint16_t kPeerShopRefused = 1;

// The recharge activity: reward 1 of activity 1, claimed at a progress of 100 that the player has
// passed; its prize is five rubies.
constexpr int32_t kPeerActivityProgress = 150;
constexpr uint32_t kPeerActivityRubies = 5;

// The bulletin's id, date and text; its author is the player, who may edit it.
constexpr uint32_t kPeerBulletinID = 7;
inline constexpr char16_t kPeerBulletinDate[] = u"2024-05-01 12:00";
inline constexpr char16_t kPeerBulletinText[] = u"Welcome, traveller! The game shop sells jade swords.";

// The chat lines the server answers with a window's notice: the bulletin board, the reward
// tasks, the ranking awards, a public message and the ranking board.
inline constexpr char16_t kPeerSayBoard[] = u"board";
inline constexpr char16_t kPeerSayTasks[] = u"tasks";
inline constexpr char16_t kPeerSayAwards[] = u"awards";
inline constexpr char16_t kPeerSayNews[] = u"news";
inline constexpr char16_t kPeerSayRanks[] = u"ranks";
// The chat line that ends the recharge activity: its list goes out empty from then on.
inline constexpr char16_t kPeerSayEnded[] = u"ended";
// The public message the news line brings and its colour index.
inline constexpr char16_t kPeerNews[] = u"#green The game shop has new goods!";
constexpr uint16_t kPeerNewsColour = 5;
// The ranking board's text and its two answers (text ids of the kit).
constexpr uint32_t kPeerRankBoardText = 61956;
constexpr uint32_t kPeerRankBoardLook = 61957;
constexpr uint32_t kPeerRankBoardLeave = 61958;
// The board's Look lists one event, the wolf hunt, whose ranking names the sort task's hunters.
// The sort task the awards and rankings name: the data kit's first.
constexpr uint32_t kPeerSortTask = 101;
constexpr uint32_t kPeerRankEvent = 7;
constexpr uint32_t kPeerRankEventName = 61954;

// The ranking of sort task 1: three players this week, one last week, two of all time.
constexpr uint8_t kPeerRankWeek = 3;
constexpr uint8_t kPeerRankLastWeek = 1;
constexpr uint8_t kPeerRankAllTime = 2;
inline constexpr char16_t kPeerRankFirst[] = u"Rowan";
// The ranking awards waiting: two, of sort task 1.
constexpr uint16_t kPeerAwards = 2;

// The limits of the rune pages the server gives: upgrade grade 14 (200 points) and summon
// grade 5 (20 summons).
constexpr uint16_t kPeerRuneUpgradeGrade = 14;
constexpr uint16_t kPeerRuneSummonGrade = 5;
}  // namespace kvtest

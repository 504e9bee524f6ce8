#pragma once
// What the loopback game server holds for the bag, the NPC shop and its talk, the depot, the
// trade and the stalls: the grocer, a function NPC standing near the player's unit, whose talk
// opens its shop, the depot, the stall list or a stall of the player's own; the player's money;
// the depot's one item; the horse bag's two; Rowan's (game_server_other_player.h) offer when the player asks him to
// trade, and his stall.

#include <cstdint>
#include <vector>

#include "testing/game_server_items.h"
#include "testing/game_server_other_player.h"

namespace kvtest
{
// The grocer: its CRID, its Excel id (the data kit's grocer row) and where it stands, five steps
// in front of the entering place.
constexpr uint32_t kPeerGrocerCRID = 0x20001u;
constexpr uint32_t kPeerGrocerExcelID = 10002;
constexpr float kPeerGrocerX = kPeerEnterX - 6.0f;
constexpr float kPeerGrocerZ = kPeerEnterZ + 6.0f;

// The grocer's talk (13019): its text and its options, texts of the client kit, in this order:
// the shop, the depot, the stall list, a stall of the player's own, the blacksmith's shop (the
// same goods) and goodbye. An option's value is what the client sends back (4277).
constexpr uint32_t kPeerGreetingText = 61601;
constexpr uint32_t kPeerShopOption = 61602;
constexpr uint32_t kPeerDepotOption = 61603;
constexpr uint32_t kPeerByeOption = 61604;
constexpr uint32_t kPeerStallsOption = 61610;
constexpr uint32_t kPeerOwnStallOption = 61611;
constexpr uint32_t kPeerSmithOption = 61612;

// The grocer's shop (13121): its id, its caption and its one page's caption; its goods are the
// data kit's, the potion (bought by the number, kPeerPotionsPerCell a cell) and the sword, at
// their table prices.
constexpr uint32_t kPeerShopID = 10002;
constexpr uint32_t kPeerShopCaption = 61605;
constexpr uint32_t kPeerShopPageCaption = 61606;
constexpr uint32_t kPeerPotionExcelID = 410001;
constexpr uint32_t kPeerSwordExcelID = 40001;
constexpr uint32_t kPeerPotionPrice = 10;
constexpr uint32_t kPeerSwordPrice = 300;
constexpr uint32_t kPeerPotionsPerCell = 20;
// What the grocer pays for an item: seven tenths of its price, at least 1.
uint32_t PeerSellPrice(uint32_t excelID);

// The player's money and the depot's at each entry.
constexpr uint32_t kPeerMoney = 5000;
constexpr uint32_t kPeerDepotMoney = 200;
// The depot's first page (panel 9): five potions in its first cell. Once the player sets a PIN
// (4264), the depot asks for it (13523 with 1) and opens for that PIN's digest (4215); a wrong
// PIN is refused by asking for it again. A PIN setting is answered by the depot status with 2
// when taken and 3 when refused (a new PIN without the right current one while a PIN is set).
constexpr uint16_t kPeerDepotPanel = 9;
constexpr uint32_t kPeerDepotPotionKVID = 0x50010u;
constexpr uint32_t kPeerDepotPotions = 5;

// The horse bag (panel 15, which the server gives when the client asks for it, 4278): three
// potions in its first cell and a sword in its second. The player owns a horse: the equipment
// answers put one into the mount's slot.
constexpr uint16_t kPeerHorseBagPanel = 15;
constexpr uint32_t kPeerHorseBagPotionsKVID = 0x50020u;
constexpr uint32_t kPeerHorseBagPotions = 3;
constexpr uint32_t kPeerHorseBagSwordKVID = 0x50021u;

// Rowan's items have KV ids of their own (the player's new items count from kPeerFirstNewKVID).
// His offer when he trades: two potions in his first cell.
constexpr uint32_t kPeerRowanOfferKVID = 0x62001u;
constexpr uint32_t kPeerRowanOfferCount = 2;
// Rowan's stall, stall 0 of the scene, with its name and advertisement, and its goods: a sword
// (first cell) and four potions (second cell), each with its money price.
constexpr uint16_t kPeerRowanStall = 0;
inline constexpr char16_t kPeerRowanStallName[] = u"Rowan's stall";
inline constexpr char16_t kPeerRowanStallBrief[] = u"Fine goods for travellers";
constexpr uint32_t kPeerStallSwordKVID = 0x62002u;
constexpr uint32_t kPeerStallSwordPrice = 250;
constexpr uint32_t kPeerStallPotionsKVID = 0x62003u;
constexpr uint32_t kPeerStallPotions = 4;
constexpr uint32_t kPeerStallPotionsPrice = 40;
// The player's own stall when the grocer sets it up: stall 1 of the scene.
constexpr uint16_t kPeerOwnStall = 1;

// The KV ids the server gives the player's new items (PeerPlayer), counting from this one.
constexpr uint32_t kPeerFirstNewKVID = 0x51000u;

// The enter-view pack (12102) of a function NPC of the data kit's NPC row `excelID` standing at
// (x, z): its init record (version 4) gives its place, its camp (the player's), no radar mark,
// no script effects and no hirer, then its trailing length.
std::vector<uint8_t> FunctionNpcEnterPack(uint32_t crid, uint32_t excelID, float x, float z);
}  // namespace kvtest

// The loopback game server's answers to the in-game shell's panels (maps, system, player, PK rooms, the city battle):
// the player's map markers, kept by the server as a game server keeps them, with one marker of its own at first; the
// player lying down and standing up; the competition hall with its rooms, a room's teams and a match with its
// tally; the city battle's state; the turn table and a treasure box.

#include <algorithm>
#include <ctime>
#include <iterator>
#include <string>
#include <utility>

#include "testing/game_server_answers.h"
#include "testing/game_server_characters.h"
#include "testing/game_server_family.h"
#include "testing/game_server_items.h"
#include "testing/game_server_other_player.h"
#include "testing/game_server_panels.h"
#include "testing/game_server_player.h"
#include "testing/game_server_shop.h"
#include "testing/game_server_trade.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr uint16_t kMarkerRequest = 4532, kMarkerAnswer = 13753;
constexpr uint16_t kMarkerAdd = 0, kMarkerModify = 1, kMarkerDelete = 2, kMarkerList = 3;
constexpr uint16_t kMarkerAllSections = 1023;
// The rules' results: done, 100 markers already, a name of 30 units or more, no such marker.
constexpr uint16_t kMarkerDone = 0, kMarkerFull = 1, kMarkerLongName = 2, kMarkerMissing = 3;
constexpr size_t kMarkerMost = 100, kMarkerNameUnits = 30, kMarkerHead = 10;
// Lying down (4374 with the state asked for) and the player state property (118: 2 lying, 0 standing) of the
// player's unit in a property update (12109).
constexpr uint16_t kPanelLieRequest = 4374, kPanelPropPack = 12109, kPanelStateProperty = 118;
constexpr int8_t kPanelLying = 2, kPanelStanding = 0;
// The talk of an NPC: the player's talk command (177), the option chosen (4277), the talk (13019) and its end
// (13017); the window notice (13523) that opens the hall (76) and the turn table (77).
constexpr uint32_t kHeraldTalkCommand = 177;
constexpr uint16_t kHeraldTalkAnswer = 4277, kHeraldTalkNotice = 13019, kHeraldTalkEnd = 13017;
constexpr uint16_t kPanelWindowNotice = 13523, kArenaOpenHall = 76, kArenaOpenTurnTable = 77;
// The competition: the requests of the hall, the rooms and the match (4543 by p1: 1 leave the room, 2 join a room
// with its id or leave one's team, 3 join a team with its index, 4 ready, 10 leave the hall), the rooms (13578) and
// the players (13580: kind 1 records, kind 2 week points of p1's weekday), the tally (13767: 0 names and stage,
// 1 the end, 2 the scores).
constexpr uint16_t kArenaRequest = 4543, kArenaRoomsPack = 13578, kArenaPlayersPack = 13580, kArenaTallyPack = 13767;
// A new room (4541 p1 0 with the room's settings) and the answer to it (13581 p1 0, p2 the result: 0 made, 8 refused).
constexpr uint16_t kArenaNewRoom = 4541, kArenaNewRoomAnswer = 13581, kArenaRoomMade = 0, kArenaRoomRefused = 8;
constexpr size_t kArenaNameUnits = 7;
constexpr uint16_t kArenaLeaveRoom = 1, kArenaJoinRoom = 2, kArenaJoinTeam = 3, kArenaReady = 4;
constexpr uint32_t kArenaInHall = 1, kArenaInRoom = 2, kArenaInTeam = 3, kArenaPlayerReady = 4, kArenaInMatch = 6;
constexpr uint16_t kArenaTallyNames = 0, kArenaTallyOver = 1, kArenaTallyScores = 2, kArenaMatchStarted = 2,
                   kArenaFirstTeamWon = 2;
// The city battle's panel (13763: 6 shows it, 3 the holder, 4 the attackers, 5 the battle times).
constexpr uint16_t kArenaCityPack = 13763, kArenaCityShow = 6, kArenaCityHolder = 3, kArenaCityAttackers = 4,
                   kArenaCityTimes = 5;
// The treasure box: its goods (13793 p1 1), the prize claimed (4563: the prize, the kit's sword, into the bag, then
// 13795 p1 1) and the game given up (4566, answered by 13797 p1 1: nothing is won); each only for the box given.
constexpr uint16_t kBoxGoodsPack = 13793, kBoxClaim = 4563, kBoxOpenedPack = 13795, kBoxGiveUp = 4566;
constexpr uint16_t kBoxDefaultPack = 13797;
constexpr uint32_t kBoxesToday = 1, kBoxOtherGoods = 11;
// The turn table: its requests (4602 by p1: 0 the table, 1 the prize of the turn, 2 the prize claimed, 6 the turn
// paid) and its notice (13805: 0 the table, 1 the prize); the player's balances (13701), which a turn paid in points
// needs.
constexpr uint16_t kWheelRequest = 4602, kWheelPack = 13805, kWheelTable = 0, kWheelPrize = 1, kWheelClaim = 2,
                   kWheelPaid = 6;
constexpr uint16_t kPanelMoneyPack = 13701;

struct SPeerMarker
{
    uint32_t id, section, icon;
    uint16_t x, y;
    std::u16string name;
};

uint16_t MarkerU16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The marker's wire record: icon, id, name length and section in one word, x, y, the name with its zero, 2 spare.
void PutMarker(std::vector<uint8_t>& out, const SPeerMarker& m)
{
    const auto units = static_cast<uint32_t>(m.name.size() + 1);
    PutU32(out, (m.icon & 0x1F) | (m.id & 0x7F) << 5 | (units & 0x1FF) << 12 | (m.section & 0x3FF) << 21);
    PutU16(out, m.x);
    PutU16(out, m.y);
    for (const char16_t c : m.name) PutU16(out, c);
    PutU16(out, 0);
    PutU16(out, 0);
}

// A record of a request's body; false when the body does not hold it whole.
bool ReadMarker(const std::vector<uint8_t>& pack, SPeerMarker* m, size_t* units)
{
    if (pack.size() < kMarkerHead + 8) return false;
    const uint32_t head = MarkerU16(pack, kMarkerHead) | uint32_t{MarkerU16(pack, kMarkerHead + 2)} << 16;
    *units = head >> 12 & 0x1FF;
    if (*units == 0 || pack.size() < kMarkerHead + 8 + 2 * *units) return false;
    m->icon = head & 0x1F;
    m->id = head >> 5 & 0x7F;
    m->section = head >> 21 & 0x3FF;
    m->x = MarkerU16(pack, kMarkerHead + 4);
    m->y = MarkerU16(pack, kMarkerHead + 6);
    m->name.clear();
    for (size_t i = 0; i + 1 < *units; ++i)
        m->name.push_back(static_cast<char16_t>(MarkerU16(pack, kMarkerHead + 8 + 2 * i)));
    return true;
}

uint32_t PanelU32(const std::vector<uint8_t>& b, size_t at)
{
    return at + 4 <= b.size() ? uint32_t{MarkerU16(b, at)} | uint32_t{MarkerU16(b, at + 2)} << 16 : 0;
}

void PutPanelWide(std::vector<uint8_t>& out, const std::u16string& text)
{
    for (const char16_t c : text) PutU16(out, c);
}
// A name as the city battle and the tally read it: its length, then its units.
void PutPanelCountedWide(std::vector<uint8_t>& out, const std::u16string& text)
{
    PutU32(out, static_cast<uint32_t>(text.size()));
    PutPanelWide(out, text);
}

// The player state of the player's unit (a property update of one record: its length, one property, four bytes the
// client does not read, the unit and its scene; then the property and its value).
std::vector<uint8_t> PlayerStatePack(int8_t state)
{
    std::vector<uint8_t> record;
    PutU16(record, 16 + 2 + 1);
    PutU16(record, 1);
    PutU32(record, 0);
    PutU32(record, kPeerPlayerCRID);
    PutU32(record, 1);  // the scene
    PutU16(record, kPanelStateProperty);
    record.push_back(static_cast<uint8_t>(state));
    return GamePack(kPanelPropPack, 1, 0, 0, record);
}

// A room record: its scene (none of the kit's), id, mode, highest and lowest level, then the team count, the state
// (0 waiting) and the name's length in one word, and the name.
struct SPeerRoom
{
    uint32_t id;
    std::u16string name;
    uint8_t mode, minLevel, maxLevel, teams, map;
};

void PutRoom(std::vector<uint8_t>& out, const SPeerRoom& room)
{
    const std::u16string& name = room.name;
    PutU32(out, room.map);
    PutU32(out, room.id);
    out.push_back(room.mode);
    out.push_back(room.maxLevel);
    out.push_back(room.minLevel);
    out.push_back(0);
    PutU32(out, uint32_t{room.teams} | static_cast<uint32_t>(name.size() & 0xF) << 12);
    PutPanelWide(out, name);
}
// A player record: its room, score, rank, a spare word, id; then its level, the leader bits (0 for a team's
// leader), team index, profession and the name's length in one word; its state and its name.
void PutArenaPlayer(std::vector<uint8_t>& out, const PeerArenaPlayer& player, uint32_t rank)
{
    const std::u16string name = player.name;
    PutU32(out, player.room);
    PutU32(out, player.score);
    PutU32(out, rank);
    PutU32(out, 0);
    PutU32(out, player.id);
    PutU32(out, (player.level & 0xFF) | (player.leader ? 0u : 1u) << 10 | (player.team & 0xF) << 12 |
                    (player.profession & 0x7) << 16 | static_cast<uint32_t>(name.size() & 0x1F) << 19);
    PutU32(out, player.state);
    PutPanelWide(out, name);
}
// A week-points record: the player's global id, points, level (profession 0, group 0) with the name's length, and
// the name.
void PutWeekPoints(std::vector<uint8_t>& out, const PeerArenaPlayer& player)
{
    const std::u16string name = player.name;
    PutU32(out, player.id);
    PutU32(out, player.points);
    PutU32(out, (player.level & 0xFF) | static_cast<uint32_t>(name.size() & 0x1F) << 13);
    PutPanelWide(out, name);
}

uint16_t PanelTodaysWeekday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<uint16_t>(local.tm_wday);
}

// The herald's text and its options.
std::vector<uint8_t> HeraldTalkPack()
{
    const uint32_t options[] = {kPeerHallOption, kPeerCityOption, kPeerTurnTableOption, kPeerTreasureOption,
                                kPeerHeraldByeOption};
    std::vector<uint8_t> data;
    PutU32(data, kPeerHeraldCRID);
    PutU32(data, 0xFFFFFFFFu);  // its own portrait
    PutU32(data, kPeerHeraldGreeting);
    for (const uint32_t option : options) PutU32(data, option);
    return GamePack(kHeraldTalkNotice, static_cast<uint16_t>(std::size(options)), 0, 0, data);
}

// The city battle's panel: shown, then its holder, its attackers and its battle times.
void CityBattlePacks(std::vector<std::vector<uint8_t>>& packs)
{
    packs.push_back(GamePack(kArenaCityPack, kArenaCityShow, 1, 0, {}));
    std::vector<uint8_t> holder;
    PutU32(holder, kPeerCityHolder.id);
    PutPanelCountedWide(holder, kPeerCityHolder.name);
    packs.push_back(GamePack(kArenaCityPack, kArenaCityHolder, 0, 0, holder));
    std::vector<uint8_t> attackers;
    for (const PeerCityCorps& corps : kPeerCityAttackers)
    {
        PutU32(attackers, corps.id);
        PutPanelCountedWide(attackers, corps.name);
    }
    packs.push_back(GamePack(kArenaCityPack, kArenaCityAttackers, static_cast<uint16_t>(std::size(kPeerCityAttackers)),
                             0, attackers));
    std::vector<uint8_t> times;
    for (const auto& time : kPeerCityTimes)
    {
        PutU32(times, time[0]);
        PutU32(times, time[1]);
    }
    packs.push_back(
        GamePack(kArenaCityPack, kArenaCityTimes, static_cast<uint16_t>(std::size(kPeerCityTimes)), 0, times));
}

// A treasure box's goods: the box (the kit's cape), the prize (its sword) and six other goods; one box opened today.
std::vector<uint8_t> TreasureBoxPack()
{
    std::vector<uint8_t> goods;
    goods.push_back(0);  // the format
    for (const PeerBagItem& item : {kPeerBagItems[1], kPeerBagItems[0]})
    {
        std::vector<uint8_t> record = BagItemRecord(item);
        record.resize(record.size() - 2);  // a record inside another has no length of its own
        goods.insert(goods.end(), record.begin(), record.end());
    }
    PutU32(goods, kBoxesToday);
    PutU32(goods, 0);
    for (uint32_t i = 0; i < kBoxOtherGoods; ++i) PutU32(goods, i < std::size(kPeerBoxGoods) ? kPeerBoxGoods[i] : 0);
    PutU16(goods, static_cast<uint16_t>(goods.size() + 2));
    return GamePack(kBoxGoodsPack, 1, 0, static_cast<uint16_t>(kBoxesToday), goods);
}

// The account's balances as the session starts (points, bonus, gold): a message record of three values.
std::vector<uint8_t> BalancesPack()
{
    std::vector<uint8_t> record = {0};
    for (const int32_t value : {kPeerShopPoints, kPeerShopBonus, kPeerShopGold})
        PutU32(record, static_cast<uint32_t>(value));
    PutU16(record, static_cast<uint16_t>(record.size() + 2));
    return GamePack(kPanelMoneyPack, 0, 0xFFFF, 0xFFFF, record);
}

// The competition as the server keeps it for the player: where the player is (room, team, state).
class Arena
{
public:
    void Reset()
    {
        m_Local = {};
        m_Rooms.clear();
        for (const PeerArenaRoom& room : kPeerArenaRooms)
            m_Rooms.push_back({room.id, room.name, room.mode, room.minLevel, room.maxLevel, room.teams, room.map});
        m_NextRoom = m_Rooms.back().id + 1;
    }

    // The hall opened by the herald: the rooms, the players with the player in the hall, the week's points.
    void OpenHall(const PeerWorld& world, std::vector<std::vector<uint8_t>>& packs)
    {
        m_Name = PeerRecordName(world.character);
        const int32_t profession = PeerRecordProfession(world.character);
        m_Local = {kPeerPlayerCRID,
                   nullptr,
                   0,
                   0,
                   kArenaInHall,
                   1,
                   0,
                   10,
                   false,
                   profession >= 0 && profession <= 7 ? static_cast<uint32_t>(profession) : 0u};
        std::vector<uint8_t> rooms;
        for (const SPeerRoom& room : m_Rooms) PutRoom(rooms, room);
        packs.push_back(GamePack(kArenaRoomsPack, static_cast<uint16_t>(m_Rooms.size()), 1, 0, rooms));
        std::vector<uint8_t> players, points;
        uint32_t rank = 1;
        for (const PeerArenaPlayer& player : kPeerArenaPlayers)
        {
            PutArenaPlayer(players, player, rank++);
            PutWeekPoints(points, player);
        }
        PutWeekPoints(points, Local());
        packs.push_back(
            GamePack(kArenaPlayersPack, 0, static_cast<uint16_t>(std::size(kPeerArenaPlayers)), 1, players));
        packs.push_back(GamePack(kArenaPlayersPack, PanelTodaysWeekday(),
                                 static_cast<uint16_t>(std::size(kPeerArenaPlayers) + 1), 2, points));
        packs.push_back(LocalPack());
        packs.push_back(GamePack(kPanelWindowNotice, kArenaOpenHall, 0, 0, {}));
    }

    // A new room asked for from the hall: settings word 0 (map, highest and lowest level, seats), word 1 (teams,
    // the name's length, mode) and the name. As the rules make one: levels 1-200 in order, at least 2 seats, a map
    // the server knows, no more teams or seats than its mode takes; the maker then waits in it. Every answer ends
    // with the result; false when the player is not in the hall.
    bool NewRoom(const std::vector<uint8_t>& pack, std::vector<std::vector<uint8_t>>& packs)
    {
        if (m_Local.state == 0) return false;
        const auto refuse = [&]
        {
            packs.push_back(GamePack(kArenaNewRoomAnswer, 0, kArenaRoomRefused, 0xFFFF, {}));
            return true;
        };
        if (m_Local.state != kArenaInHall || pack.size() < kMarkerHead + 8) return refuse();
        const uint32_t word0 = PanelU32(pack, kMarkerHead), word1 = PanelU32(pack, kMarkerHead + 4);
        SPeerRoom room{m_NextRoom,
                       {},
                       static_cast<uint8_t>(word1 >> 9 & 0x7),
                       static_cast<uint8_t>(word0 >> 16 & 0xFF),
                       static_cast<uint8_t>(word0 >> 8 & 0xFF),
                       static_cast<uint8_t>(word1 & 0x7),
                       static_cast<uint8_t>(word0 & 0xFF)};
        const uint32_t seats = word0 >> 24 & 0x7F, units = word1 >> 4 & 0x1F;
        if (units == 0 || units > kArenaNameUnits || pack.size() < kMarkerHead + 8 + 2 * units) return refuse();
        for (uint32_t i = 0; i < units; ++i)
            room.name.push_back(static_cast<char16_t>(MarkerU16(pack, kMarkerHead + 8 + 2 * i)));
        const PeerArenaMap* map = nullptr;
        for (const PeerArenaMap& known : kPeerArenaMaps)
            if (known.id == room.map) map = &known;
        if (!map || room.minLevel == 0 || room.maxLevel > 200 || room.minLevel > room.maxLevel || seats < 2 ||
            room.mode >= std::size(map->mostTeams) || room.teams > map->mostTeams[room.mode] ||
            seats > map->mostSeats[room.mode])
            return refuse();
        ++m_NextRoom;
        m_Rooms.push_back(room);
        std::vector<uint8_t> entry;
        PutRoom(entry, room);
        packs.push_back(GamePack(kArenaRoomsPack, 1, m_Rooms.size() == 1 ? 1 : 0, 0, entry));
        m_Local.room = room.id;
        m_Local.state = kArenaInRoom;
        packs.push_back(GamePack(kArenaNewRoomAnswer, 0, kArenaRoomMade, 0xFFFF, {}));
        packs.push_back(LocalPack());
        return true;
    }

    // A request of the hall, a room or the match; false when the player is in none of them.
    bool Answer(uint16_t op, const std::vector<uint8_t>& pack, std::vector<std::vector<uint8_t>>& packs)
    {
        if (m_Local.state == 0) return false;
        switch (op)
        {
            case kArenaJoinRoom:
                if (pack.size() >= kMarkerHead + 4)
                {
                    const SPeerRoom* room = Room(PanelU32(pack, kMarkerHead));
                    if (!room || m_Local.state != kArenaInHall) return true;
                    m_Local.room = room->id;
                    m_Local.state = kArenaInRoom;
                }
                else if (m_Local.state == kArenaInTeam)
                    m_Local.state = kArenaInRoom;  // leaves the team
                else
                    return true;
                break;
            case kArenaJoinTeam:
            {
                const uint32_t team = PanelU32(pack, kMarkerHead);
                const SPeerRoom* room = Room(m_Local.room);
                if (!room || team >= room->teams || m_Local.state < kArenaInRoom || m_Local.state > kArenaPlayerReady)
                    return true;
                m_Local.team = team;
                m_Local.state = kArenaInTeam;  // or no longer ready
                break;
            }
            case kArenaReady:
                // Ready: the match begins at once, its tally shows and the player's side scores.
                if (m_Local.state != kArenaInTeam) return true;
                m_Local.state = kArenaInMatch;
                packs.push_back(LocalPack());
                packs.push_back(TallyNamesPack());
                packs.push_back(TallyScoresPack());
                return true;
            case kArenaLeaveRoom:
                // Out of the room, or back from the match to the rooms: the match is over, the first side won.
                if (m_Local.state == kArenaInMatch)
                    packs.push_back(GamePack(kArenaTallyPack, kArenaTallyOver, kArenaFirstTeamWon, 0, {}));
                else if (m_Local.state < kArenaInRoom)
                    return true;
                m_Local.room = 0;
                m_Local.team = 0;
                m_Local.state = kArenaInHall;
                break;
            default:
                // Leaving the hall (10) and the rest: the player is out.
                m_Local.state = 0;
                return true;
        }
        packs.push_back(LocalPack());
        return true;
    }

private:
    const SPeerRoom* Room(uint32_t id) const
    {
        for (const SPeerRoom& room : m_Rooms)
            if (room.id == id) return &room;
        return nullptr;
    }
    PeerArenaPlayer Local() const
    {
        PeerArenaPlayer local = m_Local;
        local.name = m_Name.c_str();
        return local;
    }
    std::vector<uint8_t> LocalPack() const
    {
        std::vector<uint8_t> record;
        PutArenaPlayer(record, Local(), static_cast<uint32_t>(std::size(kPeerArenaPlayers) + 1));
        return GamePack(kArenaPlayersPack, 0, 1, 1, record);
    }
    static std::vector<uint8_t> TallyNamesPack()
    {
        std::vector<uint8_t> names;
        PutPanelCountedWide(names, kPeerTallyFirst);
        PutPanelCountedWide(names, kPeerTallySecond);
        return GamePack(kArenaTallyPack, kArenaTallyNames, kArenaMatchStarted, 0, names);
    }
    static std::vector<uint8_t> TallyScoresPack()
    {
        std::vector<uint8_t> scores;
        PutU32(scores, kPeerTallyScore[0]);
        PutU32(scores, kPeerTallyScore[1]);
        return GamePack(kArenaTallyPack, kArenaTallyScores, 0, 0, scores);
    }

    std::u16string m_Name;
    PeerArenaPlayer m_Local{};
    std::vector<SPeerRoom> m_Rooms;
    uint32_t m_NextRoom = 1;
};

class PanelAnswers : public GameServerFamily
{
public:
    std::vector<std::vector<uint8_t>> EnterWorld(const PeerWorld&) override
    {
        m_Arena.Reset();
        m_bBoxGiven = false;
        m_bWheelPrizePending = false;
        return {};
    }

    bool Answer(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<WirePacket>* out) override
    {
        if (pack.size() < kMarkerHead) return false;
        // The chat line "herald" brings the herald, who stands behind Rowan until the entry ends.
        std::u16string line;
        if (ReadChatLineText(pack, &line))
        {
            const size_t words = line.find_first_not_of(u"0123456789");
            if (words == std::u16string::npos || line.substr(words) != kPeerSayHerald) return false;
            out->push_back(
                DataPacket({FunctionNpcEnterPack(kPeerHeraldCRID, kPeerHeraldExcelID, kPeerHeraldX, kPeerHeraldZ)}));
            return true;
        }
        std::vector<std::vector<uint8_t>> packs;
        const bool taken = AnswerShown(pack, world, packs);
        if (!packs.empty()) out->push_back(DataPacket(packs));
        if (taken || MarkerU16(pack, 2) != kMarkerRequest) return taken;
        const uint16_t op = MarkerU16(pack, 4), p2 = MarkerU16(pack, 6);
        switch (op)
        {
            case kMarkerList:
                out->push_back(DataPacket({GamePack(kMarkerAnswer, kMarkerList, kMarkerDone, 0, List(p2, world))}));
                return true;
            case kMarkerAdd:
            case kMarkerModify:
            {
                SPeerMarker m{};
                size_t units = 0;
                if (!ReadMarker(pack, &m, &units)) return true;  // not a record: nothing to answer
                uint16_t result = kMarkerDone;
                auto found = Find(m.id);
                if (units >= kMarkerNameUnits)
                    result = kMarkerLongName;
                else if (op == kMarkerAdd && m_Markers.size() >= kMarkerMost)
                    result = kMarkerFull;
                else if (op == kMarkerModify && found == m_Markers.end())
                    result = kMarkerMissing;
                else if (op == kMarkerModify)
                {
                    found->icon = m.icon;
                    found->name = m.name;
                }
                else
                {
                    m.id = NextId();
                    m_Markers.push_back(m);
                }
                Reply(out, op, result, static_cast<uint16_t>(m.id));
                return true;
            }
            case kMarkerDelete:
            {
                const auto found = Find(p2);
                const bool held = found != m_Markers.end();
                if (held) m_Markers.erase(found);
                Reply(out, op, held ? kMarkerDone : kMarkerMissing, p2);
                return true;
            }
            default:
                return true;
        }
    }

private:
    // The requests of the panels that show what the server sends, and the player lying down; false for the others.
    bool AnswerShown(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<std::vector<uint8_t>>& packs)
    {
        PlayerCommandPack command;
        if (ReadPlayerCommand(pack, &command))
        {
            if (command.id != kHeraldTalkCommand || command.words.empty() || command.words[0] != kPeerHeraldCRID)
                return false;
            packs.push_back(HeraldTalkPack());
            return true;
        }
        const uint16_t id = MarkerU16(pack, 2), p1 = MarkerU16(pack, 4);
        switch (id)
        {
            case kPanelLieRequest:
                packs.push_back(PlayerStatePack(p1 == 1 ? kPanelLying : kPanelStanding));
                return true;
            case kArenaRequest:
                return m_Arena.Answer(p1, pack, packs);
            case kArenaNewRoom:
                return p1 == 0 && m_Arena.NewRoom(pack, packs);
            case kWheelRequest:
                // The table with the balances a turn is paid from (the kit's turn costs nothing, so they stay), the
                // balances again once it is paid, the prize it stops on, and the prize claimed into the bag.
                if (p1 == kWheelClaim)
                {
                    // As the rules give it: into the first free bag cell, the bag's record sent; none pending, or no
                    // room, gives nothing.
                    if (m_bWheelPrizePending) GiveIntoBag(world, kPeerWheelPrize, packs);
                    m_bWheelPrizePending = false;
                    return true;
                }
                if (p1 == kWheelTable)
                {
                    std::vector<uint8_t> goods;
                    for (const uint32_t item : kPeerWheelGoods) PutU32(goods, item);
                    packs.push_back(
                        GamePack(kWheelPack, kWheelTable, static_cast<uint16_t>(std::size(kPeerWheelGoods)), 1, goods));
                }
                if (p1 == kWheelTable || p1 == kWheelPaid)
                    packs.push_back(BalancesPack());
                else if (p1 == kWheelPrize)
                {
                    std::vector<uint8_t> prize;
                    PutU32(prize, kPeerWheelPrize);
                    packs.push_back(GamePack(kWheelPack, kWheelPrize, 0, 0, prize));
                    m_bWheelPrizePending = true;
                }
                return true;
            case kBoxClaim:
                // The prize into the bag, then the box's result; no box given, no answer.
                if (!m_bBoxGiven) return true;
                m_bBoxGiven = false;
                GiveIntoBag(world, kPeerBagItems[0].excelID, packs);
                packs.push_back(GamePack(kBoxOpenedPack, 1, 0, 0, {}));
                return true;
            case kBoxGiveUp:
                if (!m_bBoxGiven) return true;
                m_bBoxGiven = false;
                packs.push_back(GamePack(kBoxDefaultPack, 1, 0, 0, {}));
                return true;
            case kHeraldTalkAnswer:
                return AnswerHerald(PanelU32(pack, kMarkerHead), world, packs);
            default:
                return false;
        }
    }
    // An option of the herald's talk: its window, then the talk ends; false for another NPC's option.
    bool AnswerHerald(uint32_t option, const PeerWorld& world, std::vector<std::vector<uint8_t>>& packs)
    {
        switch (option)
        {
            case kPeerHallOption:
                m_Arena.OpenHall(world, packs);
                break;
            case kPeerCityOption:
                CityBattlePacks(packs);
                break;
            case kPeerTurnTableOption:
                packs.push_back(GamePack(kPanelWindowNotice, kArenaOpenTurnTable, 0, 0, {}));
                break;
            case kPeerTreasureOption:
                // Two whole item records are longer than a pack: the goods come in pieces.
                for (std::vector<uint8_t>& piece : ServerPacks(TreasureBoxPack(), kBoxGoodsPack, m_nBoxKey++))
                    packs.push_back(std::move(piece));
                m_bBoxGiven = true;
                break;
            case kPeerHeraldByeOption:
                break;
            default:
                return false;
        }
        packs.push_back(GamePack(kHeraldTalkEnd, 0, 0, 0, {}));
        return true;
    }

    // One of an item into the bag's first free cell, with the record the bag reads; nothing without room.
    static void GiveIntoBag(const PeerWorld& world, uint32_t excelID, std::vector<std::vector<uint8_t>>& packs)
    {
        std::vector<PeerItem> given;
        if (world.player.GiveIntoBag(excelID, 1, 1, &given))
            for (const PeerItem& item : given) AppendWholeItem(world.player, item, packs);
    }

    // The markers of a section (or of all), the server's own first one in the first section asked for.
    std::vector<uint8_t> List(uint16_t section, const PeerWorld& world)
    {
        if (!m_bSeeded && section != kMarkerAllSections)
        {
            m_bSeeded = true;
            m_Markers.push_back({0, section, 2, static_cast<uint16_t>(world.x + 8.0f),
                                 static_cast<uint16_t>(world.z + 8.0f), kPeerMarkerName});
        }
        std::vector<uint8_t> records;
        uint32_t count = 0;
        for (const SPeerMarker& m : m_Markers)
            if (section == kMarkerAllSections || m.section == section)
            {
                PutMarker(records, m);
                ++count;
            }
        std::vector<uint8_t> data;
        PutU32(data, count);
        data.insert(data.end(), records.begin(), records.end());
        return data;
    }
    std::vector<SPeerMarker>::iterator Find(uint32_t id)
    {
        return std::find_if(m_Markers.begin(), m_Markers.end(), [id](const SPeerMarker& m) { return m.id == id; });
    }
    uint32_t NextId()
    {
        for (uint32_t id = 0;; ++id)
            if (Find(id) == m_Markers.end()) return id;
    }
    static void Reply(std::vector<WirePacket>* out, uint16_t op, uint16_t result, uint16_t id)
    {
        out->push_back(DataPacket({GamePack(kMarkerAnswer, op, result, id, {})}));
    }

    std::vector<SPeerMarker> m_Markers;
    bool m_bSeeded = false;
    uint16_t m_nBoxKey = 0;
    bool m_bBoxGiven = false;
    bool m_bWheelPrizePending = false;
    Arena m_Arena;
};
}  // namespace

std::unique_ptr<GameServerFamily> MakePanelAnswers()
{
    return std::make_unique<PanelAnswers>();
}
}  // namespace kvtest

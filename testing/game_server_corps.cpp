// The loopback game server's answers to the corps and hireling windows.
//
// The corps: one corps of the world, the Iron Wolves, led by the other player (Rowan). The list
// request (18150 code 3) gets it (after the player's own record once a member); an application
// to it (code 1000) is answered as sent and its leader takes the player in at once; the corps
// window's opening requests (1002, 1009, 1008) get the corps's information, its two members and
// title, and its notice; leaving (1001) with the corps password is answered, and the corps ends
// for the player, another password is refused. The bodyguard: its charm in the bodyguard panel
// (asked for with 4278), its record (4557 sub 8), a summon and a recall (subs 0 and 12, the
// hireling bar shown and hidden with them) and a rename (sub 10). What a window cannot have sent (a corps the world
// lacks, a name past its length or without its end) is refused as the windows' answers say.

#include <algorithm>
#include <cstring>
#include <string>

#include "testing/game_server_characters.h"
#include "testing/game_server_corps.h"
#include "testing/game_server_family.h"
#include "testing/game_server_items.h"
#include "testing/game_server_other_player.h"
#include "testing/game_server_player.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr uint16_t kCorpsRequest = 18150;
constexpr uint16_t kCorpsNotice = 13384;
constexpr uint16_t kCorpsGuardRequest = 4557;
constexpr uint16_t kCorpsGuardNotice = 13790;
constexpr uint16_t kCorpsHirelingBarNotice = 13764;
constexpr uint16_t kCorpsHirelingModeRequest = 18136;
constexpr uint16_t kCorpsWholeItemPack = 13324;
constexpr uint16_t kCorpsPanelRequest = 4278;
// The second key of the charm's fragments, past those of the bag items.
constexpr uint16_t kCorpsCharmKey = 0x100;
constexpr size_t kCorpsPackHeader = 10;
// The founding time of the corps: 2023-11-14.
constexpr int64_t kCorpsFounded = 1700000000;
// Results the corps notices give: an application to a corps the world lacks, or by a member;
// the corps's title.
constexpr uint16_t kCorpsNoSuchCorps = 300;
constexpr uint16_t kCorpsAlreadyMember = 302;
// A member's leave with another password than the corps's.
constexpr uint16_t kCorpsWrongPassword = 403;
constexpr size_t kCorpsPasswordAt = 92, kCorpsPasswordBytes = 32;
constexpr uint32_t kCorpsStandardBearer = 1;
// The longest bodyguard name, in UTF-16 units.
constexpr size_t kCorpsLongestGuardName = 16;

// A fixed field of `units` UTF-16 units, the text cut to leave its terminator.
void CorpsPutName(std::vector<uint8_t>& out, const std::u16string& text, size_t units = 20)
{
    for (size_t i = 0; i < units; ++i) PutU16(out, i + 1 < units && i < text.size() ? text[i] : u'\0');
}
void CorpsPutI64(std::vector<uint8_t>& out, int64_t v)
{
    PutU32(out, static_cast<uint32_t>(static_cast<uint64_t>(v)));
    PutU32(out, static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
}

std::vector<uint8_t> CorpsNotice(uint16_t sub, uint16_t result, const std::vector<uint8_t>& data)
{
    return GamePack(kCorpsNotice, sub, result, 0xFFFF, data);
}

// One entry of the corps list (104 bytes).
std::vector<uint8_t> CorpsListEntry()
{
    std::vector<uint8_t> e;
    PutU32(e, kPeerCorpsID);
    CorpsPutName(e, kPeerCorpsName);
    PutU32(e, kPeerOtherGlobalID);
    CorpsPutName(e, kPeerOtherName);
    CorpsPutI64(e, kCorpsFounded);
    PutU16(e, 0);
    PutU16(e, kPeerCorpsCountry);
    PutU32(e, 0);
    return e;
}

// The corps information record (100 bytes): name, member count, leader, founding time.
std::vector<uint8_t> CorpsInformation()
{
    std::vector<uint8_t> r;
    PutU32(r, kPeerCorpsID);
    CorpsPutName(r, kPeerCorpsName);
    PutU32(r, 2);
    CorpsPutName(r, kPeerOtherName);
    r.resize(92, 0);
    CorpsPutI64(r, kCorpsFounded);
    return r;
}

// A member record (67 bytes); a level and profession of -1 stand for the player's own.
std::vector<uint8_t> CorpsMember(uint32_t id, const std::u16string& name, uint16_t position, int32_t level,
                                 int32_t profession, uint32_t rights, uint32_t title)
{
    std::vector<uint8_t> m;
    PutU32(m, id);
    m.push_back(1);
    CorpsPutName(m, name);
    PutU16(m, position);
    PutU32(m, static_cast<uint32_t>(level));
    PutU32(m, rights);
    PutU32(m, static_cast<uint32_t>(profession));
    PutU32(m, kPeerCorpsCountry);
    PutU32(m, title);
    return m;
}

// A member-event record (92 bytes) about the player.
std::vector<uint8_t> CorpsEvent(const PeerWorld& world)
{
    std::vector<uint8_t> r;
    CorpsPutName(r, kPeerCorpsName);
    PutU32(r, PeerRecordGlobalId(world.character));
    CorpsPutName(r, PeerRecordName(world.character));
    PutU32(r, 0xFFFFFFFFu);
    PutU32(r, static_cast<uint32_t>(PeerRecordProfession(world.character)));
    return r;
}

std::vector<uint8_t> CorpsOwn(uint32_t corps, uint8_t formal)
{
    std::vector<uint8_t> r;
    PutU32(r, corps);
    r.push_back(formal);
    PutU16(r, 0);
    PutU32(r, 0);
    return r;
}

std::vector<uint8_t> CorpsText(const std::u16string& text)
{
    std::vector<uint8_t> out;
    for (const char16_t c : text) PutU16(out, c);
    PutU16(out, 0);
    return out;
}

class CorpsAnswers : public GameServerFamily
{
public:
    std::vector<std::vector<uint8_t>> EnterWorld(const PeerWorld& world) override
    {
        m_nGuardState = 0;
        // The charm is the player's, in the bodyguard panel's first slot.
        world.player.items.push_back({kPeerCharmKVID, kPeerCharmExcelID, kPeerGuardPanel, 0, 0, 1});
        return {};
    }

    bool Answer(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<WirePacket>* out) override
    {
        if (pack.size() < kCorpsPackHeader) return false;
        const uint16_t id = LoadU16(pack, 2), code = LoadU16(pack, 4);
        const std::vector<uint8_t> data(pack.begin() + kCorpsPackHeader, pack.end());
        std::vector<std::vector<uint8_t>> packs;
        if (id == kCorpsRequest)
            packs = AnswerCorps(code, data, world);
        else if (id == kCorpsGuardRequest)
            packs = AnswerGuard(code, data);
        else if (id == kCorpsPanelRequest && code == kPeerGuardPanel)
            packs = GuardPanel();
        else if (id != kCorpsHirelingModeRequest)
            return false;
        if (!packs.empty()) out->push_back(DataPacket(packs));
        return true;
    }

private:
    // The bodyguard panel's items: its charm in the first slot, longer than a pack, in fragments
    // of a key of their own.
    static std::vector<std::vector<uint8_t>> GuardPanel()
    {
        const std::vector<uint8_t> charm =
            GamePack(kCorpsWholeItemPack, kPeerGuardPanel, 1, 1,
                     BagItemRecord({kPeerCharmKVID, kPeerCharmExcelID, 0, 0}, kPeerGuardPanel));
        return ServerPacks(charm, kCorpsWholeItemPack, kCorpsCharmKey);
    }

    std::vector<std::vector<uint8_t>> AnswerCorps(uint16_t code, const std::vector<uint8_t>& data,
                                                  const PeerWorld& world)
    {
        const uint32_t self = PeerRecordGlobalId(world.character);
        switch (code)
        {
            case 3:
            {
                // The list, after the player's own record while a member (the window forgets
                // it when the player leaves the world).
                std::vector<uint8_t> list = {1};
                const std::vector<uint8_t> entry = CorpsListEntry();
                list.insert(list.end(), entry.begin(), entry.end());
                if (m_bMember) return {CorpsNotice(7, 12, CorpsOwn(kPeerCorpsID, 1)), CorpsNotice(3, 0, list)};
                return {CorpsNotice(3, 0, list)};
            }
            case 1000:
            {
                // The application as sent; the leader takes the player in at once.
                if (data.size() < 53) return {};
                if (LoadU32(data, 4) != kPeerCorpsID) return {CorpsNotice(4, kCorpsNoSuchCorps, data)};
                if (m_bMember) return {CorpsNotice(4, kCorpsAlreadyMember, data)};
                m_bMember = true;
                return {CorpsNotice(4, 0, data), CorpsNotice(16, 0, CorpsEvent(world))};
            }
            case 1002:
                return {CorpsNotice(6, 0, CorpsInformation())};
            case 1009:
            {
                // The members, the lists emptied first and the leader first, then the corps's one title.
                std::vector<uint8_t> members = {2};
                for (const std::vector<uint8_t>& m :
                     {CorpsMember(kPeerOtherGlobalID, kPeerOtherName, 1000, 12,
                                  static_cast<int32_t>(kPeerOtherProfession), 0xFFFFFFFFu, kCorpsStandardBearer),
                      CorpsMember(self, PeerRecordName(world.character), 0, -1, -1, 0, 0)})
                    members.insert(members.end(), m.begin(), m.end());
                std::vector<uint8_t> titles = {1};
                PutU32(titles, kCorpsStandardBearer);
                CorpsPutName(titles, kPeerCorpsTitle, 10);
                return {CorpsNotice(7, 10, members), CorpsNotice(28, 0, titles)};
            }
            case 1008:
                return {CorpsNotice(27, 0, CorpsText(kPeerCorpsNoticeText))};
            case 1001:
            {
                // The player leaves with the corps password: answered as removed, then as in no
                // corps.
                if (data.size() < 126 || LoadU32(data, 48) != self || !m_bMember) return {};
                const auto first = data.begin() + kCorpsPasswordAt;
                const std::string password(first, std::find(first, first + kCorpsPasswordBytes, 0));
                if (password != kPeerCorpsPassword) return {CorpsNotice(5, kCorpsWrongPassword, data)};
                m_bMember = false;
                std::vector<uint8_t> removed(126, 0);
                std::vector<uint8_t> name;
                CorpsPutName(name, kPeerCorpsName);
                std::copy(name.begin(), name.end(), removed.begin() + 8);
                std::copy(data.begin() + 48, data.begin() + 52, removed.begin() + 48);
                return {CorpsNotice(5, 0, removed), CorpsNotice(19, 0, {})};
            }
            default:
                return {};
        }
    }

    std::vector<std::vector<uint8_t>> AnswerGuard(uint16_t sub, const std::vector<uint8_t>& data)
    {
        switch (sub)
        {
            case 8:
                return {GamePack(kCorpsGuardNotice, 8, 0xFFFF, 0xFFFF, GuardRecord())};
            case 0:
                m_nGuardState = 1;
                return {GamePack(kCorpsGuardNotice, 0, 1, 0, {}), GamePack(kCorpsHirelingBarNotice, 1, 0, 0, {})};
            case 12:
                if (m_nGuardState == 0) return {};
                m_nGuardState = 0;
                return {GamePack(kCorpsGuardNotice, 12, 1, 0, {}), GamePack(kCorpsHirelingBarNotice, 0, 0, 0, {})};
            case 10:
            {
                // The name up to its terminator: refused when it has none or is too long.
                std::u16string name;
                bool ended = false;
                for (size_t at = 0; at + 2 <= data.size() && !ended; at += 2)
                {
                    const char16_t c = static_cast<char16_t>(LoadU16(data, at));
                    ended = c == 0;
                    if (!ended) name += c;
                }
                const bool taken = ended && !name.empty() && name.size() <= kCorpsLongestGuardName;
                if (taken) m_strGuardName = name;
                return {GamePack(kCorpsGuardNotice, 10, taken ? 1 : 0, 0, {})};
            }
            default:
                return {};
        }
    }

    // The bodyguard's record as the server saves it: level 10, grade 1, its state, its four
    // attributes and its name, then the trailing length.
    std::vector<uint8_t> GuardRecord() const
    {
        std::vector<uint8_t> r = {0, 0};
        PutU32(r, kPeerGuardCRID);
        PutU32(r, kPeerCharmExcelID);
        PutU32(r, 0xFFFFFFFFu);
        PutU32(r, 0);
        PutU32(r, 0);
        PutF32(r, 1.0f);
        PutU32(r, 0);
        CorpsPutI64(r, 0);
        r.push_back(kPeerGuardLevel);
        r.push_back(static_cast<uint8_t>(m_nGuardState));
        r.push_back(0);
        PutF32(r, 0.0f);
        PutU32(r, 1);
        for (const float attribute : {24.0f, 18.0f, 20.0f, 16.0f}) PutF32(r, attribute);
        r.push_back(static_cast<uint8_t>(m_strGuardName.size()));
        for (const char16_t c : m_strGuardName) PutU16(r, c);
        PutU16(r, static_cast<uint16_t>(r.size() + 2));
        return r;
    }

    bool m_bMember = false;
    int m_nGuardState = 0;
    std::u16string m_strGuardName = kPeerGuardName;
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeCorpsAnswers()
{
    return std::make_unique<CorpsAnswers>();
}
}  // namespace kvtest

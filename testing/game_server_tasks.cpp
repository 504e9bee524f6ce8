// The loopback game server's answers to the task and team panels (task list and cue, teams); the prize windows' are
// the panels' (game_server_panels.cpp).

#include <string>

#include "testing/game_server_characters.h"
#include "testing/game_server_family.h"
#include "testing/game_server_other_player.h"
#include "testing/game_server_tasks.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr uint16_t kTaskListPack = 13364;
constexpr uint16_t kTaskGiveUp = 4379;
constexpr uint16_t kTeamAsk = 4234;
constexpr uint16_t kTeamSetting = 4238;
constexpr uint16_t kTeamLeave = 4237;
constexpr uint16_t kTeamDisband = 4221;  // p1 0 dismisses a member, 1 the whole team
constexpr uint16_t kTeamInfoPack = 13351;
constexpr uint16_t kTeamResultPack = 13359;
constexpr uint16_t kTeamDissolvedPack = 13357;
constexpr size_t kHeader = 10;
constexpr size_t kTeamNameUnits = 32;

uint16_t U16At(const std::vector<uint8_t>& b, size_t at)
{
    return at + 2 <= b.size() ? static_cast<uint16_t>(b[at] | b[at + 1] << 8) : 0;
}
uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t{U16At(b, at)} | uint32_t{U16At(b, at + 2)} << 16;
}

void PutName(std::vector<uint8_t>& out, const std::u16string& name, size_t units)
{
    for (size_t i = 0; i < units; ++i) PutU16(out, i < name.size() && i + 1 < units ? name[i] : 0);
}

// A team member's record: kind word (0 the leader), CRID, global id, scene, two attribute bytes
// (the second the profession), the level and the name.
void PutTeamMember(std::vector<uint8_t>& out, uint32_t kind, uint32_t crid, uint32_t globalID, uint16_t level,
                   const std::u16string& name)
{
    PutU32(out, kind);
    PutU32(out, crid);
    PutU32(out, globalID);
    PutU32(out, 1);  // scene
    out.push_back(0);
    out.push_back(0);  // profession
    PutU16(out, level);
    PutName(out, name, 20);
}

class TaskAnswers : public GameServerFamily
{
public:
    std::vector<std::vector<uint8_t>> EnterWorld(const PeerWorld&) override
    {
        m_TeamName.clear();
        m_bInTeam = false;
        return {PeerTaskListPack(0, 0)};
    }

    bool Answer(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<WirePacket>* out) override
    {
        if (pack.size() < kHeader) return false;
        const uint16_t id = U16At(pack, 2), p1 = U16At(pack, 4);
        switch (id)
        {
            case kTaskGiveUp:
                // The task is dropped from the player's list.
                if (U32At(pack, kHeader) != kPeerTaskID) return true;
                out->push_back(DataPacket({PeerTaskListPack(1, 1)}));
                return true;
            case kTeamAsk:
                // Rowan takes the invitation: a team of the two is formed, the player leading it.
                if (p1 != 0 || U32At(pack, kHeader + 4) != kPeerOtherGlobalID) return false;
                m_bInTeam = true;
                m_TeamName = PeerRecordName(world.character) + u"'s team";
                out->push_back(DataPacket({TeamResultPack(), TeamInfoPack(world)}));
                return true;
            case kTeamSetting:
                // A new name for the team.
                if (p1 != 1) return false;
                if (m_bInTeam)
                {
                    m_TeamName.clear();
                    for (size_t at = kHeader; at + 2 <= pack.size() && U16At(pack, at) != 0; at += 2)
                        if (m_TeamName.size() + 1 < kTeamNameUnits) m_TeamName.push_back(U16At(pack, at));
                    out->push_back(DataPacket({TeamInfoPack(world)}));
                }
                return true;
            case kTeamLeave:
            case kTeamDisband:
                // A team of two ends when either goes.
                if (!m_bInTeam) return false;
                m_bInTeam = false;
                out->push_back(DataPacket({GamePack(kTeamDissolvedPack, 1, 0xFFFF, 0xFFFF, {})}));
                return true;
            default:
                return false;
        }
    }

private:
    static std::vector<uint8_t> TeamResultPack()
    {
        std::vector<uint8_t> data;
        PutTeamMember(data, 1, kPeerOtherCRID, kPeerOtherGlobalID, 12, kPeerOtherName);
        return GamePack(kTeamResultPack, 2, 0xFFFF, 0xFFFF, data);
    }
    std::vector<uint8_t> TeamInfoPack(const PeerWorld& world) const
    {
        const uint32_t me = PeerRecordGlobalId(world.character);
        std::vector<uint8_t> data;
        PutU32(data, 1);   // team id
        PutU32(data, me);  // leader
        PutU32(data, 1);   // joining allowed
        PutName(data, m_TeamName, kTeamNameUnits);
        PutU32(data, 10);  // prestige
        PutTeamMember(data, 0, kPeerPlayerCRID, me, 1, PeerRecordName(world.character));
        PutTeamMember(data, 1, kPeerOtherCRID, kPeerOtherGlobalID, 12, kPeerOtherName);
        return GamePack(kTeamInfoPack, 2, 0xFFFF, 0xFFFF, data);
    }
    std::u16string m_TeamName;
    bool m_bInTeam = false;
};
}  // namespace

std::vector<uint8_t> PeerTaskListPack(uint16_t operation, uint16_t live)
{
    std::vector<uint8_t> data;
    PutU32(data, operation | uint32_t{1} << 16);  // the operation; state 1: it may be given up
    PutU32(data, kPeerTaskID);
    PutU32(data, kPeerTaskTitle);
    PutU32(data, kPeerTaskText);
    PutU32(data, 0);                           // not finished
    PutU32(data, 2024u << 16 | 5u << 8 | 1u);  // taken on 2024-05-01
    PutU32(data, 0);
    PutU32(data, 1);  // one parameter
    PutU32(data, 0);  // a number
    PutU32(data, 3);  // hit the Wolf 3 times
    return GamePack(kTaskListPack, 1, live, 0xFFFF, data);
}

std::unique_ptr<GameServerFamily> MakeTaskAnswers()
{
    return std::make_unique<TaskAnswers>();
}
}  // namespace kvtest

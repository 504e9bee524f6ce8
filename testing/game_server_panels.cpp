// The loopback game server's answers to the in-game shell's panels (maps, system, player, PK rooms, the city battle):
// the player's map markers, kept by the server as a game server keeps them, with one marker of its own at first.

#include <algorithm>
#include <string>

#include "testing/game_server_family.h"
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

class PanelAnswers : public GameServerFamily
{
public:
    bool Answer(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<WirePacket>* out) override
    {
        if (pack.size() < kMarkerHead || MarkerU16(pack, 2) != kMarkerRequest) return false;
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
                if (found != m_Markers.end()) m_Markers.erase(found);
                Reply(out, op, found != m_Markers.end() ? kMarkerDone : kMarkerMissing, p2);
                return true;
            }
            default:
                return true;
        }
    }

private:
    // The markers of a section (or of all), the server's own first one in the first section asked for.
    std::vector<uint8_t> List(uint16_t section, const PeerWorld& world)
    {
        if (!m_bSeeded && section != kMarkerAllSections)
        {
            m_bSeeded = true;
            m_Markers.push_back({0, section, 2, static_cast<uint16_t>(world.x + 8.0f),
                                 static_cast<uint16_t>(world.z + 8.0f), u"Old well"});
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
};
}  // namespace

std::unique_ptr<GameServerFamily> MakePanelAnswers()
{
    return std::make_unique<PanelAnswers>();
}
}  // namespace kvtest

#include "testing/game_server_characters.h"

#include <algorithm>

#include "testing/loopback_peer.h"

namespace kvtest
{
namespace
{
// Fields of the summary record, by byte offset.
constexpr size_t kNameAt = 2;
constexpr size_t kNameUnits = 20;
constexpr size_t kPasswordAt = 42;
constexpr size_t kPasswordBytes = 34;
constexpr size_t kProtectedAt = 76;
constexpr size_t kProfessionAt = 79;
constexpr size_t kSceneAt = 80;
constexpr size_t kLevelAt = 82;
constexpr size_t kCharacterIdAt = 93;
constexpr size_t kGlobalIdAt = 97;
// The name-modify state: 2, the name's split and second name chosen (the peer offers no change).
constexpr size_t kNameModifyAt = 229;
constexpr uint8_t kNameChosen = 2;
constexpr size_t kAddedAt = 151;
constexpr size_t kFlagsAt = 155;
constexpr size_t kAttributesAt = 159;
constexpr size_t kAgeAt = 169;
constexpr size_t kGroupAt = 206;
// Flags bit 0: a new character that has not entered the world yet.
constexpr uint8_t kNewCharacterFlag = 1;
constexpr uint16_t kPeerScene = 1;
// The peer's characters have ids 100 and 200 after their serial.
constexpr uint32_t kCharacterIdBase = 100;
constexpr uint32_t kGlobalIdBase = 200;

void SetU16(std::vector<uint8_t>& record, size_t at, uint16_t v)
{
    record[at] = static_cast<uint8_t>(v);
    record[at + 1] = static_cast<uint8_t>(v >> 8);
}
void SetU32(std::vector<uint8_t>& record, size_t at, uint32_t v)
{
    SetU16(record, at, static_cast<uint16_t>(v));
    SetU16(record, at + 2, static_cast<uint16_t>(v >> 16));
}

// The 8-bit text at byte 42, up to its first zero.
std::string PasswordOf(const std::vector<uint8_t>& record)
{
    std::string text;
    for (size_t at = kPasswordAt; at < kPasswordAt + kPasswordBytes && at < record.size() && record[at]; ++at)
        text.push_back(static_cast<char>(record[at]));
    return text;
}
}  // namespace

std::u16string PeerRecordName(const std::vector<uint8_t>& record)
{
    std::u16string name;
    for (size_t i = 0; i < kNameUnits && kNameAt + 2 * i + 1 < record.size(); ++i)
    {
        const char16_t c = static_cast<char16_t>(record[kNameAt + 2 * i] | record[kNameAt + 2 * i + 1] << 8);
        if (c == 0) break;
        name.push_back(c);
    }
    return name;
}

int32_t PeerRecordProfession(const std::vector<uint8_t>& record)
{
    return record.size() > kProfessionAt ? record[kProfessionAt] : 0;
}

uint32_t PeerRecordGlobalId(const std::vector<uint8_t>& record)
{
    if (record.size() < kGlobalIdAt + 4) return 0;
    return uint32_t{record[kGlobalIdAt]} | uint32_t{record[kGlobalIdAt + 1]} << 8 |
           uint32_t{record[kGlobalIdAt + 2]} << 16 | uint32_t{record[kGlobalIdAt + 3]} << 24;
}

PeerCharacters::PeerCharacters(uint16_t listed)
{
    for (uint16_t place = 0; place < std::min(listed, kPeerPlaces); ++place)
        m_Records[place] = PeerCharacterRecord(place);
}

const std::vector<uint8_t>& PeerCharacters::Listed(uint16_t place) const
{
    static const std::vector<uint8_t> none;
    return place < kPeerPlaces ? m_Records[place] : none;
}

uint16_t PeerCharacters::Create(uint16_t place, const std::vector<uint8_t>& record)
{
    if (place >= kPeerPlaces || !m_Records[place].empty() || record.size() < kPeerRecordSize) return kRefusedCreateCode;
    const std::u16string name = PeerRecordName(record);
    if (name.empty()) return kRefusedCreateCode;
    for (const std::vector<uint8_t>& other : m_Records)
        if (!other.empty() && PeerRecordName(other) == name) return kRefusedCreateCode;

    std::vector<uint8_t> kept(record.begin(), record.begin() + kPeerRecordSize);
    SetU16(kept, 0, kPeerRecordSize);
    // The password stays with the server; the list shows only that there is one.
    m_Passwords[place] = kept[kProtectedAt] ? PasswordOf(kept) : std::string();
    std::fill(kept.begin() + kPasswordAt, kept.begin() + kPasswordAt + kPasswordBytes, 0);
    SetU16(kept, kSceneAt, kPeerScene);
    SetU16(kept, kLevelAt, kPeerNewLevel);
    SetU32(kept, kCharacterIdAt, kCharacterIdBase + m_nNextSerial);
    SetU32(kept, kGlobalIdAt, kGlobalIdBase + m_nNextSerial);
    kept[kNameModifyAt] = kNameChosen;
    // A new character comes without a country: the server puts it in the first, as its own.
    SetU32(kept, kGroupAt, 0);
    ++m_nNextSerial;
    m_Records[place] = std::move(kept);
    return 0;
}

uint16_t PeerCharacters::Delete(uint16_t place, const std::vector<uint8_t>& record)
{
    if (place >= kPeerPlaces || m_Records[place].empty()) return kRefusedDeleteCode;
    if (m_Records[place][kProtectedAt] && PasswordOf(record) != m_Passwords[place]) return kWrongPasswordCode;
    m_Records[place].clear();
    m_Passwords[place].clear();
    return 0;
}

bool PeerCharacters::Enter(uint16_t place)
{
    if (place >= kPeerPlaces || m_Records[place].empty()) return false;
    std::vector<uint8_t>& record = m_Records[place];
    if (record[kFlagsAt] & kNewCharacterFlag)
    {
        record[kFlagsAt] &= static_cast<uint8_t>(~kNewCharacterFlag);
        for (size_t k = 0; k < 4; ++k)
            SetU16(record, kAttributesAt + 2 * k, static_cast<uint16_t>(kPeerBaseAttribute + record[kAddedAt + k]));
        record[kAgeAt] = kPeerNewAge;
    }
    return true;
}
}  // namespace kvtest

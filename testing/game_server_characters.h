#pragma once
// The characters the loopback game server keeps for its one account through a run: three
// places, each empty or holding a character's 275-byte summary record. The login layer's list,
// create, delete and enter commands act on them (GameServerAnswers).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kvtest
{
// The places of the account.
constexpr uint16_t kPeerPlaces = 3;
// The summary record's size.
constexpr size_t kPeerRecordSize = 275;
// The base of each of the four attributes (the data kit's role table gives every profession
// 10 of each).
constexpr uint16_t kPeerBaseAttribute = 10;
// The level a new character starts at, and the age it enters the world with.
constexpr uint16_t kPeerNewLevel = 1;
constexpr uint8_t kPeerNewAge = 12;
// Codes of refused commands: a creation at a held place or beyond the places, of a record too
// short or without a name, or of a name another character has; a deletion of an empty place;
// both codes the client has no text of its own for. A deletion of a protected character with
// another password gets the client's code of a wrong protect password.
constexpr uint16_t kRefusedCreateCode = 3000;
constexpr uint16_t kRefusedDeleteCode = 3000;
constexpr uint16_t kWrongPasswordCode = 1018;

class PeerCharacters
{
public:
    // Places 0 to listed - 1 hold the peer's own characters (PeerCharacterRecord).
    explicit PeerCharacters(uint16_t listed = 2);

    // The record the list gives for a place: empty when the place holds no character. It
    // carries no protect password, only its flag.
    const std::vector<uint8_t>& Listed(uint16_t place) const;
    // Creates a character at an empty place from the record the client sent: its name, second
    // name, profession, look, added points, new-character flag and protect password as sent;
    // scene 1, level kPeerNewLevel, country 0 (the record's group, none as the client sends it)
    // and character and global ids of its own (after those of the places). 0 when created, else
    // the refusal's code.
    uint16_t Create(uint16_t place, const std::vector<uint8_t>& record);
    // Deletes the character at a place; a protected one only with its password at byte 42 of
    // the client's record. 0 when deleted, else the refusal's code.
    uint16_t Delete(uint16_t place, const std::vector<uint8_t>& record);
    // The character at a place enters the world: false for an empty place. At its first entry
    // a new character becomes a played one: the flag goes, its attributes become the base plus
    // the points added at creation, its age kPeerNewAge.
    bool Enter(uint16_t place);

private:
    std::array<std::vector<uint8_t>, kPeerPlaces> m_Records;
    std::array<std::string, kPeerPlaces> m_Passwords;
    uint32_t m_nNextSerial = kPeerPlaces;
};

// Fields of a summary record (0 where it is too short): its name (bytes 2 to 41, up to its
// first zero), profession (byte 79) and global id (u32 at 97).
std::u16string PeerRecordName(const std::vector<uint8_t>& record);
int32_t PeerRecordProfession(const std::vector<uint8_t>& record);
uint32_t PeerRecordGlobalId(const std::vector<uint8_t>& record);
}  // namespace kvtest

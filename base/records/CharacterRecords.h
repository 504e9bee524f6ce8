#pragma once
// Character records that travel or are kept as their memory images (1-byte packing): the
// shortcut-bar entry, a character's extra state, the core and extra data of entering the
// game, the game server's save bookkeeping, action notices and two small blocks.
//
// Fields the fillers set themselves start at 0 here, so that no stale memory travels.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "brelix/FileVersion.h"

#pragma pack(push, 1)
// One shortcut-bar entry: what it links to, and the bar and place it sits on.
struct SShortcutData
{
    SShortcutData() { Clear(); }
    void Clear()
    {
        nLinkValue = nLinkPanel = nLinkX = nLinkY = -1;
        nBar = nX = nY = -1;
    }
    // The link panel and the bar are both set.
    int IsValid() const { return nLinkPanel >= 0 && nBar >= 0; }

    int32_t nLinkValue;
    int32_t nLinkPanel;
    int32_t nLinkX;
    int32_t nLinkY;
    int32_t nBar;
    int32_t nX;
    int32_t nY;
};

// A character's extra state with its flag bits.
struct SChaExtraInfo
{
    // Nonzero when any bit of the mask is set.
    int IsHaveFlag(uint32_t dwMask) const { return (dwFlag & dwMask) != 0; }
    // Sets the bits of dwAdd, then clears the bits of dwRemove.
    void ModifyFlag(uint32_t dwAdd, uint32_t dwRemove)
    {
        if (dwAdd) dwFlag |= dwAdd;
        if (dwRemove) dwFlag &= ~dwRemove;
    }
    void SetFlag(uint32_t dwMask, int bOn)
    {
        if (bOn)
            dwFlag |= dwMask;
        else
            dwFlag &= ~dwMask;
    }

    uint8_t byValue0 = 0;
    uint8_t byValue1 = 0;
    uint16_t wValue2 = 0;
    uint8_t byValue4[4] = {};
    uint32_t dwFlag = 0;
    uint16_t wValue12[4] = {};
    uint16_t wValue20 = 2;
    uint8_t byValue22 = 0;
    int32_t nValue23[6] = {-1, -1, -1, -1, -1, -1};
    int32_t nValue47 = 0;
    uint8_t byValue51[31] = {};
    uint8_t byValue82 = 2;
    uint32_t dwValue83 = 0;
};

// The common core of entering the game and of moving to another game server; also the
// new-character record and a character slot's summary. The fields past the level sit in
// byte blocks; the accessors below name them (offsets in the record).
struct SEnterGameCoreInfo
{
    static constexpr uint16_t kSize = 275;
    static constexpr size_t kPasswordSize = 32;
    static constexpr size_t kExtraTextUnits = 9;

    // Character password (42, 32 bytes, zero-terminated 8-bit text).
    char* Password() { return reinterpret_cast<char*>(byValue42); }
    const char* Password() const { return reinterpret_cast<const char*>(byValue42); }
    // Copies at most 31 bytes and the zero; null clears it.
    void SetPassword(const char* text)
    {
        std::memset(byValue42, 0, kPasswordSize);
        for (size_t i = 0; text && text[i] && i + 1 < kPasswordSize; ++i) byValue42[i] = static_cast<uint8_t>(text[i]);
    }
    // Overwrites the password and its flag so that no copy of it stays in this record.
    void WipePassword()
    {
        volatile uint8_t* p = byValue42;
        for (size_t i = 0; i < kPasswordSize; ++i) p[i] = 0;
        byValue76[0] = 0;
    }
    uint8_t HasPassword() const { return byValue76[0]; }  // 76
    void SetHasPassword(uint8_t v) { byValue76[0] = v; }
    uint8_t BodyKind() const { return byValue84; }  // 84
    void SetBodyKind(uint8_t v) { byValue84 = v; }
    uint32_t Value85() const { return dwValue85; }
    uint32_t Value89() const { return dwExp; }
    uint8_t Look1() const { return Tail<uint8_t>(147); }
    void SetLook1(uint8_t v) { SetTail(147, v); }
    uint8_t Look2() const { return Tail<uint8_t>(148); }
    void SetLook2(uint8_t v) { SetTail(148, v); }
    uint16_t Value149() const { return Tail<uint16_t>(149); }
    void SetValue149(uint16_t v) { SetTail(149, v); }
    // The four attribute bonuses of the creation preset (151..154); 0 outside 0..3.
    uint8_t Bonus(int i) const { return i >= 0 && i < 4 ? Tail<uint8_t>(151 + size_t(i)) : 0; }
    void SetBonus(int i, uint8_t v)
    {
        if (i >= 0 && i < 4) SetTail(151 + size_t(i), v);
    }
    // Bit 0: a new character.
    uint32_t Flags() const { return Tail<uint32_t>(155); }
    void SetFlags(uint32_t v) { SetTail(155, v); }
    // The four primary attributes (159, 161, 163, 165); 0 outside 0..3.
    uint16_t Attr(int i) const { return i >= 0 && i < 4 ? Tail<uint16_t>(159 + 2 * size_t(i)) : 0; }
    void SetAttr(int i, uint16_t v)
    {
        if (i >= 0 && i < 4) SetTail(159 + 2 * size_t(i), v);
    }
    uint8_t Value169() const { return Tail<uint8_t>(169); }
    void SetValue169(uint8_t v) { SetTail(169, v); }
    // Item ids of the visible equipment (170, six entries); 0xFFFFFFFF outside 0..5.
    uint32_t Equipment(int i) const { return i >= 0 && i < 6 ? Tail<uint32_t>(170 + 4 * size_t(i)) : 0xFFFFFFFFu; }
    void SetEquipment(int i, uint32_t v)
    {
        if (i >= 0 && i < 6) SetTail(170 + 4 * size_t(i), v);
    }
    float Value194() const { return Tail<float>(194); }
    void SetValue194(float v) { SetTail(194, v); }
    uint32_t Group() const { return Tail<uint32_t>(206); }
    void SetGroup(uint32_t v) { SetTail(206, v); }
    // The creation text (210, 9 units with the zero): into out[9], always terminated.
    void GetExtraText(char16_t* out) const
    {
        std::memcpy(out, &byValue147[210 - 147], kExtraTextUnits * 2);
        out[kExtraTextUnits - 1] = 0;
    }
    // At most 8 units and the zero; null clears it.
    void SetExtraText(const char16_t* text)
    {
        char16_t units[kExtraTextUnits] = {};
        for (size_t i = 0; text && text[i] && i + 1 < kExtraTextUnits; ++i) units[i] = text[i];
        std::memcpy(&byValue147[210 - 147], units, sizeof(units));
    }
    uint8_t ExtraByte() const { return Tail<uint8_t>(228); }
    void SetExtraByte(uint8_t v) { SetTail(228, v); }
    uint8_t ExtraKind() const { return Tail<uint8_t>(229); }
    void SetExtraKind(uint8_t v) { SetTail(229, v); }

    uint16_t wSize = kSize;
    char16_t szName[20] = {};
    uint8_t byValue42[34] = {};
    uint8_t byValue76[3] = {};
    uint8_t byProfession = 0;
    uint16_t wSceneID = 0xFFFF;
    uint16_t wLevel = 0;
    uint8_t byValue84 = 0;
    uint32_t dwValue85 = 0;
    uint32_t dwExp = 0;
    int32_t nNetID = -1;
    int32_t nValue97 = -1;
    uint8_t byValue101[14] = {};
    uint8_t byValue115[32] = {};
    uint8_t byValue147[128] = {};

private:
    template <class T>
    T Tail(size_t offset) const
    {
        T v;
        std::memcpy(&v, &byValue147[offset - 147], sizeof(T));
        return v;
    }
    template <class T>
    void SetTail(size_t offset, T v)
    {
        std::memcpy(&byValue147[offset - 147], &v, sizeof(T));
    }
};
using SBaseCharacterInfo = SEnterGameCoreInfo;

// The extra data of entering the game.
struct SEnterGameExtraInfo
{
    static constexpr uint16_t kSize = 286;

    uint16_t wSize = kSize;
    SEnterGameCoreInfo sCore;
    uint8_t byValue277 = 0;
    SFileVersion sVersion;
};

// A person's saved place and backup resurrection place.
struct SGSSaveInfo
{
    SGSSaveInfo() { Clear(); }
    void Clear()
    {
        nValue0 = -1;
        nSceneID = -1;
        nValue8 = -1;
        fX = -1.0f;
        fY = -1.0f;
        nBackSceneID = -1;
        fBackX = 0.0f;
        fBackY = 0.0f;
    }

    int32_t nValue0;
    int32_t nSceneID;
    int32_t nValue8;
    float fX;
    float fY;
    int32_t nBackSceneID;
    float fBackX;
    float fBackY;
};

// An action notice from the server to the client.
struct SActionSToCInfo
{
    SActionSToCInfo() { Clear(); }
    void Clear()
    {
        nValue0 = nValue4 = nValue8 = -1;
        wValue12 = 0;
        for (uint8_t& b : byValue14) b = 0;
    }

    int32_t nValue0;
    int32_t nValue4;
    int32_t nValue8;
    uint16_t wValue12;
    uint8_t byValue14[38];
};

struct STaskInfo
{
    uint8_t byData[76] = {};
};

struct SSplitPack
{
    uint32_t dwValue1 = 0;
    uint32_t dwValue2 = 0;
};
#pragma pack(pop)

static_assert(sizeof(SShortcutData) == 28 && offsetof(SShortcutData, nLinkPanel) == 4 &&
              offsetof(SShortcutData, nBar) == 16 && offsetof(SShortcutData, nY) == 24);
static_assert(sizeof(SChaExtraInfo) == 87);
static_assert(offsetof(SChaExtraInfo, byValue4) == 4 && offsetof(SChaExtraInfo, dwFlag) == 8 &&
              offsetof(SChaExtraInfo, wValue12) == 12 && offsetof(SChaExtraInfo, wValue20) == 20 &&
              offsetof(SChaExtraInfo, byValue22) == 22 && offsetof(SChaExtraInfo, nValue23) == 23 &&
              offsetof(SChaExtraInfo, nValue47) == 47 && offsetof(SChaExtraInfo, byValue51) == 51 &&
              offsetof(SChaExtraInfo, byValue82) == 82 && offsetof(SChaExtraInfo, dwValue83) == 83);
static_assert(sizeof(SEnterGameCoreInfo) == SEnterGameCoreInfo::kSize);
static_assert(offsetof(SEnterGameCoreInfo, szName) == 2 && offsetof(SEnterGameCoreInfo, byValue42) == 42 &&
              offsetof(SEnterGameCoreInfo, byValue76) == 76 && offsetof(SEnterGameCoreInfo, byProfession) == 79 &&
              offsetof(SEnterGameCoreInfo, wSceneID) == 80 && offsetof(SEnterGameCoreInfo, wLevel) == 82 &&
              offsetof(SEnterGameCoreInfo, byValue84) == 84 && offsetof(SEnterGameCoreInfo, dwValue85) == 85 &&
              offsetof(SEnterGameCoreInfo, dwExp) == 89 && offsetof(SEnterGameCoreInfo, nNetID) == 93 &&
              offsetof(SEnterGameCoreInfo, nValue97) == 97 && offsetof(SEnterGameCoreInfo, byValue101) == 101 &&
              offsetof(SEnterGameCoreInfo, byValue115) == 115 && offsetof(SEnterGameCoreInfo, byValue147) == 147);
static_assert(sizeof(SEnterGameExtraInfo) == SEnterGameExtraInfo::kSize);
static_assert(offsetof(SEnterGameExtraInfo, sCore) == 2 && offsetof(SEnterGameExtraInfo, byValue277) == 277 &&
              offsetof(SEnterGameExtraInfo, sVersion) == 278);
static_assert(sizeof(SGSSaveInfo) == 32 && offsetof(SGSSaveInfo, fX) == 12 &&
              offsetof(SGSSaveInfo, nBackSceneID) == 20);
static_assert(sizeof(SActionSToCInfo) == 52 && offsetof(SActionSToCInfo, wValue12) == 12 &&
              offsetof(SActionSToCInfo, byValue14) == 14);
static_assert(sizeof(STaskInfo) == 76);
static_assert(sizeof(SSplitPack) == 8);

#pragma once
// CMainMenuData: the shared data of the login, character-select and character-creation
// screens: six character slots as the server sent them, four account strings, the values of
// the selected role and the view settings of the character scene. The first instance is
// m_pMenuData for the rest of the run.

#include <cstddef>
#include <cstdint>
#include <string>

#include "d3d8/D3D8.h"
#include "win32/types.h"

#pragma pack(push, 1)
struct SMAINMENU_DATA_CHARACTOR_INFO
{
    static constexpr int kRecordSize = 275;

    SMAINMENU_DATA_CHARACTOR_INFO();

    uint32_t bUsed = 0;
    // The server's character-list record, copied byte for byte by the network client.
    uint8_t Record[kRecordSize];
};
#pragma pack(pop)
static_assert(sizeof(SMAINMENU_DATA_CHARACTOR_INFO) == 279);
static_assert(offsetof(SMAINMENU_DATA_CHARACTOR_INFO, Record) == 4);

// The view of the character scene; 26 values of 32 bits.
struct SMainMenuView
{
    int32_t nEnabled = 1;
    float fRotation[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    float fOffset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float fScale[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float fEye[3] = {0.0f, 100.0f, 2.0f};
    float fLookAt[3] = {0.0f, 0.0f, 0.0f};
    float fFar = 1000.0f;
    int32_t nMode = 0;
    float fZoom = 1.0f;
    int32_t nSpare[4] = {0, 0, 0, 0};
};
static_assert(sizeof(SMainMenuView) == 26 * 4);

class CMainMenuData
{
public:
    static constexpr int kCharacterSlots = 6;
    static constexpr int kValueCount = 24;

    CMainMenuData();
    CMainMenuData(const CMainMenuData&) = default;
    CMainMenuData& operator=(const CMainMenuData&) = default;
    ~CMainMenuData();

    // The values of a role: its id and the columns 10-13 of its role-attributes row.
    void SetDefault(DWORD role);
    // The first slot without a character; -1 when all six hold one.
    int GetNullCharacter() const;
    static CMainMenuData* GetMenuData() { return m_pMenuData; }

    // Values are numbered from 1.
    int32_t GetValue(int n) const { return n >= 1 && n <= kValueCount ? m_nValues[n - 1] : 0; }

    SMAINMENU_DATA_CHARACTOR_INFO m_Characters[kCharacterSlots];
    std::string m_strText[4];
    int32_t m_nValues[kValueCount] = {};
    SMainMenuView m_View;
    // The light added to the preview figures' shader lights; none while its type is 0.
    D3DLIGHT8 m_ModelLight{};

    static CMainMenuData* m_pMenuData;
};

#include "client/modules/CharacterInfoDlg.h"

#include <cstring>

#include "client/common/ClientAccessors.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/notices/UIWindowMng.h"
#include "quillet/TextRes.h"
#include "rules/data/PlayerAttrib.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/MainMenuData.h"

namespace
{
std::u16string InfoNumber(int64_t value)
{
    std::u16string out;
    for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
    return out;
}

template <class T>
T InfoField(const uint8_t* record, size_t at)
{
    T v{};
    std::memcpy(&v, record + at, sizeof(v));
    return v;
}
}  // namespace

SShellSummaryValues SShellSummaryValues::Read(const uint8_t* record)
{
    SShellSummaryValues v;
    char16_t name[21] = {};
    std::memcpy(name, record + 2, 40);
    v.strName = name;
    v.dwGlobalID = InfoField<uint32_t>(record, 97);
    v.dwValue85 = InfoField<uint32_t>(record, 85);
    const int profession = record[79];
    v.dwProfession = record[79];
    v.dwGroup = InfoField<uint32_t>(record, 206);
    CPlayerAttrib base;
    int a[4] = {};
    if (profession >= 0 && profession <= 5 && GetPlayerAttrib(static_cast<ENUM_PROFESSION>(profession), base))
        for (int k = 0; k < 4; ++k) a[k] = base.m_nValue[k];
    if (InfoField<uint32_t>(record, 155) & 1)
    {
        for (int k = 0; k < 4; ++k) v.nAttrib[k] = record[151 + k] + a[k];
        v.nLevel = 1;
        v.nAge = 12;
    }
    else
    {
        for (int k = 0; k < 4; ++k) v.nAttrib[k] = InfoField<uint16_t>(record, 159 + 2 * k);
        v.nLevel = InfoField<uint16_t>(record, 82);
        v.nAge = record[169];
    }
    return v;
}

int CCharacterInfoDlg::Create(const char*)
{
    m_nCreated = InitUIWindow("OuterSelInfo", 200, 200);
    if (!m_nCreated) return 0;
    SetAlphaFillFlag(0);
    SetWindowPosition(GetAppWinCx() - static_cast<LONG>(GetWindowWidth()),
                      GetAppWinCy() - static_cast<LONG>(GetWindowHeight()));
    const uint32_t captions[11] = {2089, 2174, 2168, 2092, 2205, 2132, 2134, 2133, 2135, 2093, 2173};
    for (int i = 0; i < 11; ++i) GetLabel(67 + i).SetCaption(Quillet_GetStringW(captions[i]));
    GetLabel(32).SetCaption(Quillet_GetStringW(7258));
    GetLabel(33).SetCaption(Quillet_GetStringW(7258));
    return m_nCreated;
}

void CCharacterInfoDlg::ShowWindow(int show)
{
    if (!m_nCreated) return;
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(show);
    SetWindowActive(0);
}

int CCharacterInfoDlg::ShowCharacter(int slot)
{
    CMainMenuData* data = CMainMenuData::GetMenuData();
    if (!data || slot < 0 || slot > 3) return 0;
    m_nSlot = slot;
    m_Values = SShellSummaryValues::Read(data->m_Characters[slot].Record);
    if (!m_nCreated) return 0;
    GetLabel(78).SetCaption(m_Values.strName.c_str());
    GetLabel(79).SetCaption(InfoNumber(m_Values.dwGlobalID).c_str());
    const char16_t* group = GetCharGroupText(static_cast<int>(m_Values.dwGroup));
    GetLabel(80).SetCaption(group ? group : u"");
    const char16_t* profession = GetProfessionText(m_Values.dwProfession, 0);
    GetLabel(81).SetCaption(profession ? profession : u"");
    GetLabel(82).SetCaption(InfoNumber(m_Values.dwValue85).c_str());
    const int labels[4] = {83, 85, 84, 86};
    for (int k = 0; k < 4; ++k) GetLabel(labels[k]).SetCaption(InfoNumber(m_Values.nAttrib[k]).c_str());
    GetLabel(87).SetCaption(InfoNumber(m_Values.nLevel).c_str());
    GetLabel(88).SetCaption(InfoNumber(m_Values.nAge).c_str());
    return 0;
}

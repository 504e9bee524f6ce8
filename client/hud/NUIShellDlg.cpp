#include "client/hud/NUIShellDlg.h"

#include "quillet/Convert.h"

void CNUIShellDlg::SetServerNames(const char* server, const char* area)
{
    m_ServerName = quillet::GbkToUtf16(server ? server : "");
    m_AreaName = quillet::GbkToUtf16(area ? area : "");
}

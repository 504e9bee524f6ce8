#include "ui/core/UIResourceFile.h"

int CUIResourceFile::LoadUIResourceFile()
{
    // The layouts are not read yet: nothing is loaded.
    m_bLoaded = 0;
    return 0;
}

void CUIResourceFile::Release()
{
    m_bLoaded = 0;
}

#pragma once
// The client kit's icons for a test: its actor resources (textures, icons, item shapes)
// written under a folder's "Data" and loaded over a headless device; their textures are the
// UI's texture manager while the scope lives.

#include <filesystem>
#include <string>

#include "datakit/client/ClientKitActors.h"
#include "system/core/SysGlobals.h"
#include "testing/vantor/headless_vantor.h"

namespace itemtest
{
class KitIconsScope
{
public:
    explicit KitIconsScope(const std::string& folder)
    {
        const std::string data = folder + "/Data";
        std::filesystem::create_directories(data);
        m_loaded = datakit::WriteClientActorResources(data, &m_error) && m_libs.Load(data + "/", &m_error) == S_OK;
        m_saved = g_SysGobals.pUITexMng;
        g_SysGobals.pUITexMng = &m_libs.textures;
    }
    ~KitIconsScope() { g_SysGobals.pUITexMng = m_saved; }
    KitIconsScope(const KitIconsScope&) = delete;
    KitIconsScope& operator=(const KitIconsScope&) = delete;

    bool Loaded() const { return m_loaded; }
    const std::string& Error() const { return m_error; }
    IDirect3DDevice8* Device() const { return m_vantor.Device(); }
    CIconLib& Icons() { return m_libs.icons; }

private:
    kvtest::HeadlessVantor m_vantor;  // made first, gone last: the libraries' textures need it
    datakit::ClientActorLibs m_libs;
    std::string m_error;
    bool m_loaded = false;
    CTextureMng* m_saved = nullptr;
};
}  // namespace itemtest

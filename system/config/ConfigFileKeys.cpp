#include "system/config/ConfigFileKeys.h"

#include <cstdio>

#include "system/config/ConfigFileVisit.h"

namespace
{
// Records each key with the member's value as a reader takes it back.
struct SKeyListIo
{
    std::vector<SConfigFileKey>& keys;

    void Add(const char* section, const char* key, std::string value)
    {
        keys.push_back({section, key, std::move(value)});
    }
    bool Float(const char* section, const char* key, float& value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
        Add(section, key, text);
        return true;
    }
    bool Int(const char* section, const char* key, int32_t& value)
    {
        Add(section, key, std::to_string(value));
        return true;
    }
    bool Bool(const char* section, const char* key, BOOL& value)
    {
        Add(section, key, value ? "1" : "0");
        return true;
    }
    void Text(const char* section, const char* key, char* buffer) { Add(section, key, buffer); }
    void Colors(const char* section, const char* prefix, DWORD* colors, int count)
    {
        const char* suffixes[4] = {"_A", "_R", "_G", "_B"};
        for (int i = 0; i < count; ++i)
            for (int part = 0; part < 4; ++part)
            {
                const DWORD component = (colors[i] >> (24 - 8 * part)) & 0xFF;
                Add(section, (prefix + std::to_string(i + 1) + suffixes[part]).c_str(), std::to_string(component));
            }
    }
};
}  // namespace

std::vector<SConfigFileKey> ListSystemFileKeys(const SSystemConfig& config)
{
    std::vector<SConfigFileKey> keys;
    SKeyListIo io{keys};
    SSystemConfig copy = config;
    cfgfile::VisitSystemFile(io, copy, false);
    for (const SGameEffectKey& effect : GameEffectKeys())
        io.Add("Graphic", effect.key, effect.number ? std::to_string(config.m_Graphic.*effect.number) : "-1");
    return keys;
}

std::vector<SConfigFileKey> ListOptionFileKeys(const SSystemConfig& config)
{
    std::vector<SConfigFileKey> keys;
    SKeyListIo io{keys};
    SSystemConfig copy = config;
    cfgfile::VisitOptionFile(io, copy, true);
    return keys;
}

std::vector<SConfigFileKey> ListDefaultOptFileKeys(const SConfigDefaultOpt& options)
{
    std::vector<SConfigFileKey> keys;
    SKeyListIo io{keys};
    SConfigDefaultOpt copy = options;
    cfgfile::VisitDefaultOptFile(io, copy, true);
    return keys;
}

std::string ConfigFileText(const std::vector<SConfigFileKey>& keys)
{
    std::vector<std::string> sections;
    for (const SConfigFileKey& k : keys)
    {
        bool seen = false;
        for (const std::string& s : sections) seen = seen || s == k.section;
        if (!seen) sections.push_back(k.section);
    }
    std::string text;
    for (const std::string& section : sections)
    {
        text += "[" + section + "]\r\n";
        for (const SConfigFileKey& k : keys)
            if (k.section == section) text += k.key + "=" + k.value + "\r\n";
        text += "\r\n";
    }
    return text;
}

#pragma once
// Sets or clears environment variables for one test and gives the values it found back at
// the end.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace kvtest
{
class EnvGuard
{
public:
    EnvGuard() = default;
    ~EnvGuard()
    {
        for (const auto& [name, saved] : m_saved)
        {
            if (saved)
                setenv(name.c_str(), saved->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    // A null value removes the variable.
    void Set(const char* name, const char* value)
    {
        if (!m_saved.count(name))
        {
            const char* current = std::getenv(name);
            m_saved[name] = current ? std::optional<std::string>(current) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};
}  // namespace kvtest

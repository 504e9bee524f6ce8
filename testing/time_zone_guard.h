#pragma once
// Pins the process's time zone for one test and gives the zone it found back at the end.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kvtest
{
class TimeZoneGuard
{
public:
    TimeZoneGuard() = default;
    explicit TimeZoneGuard(const char* zone) { Set(zone); }
    ~TimeZoneGuard()
    {
        if (!m_bSet) return;
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

    void Set(const char* zone)
    {
        if (!m_bSet)
        {
            if (const char* current = std::getenv("TZ")) m_saved = current;
            m_bSet = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> m_saved;
    bool m_bSet = false;
};
}  // namespace kvtest

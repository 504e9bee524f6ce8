#pragma once
// Every key of the configuration files with the text that reads back as a record's value:
// the complete files that a data folder or a test writes.

#include <string>
#include <vector>

struct SSystemConfig;
struct SConfigDefaultOpt;

struct SConfigFileKey
{
    std::string section;
    std::string key;
    std::string value;
};

// "System.cfg": the keys of the system file's loader, then those of the effect pass (effect
// names "-1", which turn the effects off).
std::vector<SConfigFileKey> ListSystemFileKeys(const SSystemConfig& config);
// "GameOption.cfg".
std::vector<SConfigFileKey> ListOptionFileKeys(const SSystemConfig& config);
// "DefaultOptionConfig.cfg".
std::vector<SConfigFileKey> ListDefaultOptFileKeys(const SConfigDefaultOpt& options);

// The ini text of a key list (CRLF lines), each section once, in the order of first use.
std::string ConfigFileText(const std::vector<SConfigFileKey>& keys);

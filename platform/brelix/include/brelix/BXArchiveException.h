#pragma once
// The one exception of the utility library: an archive that cannot read or write.

#include <exception>

class CBXArchiveException : public std::exception
{
public:
    enum Cause
    {
        endOfFile = 1,    // a read wanted more bytes than the file holds
        writeFailed = 2,  // the file took fewer bytes than it was given
        wrongMode = 3,    // a read on a storing archive, a write on a loading one
        noBuffer = 4,     // the archive has no buffer, or a reservation exceeds it
    };

    explicit CBXArchiveException(Cause cause) : m_cause(cause) {}
    const char* what() const noexcept override
    {
        switch (m_cause)
        {
            case endOfFile:
                return "archive: read past the end of the file";
            case writeFailed:
                return "archive: the file could not be written";
            case wrongMode:
                return "archive: operation against the archive's direction";
            case noBuffer:
                return "archive: no buffer room";
        }
        return "archive error";
    }

    Cause m_cause;
};

// QuvSetup: the game's settings program.

#include "setup/SetupApp.h"
#include "win32/command_line.h"

int main()
{
    // The arguments after the program's name, as the platform hands them to the application.
    char* line = GetCommandLineA();
    bool quoted = false;
    while (*line && (quoted || (*line != ' ' && *line != '\t')))
    {
        if (*line == '"') quoted = !quoted;
        ++line;
    }
    while (*line == ' ' || *line == '\t') ++line;
    theApp.m_lpCmdLine = line;
    theApp.InitInstance();  // runs the whole program and answers FALSE: no message loop follows
    return theApp.ExitInstance();
}

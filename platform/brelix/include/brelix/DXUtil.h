#pragma once
// The utility library's global timer over the performance counter.

enum TIMER_COMMAND
{
    TIMER_RESET = 0,            // app time restarts at 0; the running or stopped state is kept
    TIMER_START = 1,            // runs again after a stop, without counting the stopped time
    TIMER_STOP = 2,             // holds every reading at the moment of the stop
    TIMER_ADVANCE = 3,          // while stopped: moves the held moment 0.1 s forward
    TIMER_GETABSOLUTETIME = 4,  // seconds of the performance counter
    TIMER_GETAPPTIME = 5,       // seconds since the last reset (since the first call before any)
    TIMER_GETELAPSEDTIME = 6    // seconds since the previous elapsed-time reading, start or stop
};

// Returns the time asked for in seconds; 0 for the commands that change the timer, -1 for an
// unknown command. Safe to call from any thread.
float DXUtil_Timer(int command);

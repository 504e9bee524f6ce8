#pragma once
// Installs the operator manager's services into the steps of the logon and the auto-kill
// tests, so that a game server host needs no wiring of its own. Called by the server start-up.

void InstallOperatorHooks();

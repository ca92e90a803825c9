#pragma once
// The system-wide initialisation of the start-up: installation file "SysInfo.ini", settings store,
// program settings, system database, edition row and the run's identity.

namespace mdlSystem {

void InitSysInfo();
void InitIniInfo();
void InitDBSetting();
void FirstRunSetup();

// The pause of the first-start path before its message (milliseconds); tests set it to 0.
extern int gFirstRunWaitMs;
// Runs after the edition row is loaded: the one-time definition copy and the grid-layout cache
// join here when their subsystems register them.
using InitStep = void (*)();
void SetLateInitSteps(InitStep definitionCopy, InitStep gridLayouts);

} // namespace mdlSystem

#pragma once
// Joins the settings and data administration windows to the command dispatch: the system
// settings, backup and restore, data clearing and company information windows. Called once from
// RegisterProgramWindows().

void RegisterSettingsWindows();

// Puts the colour settings grid on the colour page of the system settings: loaded with the page,
// stored by Apply.
void InstallColorPage();

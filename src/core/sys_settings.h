#pragma once
// The installation's own options: read from the settings store into the program-settings globals
// (core/globals.h), with the working folders made where they are missing.

namespace mdlSystem {

// Reads every program setting with its default and creates the missing working folders: the
// company folder and the working folder (with Data, Image, Price, Output and Backup) under the
// user's home folder, and Log under the program folder; the report folder is never created.
// A setting that cannot be read leaves its global as it was, a folder that cannot be made stays
// missing; the last such failure goes to the error log once. Run at start-up and again after the
// options windows have saved.
void LoadSysSetting();

} // namespace mdlSystem

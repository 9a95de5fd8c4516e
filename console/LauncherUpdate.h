#pragma once
// The launcher beside the program updates itself by leaving its new version as
// "Orvane_Start.exe3"; at start the console puts it in place of "Orvane_Start.exe".
// Only these two fixed names in the program's own folder are touched; a name
// that is a symbolic link is left alone. Nothing is reported: a launcher that is
// running cannot be replaced, and the next start tries again.

#include <QString>

namespace orvane {

inline constexpr const char* kLauncherName = "Orvane_Start.exe";
inline constexpr const char* kLauncherUpdateName = "Orvane_Start.exe3";

// `programFolder` is the folder of the running program.
void replaceLauncher(const QString& programFolder);

}  // namespace orvane

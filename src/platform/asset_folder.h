// asset_folder.h -- where the generated pictures, sounds and maps are: found by their marker file.
#pragma once

#include <string>
#include <vector>

// The picture generator writes this file last into the folder it fills; its first line is
// kAssetMarkerLine. A folder without it is not ours, whatever it holds.
extern const char* const kAssetMarkerFile;
extern const char* const kAssetMarkerLine;
// Names a folder of assets to use when none is beside the executable or installed.
extern const char* const kAssetFolderVariable;

// True when dir holds our marker file (a regular file starting with the marker line).
bool PlatIsAssetFolder(const std::string& dir);

// The folders tried, in order: beside the executable (a build folder), the installed share
// folder found from the executable's place, the share folder of the configured install
// prefix, then the override. Empty inputs are skipped, duplicates kept once.
std::vector<std::string> PlatAssetCandidates(const std::string& exeDir,
                                             const std::string& installData,
                                             const std::string& override);
// Index of the first candidate holding our assets; -1 when none does.
int PlatChooseAssetFolder(const std::vector<std::string>& candidates);

// Looks once per process (later calls repeat the first answer) and moves the working folder
// into the folder found, so the game's relative asset paths resolve there. Says on stderr
// which folder is used when it is not the one beside the executable. When there is none,
// says which folders were tried, leaves the working folder alone and returns false.
bool PlatEnterAssetFolder();
// The folder entered by PlatEnterAssetFolder; empty before, or when none was found.
const std::string& PlatAssetFolder();

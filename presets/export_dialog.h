// The Export of the save-preset dialog: the user picks a file, confirms an
// overwrite, and every value of the settings key is written there as a
// registry script; the folder is remembered for the next export.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows.h"

namespace orlo {

inline constexpr char kExportFolderValue[] = "PresetsExportDir";
inline constexpr char kExportDialogTitle[] = "Export User Presets. Choose a Filename.";
inline constexpr char kExportFilterDescription[] = "*.reg";
inline constexpr char kExportFilterPattern[] = "*.reg;";
inline constexpr char kExportDefaultExtension[] = "reg";
inline constexpr char kReplaceFileText[] = "This file already exists. Replace existing file?";

enum class ExportOutcome {
    Finished,    // written, or refused, or the file could not be created: the dialog closes
    StayOpen,    // the user cancelled the file dialog
};

ExportOutcome ExportUserPresets(platform::WindowHandle owner, const std::string& registryKey,
                                uint32_t settingsLength);

// The folder of the last export as read from the registry; it keeps its
// content when a read fails. Empty when the module is loaded.
const std::string& RememberedExportFolder();
void ForgetExportFolder();  // tests start a new "process"

}  // namespace orlo

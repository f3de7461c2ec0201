#include "presets/export_dialog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "host/registry_access.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "presets/preset_export.h"
#include "presets/registry_presets.h"

namespace orlo {
namespace {

namespace pf = platform;

constexpr size_t kFolderCapacity = 400;  // characters, terminator included

std::string& Folder() {
    static std::string folder;
    return folder;
}

// A failed read leaves the folder of an earlier export in this process.
void ReadExportFolder() {
    std::string name = kExportFolderValue;
    std::array<uint8_t, kFolderCapacity> data{};
    if (ReadRegistryValue(kVendorRegistryKey, name.data(), data.data(), kReadValueByName, kFolderCapacity) !=
        pf::kRegistryOk)
        return;
    data.back() = 0;
    Folder().assign(reinterpret_cast<const char*>(data.data()));
}

bool FileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

const std::string& RememberedExportFolder() { return Folder(); }
void ForgetExportFolder() { Folder().clear(); }

ExportOutcome ExportUserPresets(pf::WindowHandle owner, const std::string& registryKey,
                                uint32_t settingsLength) {
    // Refused before the user picks a file, so that no file is touched.
    const std::optional<std::string> script = ExportRegistryPresets(registryKey, settingsLength);
    if (!script) {
        pf::ShowMessageBox(owner, kExportRefusedText, kExportRefusedCaption, pf::MessageBoxStyle::Error);
        return ExportOutcome::Finished;
    }

    ReadExportFolder();
    pf::SaveFileRequest request;
    request.owner = owner;
    request.filterDescription = kExportFilterDescription;
    request.filterPattern = kExportFilterPattern;
    request.title = kExportDialogTitle;
    request.initialFolder = Folder().c_str();
    request.fileName = DefaultExportFileName(registryKey);
    request.defaultExtension = kExportDefaultExtension;
    if (!pf::AskSaveFileName(request)) return ExportOutcome::StayOpen;
    while (FileExists(request.fileName)) {
        if (pf::ShowMessageBox(owner, kReplaceFileText, request.fileTitle.c_str(),
                               pf::MessageBoxStyle::QuestionOkCancel))
            break;
        if (!pf::AskSaveFileName(request)) return ExportOutcome::StayOpen;
    }

    if (!WriteExportFile(request.fileName, *script)) return ExportOutcome::Finished;
    // The folder keeps its trailing separator.
    const std::string folder =
        request.fileName.substr(0, std::min(request.fileNameOffset, request.fileName.size()));
    WriteRegistryValue(kExportFolderValue, kVendorRegistryKey, folder.c_str(), uint32_t(folder.size()),
                       true);
    return ExportOutcome::Finished;
}

}  // namespace orlo

// Export from the save-preset dialog: the file dialog it asks, the question
// before an overwrite, the file it writes and the folder it remembers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/headless/headless_dialogs.h"
#include "presets/export_dialog.h"
#include "presets/preset_export.h"
#include "tests/presets/preset_blocks.h"
#include "tests/presets/preset_dialog_fixture.h"

namespace orlo::testing {
namespace {

namespace pf = platform;
namespace hl = platform::headless;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> StoredExportFolder() {
    std::string name = kExportFolderValue;
    uint8_t data[400] = {};
    if (ReadRegistryValue(kVendorRegistryKey, name.data(), data, kReadValueByName, sizeof data - 1) != 0)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(data));
}

class ExportDialogTest : public PresetDialogTest {
protected:
    void SetUp() override {
        PresetDialogTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("orlo3d-export-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        WriteUserPreset("Last Used", ValidBlock());
        WriteUserPreset("Mine", MarkedBlock());
        WriteUserPreset("Say \"Hi\" \\ now", InvalidBlock());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        PresetDialogTest::TearDown();
    }
    std::string File(const std::string& name) const { return (folder / name).string(); }
    static std::string Expected() {
        const std::vector<StoredPreset> presets = {
            {"Last Used", ValidBlock()}, {"Mine", MarkedBlock()}, {"Say \"Hi\" \\ now", InvalidBlock()}};
        return *FormatPresetExport("HKEY_LOCAL_MACHINE", kSettingsRegistryKey, presets);
    }
    // Opens the save-preset dialog and clicks Export there, with the file
    // dialogs and question boxes answered by `answers`.
    static std::vector<DialogStep> Export(std::function<void()> answers) {
        return {[](pf::WindowHandle) { ChooseSaveEntry(); },
                [answers](pf::WindowHandle save) {
                    answers();
                    ClickSaveDialogButton(save, kExportPresetsCommand);
                }};
    }
    std::filesystem::path folder;
};

std::vector<DialogStep> Then(std::vector<DialogStep> first, const std::vector<DialogStep>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const DialogStep kCloseMainDialog = [](pf::WindowHandle window) { PressKey(window, pf::kVirtualKeyEscape); };

TEST_F(ExportDialogTest, WritesEveryValueAsksAsTheUsersSystemDoesAndRemembersTheFolder) {
    RunDialog(Then(Then(Export([&] { hl::AnswerSaveFileDialogs({File("first.reg")}); }),
                        Export([&] { hl::AnswerSaveFileDialogs({File("second.reg")}); })),
                   {kCloseMainDialog}));
    EXPECT_TRUE(allStepsRan) << "each export closed the save-preset dialog";
    EXPECT_EQ(ReadFile(File("first.reg")), Expected());
    EXPECT_EQ(ReadFile(File("second.reg")), Expected());

    const std::vector<hl::SaveFileDialogSeen> seen = hl::SaveFileDialogsSeen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Export User Presets. Choose a Filename.");
    EXPECT_EQ(seen[0].filterDescription, "*.reg");
    EXPECT_EQ(seen[0].filterPattern, "*.reg;");
    EXPECT_EQ(seen[0].proposedName, "Orlo3d Presets");
    EXPECT_EQ(seen[0].defaultExtension, "reg");
    EXPECT_EQ(seen[0].initialFolder, "");
    const std::string remembered = (folder / "").string();
    EXPECT_EQ(seen[1].initialFolder, remembered);
    EXPECT_EQ(StoredExportFolder(), remembered);
    EXPECT_EQ(StoredBlock("Mine"), MarkedBlock()) << "an export saves nothing";
}

TEST_F(ExportDialogTest, AnExistingFileIsReplacedOnlyAfterOk) {
    { std::ofstream(File("taken.reg")) << "old"; }
    std::string afterCancel;
    std::vector<DialogStep> steps = Export([&] {
        hl::AnswerSaveFileDialogs({File("taken.reg"), File("other.reg")});
        hl::AnswerQuestionBoxes({false});
    });
    // Every step must give the dialog something to do: this one reads, then opens.
    std::vector<DialogStep> again = Export([&] {
        hl::AnswerSaveFileDialogs({File("taken.reg")});
        hl::AnswerQuestionBoxes({true});
    });
    again.front() = [&](pf::WindowHandle) {
        afterCancel = ReadFile(File("taken.reg"));
        ChooseSaveEntry();
    };
    RunDialog(Then(Then(steps, again), {kCloseMainDialog}));
    EXPECT_TRUE(allStepsRan);
    EXPECT_EQ(afterCancel, "old");
    EXPECT_EQ(ReadFile(File("other.reg")), Expected());
    EXPECT_EQ(ReadFile(File("taken.reg")), Expected());
    EXPECT_EQ(hl::SaveFileDialogsSeen().size(), 3u) << "Cancel in the question asks for a file again";
    ASSERT_EQ(messages.size(), 2u);
    for (const hl::ShownMessage& shown : messages) {
        EXPECT_EQ(shown.text, "This file already exists. Replace existing file?");
        EXPECT_EQ(shown.caption, "taken.reg");
        EXPECT_EQ(shown.style, pf::MessageBoxStyle::QuestionOkCancel);
    }
}

TEST_F(ExportDialogTest, ACancelledFileDialogKeepsTheDialogOpenAndAnUnwritableFileClosesIt) {
    bool openAfterCancel = false, closedAfterFailure = false;
    std::vector<DialogStep> steps = Export([] { hl::AnswerSaveFileDialogs({std::nullopt}); });
    steps.push_back([&](pf::WindowHandle window) {
        openAfterCancel = window != MainWindow();
        hl::AnswerSaveFileDialogs({File("no-such-folder/x.reg")});
        ClickSaveDialogButton(window, kExportPresetsCommand);
    });
    steps.push_back([&](pf::WindowHandle window) {
        closedAfterFailure = window == MainWindow();
        PressKey(window, pf::kVirtualKeyEscape);
    });
    RunDialog(steps);
    EXPECT_TRUE(allStepsRan);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_TRUE(closedAfterFailure);
    EXPECT_FALSE(std::filesystem::exists(File("no-such-folder/x.reg")));
    EXPECT_EQ(StoredExportFolder(), std::nullopt);
}

}  // namespace
}  // namespace orlo::testing

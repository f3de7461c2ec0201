// The main dialog's fixed texts. Name, version and the maker's web domain come
// from the module's resource description, so the dialog says what the
// resources declare to the hosts.
#pragma once

#include <string>

namespace orlo {

// "Caskmoor Plugins : Orlo 3D  v1.70": the caption, a second blank, the letter
// v and the version.
std::string DialogTitle();
// The link shows the domain without its "www."; the shell opens the page.
std::string WebLinkText();
std::string WebAddress();

inline constexpr char kMainDialogTemplate[] = "main";

// Said when the dialog's window cannot be made; the run counts as cancelled.
inline constexpr char kDialogNotMadeText[] =
    "The filter's window could not be opened, so the filter was cancelled and the image is unchanged.";
inline constexpr char kDialogNotMadeCaption[] = "Error";

inline constexpr char kSmallScreenCaption[] = "Warning!";
inline constexpr char kSmallScreenFormat[] =
    "You are using %i x %i screen resolution.\n It is not enough for this filter.";
inline constexpr int kSmallestScreenWidth = 1000;
inline constexpr int kSmallestScreenHeight = 740;
inline constexpr int kClientWidth = 652;
inline constexpr int kClientHeight = 544;

}  // namespace orlo

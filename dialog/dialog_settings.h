// The main dialog's fixed texts and the maker's web page. The address is the
// one setting of the dialog: the link shows it and the shell opens it.
#pragma once

namespace orlo {

inline constexpr char kWebAddressText[] = "www.caskmoorplugins.com";
inline constexpr char kWebAddress[] = "https://www.caskmoorplugins.com/";
// "3D" and the letter v stand two blanks apart.
inline constexpr char kDialogTitle[] = "Caskmoor Plugins : Orlo 3D  v1.70";
inline constexpr char kMainDialogTemplate[] = "main";

inline constexpr char kSmallScreenCaption[] = "Warning!";
inline constexpr char kSmallScreenFormat[] =
    "You are using %i x %i screen resolution.\n It is not enough for this filter.";
inline constexpr int kSmallestScreenWidth = 1000;
inline constexpr int kSmallestScreenHeight = 740;
inline constexpr int kClientWidth = 652;
inline constexpr int kClientHeight = 544;

}  // namespace orlo

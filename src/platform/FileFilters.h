// The file dialogs' filters, written "Description (*.x)|*.x|…" as the windows give them, all in
// one place so that every one of them can be tried on a real dialog.
#pragma once

#include <string>
#include <vector>

namespace zorodod {

// The open dialogs of the slots.
inline constexpr const char* kPatternFilter =
    "Arquivos de diagrama horizontal (*.hor)|*.hor|Arquivos de diagrama vertical (*.ver)|*.ver|"
    "Arquivos NSMA (*.pat)|*.pat";
// The text editor's open and save dialogs.
inline constexpr const char* kEditorFilter =
    "Arquivos Texto (*.txt)|*.txt|Arquivos de diagrama horizontal (*.hor)|*.hor|Arquivos de diagrama "
    "vertical (*.ver)|*.ver|Arquivos NSMA,EDX (*.pat)|*.pat|";
// The save dialogs of a created or imported point file, and of an EDX file.
inline constexpr const char* kHorizontalFilter = "Arquivos horizontal (*.hor)|*.hor";
inline constexpr const char* kVerticalFilter = "Arquivos vertical (*.ver)|*.ver";
inline constexpr const char* kEdxFilter = "Arquivos diagrama @EDX (*.pat)|*.pat";
// The import's open dialog and the conversion window's save dialogs are the format registry's
// (ImportFilter, SaveFilter).

// Every filter above and the registry's, for the tests that try them all.
const std::vector<const char*>& AllFileFilters();

// A name chosen in a save dialog with the extension of the selected filter (1-based) added when
// the file name has none: "novo" under "Arquivos horizontal (*.hor)|*.hor" is "novo.hor";
// "novo.txt", or any name under a "*.*" filter, stays as it is.
std::string WithFilterExtension(const std::string& name, const std::string& filter, int filterIndex);

} // namespace zorodod

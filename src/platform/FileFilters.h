// The file dialogs' filters, written "Description (*.x)|*.x|…" as the windows give them.
#pragma once

#include <string>

namespace zorodod {

// A name chosen in a save dialog with the extension of the selected filter (1-based) added when
// the file name has none: "novo" under "Arquivos horizontal (*.hor)|*.hor" is "novo.hor";
// "novo.txt", or any name under a "*.*" filter, stays as it is.
std::string WithFilterExtension(const std::string& name, const std::string& filter, int filterIndex);

} // namespace zorodod

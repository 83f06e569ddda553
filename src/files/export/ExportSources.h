// What a conversion starts from: a slot the open command filled, or the cuts of a maker's file the
// import read, with the names, frequency, gain and tilt their identification gives.
#pragma once

#include <string>
#include <vector>

#include "files/import/PatternImport.h"
#include "formats/Registry.h"
#include "store/PatternStore.h"

namespace zorodod {

// A loaded slot into the source, as the plane its file is (".ver", or an NSMA "V" cut: vertical):
// maker from identification line 1, model line 8, frequency line 3, polarisation line 4, comment
// line 7, and from line 9 a gain written with its unit ("Ganho 15.0 dBd") and a "tilt N". What the
// source already holds is kept.
void AddSlot(ExportSource& source, const PatternStore& store, int slot, const std::string& fileName);

// The cuts of a maker's file into the source: cut `hCut` and `vCut` (1-based; 0: the first of each
// plane), with the file's names, gain and tilt. The notices of partial coverage; an error when a
// cut asked for is not there.
struct AddedCuts {
    std::vector<std::string> notices;
    std::string error;
};
AddedCuts AddImportedCuts(ExportSource& source, const ImportedFile& file, int hCut, int vCut, bool elevationAbove);

// The names, gain and tilt of a maker's file (and the frequency and polarisation of one of its
// cuts) into the source, where it holds none yet.
void AddImportedNames(ExportSource& source, const ImportedFile& file, const ImportedCut& cut);

// A gain as typed ("8.5dBd", "10.65 dBi", "8.5": dBd) into the source; false when it is no number.
bool SetGain(ExportSource& source, const std::string& typed);

} // namespace zorodod

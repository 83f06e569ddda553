// The short state strings through which the windows tell each other what is loaded and selected,
// each typed once. Their texts are the windows' own and never change.
#pragma once

namespace zorodod {

// A slot's state and a read's status.
inline constexpr const char* kLoaded = "OK";
inline constexpr const char* kNotLoaded = "notOK";

// The selected diagram (`CurrentDiag`) and the slot keys of the open commands.
inline constexpr const char* kSlotAKey = "DiagA";
inline constexpr const char* kSlotBKey = "DiagB";
inline constexpr const char* kBothSlots = "DiagA+B";

// The display window's scale kinds, chart formats, zoom states and legend kinds.
inline constexpr const char* kLinear = "linear";
inline constexpr const char* kOneDb = "1dB";
inline constexpr const char* kThreeDb = "3dB";
inline constexpr const char* kAbs = "Abs"; // the scale name of E/Emax
inline constexpr const char* kPolar = "polar";
inline constexpr const char* kRectangular = "retangular";
inline constexpr const char* kLupa = "lupa";
inline constexpr const char* kNotLupa = "notlupa";
inline constexpr const char* kClientLegend = "IDCliente";
inline constexpr const char* kProjectLegend = "IDProjeto";

} // namespace zorodod

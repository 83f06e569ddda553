// Saving a file a user chose: the overwrite question when it exists, then the safe save.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace zorodod {

enum class SaveOutcome {
    Saved,
    Declined,  // the user kept the existing file
    Abandoned, // there was nothing to write (the producer said why)
    Failed,    // the save failed; the old file (or no file) is intact
};

inline constexpr const char* kOverwriteQuestion = "Escrever sobre o arquivo já existente?";

// Asks "Escrever sobre o arquivo já existente?" (titled `title`, "Não" by default) when `path`
// exists; then takes the bytes from `produce` (nothing: abandoned) and saves them safely.
SaveOutcome ConfirmAndSave(Platform& platform, const std::string& path, const std::string& title,
                           const std::function<std::optional<std::string>()>& produce);

} // namespace zorodod

#include "platform/ConfirmAndSave.h"

#include <filesystem>

#include "text/SafeSave.h"

namespace zorodod {

SaveOutcome ConfirmAndSave(Platform& platform, const std::string& path, const std::string& title,
                           const std::function<std::optional<std::string>()>& produce) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) &&
        platform.MessageBox(kOverwriteQuestion, title, MessageIcon::Question, MessageButtons::YesNo,
                            MessageAnswer::No) != MessageAnswer::Yes)
        return SaveOutcome::Declined;
    std::optional<std::string> bytes = produce();
    if (!bytes) return SaveOutcome::Abandoned;
    return SaveFileSafely(path, *bytes).ok ? SaveOutcome::Saved : SaveOutcome::Failed;
}

} // namespace zorodod

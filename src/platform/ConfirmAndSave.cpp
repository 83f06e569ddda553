#include "platform/ConfirmAndSave.h"

#include <filesystem>

#include "text/SafeSave.h"

namespace zorodod {

SaveAttempt ConfirmAndSave(Platform& platform, const std::string& path, const std::string& title,
                           const std::function<std::optional<std::string>()>& produce) {
    std::error_code ec;
    // A link that leads nowhere is a name in use too: writing would create its target.
    bool taken =
        std::filesystem::exists(path, ec) || std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
    if (taken && platform.MessageBox(kOverwriteQuestion, title, MessageIcon::Question, MessageButtons::YesNo,
                                     MessageAnswer::No) != MessageAnswer::Yes)
        return {SaveOutcome::Declined, {}};
    std::optional<std::string> bytes = produce();
    if (!bytes) return {SaveOutcome::Abandoned, {}};
    SaveResult saved = SaveFileSafely(path, *bytes);
    return saved.ok ? SaveAttempt{SaveOutcome::Saved, {}} : SaveAttempt{SaveOutcome::Failed, saved.reason};
}

void ShowSaveError(Platform& platform, const SaveAttempt& attempt) {
    platform.MessageBox(TwoLines("Erro ao gravar o arquivo", attempt.reason), "ERRO", MessageIcon::Exclamation);
}

} // namespace zorodod

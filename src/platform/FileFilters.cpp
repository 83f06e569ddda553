/*
 * Gathers every dialog filter into one list for the tests. Also gives a bare file name chosen in a
 * save dialog the extension of the selected filter.
 */
#include "platform/FileFilters.h"

#include <vector>

#include "formats/Registry.h"
#include "text/TextCodec.h"

namespace zorodod {

const std::vector<const char*>& AllFileFilters() {
    // Built once on the first call; registry writers with no format contribute no filter.
    static const std::vector<const char*> filters = [] {
        std::vector<const char*> all = {kPatternFilter,    ImportFilter().c_str(), kEditorFilter,
                                        kHorizontalFilter, kVerticalFilter,        kEdxFilter};
        for (const auto& writer : Writers())
            if (writer.format) all.push_back(writer.saveFilter);
        return all;
    }();
    return filters;
}

std::string WithFilterExtension(const std::string& name, const std::string& filter, int filterIndex) {
    std::vector<std::string> parts = SplitAt(filter, '|');
    // Filter parts alternate description and pattern, so 1-based filter N has its pattern at part
    // 2N-1. Example: filter 2 of "A|*.a|B|*.b" is part 3, "*.b".
    std::size_t patternIndex = static_cast<std::size_t>(filterIndex) * 2 - 1;
    if (filterIndex < 1 || patternIndex >= parts.size()) return name;
    const std::string& pattern = parts[patternIndex]; // "*.hor"
    // Only a single plain "*.ext" pattern adds an extension; "*.*" or a list such as "*.a;*.b"
    // leaves the name as chosen.
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0 || pattern.find_first_of("*?;", 2) != std::string::npos)
        return name;
    std::size_t slash = name.find_last_of('/');
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    // Only the part after the last slash is checked, so a dot in a folder name does not stop the
    // extension from being added.
    if (file.empty() || file.find('.') != std::string::npos) return name;
    return name + pattern.substr(1);
}

} // namespace zorodod

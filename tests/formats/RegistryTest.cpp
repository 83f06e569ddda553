#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/Registry.h"
#include "support/TestSupport.h"
#include "text/TextCodec.h"

using namespace zorodod;

namespace {

// The rows of the README's formats table, as cells.
std::vector<std::vector<std::string>> FormatRows() {
    std::string readme = test::ReadFile(test::Fixture("../../README.md"));
    std::size_t start = readme.find("| Format | Read | Write | Extension |");
    EXPECT_NE(start, std::string::npos);
    std::vector<std::vector<std::string>> rows;
    std::size_t at = readme.find('\n', start) + 1;
    at = readme.find('\n', at) + 1; // the rule under the header
    while (at < readme.size() && readme[at] == '|') {
        std::size_t end = readme.find('\n', at);
        std::vector<std::string> cells = SplitAt(readme.substr(at + 1, end - at - 1), '|');
        rows.push_back(cells);
        at = end + 1;
    }
    return rows;
}

} // namespace

// The README's formats table says what the registry holds: each writer's --to word in the row
// of its format with its extension, each reader's format read by import.
TEST(FormatRegistry, TheReadmeTableListsEveryFormatTheRegistryHolds) {
    std::vector<std::vector<std::string>> rows = FormatRows();
    ASSERT_GE(rows.size(), 8u);
    for (const auto& writer : Writers()) {
        std::string word = std::string("convert `") + writer.word + "`";
        bool found = false;
        for (const auto& row : rows)
            if (row.size() > 3 && row[2].find(word) != std::string::npos) {
                found = true;
                EXPECT_NE(row[3].find(std::string("`") + writer.extension + "`"), std::string::npos) << writer.word;
            }
        EXPECT_TRUE(found) << writer.word;
    }
    for (const auto& reader : Readers()) {
        std::string name = reader.name;
        std::string first = name.substr(0, name.find_first_of(" /")); // "NSMA", "MSI", "Radio", "SPLAT!", …
        bool found = false;
        for (const auto& row : rows)
            if (row.size() > 1 && row[0].find(first) != std::string::npos && row[1].find("import") != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << name;
    }
}

// The lists made from the table, as the help and the dialogs show them.
TEST(FormatRegistry, ListsAreMadeFromTheTable) {
    EXPECT_EQ(ReaderNames(), "NSMA/TIA, MSI/Planet, Radio Mobile, SPLAT!, CSV, EDX");
    EXPECT_EQ(WriterNamesWithExtensions(), "MSI/Planet (.msi), NSMA (.pat), TIA/EIA-804-B (.adf), Radio Mobile (.ant), "
                                           "SPLAT! (.az/.el), CSV (.csv) ou EDX (.pat)");
    EXPECT_EQ(WriterWords(), (std::vector<std::string>{"msi", "nsma", "tia", "ant", "splat", "csv", "edx"}));
    EXPECT_EQ(PatternFormatNamed("edx"), std::nullopt); // written from the slots, not from a pattern value
    EXPECT_EQ(PatternFormatNamed("ant"), PatternFormat::RadioMobile);
    EXPECT_STREQ(ImportFormatName(ImportFormat::Edx), "EDX");
}

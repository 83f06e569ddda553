/*
 * Tests WithFilterExtension, which appends the extension of the selected filter (a 1-based index
 * into description|pattern pairs) to a name that has none.
 */
#include <gtest/gtest.h>

#include "platform/FileFilters.h"

using namespace zorodod;

TEST(FileFilters, TheSelectedFiltersExtensionGoesOnANameWithoutOne) {
    const std::string patterns = "Arquivos horizontal (*.hor)|*.hor|Arquivos vertical (*.ver)|*.ver";
    struct Case {
        const char* name;
        const char* filter;
        int index;
        const char* expected;
    };
    // The name is left as given when it has its own extension, when the filter is *.*, when no
    // filter has that index, or when it ends in a slash; a dot in a folder name is not an
    // extension.
    const Case cases[] = {
        {"/home/eng/novo", patterns.c_str(), 1, "/home/eng/novo.hor"},
        {"/home/eng/novo", patterns.c_str(), 2, "/home/eng/novo.ver"},
        {"/home/eng/novo.txt", patterns.c_str(), 1, "/home/eng/novo.txt"}, // a name with its own extension
        {"/home/eng.d/novo", patterns.c_str(), 1, "/home/eng.d/novo.hor"}, // a dot in the folder is no extension
        {"/home/eng/novo", "Todos (*.*)|*.*", 1, "/home/eng/novo"},
        {"/home/eng/novo", patterns.c_str(), 3, "/home/eng/novo"}, // no such filter
        {"/home/eng/", patterns.c_str(), 1, "/home/eng/"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithFilterExtension(c.name, c.filter, c.index), c.expected) << c.name;
}

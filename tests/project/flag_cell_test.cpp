/*
 * Checks project::ReadFlagCell against a table of cells: case and surrounding whitespace are
 * ignored, da, 1 and x read as yes, empty, blank, ne and 0 read as no, and any other text gives no
 * value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "project/flag_cell.h"

namespace {

// The one yes/no rule of the calculation, the table files and the project window's check boxes.
TEST(FlagCell, ReadsTheUsualFormsAndRefusesTheRest) {
    struct Case {
        std::string cell;
        std::optional<bool> read;
    };
    const Case cases[] = {
        {"da", true},
        {"DA", true},
        {" Da\t", true},
        {"1", true},
        {"x", true},
        {"X", true},
        {"\r\nx\r\n", true},
        {"", false},
        {"  ", false},
        {"ne", false},
        {"NE", false},
        {"0", false},
        {"\t0 ", false},
        {"d", std::nullopt},
        {"yes", std::nullopt},
        {"2", std::nullopt},
        {"da ne", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases) {
        // The cell is printed in quotes so a failing blank or whitespace case can be seen.
        EXPECT_EQ(project::ReadFlagCell(c.cell), c.read) << '"' << c.cell << '"';
    }
}

}  // namespace

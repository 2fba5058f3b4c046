#include "data/WorkbookFile.h"

#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

const std::string kFixtures = std::string(TALLYPLOT_FIXTURES_DIR) + "/workbook/";

}   // namespace

// The reader program, found in the build tree, run as the renderer and the desktop run it.
TEST(WorkbookFile, TheReaderProgramReadsAndIsStoppedWhenItTakesTooLong)
{
    ASSERT_FALSE(WorkbookReaderPath().empty());
    WorkbookCells cells;
    std::string reason;
    ASSERT_EQ(ReadWorkbookFile(kFixtures + "calc.ods", {"Offset", ""}, cells, reason), InputRead::Ok) << reason;
    EXPECT_EQ(cells.sheetNames.size(), 3u);
    EXPECT_EQ(cells.sheet, "Offset");
    EXPECT_EQ(cells.columns * cells.rows, 6);

    // A path that looks like an option is still the file.
    EXPECT_EQ(ReadWorkbookFile("--sheet", {}, cells, reason), InputRead::Failed);
    EXPECT_EQ(reason, "No such file or directory");

    EXPECT_EQ(ReadWorkbookFile(kFixtures + "calc.ods", {}, cells, reason, nullptr, 0), InputRead::Failed);
    EXPECT_EQ(reason, "the workbook reader took too long");
    EXPECT_TRUE(cells.cells.empty());

    const std::atomic<bool> cancel{true};
    EXPECT_EQ(ReadWorkbookFile(kFixtures + "calc.ods", {}, cells, reason, &cancel), InputRead::Cancelled);
}

// A sheet that says it unpacks to 4 GB is refused before anything is set aside for it, and
// says why, rather than reading the package as though the sheet were empty.
TEST(WorkbookFile, AWorkbookPartTooLargeToUnpackIsRefusedAsSuch)
{
    WorkbookCells cells;
    std::string reason;
    EXPECT_EQ(ReadWorkbookFile(kFixtures + "huge-declared.xlsx", {}, cells, reason), InputRead::Failed);
    EXPECT_EQ(reason, "a part of the workbook would unpack to more than 1 GB");
}

TEST(WorkbookFile, OnlyWorkbooksGoToTheReader)
{
    EXPECT_TRUE(IsWorkbookFile(kFixtures + "calc.ods"));
    EXPECT_TRUE(IsWorkbookFile(kFixtures + "excel-2003.xls"));
    EXPECT_TRUE(IsWorkbookFile(kFixtures + "empty.xlsx"));   // by its name
    EXPECT_FALSE(IsWorkbookFile(std::string(TALLYPLOT_FIXTURES_DIR) + "/spreadsheet/values.tsv"));
    EXPECT_FALSE(IsWorkbookFile("-"));

    CDataTable table;
    const TableFileLoad load = LoadTableFile(kFixtures + "calc.xlsx", std::nullopt, {"", "B2:C2"}, table);
    ASSERT_EQ(load.read, InputRead::Ok) << load.reason;
    EXPECT_EQ(load.paste, kPasteOk);
    EXPECT_EQ(table.GetValue(0, 0), 1.5);
    EXPECT_EQ(table.GetValue(1, 0), 2.0);
}

// A workbook is known by its first bytes whatever its name, and a text table under a
// workbook's name still goes to the reader (which refuses it).
TEST(WorkbookFile, ATableFileIsAWorkbookByItsBytesOrItsName)
{
    const std::string folder = testing::TempDir() + "/workbook-sniff/";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(kFixtures + "calc.xlsx", folder + "book.tsv",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(std::string(TALLYPLOT_FIXTURES_DIR) + "/spreadsheet/values.tsv", folder + "values.ods",
                               std::filesystem::copy_options::overwrite_existing);

    CDataTable table;
    TableFileLoad load = LoadTableFile(folder + "book.tsv", std::nullopt, {"", "B2:C2"}, table);
    ASSERT_EQ(load.read, InputRead::Ok) << load.reason;
    EXPECT_FALSE(load.sheetNames.empty());
    EXPECT_EQ(table.GetValue(0, 0), 1.5);

    load = LoadTableFile(folder + "values.ods", std::nullopt, {}, table);
    EXPECT_EQ(load.read, InputRead::Failed);

    // A format given means text, whatever the bytes or the name.
    load = LoadTableFile(folder + "values.ods", TableFormat::Tsv, {}, table);
    ASSERT_EQ(load.read, InputRead::Ok) << load.reason;
    EXPECT_TRUE(load.sheetNames.empty());
}

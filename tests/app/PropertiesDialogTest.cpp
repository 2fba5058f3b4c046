// The graph-properties dialogs, opened with Graph Properties (Ctrl+P) for the current type:
// what each shows, what OK writes into the type's record and the shared titles, what
// Cancel and refused numbers leave alone, and the repaint.
#include <QTest>
#include <stdexcept>

#include "AppFixture.h"
#include "DialogDriver.h"
#include "app/CommandIds.h"
#include "dialogs/Dialog.h"
#include "settings/BarOptions.h"
#include "settings/ColumnOptions.h"
#include "settings/DescBarOptions.h"
#include "settings/LineOptions.h"
#include "settings/PieOptions.h"
#include "settings/ScatterOptions.h"
#include "settings/StockOptions.h"

namespace {

// Fixture for the properties dialogs: each control is reached through Ctl by its numeric id, and
// each test seeds a type's record through Record before Ctrl+P and reads it back after OK or
// Cancel.
class PropertiesTest : public AppTest {
protected:
    // A window showing a graph of type, painted, so that a repaint can be seen.
    void StartWith(int type)
    {
        Start();
        // Two rows of five numbers give every graph type something to draw.
        PasteText("1\t2\t3\t4\t5\n6\t7\t8\t9\t10\n");
        View().SetGraphType(type);
        Paint();
    }
    template <typename Options>
    Options& Record(int type)
    {
        // A dynamic_cast to a reference throws std::bad_cast when the type's record is of another
        // class, so a wrong pairing such as Record<CBarOptions>(1) fails the test. Returning a
        // reference lets a test write fields before the dialog opens and read what OK stored
        // afterwards.
        return dynamic_cast<Options&>(View().GetPlotEngine().Lookup(type)->Options());
    }
    // Ctrl+P, then act on the dialog; false when no dialog was shown.
    bool Properties(const std::function<void(QDialog&)>& act) { return Command(Qt::Key_P, act); }
    static QString Text(QDialog& d, int id) { return Ctl<QLineEdit>(d, id).text(); }
    // setText sends no key events, so the dialog reads exactly the given text.
    static void Type(QDialog& d, int id, const char* text) { Ctl<QLineEdit>(d, id).setText(text); }
    static bool Checked(QDialog& d, int id) { return Ctl<QAbstractButton>(d, id).isChecked(); }
    static bool Enabled(QDialog& d, int id) { return Ctl<QWidget>(d, id).isEnabled(); }
    // Goes through ClickBox, so the dialog reacts to the click the way the enable checks after
    // each Click below expect.
    static void Click(QDialog& d, int id) { ClickBox(Ctl<QAbstractButton>(d, id)); }
};

}   // namespace

TEST_F(PropertiesTest, EachTypeOpensItsDialogWithItsCaptionAndHelpTopic)
{
    // Each row pairs a type with its template's object name, its caption and the end of its help
    // URL. Types 5 and 6 share dlg141 but differ in caption and topic.
    const struct {
        int type;
        const char* dialog;
        const char* caption;
        const char* helpPage;
    } kCases[] = {
        {1, "dlg149", "Column Graph Properties", "/tpColumn.html"},
        {2, "dlg149", "Bar Graph Properties", "/tpBar.html"},
        {3, "dlg153", "Descriptive Bar Graph Properties", "/tpDescBar.html"},
        {4, "dlg144", "Pie Graph Properties", "/tpPie.html"},
        {5, "dlg141", "Scatter/Line Graph Properties", "/tpScatter.html"},   // one template, two topics
        {6, "dlg141", "Line Graph Properties", "/tpLine.html"},
        {7, "dlg154", "Stock Graph Properties", "/tpStock.html"},
    };
    // The window is started once, and each row switches the type and paints before it opens the
    // dialog.
    StartWith(1);
    for (const auto& c : kCases) {
        View().SetGraphType(c.type);
        Paint();
        // Cleared on each row, so the single URL expected below comes from this row's Help press.
        platform.helpUrls.clear();
        const std::string title = CGraphOptions::Title();
        EXPECT_TRUE(Properties([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), c.dialog);
            EXPECT_EQ(d.windowTitle(), c.caption);
            // A changed title followed by Cancel must leave both the shared title and the store as
            // they were.
            Type(d, 1028, "changed, then cancelled");
            PressHelp(d);
            // Help opens the topic and leaves the dialog up, so Cancel still has a dialog to
            // close.
            EXPECT_TRUE(d.isVisible());
            PressCancel(d);
        }));
        ASSERT_EQ(platform.helpUrls.size(), 1u) << c.caption;
        EXPECT_TRUE(platform.helpUrls[0].ends_with(c.helpPage)) << platform.helpUrls[0];
        EXPECT_EQ(CGraphOptions::Title(), title);
        EXPECT_FALSE(store.Contains("Preferences", "Title")) << "nothing written on Cancel";
        EXPECT_FALSE(Repainted()) << c.caption;
    }
}

TEST_F(PropertiesTest, ColumnShowsItsRecordAndOkStoresASwappedRangeAndTheTitlesAtOnce)
{
    StartWith(1);
    // 0x5F is the column record's default, as the refused-number test reads it back unchanged.
    // 0x080 is added to show that OK drops a bit that no control sets.
    Record<CColumnOptions>(1).Options = 0x5F | 0x080;   // 0x080 is written by nothing
    EXPECT_TRUE(Properties([&](QDialog& d) {
        for (int id : {1018, 1017, 1013, 1014, 1012, 1009})
            EXPECT_TRUE(Checked(d, id)) << id;
        for (int id : {1045, 1044, 1011, 1010})
            EXPECT_FALSE(Checked(d, id)) << id;
        EXPECT_TRUE(Checked(d, 1046)) << "Label 0 shows the value";
        // "Always show origin:" is never live on this template, nor the other axis's entries.
        for (int id : {1015, 1016, 1000, 1006, 1001, 1008, 1046, 1047})
            EXPECT_FALSE(Enabled(d, id)) << id;
        // 1001 is the Y min entry, and 1008 is the Y max entry named in the refused test's
        // message. The fresh record shows a zero minimum.
        EXPECT_EQ(Text(d, 1001), "0");
        EXPECT_EQ(Text(d, 1028), "<Graph Title>");
        EXPECT_EQ(Text(d, 1029), "<X axis label>");
        EXPECT_EQ(Text(d, 1007), "<Y axis label>");

        // Choosing a specified range (1010) enables only the Y entries, because the column graph
        // ranges its Y axis, unlike Bar.
        Click(d, 1010);
        EXPECT_TRUE(Enabled(d, 1001));
        EXPECT_TRUE(Enabled(d, 1008));
        EXPECT_FALSE(Enabled(d, 1000));
        EXPECT_FALSE(Enabled(d, 1015));
        // The minimum is typed as 50 and the maximum as 10, so OK has to swap them into RangeMin
        // 10 and RangeMax 50.
        Type(d, 1001, "50");
        Type(d, 1008, "10");
        Type(d, 1028, "Sales");
        Type(d, 1029, "Year");
        Click(d, 1045);
        PressOk(d);
    }));
    const CColumnOptions& record = Record<CColumnOptions>(1);
    // Worked example: 0xDF loses auto-ranging 0x010 to 1010 and loses 0x080, then gains 0x100 from
    // 1045, which gives 0x14F.
    EXPECT_EQ(record.Options, 0x14Fu) << "auto-ranging and 0x080 cleared, stacking set";
    EXPECT_EQ(record.RangeMin, 10.0);
    EXPECT_EQ(record.RangeMax, 50.0);
    EXPECT_EQ(CGraphOptions::Title(), "Sales");
    // The titles are shared and go to the Preferences section on OK, while the Column record waits
    // for exit, as ASpecifiedRangeLivesOnlyUntilExit shows.
    EXPECT_EQ(store.GetString("Preferences", "Title", ""), "Sales") << "titles reach the store at once";
    EXPECT_EQ(store.GetString("Preferences", "XaxisLabel", ""), "Year");
    EXPECT_EQ(store.GetString("Column", "Options", "unsaved"), "unsaved") << "the record is saved at exit only";
    EXPECT_TRUE(Repainted());

    // The range shows again as stored, and back to auto-ranging disables it.
    EXPECT_TRUE(Properties([&](QDialog& d) {
        EXPECT_TRUE(Checked(d, 1010));
        EXPECT_EQ(Text(d, 1001), "10");
        EXPECT_EQ(Text(d, 1008), "50");
        // Auto-ranging (1009) disables the entries again, and on OK it restores 0x010: 0x14F |
        // 0x010 = 0x15F.
        Click(d, 1009);
        EXPECT_FALSE(Enabled(d, 1001));
        PressOk(d);
    }));
    EXPECT_EQ(record.Options, 0x15Fu);
}

TEST_F(PropertiesTest, BarRangesItsXAxisAndDataLabelsKeepTheirKind)
{
    StartWith(2);
    CBarOptions& record = Record<CBarOptions>(2);
    // 0x200 follows the data-label box 1044, and Label 1 is the kind that 1047 shows.
    record.Options = 0x5C | 0x200;
    record.Label = 1;
    EXPECT_TRUE(Properties([&](QDialog& d) {
        EXPECT_TRUE(Checked(d, 1044));
        EXPECT_TRUE(Checked(d, 1047));
        EXPECT_TRUE(Enabled(d, 1046));
        // Bar ranges its X axis, so 1010 enables 1000 and 1006 and leaves the Y entries and the
        // origin checks dead.
        Click(d, 1010);
        EXPECT_TRUE(Enabled(d, 1000));
        EXPECT_TRUE(Enabled(d, 1006));
        EXPECT_FALSE(Enabled(d, 1001));
        EXPECT_FALSE(Enabled(d, 1008));
        EXPECT_FALSE(Enabled(d, 1015));
        EXPECT_FALSE(Enabled(d, 1016));
        Type(d, 1000, "-2.5");
        // "1e3" is read in exponent form and stored as 1000.
        Type(d, 1006, "1e3");
        // Data labels off: the kinds go dead but keep the choice.
        Click(d, 1044);
        EXPECT_FALSE(Enabled(d, 1046));
        EXPECT_FALSE(Enabled(d, 1047));
        EXPECT_TRUE(Checked(d, 1047));
        PressOk(d);
    }));
    // Worked example: 0x25C loses 0x010 to 1010 and 0x200 to unchecking 1044, which leaves 0x4C.
    // Label stays 1 even though its choice was dead.
    EXPECT_EQ(record.Options, 0x4Cu);
    EXPECT_EQ(record.Label, 1);
    EXPECT_EQ(record.RangeMin, -2.5);
    EXPECT_EQ(record.RangeMax, 1000.0);
}

TEST_F(PropertiesTest, TextThatIsNoNumberRefusesOkAndLeavesRecordAndTitlesAlone)
{
    StartWith(1);
    CColumnOptions& record = Record<CColumnOptions>(1);
    EXPECT_TRUE(Properties([&](QDialog& d) {
        Click(d, 1010);
        Type(d, 1001, "5");
        // "ten" in the Y max entry makes OK refuse with one message while the dialog stays up.
        Type(d, 1008, "ten");
        Type(d, 1028, "New title");
        Click(d, 1018);
        PressOk(d);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, "Please enter a number for \"Y max\".");
        // The refused OK wrote nothing: neither the cleared 1018 nor the typed title reached the
        // record, the shared title or the store.
        EXPECT_EQ(record.Options, 0x5Fu);
        EXPECT_EQ(CGraphOptions::Title(), "<Graph Title>");
        EXPECT_FALSE(store.Contains("Preferences", "Title"));

        // The data-label check reads every control too, and says so again.
        Click(d, 1044);
        EXPECT_EQ(platform.messages.size(), 2u);
        EXPECT_TRUE(Enabled(d, 1046)) << "the rule still follows the check box";
        PressCancel(d);
    }));
    EXPECT_EQ(record.Options, 0x5Fu);
    // Cancel after the refusal leaves even the valid "5" unstored.
    EXPECT_EQ(record.RangeMax, 0.0);
    EXPECT_EQ(CGraphOptions::Title(), "<Graph Title>");
    EXPECT_FALSE(Repainted());
}

TEST_F(PropertiesTest, LineClearsItsXRangeAndScatterOnlyBitsAndShowsMarker6As5x5)
{
    StartWith(6);
    CLineOptions& record = Record<CLineOptions>(6);
    // The Line record loses 0x010 and 0x020 on OK (0x6B7 becomes 0x687). 0x080 is the auto-ranging
    // bit for Line and Scatter.
    record.Options = 0x687 | 0x010 | 0x020;
    // Marker 6 shows as the 5x5 choice 1033, and OK stores 5.
    record.Marker = 6;
    record.XMin = 3.0;
    record.XMax = 4.0;
    record.YMin = -1.0;
    record.YMax = 2.0;
    EXPECT_TRUE(Properties([&](QDialog& d) {
        EXPECT_TRUE(Checked(d, 1033));
        for (int id : {1015, 1019}) {
            EXPECT_FALSE(Enabled(d, id)) << id;
            EXPECT_FALSE(Checked(d, id)) << id;
        }
        // The X range shows zeros whatever XMin and XMax held, and OK stores those zeros.
        EXPECT_EQ(Text(d, 1000), "0");
        EXPECT_EQ(Text(d, 1006), "0");
        EXPECT_FALSE(Enabled(d, 1000));
        EXPECT_TRUE(Enabled(d, 1016));
        EXPECT_FALSE(Enabled(d, 1001));
        EXPECT_EQ(Text(d, 1001), "-1");
        EXPECT_TRUE(Enabled(d, 1033));

        Click(d, 1010);
        // While the range is specified, 1016 goes dead, and it comes back once 1009 is chosen
        // again.
        EXPECT_FALSE(Enabled(d, 1016));
        EXPECT_FALSE(Enabled(d, 1015));
        EXPECT_TRUE(Enabled(d, 1001));
        EXPECT_TRUE(Enabled(d, 1008));
        EXPECT_FALSE(Enabled(d, 1000)) << "a category axis has no range";
        Click(d, 1009);
        EXPECT_TRUE(Enabled(d, 1016));
        EXPECT_FALSE(Enabled(d, 1015));
        PressOk(d);
    }));
    // 0x080 survives because 1009 was clicked back before OK; only 0x010 and 0x020 are gone.
    EXPECT_EQ(record.Options, 0x687u);
    EXPECT_EQ(record.Marker, 5);
    EXPECT_EQ(record.XMin, 0.0);
    EXPECT_EQ(record.XMax, 0.0);
    EXPECT_EQ(record.YMin, -1.0);
    EXPECT_EQ(record.YMax, 2.0);
}

TEST_F(PropertiesTest, ScatterKeepsBothOriginBitsWithASpecifiedRangeAndMarkersEnableTheSizes)
{
    StartWith(5);
    CScatterOptions& record = Record<CScatterOptions>(5);
    // This gives 0x6F7: auto-ranging 0x080 plus both origin bits 0x010 and 0x020. The clicks below
    // replace Marker 9.
    record.Options = 0x687 | 0x010 | 0x020 | 0x040;
    record.Marker = 9;
    EXPECT_TRUE(Properties([&](QDialog& d) {
        EXPECT_TRUE(Checked(d, 1020));
        EXPECT_TRUE(Checked(d, 1019));
        EXPECT_TRUE(Enabled(d, 1015));
        EXPECT_TRUE(Enabled(d, 1016));
        for (int id : {1000, 1006, 1001, 1008})
            EXPECT_FALSE(Enabled(d, id)) << id;

        // A specified range disables both origin checks but leaves them ticked, and OK keeps their
        // bits.
        Click(d, 1010);
        for (int id : {1015, 1016}) {
            EXPECT_FALSE(Enabled(d, id)) << id;
            EXPECT_TRUE(Checked(d, id)) << id;
        }
        for (int id : {1000, 1006, 1001, 1008})
            EXPECT_TRUE(Enabled(d, id)) << id;
        // X min 9 and X max -9 are swapped on OK into XMin -9 and XMax 9. The Y pair is already in
        // order.
        Type(d, 1000, "9");
        Type(d, 1006, "-9");
        Type(d, 1001, "0.25");
        Type(d, 1008, "0.5");
        // Unticking the markers box 1031 disables the size choices and 1020, and ticking it again
        // re-enables them.
        Click(d, 1031);
        for (int id : {1033, 1034, 1020})
            EXPECT_FALSE(Enabled(d, id)) << id;
        Click(d, 1031);
        EXPECT_TRUE(Enabled(d, 1034));
        Click(d, 1034);
        PressOk(d);
    }));
    // Worked example: 0x6F7 minus 0x080 alone gives 0x677. Choosing 1034 stored Marker 7.
    EXPECT_EQ(record.Options, 0x677u) << "auto-ranging off; connect, both origins and markers kept";
    EXPECT_EQ(record.Marker, 7);
    EXPECT_EQ(record.XMin, -9.0);
    EXPECT_EQ(record.XMax, 9.0);
    EXPECT_EQ(record.YMin, 0.25);
    EXPECT_EQ(record.YMax, 0.5);
    EXPECT_TRUE(Repainted());
}

TEST_F(PropertiesTest, DescriptiveBarShowsColouredBarsAndLabelsItsTitleEntries)
{
    StartWith(3);
    CDescBarOptions& record = Record<CDescBarOptions>(3);
    EXPECT_TRUE(Properties([&](QDialog& d) {
        for (int id : {1018, 1017, 1013, 1014, 1012, 1009})
            EXPECT_TRUE(Checked(d, id)) << id;
        // The descriptive bar ranges its X entries 1000 and 1006, as Bar does.
        EXPECT_FALSE(Enabled(d, 1000));
        Click(d, 1010);
        EXPECT_TRUE(Enabled(d, 1000));
        EXPECT_TRUE(Enabled(d, 1006));
        // The entries 100 and -100 are swapped on OK into RangeMin -100 and RangeMax 100.
        Type(d, 1000, "100");
        Type(d, 1006, "-100");
        Click(d, 1014);
        Click(d, 1011);
        Type(d, 1029, "Amount");
        Type(d, 1007, "Region");
        PressOk(d);
    }));
    EXPECT_EQ(record.Options, 0x027u);
    EXPECT_EQ(record.RangeMin, -100.0);
    EXPECT_EQ(record.RangeMax, 100.0);
    // Here too, 1029 and 1007 write the shared X and Y axis labels.
    EXPECT_EQ(CGraphOptions::XaxisLabel(), "Amount");
    EXPECT_EQ(CGraphOptions::YaxisLabel(), "Region");
}

TEST_F(PropertiesTest, NoGraphObjectMeansNoDialog)
{
    StartWith(1);
    // Type 9 has no graph object, so Ctrl+P shows neither a dialog nor a message.
    View().OnSetGraphTypeMessage(9);
    EXPECT_FALSE(Properties([](QDialog&) {}));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PropertiesTest, ASpecifiedRangeLivesOnlyUntilExit)
{
    StartWith(1);
    EXPECT_TRUE(Properties([&](QDialog& d) {
        Click(d, 1010);
        Type(d, 1001, "5");
        Type(d, 1008, "15");
        PressOk(d);
    }));
    // Destroying the window is the exit that saves the record: 0x5F minus auto-ranging 0x010 gives
    // 0x4F.
    frame.reset();
    EXPECT_EQ(store.GetInt("Column", "Options", 0), 0x4F);

    // Back with auto-ranging still off, and the range 0 to 0.
    Start();
    // Only the bits come back from the store, so the reopened dialog shows a specified range of 0
    // to 0.
    View().SetGraphType(1);
    EXPECT_TRUE(Properties([&](QDialog& d) {
        EXPECT_TRUE(Checked(d, 1010));
        EXPECT_EQ(Text(d, 1001), "0");
        EXPECT_EQ(Text(d, 1008), "0");
    }));
}

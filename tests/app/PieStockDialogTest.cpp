// The Pie and Stock properties dialogs: the pie's label rule and subtitle, the stock
// subtypes with their note and column order, and the shared titles.
#include <QTest>

#include "AppFixture.h"
#include "resources/StringTable.h"
#include "settings/PieOptions.h"
#include "settings/StockOptions.h"

namespace {

// Fixture for the pie and stock dialog tests; its helpers drive each dialog by control id through
// the shared app fixture.
class PieStockTest : public AppTest {
protected:
    // Pastes a two-row, five-column table before switching type, so the chosen graph has data,
    // then paints once so later repaint checks start from a drawn view.
    void StartWith(int type)
    {
        Start();
        PasteText("1\t2\t3\t4\t5\n6\t7\t8\t9\t10\n");
        View().SetGraphType(type);
        Paint();
    }
    // The lookup keys match the types StartWith takes: 4 for the pie and 7 for the stock graph. A
    // reference dynamic_cast throws std::bad_cast if the options are of another class.
    CPieOptions& Pie() { return dynamic_cast<CPieOptions&>(View().GetPlotEngine().Lookup(4)->Options()); }
    CStockOptions& Stock() { return dynamic_cast<CStockOptions&>(View().GetPlotEngine().Lookup(7)->Options()); }
    bool Properties(const std::function<void(QDialog&)>& act) { return Command(Qt::Key_P, act); }
    static bool Checked(QDialog& d, int id) { return Ctl<QAbstractButton>(d, id).isChecked(); }
    static bool Enabled(QDialog& d, int id) { return Ctl<QWidget>(d, id).isEnabled(); }
    static void Click(QDialog& d, int id) { ClickBox(Ctl<QAbstractButton>(d, id)); }
};

}   // namespace

TEST_F(PieStockTest, PieDefaultsAndTheLabelKindsFollowDataLabels)
{
    StartWith(4);
    EXPECT_TRUE(Properties([&](QDialog& d) {
        // On a fresh start these six boxes are ticked and 1016 is not, and while 1016 is off,
        // 1037, 1038 and 1006 are disabled.
        for (int id : {1013, 1014, 1035, 1073, 1012, 1037})
            EXPECT_TRUE(Checked(d, id)) << id;
        EXPECT_FALSE(Checked(d, 1016));
        for (int id : {1037, 1038, 1006})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_EQ(Ctl<QLineEdit>(d, 1039).text(), "<Sub Title>");
        EXPECT_EQ(Ctl<QLineEdit>(d, 1028).text(), "<Graph Title>");

        // Ticking 1016 enables the three controls. 1006 is then picked so the next steps can show
        // that the pick survives.
        Click(d, 1016);
        for (int id : {1037, 1038, 1006})
            EXPECT_TRUE(Enabled(d, id)) << id;
        Click(d, 1006);
        // Off again: the kinds go dead and keep the choice, which on again shows as it was.
        Click(d, 1016);
        EXPECT_FALSE(Enabled(d, 1006));
        EXPECT_TRUE(Checked(d, 1006));
        Click(d, 1016);
        EXPECT_TRUE(Checked(d, 1006));
        // Clicks on 1016 so far: on, off, on. This fourth click leaves it off for OK.
        Click(d, 1016);
        Click(d, 1011);
        Click(d, 1073);
        // An emptied subtitle is stored as an empty string, not replaced by the placeholder text.
        Ctl<QLineEdit>(d, 1039).clear();
        Ctl<QLineEdit>(d, 1028).setText("Market share");
        PressOk(d);
    }));
    EXPECT_EQ(Pie().Options, 0x053u) << "border, legend, circular, rows; no fill and data labels off";
    // The kind picked through 1006 is still stored, as 2, even though data labels end off.
    EXPECT_EQ(Pie().Labels, 2);
    EXPECT_EQ(Pie().SubTitle, "");
    EXPECT_EQ(CGraphOptions::Title(), "Market share");
    // The title goes both to the shared graph title and to the preferences store, and the pie
    // writes no axis label key.
    EXPECT_EQ(store.GetString("Preferences", "Title", ""), "Market share");
    EXPECT_FALSE(store.Contains("Preferences", "XaxisLabel")) << "the pie has no axis labels to set";
    EXPECT_TRUE(Repainted());
}

TEST_F(PieStockTest, StockTipFollowsTheSubtypeAndOkStoresItsBit)
{
    // One row per subtype: the list entry, the column counts quoted in the note, the column order
    // label's text and the subtype's bit in the stock options.
    const struct {
        int entry;
        const char* columns;   // the two numbers of the note
        const char* order;
        uint32_t bit;
    } kCases[] = {
        {0, "3 columns/series.  If 4", "Date<optional>   High   Low   Close ", 0x08},
        {1, "4 columns/series.  If 5", "Date<optional>   Open   High   Low   Close ", 0x10},
        {2, "4 columns/series.  If 5", "Date<optional>   Volume   High   Low   Close ", 0x20},
        {3, "5 columns/series.  If 6", "Date<optional>   Volume   Open   High   Low   Close ", 0x40},
    };
    StartWith(7);
    for (const auto& c : kCases) {
        // 0x0F holds the three low box bits plus 0x08, the first subtype's bit, so the list opens
        // on entry 0 each time.
        Stock().Options = 0x0F;
        EXPECT_TRUE(Properties([&](QDialog& d) {
            QComboBox& subtypes = Ctl<QComboBox>(d, 1074);
            ASSERT_EQ(subtypes.count(), 4);
            EXPECT_EQ(subtypes.itemText(3), "Volume-Open-High-Low-Close");
            EXPECT_EQ(subtypes.currentIndex(), 0);
            for (int id : {1018, 1017, 1013})
                EXPECT_TRUE(Checked(d, id)) << id;
            // The user settles on an entry with the keys.
            subtypes.setFocus();
            // Each Down key moves one entry on from 0, so entry 2 takes two presses.
            for (int i = 0; i < c.entry; ++i)
                QTest::keyClick(&subtypes, Qt::Key_Down);
            const std::string note = Ctl<QLabel>(d, 1076).text().toStdString();
            EXPECT_EQ(note, "Notes:  This type requires " + std::string(c.columns) +
                                " columns are supplied, the first column may contain supplemental information such "
                                "as the date.");
            EXPECT_EQ(Ctl<QLabel>(d, 1075).text(), c.order);
            // Unticking 1017 clears 0x02, so 0x0F drops to 0x05, and the chosen subtype's bit
            // replaces 0x08. Entry 3, for example, stores 0x05 | 0x40 = 0x45.
            Click(d, 1017);
            PressOk(d);
        }));
        EXPECT_EQ(Stock().Options, 0x05u | c.bit) << c.entry;
    }

    // All three boxes on with Volume-High-Low-Close: 0x027; the title is every type's.
    Stock().Options = 0x20;
    // With only 0x20 set, the list opens on entry 2 and the three boxes start unticked, so one
    // click on each ticks it.
    EXPECT_TRUE(Properties([&](QDialog& d) {
        EXPECT_EQ(Ctl<QComboBox>(d, 1074).currentIndex(), 2);
        EXPECT_EQ(Ctl<QLabel>(d, 1075).text(), "Date<optional>   Volume   High   Low   Close ");
        for (int id : {1018, 1017, 1013})
            Click(d, id);
        Ctl<QLineEdit>(d, 1028).setText("Quotes");
        Ctl<QLineEdit>(d, 1029).setText("Day");
        Ctl<QLineEdit>(d, 1007).setText("Price");
        PressOk(d);
    }));
    EXPECT_EQ(Stock().Options, 0x027u);
    EXPECT_EQ(CGraphOptions::Title(), "Quotes");
    // Lookup(1), a graph other than the stock, reports the same title.
    EXPECT_EQ(View().GetPlotEngine().Lookup(1)->Options().GetTitle(), "Quotes");
    EXPECT_EQ(store.GetString("Preferences", "XaxisLabel", ""), "Day");
    EXPECT_EQ(store.GetString("Preferences", "YaxisLabel", ""), "Price");
}

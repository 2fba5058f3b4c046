// Help pages: the contents from the window, one topic page per dialog index.
#include "platform/Help.h"

#include "AppFixture.h"
#include "app/CommandIds.h"

TEST_F(AppTest, EachHelpEntryOpensItsOwnPage)
{
    const struct {
        int topic;   // -1: the contents
        const char* page;
    } kCases[] = {
        {-1, "Tallyplot.html"},
        {kHelpBar, "tpBar.html"},
        {kHelpBrowser, "tpBrowser.html"},
        {kHelpColumn, "tpColumn.html"},
        {kHelpDescBar, "tpDescBar.html"},
        {kHelpGeneral, "tpGeneral.html"},
        {kHelpGraphTypes, "tpGraphTypes.html"},
        {kHelpLine, "tpLine.html"},
        {kHelpPie, "tpPie.html"},
        {kHelpScale, "tpScale.html"},
        {kHelpScatter, "tpScatter.html"},
        {kHelpSize, "tpSize.html"},
        {kHelpStock, "tpStock.html"},
    };
    for (const auto& c : kCases) {
        platform.helpUrls.clear();
        if (c.topic < 0)
            ShowHelpContents();
        else
            ShowHelpTopic(c.topic);
        ASSERT_EQ(platform.helpUrls.size(), 1u) << c.page;
        EXPECT_TRUE(platform.helpUrls[0].starts_with("file:///")) << platform.helpUrls[0];
        EXPECT_TRUE(platform.helpUrls[0].ends_with(std::string("/") + c.page)) << platform.helpUrls[0];
    }

    platform.helpUrls.clear();
    for (int topic : {-1, 12, 1000})
        ShowHelpTopic(topic);
    EXPECT_TRUE(platform.helpUrls.empty());

    // Pressed again, the page opens again.
    Start();
    Trigger(kCmdHelpTopics);
    Trigger(kCmdHelpTopics);
    EXPECT_EQ(platform.helpUrls.size(), 2u);
}

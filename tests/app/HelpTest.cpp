// Help pages: the contents from the window, one topic page per dialog index.
#include "platform/Help.h"

#include <QUrl>

#include "AppFixture.h"
#include "app/CommandIds.h"

// Each topic index must open exactly one file URL ending in its own page. The contents page goes
// through the separate ShowHelpContents call.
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
        // The list is cleared each round so the size check counts only this case's page.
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
    // Indexes outside the table open nothing, and so does -1 when passed as a topic rather than
    // through the contents call.
    for (int topic : {-1, 12, 1000})
        ShowHelpTopic(topic);
    EXPECT_TRUE(platform.helpUrls.empty());

    // Pressed again, the page opens again.
    Start();
    // The direct calls above run before Start. Two menu triggers here record two URLs, so a
    // repeated request is not held back.
    Trigger(kCmdHelpTopics);
    Trigger(kCmdHelpTopics);
    EXPECT_EQ(platform.helpUrls.size(), 2u);
}

// With no browser to start, F1 says so and names the page's file, which any browser opens.
TEST_F(AppTest, HelpWithoutABrowserNamesTheFile)
{
    Start();
    platform.browserStarts = false;
    Key(Qt::Key_F1);
    ASSERT_EQ(platform.helpUrls.size(), 1u);
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string& text = platform.messages[0].text;
    EXPECT_TRUE(text.starts_with("No web browser could be started to show the help.")) << text;
    // The file URL is turned back into a local path, and the message must show that path on a line
    // of its own.
    const std::string page = QUrl(QString::fromStdString(platform.helpUrls[0])).toLocalFile().toStdString();
    EXPECT_NE(text.find("\n" + page + "\n"), std::string::npos) << text;
    EXPECT_TRUE(page.ends_with("/Tallyplot.html")) << page;
    EXPECT_EQ(platform.messages[0].icon, kMbIconExclamation);

    platform.messages.clear();
    // browserStarts is still false, so a direct topic call also reports the failure, naming the
    // Pie page.
    ShowHelpTopic(kHelpPie);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("/tpPie.html\n"), std::string::npos);
}

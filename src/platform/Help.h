#pragma once
// Help is a set of HTML pages shown in the desktop's browser: the contents page, and one
// topic page for each dialog that has context help.
#include <string>

enum HelpTopic : int {
    kHelpBar = 0,
    kHelpBrowser = 1,
    kHelpColumn = 2,
    kHelpDescBar = 3,
    kHelpGeneral = 4,
    kHelpGraphTypes = 5,
    kHelpLine = 6,
    kHelpPie = 7,
    kHelpScale = 8,
    kHelpScatter = 9,
    kHelpSize = 10,
    kHelpStock = 11,
};

// "Tallyplot.html", or "tp<name>.html" for topics 0 to 11, else empty.
std::string HelpFileName(int topic);
// The file: URL of a help page in the installed help folder (or, when running from the
// build tree, the source tree's).
std::string HelpPageUrl(const std::string& fileName);

// When no browser starts, one message says so and names the page's file.
constexpr const char* kHelpNoBrowserText =
    "No web browser could be started to show the help. The help page is the file\n%s\nwhich any web browser can open.";

void ShowHelpContents();
// Does nothing for an index outside 0 to 11.
void ShowHelpTopic(int topic);

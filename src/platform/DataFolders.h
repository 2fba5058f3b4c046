#pragma once
// The folders of the program's own files. An installed program finds them under share/
// beside its bin/ folder, or in the folder it was configured to install to; a program run
// from its build tree finds the source tree's.
#include <QString>

// The help pages.
QString HelpFolder();
// The sample tables, one or more per graph type.
QString ExamplesFolder();

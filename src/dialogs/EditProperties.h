#pragma once
// The properties dialog of each graph type, as its graph object opens it. The core's graph
// objects know nothing of dialogs, so the dialogs keep this table of them by graph type.
class CGraph;
class QWidget;

// Creates the dialog of the graph's type with pParent as parent, hands it the graph's own
// options record, runs it and destroys it: 1 when accepted (the record and the shared
// titles are changed in place), 2 otherwise. The caller guards it (section below).
int EditProperties(CGraph& graph, QWidget* pParent);
// The text number naming the type's dialog in an error report; 0 outside the seven types.
int PropertiesErrorSection(int graphType);
